/*
 * Tests the code insight commands of the main window built by showScriptedWindow. Before each
 * command, the answers the window will receive from its prompts are set through m_prompts, which
 * also records the captions, titles and lists it was shown. CodeExplorerDialog and VariablesDialog
 * are also driven directly with their own models. Each test gets a fresh temporary directory and
 * window from init(). cleanup() destroys the window and puts the language back to English, so a
 * language switch in one test cannot reach the next. openProject() writes the two PHP files and
 * the project file, then loads them, and most window tests start from that project.
 */
#include "CodeExplorerDialog.h"
#include "CodeInsight.h"
#include "DiskFiles.h"
#include "EditorModel.h"
#include "EditorWidget.h"
#include "MainWindow.h"
#include "MultiLang.h"
#include "PreviewPane.h"
#include "ScriptedPrompts.h"
#include "ScriptedWindow.h"
#include "TestFiles.h"
#include "VariablesDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTreeView>
#include <QTreeWidget>
#include <QtTest>

// The code insight commands in the window: the Code Explorer, Goto Line, the declaration panes,
// the skeletons, the variables picker and the help page.
class TestInsightWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void explorerTreeAndChoices();
    void explorerGroupsFollowTheLanguage();
    void explorerShowsTheCurrentRowAndScrolls();
    void explorerChoiceGoesToTheLine();
    void gotoLine_data();
    void gotoLine();
    void skeletonInsertAndUndo_data();
    void skeletonInsertAndUndo();
    void declarationPanes();
    void variablePickerPadsAndUndoes();
    void variablesWindowSearch();
    void displayHelp();

private:
    // A project of two PHP files, the second of 200 lines with a variable on line 150.
    void openProject();
    // Read anew on every call, so after focusRow it gives the model of whichever file the window
    // then shows.
    EditorModel *editor() const { return m_window->frame().mFile->model(); }
    ProjectController &projects() const { return m_window->projects(); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MainWindow> m_window;
    // Set by showScriptedWindow through its pointer argument.
    ScriptedPrompts *m_prompts = nullptr;
};

void TestInsightWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // The settings folder has to exist before the window is built on it.
    QVERIFY(QDir().mkpath(m_dir->filePath("settings")));
    m_window = showScriptedWindow(m_dir->filePath("settings"), &m_prompts);
    QVERIFY(m_window);
}

void TestInsightWindow::cleanup()
{
    m_window.reset();
    // explorerGroupsFollowTheLanguage switches to German; without this reset, later tests would
    // see German labels.
    MultiLang::SwitchAllLanguages(MultiLang::English);
}

void TestInsightWindow::openProject()
{
    writeAll(m_dir->filePath("a.php"),
             "<?php\r\nfunction zeta() {}\r\nfunction Alpha() {}\r\nclass Shop {}\r\n"
             "    $x = 1;\r\nAlpha();\r\n");
    QByteArray big = "<?php\r\n";
    for (int line = 2; line <= 200; ++line)
        big += line == 150 ? "$total = 1;\r\n" : "echo 1;\r\n";
    writeAll(m_dir->filePath("b.php"), big);
    writeAll(m_dir->filePath("p.vlmp"),
             "Name=Site\r\nDescription=\r\nServerURL=\r\nLastFile=1\r\n"
             "ProjectFile=a.php;PHP;1,1:1\r\nProjectFile=b.php;PHP;1,1:1\r\n");
    QVERIFY(projects().LoadProject(m_dir->filePath("p.vlmp")));
    // Row 1 makes file 0 active, as the check below shows; the tests use row 2 for b.php.
    projects().focusRow(1);
    QCOMPARE(projects().activeFile(), 0);
}

