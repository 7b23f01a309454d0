/*
 * Tests the editor's Search, Replace and F3 commands, Search in Project, and the Search/Replace
 * dialog's three forms. Each test gets a fresh window from init() with a new project and one PHP
 * file open. The window uses a ScriptedPrompts object: answer() pushes a reply onto
 * m_prompts->searches, and m_prompts->searchDialogs records each search dialog shown as a (form,
 * fields) pair. Tests then check caret, selection, status text or results list. projectSearch and
 * dialogShowsItsForms skip the window and call searchProject and SearchReplaceDialog directly.
 */
#include "EditorModel.h"
#include "EditorWidget.h"
#include "MainWindow.h"
#include "ProjectSearch.h"
#include "ProjectSearchPane.h"
#include "ScriptedPrompts.h"
#include "ScriptedWindow.h"
#include "SearchCommands.h"
#include "SearchReplaceDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

// These declarations let the enum types serve as QTest data columns; addColumn and QFETCH need a
// registered metatype.
Q_DECLARE_METATYPE(SearchForm)
Q_DECLARE_METATYPE(SearchAnswer)
Q_DECLARE_METATYPE(Command)

// Search, Replace and F3 in the window, and the Search/Replace dialog.
class TestSearchWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void searchThenSearchAgain();
    void successClearsTheLastMessage_data();
    void successClearsTheLastMessage();
    void entireScopeFindsTheFirstEachTime();
    void replaceSelectsWhatItPutIn();
    void replaceAllIsOneUndoStep();
    void cancelledReplaceStillRepeatsAReplace();
    void searchAgainIgnoresTheDialogsOptions();
    void searchAgainWithNothingSearchedOpensSearch();
    void dialogValuesAreRemembered();
    void projectSearch_data();
    void projectSearch();
    void searchInProjectListsAndOpens();
    void projectMatchOpensInTheMiddle();
    void badExpressionSearchesNothing();
    void dialogShowsItsForms_data();
    void dialogShowsItsForms();

private:
    // A PHP file in the editor holding text, the caret at caret.
    void edit(const QString &text, BufferCoord caret = {1, 1});
    // Appends one scripted reply to m_prompts->searches, leaving wholeWord and regularExpression
    // at their SearchFields defaults.
    void answer(SearchAnswer how, const QString &find, const QString &replace = {}, bool matchCase = false,
                bool entireScope = false);
    // Reads the status bar label, which the tests compare against the "not found" and "n replaced"
    // messages.
    QString status() const { return m_window->frame().statusText->text(); }
    EditorModel *editor() const { return m_window->frame().mFile->model(); }

    // Declared before m_window, so a destructor that reaches them destroys the window before its
    // folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MainWindow> m_window;
    // Set through showScriptedWindow's out-parameter in init, so every test body can use it.
    ScriptedPrompts *m_prompts = nullptr;
};

void TestSearchWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // If showScriptedWindow gives back no window, QVERIFY ends init and the test function is not
    // run.
    m_window = showScriptedWindow(m_dir->path(), &m_prompts);
    QVERIFY(m_window);
    // Every test starts from an empty new project holding one new PHP file, which is the file
    // editor() reaches.
    m_window->projects().NewProject1Click();
    m_window->projects().NewFile(NewFileKind::Php);
}

void TestSearchWindow::cleanup()
{
    // Dropping the window after each test keeps remembered search state from one test out of the
    // next; the old folder is released when the next init replaces m_dir.
    m_window.reset();
}

void TestSearchWindow::edit(const QString &text, BufferCoord caret)
{
    // BufferCoord is {column, line}, both counted from 1, so the default caret is the start of the
    // text.
    editor()->SetText(text);
    editor()->SetCaretXY(caret);
}

void TestSearchWindow::answer(SearchAnswer how, const QString &find, const QString &replace, bool matchCase,
                              bool entireScope)
{
    SearchFields fields;
    fields.find = find;
    fields.replace = replace;
    fields.matchCase = matchCase;
    fields.entireScope = entireScope;
    m_prompts->searches.push_back({how, fields});
}

