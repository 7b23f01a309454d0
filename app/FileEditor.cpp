/*
 * Moves one ProjectFile's text, caret, scroll position and undo history into and out of the single
 * editor model held by the frame, and picks the highlighter from the file's type. showFile loads a
 * file and takes its undo list. storeState copies the text and positions back but leaves the undo
 * history in the editor, and releaseFile returns the undo history to the file. The undo list
 * therefore lives in the editor while the file is shown and in the ProjectFile otherwise. snapshot
 * and replaceText read and rewrite the whole text, and the remaining methods keep the name bar and
 * caret status line current.
 */
#include "FileEditor.h"

#include "EditorModel.h"
#include "EditorWidget.h"
#include "FileNames.h"
#include "MainFrame.h"
#include "MainHighlighters.h"
#include "NativePath.h"
#include "ProjectFile.h"
#include "SysOptions.h"

#include <QComboBox>
#include <QLabel>
#include <QStatusBar>

namespace {

// Highlighter box items.
enum HighlighterItem { hiNone, hiPHP, hiHTML, hiJavaScript, hiCSS, hiSQL, hiCustom };

// The comparisons are exact and case-sensitive. "INC" gives hiPHP, while "php" or "TXT" fall
// through to hiPHP only when phpDefault is set, and to hiNone otherwise.
HighlighterItem highlighterItemFor(const QString &fileType, bool phpDefault)
{
    if (fileType == u"PHP" || fileType == u"INC")
        return hiPHP;
    if (fileType == u"HTML")
        return hiHTML;
    if (fileType == u"JS")
        return hiJavaScript;
    if (fileType == u"CSS")
        return hiCSS;
    if (fileType == u"SQL")
        return hiSQL;
    return phpDefault ? hiPHP : hiNone;
}

} // namespace

FileEditor::FileEditor(const MainFrame &frame, MainHighlighters &highlighters, const SysOptions &options)
    : m_frame(frame),
      m_highlighters(highlighters),
      m_options(options)
{ }

EditorModel *FileEditor::model() const
{
    return m_frame.mFile->model();
}

void FileEditor::showFile(ProjectFile &file)
{
    chooseHighlighterFor(file.FileType);
    EditorModel *editor = model();
    editor->SetText(file.Text);
    // Positions are 1-based, so a stored 0 or negative value is raised to 1; for example, CaretX 0
    // and CaretY 5 become (1, 5).
    editor->SetCaretXY({std::max(1, file.CaretX), std::max(1, file.CaretY)});
    editor->SetTopLine(std::max(1, file.TopLine));
    editor->SetLeftChar(std::max(1, file.LeftChar));
    // Moved out, so the file's UndoList holds no history until releaseFile gives it back.
    editor->SetUndoHistory(std::move(file.UndoList));
    m_frame.pnlEditor->show();
    m_frame.mFile->setFocus();
    // Writes the caret status at once instead of waiting for the editor's next caret move.
    UpdateCaretStatus();
}

void FileEditor::storeState(ProjectFile &file) const
{
    const EditorModel *editor = model();
    file.Text = editor->Text();
    file.CaretX = editor->CaretX();
    file.CaretY = editor->CaretY();
    file.TopLine = editor->TopLine();
    file.LeftChar = editor->LeftChar();
}

void FileEditor::releaseFile(ProjectFile &file)
{
    // The counterpart of the move in showFile; storeState leaves the undo history alone so that it
    // can run while the file stays shown.
    file.UndoList = model()->TakeUndoHistory();
}

void FileEditor::hide()
{
    m_frame.pnlEditor->hide();
}

bool FileEditor::isShown() const
{
    // isHidden checks only the pane's own flag, so this is true even before the main window itself
    // is visible.
    return !m_frame.pnlEditor->isHidden();
}

EditorSnapshot FileEditor::snapshot() const
{
    const EditorModel *editor = model();
    EditorSnapshot snapshot;
    snapshot.lines = editor->LineTexts();
    snapshot.caretX = editor->CaretX();
    snapshot.caretY = editor->CaretY();
    return snapshot;
}

void FileEditor::replaceText(const QString &text)
{
    EditorModel *editor = model();
    const BufferCoord caret = editor->CaretXY();
    const int topLine = editor->TopLine();
    // The last line end ends the last line; inserted, it would add an empty one.
    QStringView lines(text);
    // Only a CRLF ending is removed: "a\r\nb\r\n" becomes "a\r\nb", while text ending in a lone
    // "\n" is inserted unchanged.
    if (lines.endsWith(u"\r\n"))
        lines.chop(2);
    editor->SelectAll();
    editor->SetSelText(lines.toString());
    // Caret and top line were read before the replacement, so the view returns to where it was
    // rather than staying where the insertion left it.
    editor->SetCaretXY(caret);
    editor->SetTopLine(topLine);
}

void FileEditor::chooseHighlighterFor(const QString &fileType)
{
    const HighlighterItem item = highlighterItemFor(fileType, m_options.PHPDefault);
    // Blocks the combo box's signals while its index is set from code; the change itself is
    // applied once, by the direct call below.
    const QSignalBlocker quiet(m_frame.cbHighlighter);
    m_frame.cbHighlighter->setCurrentIndex(item);
    cbHighlighterChange(item);
}

void FileEditor::cbHighlighterChange(int item)
{
    MainHighlighters &h = m_highlighters;
    SynMultiSyn &multi = h.xhMulti;
    // The multi highlighter is switched off first and switched back on only if it is the one
    // chosen, so it stays off under every other choice.
    multi.SetEnabled(false);
    SynCustomHighlighter *chosen = nullptr;
    switch (item) {
    case hiPHP:
        // Scheme 0 of the multi highlighter gets the general highlighter when the custom PHP
        // option is set, and the PHP highlighter otherwise.
        multi.Scheme(0).SetHighlighter(m_options.PHPCustomHighlighting ? static_cast<SynCustomHighlighter *>(&h.xhGen)
                                                                       : &h.xhPHP);
        chosen = &multi;
        break;
    case hiHTML: chosen = &multi; break;
    // The page highlighter would show a style sheet as plain text: it has its own.
    case hiCSS: chosen = &h.xhCSS; break;
    case hiJavaScript: chosen = &h.xhJS; break;
    case hiSQL: chosen = &h.xhSQL; break;
    case hiCustom: chosen = &h.xhGen; break;
    // hiNone, and any index outside the enum, leave chosen null, so the model is given no
    // highlighter.
    default: break;
    }
    model()->SetHighlighter(chosen);
    multi.SetEnabled(chosen == &multi);
}

void FileEditor::ShowActiveFileName(const ProjectFile &file, const QString &changed)
{
    QString line = QStringLiteral("  > ") + displayPath(file.FileName);
    // With Unix line ends, message 36 is appended after the path; a modified file adds "
    // (changed!)", using the caller's word for changed.
    if (file.LineFormat == LineEnds::Unix)
        line += u' ' + m_frame.message(36);
    if (file.Modified)
        line += QStringLiteral(" (") + changed + QStringLiteral("!)");
    m_frame.lblFileName->setText(line);
    // The narrow yellow label shows only the file's name part, while the wide label beside it
    // shows the whole path.
    m_frame.lblFileNameYellow->setText(QStringLiteral("> ") + displayPath(nameOf(file.FileName)));
}

void FileEditor::UpdateCaretStatus()
{
    const EditorModel *editor = model();
    // Message 27 is given the line as %1 and the column as %2.
    m_frame.sbEditor->showMessage(
        m_frame.message(27).arg(QString::number(editor->CaretY()), QString::number(editor->CaretX())));
}