void TestInsightWindow::explorerTreeAndChoices()
{
    const CodeExplorerModel model({{QStringLiteral("/s/a.php"), QStringLiteral("PHP"),
                                    QStringLiteral("<?php\r\n$a = $b;\r\nfunction go() {}\r\n")},
                                   {QStringLiteral("/s/b.js"), QStringLiteral("JS"), QStringLiteral("x\r\n")}});
    CodeExplorerDialog dialog(model, QStringLiteral("Site"), 1, QStringLiteral(VELMORA_SOURCE_DATA_DIR "/icons/"));
    const QAbstractItemModel *tree = dialog.tree()->model();
    const QModelIndex root = tree->index(0, 0);
    QCOMPARE(root.data().toString(), QStringLiteral("Site"));
    QCOMPARE(tree->rowCount(root), 2);
    const QModelIndex file = tree->index(0, 0, root);
    QCOMPARE(dialog.tree()->currentIndex(), file);
    QVERIFY(dialog.tree()->isExpanded(file));
    // a.php has $a and $b, which gives a count of 2, and one function; b.js has no variables, so
    // its group reads 0.
    QCOMPARE(tree->index(0, 0, file).data().toString(), QStringLiteral("Variables (2)"));
    QCOMPARE(tree->index(1, 0, file).data().toString(), QStringLiteral("Functions (1)"));
    QCOMPARE(tree->index(2, 0, file).data().toString(), QStringLiteral("Classes (0)"));
    QCOMPARE(tree->index(0, 0, tree->index(1, 0, root)).data().toString(), QStringLiteral("Variables (0)"));

    // The lines of an entry are there once it opens.
    const QModelIndex variable = tree->index(1, 0, tree->index(0, 0, file));
    QCOMPARE(variable.data().toString(), QStringLiteral("b"));
    QVERIFY(!dialog.tree()->isExpanded(variable));
    dialog.tree()->expand(variable);
    QCOMPARE(tree->rowCount(variable), 1);
    // The line number is padded to five digits and followed by the text of that line.
    QCOMPARE(tree->index(0, 0, variable).data().toString(), QStringLiteral("[00002]: $a = $b;"));

    // A double-click on the project does nothing; on a line it gives the file and the line; on
    // anything else the file alone.
    struct Case {
        QModelIndex item;
        std::optional<ExplorerChoice> choice;
    };
    const Case cases[] = {
        {root, std::nullopt},
        {tree->index(0, 0, variable), ExplorerChoice{0, 2}},
        {variable, ExplorerChoice{0, 0}},
        {tree->index(1, 0, file), ExplorerChoice{0, 0}},
        {tree->index(1, 0, root), ExplorerChoice{1, 0}},
    };
    for (const Case &c : cases) {
        // A new dialog for each case, because a double-click closes the dialog with a result of
        // its own.
        CodeExplorerDialog again(model, QStringLiteral("Site"), 0, QString());
        const QAbstractItemModel *sameTree = again.tree()->model();
        // The same row in the new tree, by its path of rows.
        QList<int> path;
        // The walk stops at the root, whose parent is invalid. For the line under b, the path is
        // [0, 0, 1, 0], meaning file, group, entry and line.
        for (QModelIndex at = c.item; at.parent().isValid(); at = at.parent())
            path.prepend(at.row());
        QModelIndex same = sameTree->index(0, 0);
        for (int row : path) {
            // Each level is expanded before its child is taken, because an entry's lines exist
            // only once it is opened.
            again.tree()->expand(same);
            same = sameTree->index(row, 0, same);
        }
        emit again.tree()->doubleClicked(same);
        QCOMPARE(again.choice(), c.choice);
        QCOMPARE(again.result(), c.choice ? int(QDialog::Accepted) : int(QDialog::Rejected));
    }
}

// The current row stands apart from the tree's background wherever the keyboard moves it, and a
// line longer than the window scrolls sideways instead of being cut.
void TestInsightWindow::explorerGroupsFollowTheLanguage()
{
    const CodeExplorerModel model({{QStringLiteral("/s/a.php"), QStringLiteral("PHP"),
                                    QStringLiteral("<?php\r\n$a = $b;\r\nfunction go() {}\r\n")}});
    // The switch has to come before the dialog is built, since the group labels are made in the
    // current language.
    MultiLang::SwitchAllLanguages(MultiLang::German);
    CodeExplorerDialog dialog(model, QStringLiteral("Site"), 1, QString());
    const QAbstractItemModel *tree = dialog.tree()->model();
    const QModelIndex file = tree->index(0, 0, tree->index(0, 0));
    QCOMPARE(tree->index(0, 0, file).data().toString(), QStringLiteral("Variablen (2)"));
    QCOMPARE(tree->index(1, 0, file).data().toString(), QStringLiteral("Funktionen (1)"));
    QCOMPARE(tree->index(2, 0, file).data().toString(), QStringLiteral("Klassen (0)"));
}