void TestSearchWindow::searchThenSearchAgain()
{
    edit(QStringLiteral("ab ab\r\nab"));
    answer(SearchAnswer::Ok, QStringLiteral("ab"));
    m_window->run(Command::Search);
    QCOMPARE(m_prompts->searchDialogs.size(), 1);
    QCOMPARE(m_prompts->searchDialogs[0].first, SearchForm::Search);
    QCOMPARE(editor()->SelText(), QStringLiteral("ab"));
    QCOMPARE(editor()->CaretXY(), (BufferCoord{3, 1}));
    m_window->search().SearchAgain();
    QCOMPARE(editor()->CaretXY(), (BufferCoord{6, 1}));
    m_window->search().SearchAgain();
    QCOMPARE(editor()->CaretXY(), (BufferCoord{3, 2}));
    // At the last match a search again changes nothing, and says so.
    m_window->search().SearchAgain();
    QCOMPARE(editor()->CaretXY(), (BufferCoord{3, 2}));
    // The message quotes the searched text in double quotes.
    QCOMPARE(status(), QStringLiteral("\"ab\" not found"));
}

void TestSearchWindow::successClearsTheLastMessage_data()
{
    QTest::addColumn<SearchAnswer>("firstAnswer");
    QTest::addColumn<QString>("firstFind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<Command>("then");
    QTest::addColumn<SearchAnswer>("thenAnswer");
    // Each row runs a first command that leaves a message, then a successful command that must put
    // back the status text held before any search.
    QTest::newRow("not found, then found") << SearchAnswer::Ok << "ERRORS"
                                           << "\"ERRORS\" not found" << Command::Search << SearchAnswer::Ok;
    // "a b a b" holds two "b", so Replace All with "x" reports "2 replaced".
    QTest::newRow("replaced, then found") << SearchAnswer::ReplaceAll << "b"
                                          << "2 replaced" << Command::Search << SearchAnswer::Ok;
    QTest::newRow("not found, then replaced") << SearchAnswer::Ok << "ERRORS"
                                              << "\"ERRORS\" not found" << Command::Replace << SearchAnswer::Ok;
}

void TestSearchWindow::successClearsTheLastMessage()
{
    QFETCH(SearchAnswer, firstAnswer);
    QFETCH(QString, firstFind);
    QFETCH(QString, message);
    QFETCH(Command, then);
    QFETCH(SearchAnswer, thenAnswer);
    edit(QStringLiteral("a b a b"));
    // Captured before any search and required to be non-empty, so the last comparison proves the
    // text was restored and not merely cleared.
    const QString usual = status();
    QVERIFY(!usual.isEmpty());
    answer(firstAnswer, firstFind, QStringLiteral("x"));
    // A ReplaceAll reply only fits the Replace dialog, so the first command follows from the row's
    // first answer.
    m_window->run(firstAnswer == SearchAnswer::ReplaceAll ? Command::Replace : Command::Search);
    QCOMPARE(status(), message);
    // The first step may have replaced text, so the buffer is reset before the search for "a".
    edit(QStringLiteral("a b a b"));
    answer(thenAnswer, QStringLiteral("a"), QStringLiteral("y"));
    m_window->run(then);
    // A selection shows that the second command found its "a".
    QVERIFY(editor()->SelAvail());
    QCOMPARE(status(), usual);
}

void TestSearchWindow::entireScopeFindsTheFirstEachTime()
{
    // The caret sits before the last "b" of "x ab ab"; a search from the caret would find the "ab"
    // at columns 6–7, but Entire Scope finds the one at 3–4 both times and leaves the caret at 5.
    edit(QStringLiteral("x ab ab"), {7, 1});
    for (int i = 0; i < 2; ++i) {
        answer(SearchAnswer::Ok, QStringLiteral("ab"), {}, false, true);
        m_window->run(Command::Search);
        QCOMPARE(editor()->CaretXY(), (BufferCoord{5, 1}));
    }
}

void TestSearchWindow::replaceSelectsWhatItPutIn()
{
    edit(QStringLiteral("one two two"));
    answer(SearchAnswer::Ok, QStringLiteral("two"), QStringLiteral("2"));
    // Only the first "two" (columns 5–7) is replaced; "2" stays selected with the caret at its
    // start, column 5.
    m_window->run(Command::Replace);
    QCOMPARE(m_prompts->searchDialogs[0].first, SearchForm::Replace);
    QCOMPARE(editor()->LineText(), QStringLiteral("one 2 two"));
    QCOMPARE(editor()->SelText(), QStringLiteral("2"));
    QCOMPARE(editor()->CaretXY(), (BufferCoord{5, 1}));
    // F3 repeats the replace, from the caret.
    m_window->search().SearchAgain();
    // F3 replaces the next "two", found from the caret after the inserted "2".
    QCOMPARE(editor()->LineText(), QStringLiteral("one 2 2"));
}

void TestSearchWindow::replaceAllIsOneUndoStep()
{
    edit(QStringLiteral("a-b\r\n-c-"));
    answer(SearchAnswer::ReplaceAll, QStringLiteral("-"), QStringLiteral("+"));
    m_window->run(Command::Replace);
    // Text() ends with a line break after the last line, although the text set had none.
    QCOMPARE(editor()->Text(), QStringLiteral("a+b\r\n+c+\r\n"));
    QCOMPARE(status(), QStringLiteral("3 replaced"));
    editor()->Undo();
    // One Undo brings back all three dashes, so Replace All counts as one step.
    QCOMPARE(editor()->Text(), QStringLiteral("a-b\r\n-c-\r\n"));
}

void TestSearchWindow::cancelledReplaceStillRepeatsAReplace()
{
    edit(QStringLiteral("x x"));
    // Nothing remembered yet: the dialog opens on the selected text, and cancelling it keeps
    // what it showed as the state F3 repeats.
    editor()->SetSelection({1, 1}, {2, 1});
    // A Cancel reply without fields closes the dialog leaving its fields as shown.
    m_prompts->searches.push_back({SearchAnswer::Cancel, std::nullopt});
    m_window->run(Command::Replace);
    // The selection is the first "x" (columns 1 to 2), so the dialog opened with find set to "x".
    QCOMPARE(m_prompts->searchDialogs[0].second.find, QStringLiteral("x"));
    QVERIFY(m_window->search().state().ReplaceMode);
    QCOMPARE(m_window->search().state().LastFindText, QStringLiteral("x"));
    editor()->SetCaretXY({1, 1});
    m_window->search().SearchAgain();
    // The repeat uses the empty replace text shown in the cancelled dialog, so the first "x" is
    // deleted.
    QCOMPARE(editor()->LineText(), QStringLiteral(" x"));
}

void TestSearchWindow::searchAgainIgnoresTheDialogsOptions()
{
    edit(QStringLiteral("Ab ab AB"));
    answer(SearchAnswer::Ok, QStringLiteral("AB"), {}, true);
    m_window->run(Command::Search);
    // With match case only "AB" at columns 7–8 matches, leaving the caret at 9.
    QCOMPARE(editor()->CaretXY(), (BufferCoord{9, 1}));
    editor()->SetCaretXY({1, 1});
    m_window->search().SearchAgain();
    // From the start F3 stops at "Ab" (columns 1–2), so the repeat did not match case.
    QCOMPARE(editor()->CaretXY(), (BufferCoord{3, 1}));
}

void TestSearchWindow::searchAgainWithNothingSearchedOpensSearch()
{
    edit(QStringLiteral("abc"));
    // No reply is queued; the test only checks which dialog form was asked for.
    m_window->search().SearchAgain();
    QCOMPARE(m_prompts->searchDialogs.size(), 1);
    QCOMPARE(m_prompts->searchDialogs[0].first, SearchForm::Search);
}

void TestSearchWindow::dialogValuesAreRemembered()
{
    edit(QStringLiteral("abc"));
    answer(SearchAnswer::Cancel, QStringLiteral("abc"), QStringLiteral("z"), true, true);
    m_window->run(Command::Replace);
    // The next dialog, Search or Replace, opens with what the last one closed with; a remembered
    // search text takes the place of the selection.
    editor()->SetSelection({1, 1}, {2, 1});
    m_window->run(Command::Search);
    // Index 1 is the Search dialog; index 0 was the cancelled Replace dialog.
    const SearchFields shown = m_prompts->searchDialogs[1].second;
    QCOMPARE(shown.find, QStringLiteral("abc"));
    QCOMPARE(shown.replace, QStringLiteral("z"));
    // wholeWord was never set in the reply, so it must come back false.
    QVERIFY(shown.matchCase && shown.entireScope && !shown.wholeWord);
}

void TestSearchWindow::projectSearch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<bool>("expression");
    QTest::addColumn<QStringList>("found"); // "file:line:column+length"
    QTest::addRow("plain, any case") << "Total" << false << false << false
                                     << QStringList{"0:1:7+5", "0:2:1+5", "1:2:3+5"};
    QTest::addRow("plain, matching case") << "total" << true << false << false << QStringList{"0:1:7+5"};
    QTest::addRow("plain, whole words") << "total" << false << true << false << QStringList{"0:1:7+5", "1:2:3+5"};
    QTest::addRow("expression") << "\\$[a-z]+" << true << false << true << QStringList{"0:1:6+6", "1:1:1+2"};
    QTest::addRow("expression, whole words")
        << "tot\\w*" << false << true << true << QStringList{"0:1:7+5", "0:2:1+9", "1:2:3+5"};
    // "x*" matches only empty strings in these texts, so an expression search reports nothing.
    QTest::addRow("empty matches are left out") << "x*" << false << false << true << QStringList{};
}

