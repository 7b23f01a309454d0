/*
 * Runs the editor's Find, Replace, Search Again and Search in Project commands. The dialogs start
 * from the values remembered in the placement store, and whatever a dialog holds when it closes is
 * written back, even on cancel. m_state keeps the last find text, replace text and options, and
 * whether replace was the mode; SearchAgain reuses it without a dialog. A project search runs
 * searchProject over every project file and passes the result to the results callback. openMatch
 * then focuses the match's file and selects the match.
 */
#include "SearchCommands.h"

#include "EditorModel.h"
#include "PlacementStore.h"
#include "ProjectController.h"
#include "RememberedValues.h"

namespace {

// The section the dialog's fields are stored under; each entry below pairs a stored key with a
// SearchFields member.
const QString Section = QStringLiteral("TForm_SearchReplace");

// clang-format off
const RememberedValue<SearchFields> Remembered[] = {
    {"eFind.Text", &SearchFields::find},
    {"eReplace.Text", &SearchFields::replace},
    {"cbxMatchCase.Checked", &SearchFields::matchCase},
    {"cbxWholeWord.Checked", &SearchFields::wholeWord},
    {"cbxEntireScope.Checked", &SearchFields::entireScope},
    {"cbxConfirm.Checked", &SearchFields::confirm},
    {"cbxRegularExpression.Checked", &SearchFields::regularExpression},
};
// clang-format on

SearchOptions optionsOf(const SearchFields &fields)
{
    // Only these four checkboxes become editor search options; regularExpression has no bit here.
    return (fields.matchCase ? ssoMatchCase : 0u) | (fields.wholeWord ? ssoWholeWord : 0u)
        | (fields.entireScope ? ssoEntireScope : 0u) | (fields.confirm ? ssoPrompt : 0u);
}

} // namespace

SearchCommands::SearchCommands(ProjectController &projects, EditorModel &editor, PlacementStore &store,
                               std::function<void(const QString &)> showStatus, ShowResults showResults)
    : m_projects(projects),
      m_editor(editor),
      m_store(store),
      m_showStatus(std::move(showStatus)),
      m_showResults(std::move(showResults))
{ }

void SearchCommands::btnFindClick()
{
    // Only Ok searches, with the text and options showDialog has just recorded.
    if (showDialog(SearchForm::Search) == SearchAnswer::Ok)
        search(m_state.LastFindText, {}, m_state.LastSearchOptions);
}

void SearchCommands::btnReplaceClick()
{
    const SearchAnswer answer = showDialog(SearchForm::Replace);
    if (answer == SearchAnswer::Cancel)
        return;
    // ReplaceAll replaces every match at once; any other answer that is not a cancel replaces one.
    const SearchOptions how = answer == SearchAnswer::ReplaceAll ? ssoReplaceAll : ssoReplace;
    search(m_state.LastFindText, m_state.LastReplaceText, m_state.LastSearchOptions | how);
    reselectReplacement();
}

void SearchCommands::SearchAgain()
{
    // After a Replace dialog, Search Again repeats the replacement with that dialog's options.
    if (m_state.ReplaceMode) {
        search(m_state.LastFindText, m_state.LastReplaceText, m_state.LastSearchOptions | ssoReplace);
        reselectReplacement();
    } else if (!m_state.LastFindText.isEmpty()) {
        // From the caret, whatever options the dialog had.
        search(m_state.LastFindText, {}, 0);
    } else {
        // With nothing searched for yet, the Find dialog opens instead.
        btnFindClick();
    }
}

// The selected text goes into the search box unless a remembered one replaces it. The state is
// taken from the dialog as it opens, so a cancelled Replace still leaves F3 replacing.
void SearchCommands::SearchInProject1Click()
{
    // The active file's text goes into its entry, so what is on screen is searched.
    m_projects.StoreEditorState();
    SearchFields fields = remembered({});
    // Here a selection, when there is one, overrides the remembered find text.
    if (m_editor.SelAvail())
        fields.find = m_editor.SelText();
    const SearchAnswer answer = m_projects.prompts().searchReplace(SearchForm::Project, &fields);
    // The fields are stored whatever the answer.
    remember(fields);
    if (answer == SearchAnswer::Cancel || fields.find.isEmpty())
        return;
    // Only the find text and three flags are used; the replace text, scope and confirm play no
    // part in a project search.
    const ProjectSearchResult result = searchProject(
        m_projects.project().Files, {fields.find, fields.matchCase, fields.wholeWord, fields.regularExpression});
    // An invalid regular expression is reported with its error text, and no results are shown.
    if (!result.error.isEmpty()) {
        m_projects.prompts().error(m_projects.message(37).arg(result.error));
        return;
    }
    m_showResults(fields.find, result);
}

void SearchCommands::openMatch(const ProjectMatch &match)
{
    // A match whose file index lies past the end of the current file list is ignored.
    if (match.file >= m_projects.project().Files.size())
        return;
    m_projects.focusRow(match.file + 1);
    // If focusing the row did not make the match's file active, nothing is selected.
    if (m_projects.activeFile() != match.file)
        return;
    // A match at column 5 of length 3 selects from column 5 to column 8 on its line.
    m_editor.SetSelection({match.column, match.line}, {match.column + match.length, match.line});
    // In the middle of the window, as Goto Line puts it: scrolled just into view it would sit
    // half cut off on the last row.
    m_editor.SetTopLine(match.line - m_editor.LinesInWindow() / 2);
}

SearchAnswer SearchCommands::showDialog(SearchForm form)
{
    const bool replace = form == SearchForm::Replace;
    SearchFields selected;
    selected.find = m_editor.SelText();
    SearchFields fields = remembered(selected);
    record(fields, replace);
    const SearchAnswer answer = m_projects.prompts().searchReplace(form, &fields);
    remember(fields);
    // A cancel keeps the state recorded as the dialog opened; any other answer records the fields
    // it closed with.
    if (answer != SearchAnswer::Cancel)
        record(fields, replace);
    return answer;
}

void SearchCommands::record(const SearchFields &fields, bool replaceMode)
{
    m_state = {fields.find, fields.replace, optionsOf(fields), replaceMode};
}

SearchFields SearchCommands::remembered(SearchFields fields) const
{
    readRemembered<SearchFields>(m_store, Section, Remembered, fields);
    return fields;
}

void SearchCommands::remember(const SearchFields &fields)
{
    writeRemembered<SearchFields>(m_store, Section, Remembered, fields);
}

void SearchCommands::search(const QString &find, const QString &replace, SearchOptions options)
{
    // An empty find text does nothing and leaves the status line as it is.
    if (find.isEmpty())
        return;
    const int found = m_editor.SearchReplace(find, replace, options);
    // With no match the not-found message names the text; a Replace All shows the count, and any
    // other success clears the status.
    if (found == 0)
        m_showStatus(m_projects.message(15).arg(find));
    else
        m_showStatus(options & ssoReplaceAll ? m_projects.message(16).arg(found) : QString());
}

void SearchCommands::reselectReplacement()
{
    // The replacement text is searched for backwards from where the replace left the caret; an
    // empty replacement has nothing to find.
    if (!m_state.LastReplaceText.isEmpty())
        m_editor.SearchReplace(m_state.LastReplaceText, {}, ssoBackwards);
}