void TestInsightWindow::explorerShowsTheCurrentRowAndScrolls()
{
    // 300 w's make the line far wider than the 400-pixel dialog below.
    const QString longLine = QStringLiteral("$wide = '") + QString(300, u'w') + QStringLiteral("';");
    const CodeExplorerModel model(
        {{QStringLiteral("/s/a.php"), QStringLiteral("PHP"), QStringLiteral("<?php\r\n") + longLine}});
    CodeExplorerDialog dialog(model, QStringLiteral("Site"), 1, QString());
    dialog.resize(400, 300);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTreeView *view = dialog.tree();
    const QColor background = view->palette().color(QPalette::Base);
    for (int step = 0; step < 3; ++step) {
        const QRect row = view->visualRect(view->currentIndex());
        const QImage shot = view->viewport()->grab().toImage();
        // Beside the text, where only the row's background shows.
        const QPoint beside(std::min(row.right(), view->viewport()->width() - 1) - 2, row.center().y());
        QVERIFY2(QColor(shot.pixel(beside)) != background, qPrintable(QStringLiteral("step %1").arg(step)));
        QTest::keyClick(view, Qt::Key_Down);
    }

    // While the long line is still folded away, nothing is wider than the view.
    QCOMPARE(view->horizontalScrollBar()->maximum(), 0);
    const QAbstractItemModel *tree = view->model();
    const QModelIndex variables = tree->index(0, 0, tree->index(0, 0, tree->index(0, 0)));
    const QModelIndex entry = tree->index(0, 0, variables);
    QCOMPARE(entry.data().toString(), QStringLiteral("wide"));
    view->expand(variables);
    view->expand(entry);
    // QTRY_VERIFY retries until the view has laid out the expanded rows.
    QTRY_VERIFY(view->horizontalScrollBar()->maximum() > 0);
    // The current line is drawn in bold, and no wider than its column.
    const QModelIndex line = tree->index(0, 0, entry);
    view->setCurrentIndex(line);
    QFont bold = view->font();
    bold.setBold(true);
    // The column must reach from the row's left edge to the end of the bold text; a narrower
    // column would cut the text off.
    QTRY_VERIFY(view->columnWidth(0)
                >= view->visualRect(line).left() + QFontMetrics(bold).horizontalAdvance(line.data().toString()));

    // A long row far down widens the tree once it is scrolled into sight.
    QList<ExplorerSource> files(100, {QStringLiteral("/s/a.php"), QStringLiteral("PHP"), QString()});
    files.back().FileName = QStringLiteral("/s/") + QString(300, u'd') + QStringLiteral(".php");
    const CodeExplorerModel many(files);
    CodeExplorerDialog far(many, QStringLiteral("Site"), 0, QString());
    far.resize(400, 300);
    far.show();
    QVERIFY(QTest::qWaitForWindowExposed(&far));
    QCOMPARE(far.tree()->horizontalScrollBar()->maximum(), 0);
    far.tree()->verticalScrollBar()->setValue(far.tree()->verticalScrollBar()->maximum());
    QTRY_VERIFY(far.tree()->horizontalScrollBar()->maximum() > 0);
}

void TestInsightWindow::explorerChoiceGoesToTheLine()
{
    openProject();
    m_prompts->explorerChoice = ExplorerChoice{1, 150};
    m_window->run(Command::CodeExplorer);
    QCOMPARE(m_prompts->explorerCaptions, QStringList{QStringLiteral("Site|1")});
    QCOMPARE(projects().activeFile(), 1);
    QCOMPARE(editor()->CaretXY(), (BufferCoord{1, 150}));
    QCOMPARE(editor()->TopLine(), 150 - editor()->LinesInWindow() / 2);
    QCOMPARE(editor()->LeftChar(), 1);
}

void TestInsightWindow::gotoLine_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("line");
    QTest::addRow("not a number") << "abc" << 120;
    QTest::addRow("cancelled") << QString() << 120;
    QTest::addRow("zero") << "0" << 1;
    QTest::addRow("a line") << " 170 " << 170;
    QTest::addRow("beyond the last line") << "201" << 120;
}

void TestInsightWindow::gotoLine()
{
    QFETCH(QString, typed);
    QFETCH(int, line);
    openProject();
    // Row 2 shows b.php, the 200-line file.
    projects().focusRow(2);
    editor()->SetCaretXY({3, 120});
    editor()->SetTopLine(1);
    m_prompts->inputs = {typed};
    m_window->run(Command::GotoLine);
    QCOMPARE(m_prompts->inputTitles, QStringList{QStringLiteral("GoTo Line Number:")});
    QCOMPARE(editor()->CaretY(), line);
    QCOMPARE(editor()->CaretX(), 3);
    // "201" counts as moved: the caret stays on 120, but the view is still centred on it, so with
    // 40 visible lines the top line becomes 100.
    const bool moved = !typed.isNull() && typed != u"abc";
    QCOMPARE(editor()->TopLine(), moved ? std::max(1, line - editor()->LinesInWindow() / 2) : 1);
}