void TestSearchWindow::projectSearch()
{
    QFETCH(QString, text);
    QFETCH(bool, matchCase);
    QFETCH(bool, wholeWord);
    QFETCH(bool, expression);
    QFETCH(QStringList, found);
    FileTable files;
    files.append(ProjectFile());
    files[0].Text = QStringLiteral("echo $total;\r\nTOTALLING\r\n");
    files.append(ProjectFile());
    files[1].Text = QStringLiteral("$a\r\n  TOTAL\r\n");
    // The braced values fill the options in the order text, match case, whole word, expression.
    const ProjectSearchResult result = searchProject(files, {text, matchCase, wholeWord, expression});
    QVERIFY(result.error.isEmpty());
    QStringList actual;
    for (const ProjectMatch &match : result.matches) {
        actual.append(
            QStringLiteral("%1:%2:%3+%4").arg(match.file).arg(match.line).arg(match.column).arg(match.length));
        // The slice of the excerpt starting at excerptStart must be the match's full length, so
        // the match lies wholly inside the excerpt.
        QCOMPARE(match.excerpt.mid(match.excerptStart, match.length).size(), match.length);
    }
    QCOMPARE(actual, found);
}

void TestSearchWindow::searchInProjectListsAndOpens()
{
    // The new file's text is still unsaved: what the editor shows is searched.
    edit(QStringLiteral("first\r\nneedle here"));
    // The new HTML file becomes the active one, so the next edit() writes into it while the PHP
    // file keeps the needle.
    m_window->projects().NewFile(NewFileKind::Html);
    edit(QStringLiteral("no match"));
    answer(SearchAnswer::Ok, QStringLiteral("needle"));
    m_window->run(Command::SearchInProject);
    // value(0) gives a default pair when no dialog was recorded, so the comparison fails without
    // indexing past the end.
    QCOMPARE(m_prompts->searchDialogs.value(0).first, SearchForm::Project);
    QTreeWidget *list = m_window->searchResults().list();
    QVERIFY(m_window->searchResults().isVisible());
    QCOMPARE(list->topLevelItemCount(), 1);
    // Column 1 holds the line number and column 2 the matched line's text.
    QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("2"));
    QCOMPARE(list->topLevelItem(0)->text(2), QStringLiteral("needle here"));
    emit list->itemActivated(list->topLevelItem(0), 0);
    // Activating the result switches back to file 0, the PHP file holding the match.
    QCOMPARE(m_window->projects().activeFile(), 0);
    QCOMPARE(editor()->SelText(), QStringLiteral("needle"));
    QCOMPARE(editor()->CaretXY(), (BufferCoord{7, 2}));
}