void TestInsightWindow::skeletonInsertAndUndo_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<int>("column");
    // The new line takes its indent from the caret's line: four blanks give four, a tab gives none
    // and three blanks give two. The caret lands between the two blanks where the name goes; for
    // example, 4 + 9 for "function " + 1 gives column 14.
    QTest::addRow("function") << int(Command::InsertFunction) << "    $x = 1;"
                              << "    function  { };" << 14;
    QTest::addRow("class") << int(Command::InsertClass) << "\t$y;"
                           << "class  { };" << 7;
    QTest::addRow("three blanks indent by two") << int(Command::InsertFunction) << "   "
                                                << "  function  { };" << 12;
}

void TestInsightWindow::skeletonInsertAndUndo()
{
    QFETCH(int, command);
    QFETCH(QString, line);
    QFETCH(QString, inserted);
    QFETCH(int, column);
    openProject();
    editor()->SetText(QStringLiteral("first\r\n") + line + QStringLiteral("\r\nlast"));
    editor()->SetCaretXY({2, 2});
    m_window->run(Command(command));
    QCOMPARE(editor()->LineCount(), 4);
    QCOMPARE(editor()->Line(2), line);
    QCOMPARE(editor()->Line(3), inserted);
    QCOMPARE(editor()->CaretXY(), (BufferCoord{column, 3}));
    QVERIFY(projects().activeEntry()->Modified);
    editor()->Undo();
    // Text() ends the last line with CRLF, so the undone text is the original with a trailing line
    // break.
    QCOMPARE(editor()->Text(), QStringLiteral("first\r\n") + line + QStringLiteral("\r\nlast\r\n"));
}

void TestInsightWindow::declarationPanes()
{
    openProject();
    const MainFrame &frame = m_window->frame();
    m_window->run(Command::FunctionList);
    QVERIFY(frame.pnlFunctions->isVisible());
    // The pane sits just below the file name label and the second toolbar, with one pixel between
    // them.
    QCOMPARE(frame.pnlFunctions->y(), frame.lblFileName->height() + frame.ToolBar2->height() + 1);
    QStringList shown;
    for (int i = 0; i < frame.lbFunctions->count(); ++i)
        shown.append(frame.lbFunctions->item(i)->text());
    // Sorted by name, so Alpha comes before zeta even though zeta is declared first.
    QCOMPARE(shown, (QStringList{"Alpha", "zeta"}));
    m_window->run(Command::FunctionList);
    QVERIFY(!frame.pnlFunctions->isVisible());

    m_window->run(Command::FunctionList);
    // Opening the class pane closes the open function pane.
    m_window->run(Command::ClassList);
    QVERIFY(!frame.pnlFunctions->isVisible());
    QVERIFY(frame.pnlClasses->isVisible());
    QCOMPARE(frame.lbClasses->item(0)->text(), QStringLiteral("Shop"));
    m_window->run(Command::ClassList);

    // A double-click goes to the "f" of the declaration, not to the later call.
    editor()->SetCaretXY({1, 6});
    m_window->run(Command::FunctionList);
    frame.lbFunctions->setCurrentRow(0);
    emit frame.lbFunctions->itemDoubleClicked(frame.lbFunctions->item(0));
    QCOMPARE(editor()->CaretXY(), (BufferCoord{1, 3}));
    QVERIFY(!frame.pnlFunctions->isVisible());

    // Another file made active closes the pane.
    m_window->run(Command::ClassList);
    projects().focusRow(2);
    QVERIFY(!frame.pnlClasses->isVisible());
}