void TestSearchWindow::projectMatchOpensInTheMiddle()
{
    QString text;
    for (int line = 1; line <= 300; ++line)
        text += line == 200 ? QStringLiteral("\t\tneedle();\r\n") : QStringLiteral("line %1\r\n").arg(line);
    edit(text);
    answer(SearchAnswer::Ok, QStringLiteral("needle"));
    m_window->run(Command::SearchInProject);
    QTreeWidget *list = m_window->searchResults().list();
    QCOMPARE(list->topLevelItemCount(), 1);
    QCOMPARE(list->topLevelItem(0)->text(2), QStringLiteral("needle();"));
    emit list->itemActivated(list->topLevelItem(0), 0);
    QCOMPARE(editor()->CaretY(), 200);
    const int lines = editor()->LinesInWindow();
    // The window must show several lines for the centring check to tell anything.
    QVERIFY(lines > 4);
    // Activation scrolls the match to the middle: with 20 visible lines the top line becomes 190.
    QCOMPARE(editor()->TopLine(), 200 - lines / 2);
}

void TestSearchWindow::badExpressionSearchesNothing()
{
    edit(QStringLiteral("abc"));
    SearchFields fields;
    // An unclosed group, so the expression is rejected.
    fields.find = QStringLiteral("a(b");
    fields.regularExpression = true;
    m_prompts->searches.push_back({SearchAnswer::Ok, fields});
    m_window->run(Command::SearchInProject);
    const QStringList errors = m_prompts->texts(ScriptedPrompts::Box::Error);
    QCOMPARE(errors.size(), 1);
    QVERIFY(errors[0].startsWith(QStringLiteral("The regular expression cannot be used: ")));
    // The results pane stays hidden when the expression is refused.
    QVERIFY(!m_window->searchResults().isVisible());
}