void TestInsightWindow::variablePickerPadsAndUndoes()
{
    openProject();
    editor()->SetText(QStringLiteral("<?php $total = 1;\r\necho ;\r\nab"));
    m_prompts->variable = QStringLiteral("total");
    editor()->SetCaretXY({6, 2});
    m_window->run(Command::InsertVariable);
    QCOMPARE(m_prompts->variableLists.value(0), QStringList{QStringLiteral("total")});
    QCOMPARE(editor()->Line(2), QStringLiteral("echo $total;"));
    // The dollar sign is added, and the caret moves past the six inserted characters, from column
    // 6 to 12.
    QCOMPARE(editor()->CaretXY(), (BufferCoord{12, 2}));
    editor()->Undo();
    QCOMPARE(editor()->Line(2), QStringLiteral("echo ;"));

    // Beyond the line's end the line is filled with blanks up to the caret.
    editor()->SetOptions(editor()->Options() | eoScrollPastEol);
    editor()->SetCaretXY({10, 3});
    QCOMPARE(editor()->CaretX(), 10);
    m_window->run(Command::InsertVariable);
    QCOMPARE(editor()->Line(3), QStringLiteral("ab       $total"));

    // An empty answer inserts nothing.
    m_prompts->variable.clear();
    m_window->run(Command::InsertVariable);
    QCOMPARE(editor()->Line(3), QStringLiteral("ab       $total"));
}

void TestInsightWindow::variablesWindowSearch()
{
    VariablesDialog dialog({QStringLiteral("zeta"), QStringLiteral("total"), QStringLiteral("Alpha")});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QTreeWidget *grid = dialog.grid();
    // The grid is sorted, so Alpha is first and zeta last whatever the order given.
    QCOMPARE(grid->topLevelItem(0)->text(0), QStringLiteral("Alpha"));
    QCOMPARE(grid->topLevelItem(2)->text(0), QStringLiteral("zeta"));
    QVERIFY(dialog.searchBox()->hasFocus());
    QTest::keyClicks(dialog.searchBox(), QStringLiteral("TO"));
    // Search ignores case: "TO" selects total.
    QCOMPARE(grid->currentItem()->text(0), QStringLiteral("total"));
    QTest::keyClick(dialog.searchBox(), Qt::Key_Return);
    // Return gives back the typed text "TO", not the selected name.
    QCOMPARE(dialog.result(), QStringLiteral("TO"));

    VariablesDialog browse({QStringLiteral("a1"), QStringLiteral("b2")});
    browse.show();
    QVERIFY(QTest::qWaitForWindowActive(&browse));
    // Down moves focus to the grid and copies the current name into the box; a letter typed in the
    // grid returns focus to the box and is appended to its text.
    QTest::keyClick(browse.searchBox(), Qt::Key_Down);
    QVERIFY(browse.grid()->hasFocus());
    QCOMPARE(browse.searchBox()->text(), QStringLiteral("a1"));
    QTest::keyClick(browse.grid(), Qt::Key_Down);
    QCOMPARE(browse.searchBox()->text(), QStringLiteral("b2"));
    QTest::keyClick(browse.grid(), Qt::Key_X);
    QVERIFY(browse.searchBox()->hasFocus());
    QCOMPARE(browse.searchBox()->text(), QStringLiteral("b2x"));
    QTest::keyClick(browse.searchBox(), Qt::Key_Escape);
    // Escape gives back an empty result.
    QCOMPARE(browse.result(), QString());
}

void TestInsightWindow::displayHelp()
{
    openProject();
    const MainFrame &frame = m_window->frame();
    // A missing help file only shows the error box, and the work panel stays in place.
    m_window->preview().DisplayHelp1Click(m_dir->filePath("missing.html"));
    QCOMPARE(m_prompts->texts(ScriptedPrompts::Box::Error),
             QStringList{QStringLiteral("Sorry, help file (vlmpman.html) could not be found.\r\n"
                                        "Please visit homepage to acces user doucmentation!")});
    QVERIFY(frame.pnlWork->isVisible());

    QVERIFY(isRegularFile(m_window->helpFile()));
    m_window->run(Command::DisplayHelp);
    QVERIFY(frame.pnlPreview->isVisible());
    QCOMPARE(frame.pnlPreview->findChild<QLabel *>(QStringLiteral("lblTitle"))->text(), QStringLiteral("Help"));
    QVERIFY(!frame.pnlWork->isVisible());
    // The help view is not a preview: Esc leaves it, the Close button takes the file back.
    QTest::keyClick(m_window.get(), Qt::Key_Escape);
    QVERIFY(frame.pnlPreview->isVisible());
    // Closing returns to the work panel with the same file still active.
    m_window->preview().ClosePreview();
    QVERIFY(frame.pnlWork->isVisible());
    QCOMPARE(projects().activeFile(), 0);
}

QTEST_MAIN(TestInsightWindow)
#include "tst_insight_window.moc"