void TestSearchWindow::dialogShowsItsForms_data()
{
    QTest::addColumn<SearchForm>("form");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("hidden");
    QTest::addColumn<QString>("button");
    QTest::addColumn<SearchAnswer>("answer");
    // These controls are checked as visible in every form; each row lists the form's extra shown
    // and hidden controls.
    const QStringList always{"eFind", "Button1", "Button3", "cbxMatchCase", "cbxWholeWord"};
    QTest::addRow("Search") << SearchForm::Search << "Search/Replace" << always + QStringList{"cbxEntireScope"}
                            << QStringList{"eReplace", "Label2", "btnReplaceAll", "cbxConfirm", "cbxRegularExpression"}
                            << "Button1" << SearchAnswer::Ok;
    QTest::addRow("Replace") << SearchForm::Replace << "Search/Replace"
                             << always + QStringList{"cbxEntireScope", "eReplace", "Label2", "btnReplaceAll"}
                             << QStringList{"cbxConfirm", "cbxRegularExpression"} << "btnReplaceAll"
                             << SearchAnswer::ReplaceAll;
    QTest::addRow("Project") << SearchForm::Project << "Search in Project"
                             << always + QStringList{"cbxRegularExpression"}
                             << QStringList{"eReplace", "Label2", "btnReplaceAll", "cbxConfirm", "cbxEntireScope"}
                             << "Button1" << SearchAnswer::Ok;
}

void TestSearchWindow::dialogShowsItsForms()
{
    QFETCH(SearchForm, form);
    QFETCH(QString, title);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, hidden);
    QFETCH(QString, button);
    QFETCH(SearchAnswer, answer);
    SearchFields fields;
    fields.find = QStringLiteral("needle");
    fields.wholeWord = true;
    SearchReplaceDialog dialog(form, fields);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), title);
    // The dialog must stay above the main window while it is open.
    QVERIFY(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    const auto visible = [&](const QString &name) { return dialog.findChild<QWidget *>(name)->isVisible(); };
    for (const QString &name : shown)
        QVERIFY2(visible(name), qPrintable(name));
    for (const QString &name : hidden)
        QVERIFY2(!visible(name), qPrintable(name));
    // Before any edit fields() must give back exactly the fields passed in, wholeWord included.
    QCOMPARE(dialog.fields(), fields);
    dialog.findChild<QLineEdit *>(QStringLiteral("eFind"))->setText(QStringLiteral("pin"));
    // Clicking the row's button sets the answer; Button1 answers Ok and btnReplaceAll answers
    // ReplaceAll.
    dialog.findChild<QPushButton *>(button)->click();
    QCOMPARE(dialog.answer(), answer);
    // The edited find text is what fields() reports after the click.
    QCOMPARE(dialog.fields().find, QStringLiteral("pin"));
}

// The class is declared in this file, so the generated moc file must be included here for Q_OBJECT
// to link.
QTEST_MAIN(TestSearchWindow)
#include "tst_search_window.moc"
