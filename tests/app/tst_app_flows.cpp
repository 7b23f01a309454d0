// The main window's file and project flows, with a script answering its questions.
#include "EditorModel.h"
#include "EditorWidget.h"
#include "FileNames.h"
#include "FileStorage.h"
#include "IniFile.h"
#include "MainWindow.h"
#include "MultiLang.h"
#include "NativePath.h"
#include "PreviewPane.h"
#include "SaveFilesDialog.h"
#include "ScriptedPrompts.h"
#include "SysOptions.h"
#include "TestFiles.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>
#include <QtTest>

#include <deque>

namespace {

// The scripted answers, with the real Save Files dialog, which the tests answer by its buttons.
class WindowPrompts : public ScriptedPrompts
{
public:
    // Hands the unsaved-work question to the real Save Files dialog rather than a scripted answer,
    // so a test must arm answerNextDialog before any action that asks, or the call blocks waiting
    // for a person.
    bool saveChangedFiles(const QList<SaveFileRow> &rows, const SaveRowFunction &save, bool *notAllSaved) override
    {
        // The dialog has no parent and its result and notAllSaved are passed back unchanged; tests
        // answer it by clicking its buttons through the active modal widget.
        return SaveFilesDialog::run(nullptr, rows, save, notAllSaved);
    }
};

// Presses buttons of the next modal dialog, one after the other, once it is up.
void answerNextDialog(const QStringList &buttons)
{
    // The single-shot timer fires inside the modal dialog's own event loop, after the dialog is
    // up, which is why this is called before the blocking action; the list is captured by value
    // because this function has returned by then.
    QTimer::singleShot(50, [buttons] {
        // If no modal widget is active when the timer fires, dialog is null and nothing is
        // clicked, so the blocking call then waits.
        QWidget *dialog = QApplication::activeModalWidget();
        // Buttons are found by object name and clicked in list order; a name with no matching
        // button is skipped without failing.
        for (const QString &name : buttons)
            if (auto *button = dialog ? dialog->findChild<QPushButton *>(name) : nullptr)
                button->click();
    });
}

// "None", then OK: nothing is saved and the caller goes on.
void discardUnsavedWork()
{
    // Armed before closing the window or opening another project, so the test goes on without any
    // file being written.
    answerNextDialog({QStringLiteral("Button2"), QStringLiteral("btnOK")});
}

} // namespace

// QtTest runs each private slot as a test, with init before and cleanup after each one, so every
// test gets its own folder and builds its own window with start.
class TestAppFlows : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test: a new temporary folder with settings and site subfolders.
    void init();
    // Runs after every test, before the next init replaces the folder.
    void cleanup();
    void newFileEditSaveAndReopen();
    void switchingFilesKeepsEachFilesState();
    void keysInTheFileListKeepTheFocusThere();
    void addingAFileTwiceIsRefused();
    void brokenProjectFileLeavesTheWindowUsable();
    void closingAsksAboutUnsavedWork();
    void closingSavesWhatIsMarked();
    void removingAndMovingFiles();
    void theFilesMenuFollowsTheProject();
    void enablingFollowsTheState();
    void titleAndStatusFollowTheState();
    void keysInTheEditor();
    void escapeClosesThePreview();
    void mouseInTheEditorHidesTheDeclarationPanes();
    void formatChangeMarksTheRow();
    // The _data slot supplies one row per language; QtTest runs messagesFollowTheLanguage once per
    // row.
    void messagesFollowTheLanguage_data();
    void messagesFollowTheLanguage();
    void fileErrorsFollowTheLanguage_data();
    void fileErrorsFollowTheLanguage();
    void reopenItemsShowAndOpenTheirPath();
    void contextMenuKeysWorkInTheEditor();

private:
    // The names of RuledItems that are enabled, sorted.
    QStringList enabledItems() const;
    // Builds the window with parameters as its command line, so a project path opens that project
    // at start.
    MainWindow *start(const QStringList &parameters = {});
    // The model behind the window's mFile editor widget; valid only once start has run.
    EditorModel *editor() const { return m_window->frame().mFile->model(); }
    ProjectController &projects() const { return m_window->projects(); }
    // Sends real key clicks to the editor widget, so typed text goes through the same key handling
    // a user's would, including the "$" picker.
    void type(const QString &text) { QTest::keyClicks(m_window->frame().mFile, text); }

    // Per-test folder: settings holds the program's settings and recovery files, site holds the
    // projects and pages the tests write.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Owned here; start replaces it and cleanup resets it, so a test may start twice to reopen
    // what it saved.
    std::unique_ptr<MainWindow> m_window;
    // Non-owning: the prompts belong to the window, so this pointer is stale once m_window is
    // replaced or reset, and start sets it again.
    WindowPrompts *m_prompts = nullptr;
};

void TestAppFlows::init()
{
    // Assigning a new QTemporaryDir removes the previous test's folder with its contents.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir().mkpath(m_dir->filePath("settings")));
    QVERIFY(QDir().mkpath(m_dir->filePath("site")));
}

void TestAppFlows::cleanup()
{
    // The window is destroyed here, before the next init removes the folder its settings and files
    // live in.
    m_window.reset();
    // The language switch is global, so it is set back to English or the next test or data row
    // would start with the previous language's texts.
    MultiLang::SwitchAllLanguages(MultiLang::English);
}

MainWindow *TestAppFlows::start(const QStringList &parameters)
{
    // Settings go in the test's own folder while the program's data comes from the source tree, so
    // no user settings are read or changed.
    m_window = std::make_unique<MainWindow>(
        ProgramFiles(m_dir->filePath("settings"), QStringLiteral(VELMORA_SOURCE_DATA_DIR)), parameters);
    // The window takes ownership of the prompts; the raw pointer is kept to script answers and
    // read back what was asked.
    auto prompts = std::make_unique<WindowPrompts>();
    m_prompts = prompts.get();
    // In a second call, the new window is built before the old one is destroyed by the assignment.
    m_window->setPrompts(std::move(prompts));
    m_window->show();
    m_window->activateWindow();
    // The wait's result is ignored so a window manager that refuses activation doesn't fail every
    // test; tests that need focus check it themselves.
    [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(m_window.get());
    return m_window.get();
}

void TestAppFlows::newFileEditSaveAndReopen()
{
    start();
    // The path the scripted Project Properties prompt answers with; the project's path comes back
    // with a trailing slash and the folder is created.
    m_prompts->propertiesPath = m_dir->filePath("site/new");
    projects().NewProject1Click();
    QCOMPARE(projects().project().Options.Path, m_dir->filePath("site/new/"));
    QVERIFY(QFileInfo(m_dir->filePath("site/new")).isDir());
    projects().NewFile(NewFileKind::Php);
    QCOMPARE(projects().activeFile(), 0);
    QVERIFY(m_window->frame().pnlEditor->isVisible());
    // The new PHP file's template has three CRLF lines, the middle one empty.
    QCOMPARE(editor()->Text(), QStringLiteral("<?php\r\n\r\n?>\r\n"));
    // Column 1 of the empty second line, so the typed text fills that line and the caret ends at
    // column 8.
    editor()->SetCaretXY({1, 2});
    type(QStringLiteral("echo 1;"));
    QVERIFY(projects().project().Files[0].Modified);
    QVERIFY(m_window->windowTitle().endsWith(u"(changed!)"));

    const QString phpFile = m_dir->filePath("site/new/page.php");
    const QString projectFile = m_dir->filePath("site/new/site.vlmp");
    // The scripted chooser answers are taken in order: the first for the new file, the second for
    // the project.
    m_prompts->paths = {phpFile, projectFile};
    projects().btnSaveAllClick();
    // No message box was shown, so both saves went through without error.
    QCOMPARE(m_prompts->messages.size(), 0);
    QCOMPARE(readAll(phpFile), QByteArray("<?php\r\necho 1;\r\n?>\r\n"));
    QVERIFY(readAll(projectFile).startsWith("Name=Project 1\r\n"));
    QVERIFY(readAll(projectFile).contains("LastFile=1\r\nProjectFile=" + phpFile.toUtf8() + ";PHP;8,2:1\r\n"));
    QVERIFY(!projects().project().Changed);
    // Nothing is unsaved now, so close succeeds without a dialog to answer.
    QVERIFY(m_window->close());

    // Reopening by command line restores the active file, its text and the caret saved at 8,2.
    start({projectFile});
    QCOMPARE(projects().project().Name, QStringLiteral("Project 1"));
    QCOMPARE(projects().activeFile(), 0);
    QCOMPARE(editor()->Text(), QStringLiteral("<?php\r\necho 1;\r\n?>\r\n"));
    QCOMPARE(editor()->CaretXY(), (BufferCoord{8, 2}));
}

void TestAppFlows::switchingFilesKeepsEachFilesState()
{
    start();
    projects().NewProject1Click();
    projects().NewFile(NewFileKind::Php);
    type(QStringLiteral("a"));
    projects().NewFile(NewFileKind::Html);
    QCOMPARE(projects().activeFile(), 1);
    QCOMPARE(editor()->Text(), QStringLiteral("<HTML>\r\n\r\n</HTML>\r\n"));
    type(QStringLiteral("b"));
    const BufferCoord htmlCaret = editor()->CaretXY();

    // Row 0 is the project row and file rows follow, so row 1 is the PHP file and row 2 the HTML
    // file.
    projects().focusRow(1);
    QCOMPARE(editor()->Text(), QStringLiteral("a<?php\r\n\r\n?>\r\n"));
    QCOMPARE(editor()->CaretXY(), (BufferCoord{2, 1}));
    // Undo acts on this file's history alone: only its "a" goes.
    editor()->Undo();
    QCOMPARE(editor()->Text(), QStringLiteral("<?php\r\n\r\n?>\r\n"));

    projects().focusRow(2);
    // The HTML file's caret and undo history survived the switch away and back.
    QCOMPARE(editor()->CaretXY(), htmlCaret);
    QVERIFY(editor()->CanUndo());
    editor()->Undo();
    QCOMPARE(editor()->Text(), QStringLiteral("<HTML>\r\n\r\n</HTML>\r\n"));
    QVERIFY(!projects().project().Files[1].IsNew);
}

void TestAppFlows::keysInTheFileListKeepTheFocusThere()
{
    QByteArray files;
    for (const char *name : {"fsockopen.php", "functions.php", "index.php"}) {
        // Each file's text is its own name in a comment, so the editor text tells which file is
        // shown.
        writeAll(m_dir->filePath(QStringLiteral("site/") + name), QByteArray("<?php // ") + name + "\r\n");
        files += "ProjectFile=" + m_dir->filePath(QStringLiteral("site/") + name).toUtf8() + ";PHP;1,1:1\r\n";
    }
    const QString project = m_dir->filePath("site/site.vlmp");
    // LastFile=0 here; after loading, the project row is current and no file is shown.
    writeAll(project, "Name=Site\r\nDescription=\r\nServerURL=\r\nLastFile=0\r\n" + files);
    start({project});
    QTreeWidget *list = m_window->frame().dxtlProject;
    list->setFocus();
    QVERIFY(list->hasFocus());

    // Type-ahead finds the row and shows its file; the letters stay in the list.
    QTest::keyClicks(list, QStringLiteral("fun"));
    QCOMPARE(projects().activeFile(), 1);
    QVERIFY(list->hasFocus());
    QCOMPARE(editor()->Text(), QStringLiteral("<?php // functions.php\r\n"));
    // Only showing the file: the letters went to the list, so the file is not marked changed.
    QVERIFY(!projects().project().Files[1].Modified);
    // Each navigation key keeps focus in the list; PageDown last lands on index.php, index 2.
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Home, Qt::Key_End, Qt::Key_Up, Qt::Key_PageDown}) {
        QTest::keyClick(list, key);
        QVERIFY2(list->hasFocus(), qPrintable(QKeySequence(key).toString()));
    }
    QCOMPARE(projects().activeFile(), 2);
    // Enter goes on to the editor.
    QTest::keyClick(list, Qt::Key_Up);
    // Up selects functions.php again, then Return moves the focus to the editor with that file.
    QTest::keyClick(list, Qt::Key_Return);
    QVERIFY(m_window->frame().mFile->hasFocus());
    QCOMPARE(projects().activeFile(), 1);

    // A click on a row shows its file in the editor with the focus.
    const QTreeWidgetItem *first = list->topLevelItem(0)->child(0);
    // A click in the middle of the row's on-screen rectangle, in viewport coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(first).center());
    QCOMPARE(projects().activeFile(), 0);
    QVERIFY(m_window->frame().mFile->hasFocus());
}

void TestAppFlows::addingAFileTwiceIsRefused()
{
    const QString path = m_dir->filePath("site/style.css");
    QFile css(path);
    QVERIFY(css.open(QIODevice::WriteOnly));
    css.write("body { color: red }\n");
    css.close();
    start();
    projects().NewProject1Click();
    // Both add prompts answer with the same path; the second add is refused with an error box.
    m_prompts->paths = {path, path};
    projects().btnAddFileClick();
    projects().btnAddFileClick();
    QCOMPARE(projects().project().Files.size(), 1);
    QCOMPARE(m_prompts->texts(ScriptedPrompts::Box::Error),
             QStringList({"This project already contains a file named \"" + path + "\"!"}));
    // The file was written with LF endings and is shown with CRLF.
    QCOMPARE(editor()->Text(), QStringLiteral("body { color: red }\r\n"));
    // An existing file added to the project counts as saved.
    QVERIFY(projects().project().Files[0].Saved);
}

void TestAppFlows::brokenProjectFileLeavesTheWindowUsable()
{
    // Matches a valid project file except for the lower-case first key, name instead of Name,
    // which makes it invalid.
    const QString broken = m_dir->filePath("site/broken.vlmp");
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("name=Site\r\nDescription=\r\nServerURL=\r\nLastFile=0\r\n");
    file.close();
    start();
    projects().NewProject1Click();
    m_prompts->paths = {broken};
    discardUnsavedWork(); // the new project's properties were set
    // The unsaved-work question comes first and is answered with None; then the chooser answers
    // with the broken file.
    projects().OpenProject1Click();
    QCOMPARE(m_prompts->texts(ScriptedPrompts::Box::Error), QStringList({"Invalid project file!"}));
    // The failed open leaves the current project in place, and new files can still be added.
    QCOMPARE(projects().project().Name, QStringLiteral("Project 1"));
    projects().NewFile(NewFileKind::Php);
    QCOMPARE(projects().activeFile(), 0);
}

void TestAppFlows::closingAsksAboutUnsavedWork()
{
    start();
    projects().NewProject1Click();
    projects().NewFile(NewFileKind::Php);
    type(QStringLiteral("x"));
    // Cancel in the Save Files dialog refuses the close and keeps the window, project and file as
    // they were.
    answerNextDialog({QStringLiteral("btnCancel")});
    QVERIFY(!m_window->close());
    QVERIFY(m_window->isVisible());
    QCOMPARE(projects().project().Files.size(), 1);

    // Answering None lets the close go on, and the project is cleared.
    discardUnsavedWork();
    QVERIFY(m_window->close());
    QVERIFY(projects().project().Name.isEmpty());
}

void TestAppFlows::closingSavesWhatIsMarked()
{
    start();
    m_prompts->propertiesPath = m_dir->filePath("site");
    projects().NewProject1Click();
    projects().NewFile(NewFileKind::Html);
    type(QStringLiteral("x"));
    const QString page = m_dir->filePath("site/page.html");
    const QString project = m_dir->filePath("site/p.vlmp");
    m_prompts->paths = {page, project};
    // OK alone, with the dialog's own marks, saves both the file and the project.
    answerNextDialog({QStringLiteral("btnOK")});
    QVERIFY(m_window->close());
    // The file first, then the project, which then lists the saved file.
    QCOMPARE(m_prompts->saveTitles, QStringList({"Save File new1.html", "Save Project \"Project 1\" As:"}));
    QCOMPARE(readAll(page), QByteArray("x<HTML>\r\n\r\n</HTML>\r\n"));
    QVERIFY(readAll(project).contains(";HTML;2,1:1\r\n"));
}

void TestAppFlows::removingAndMovingFiles()
{
    start();
    projects().NewProject1Click();
    projects().NewFile(NewFileKind::Php);
    projects().NewFile(NewFileKind::Html);
    projects().NewFile(NewFileKind::JavaScript);
    // Typed into the JavaScript file, which is active at index 2.
    type(QStringLiteral("y"));
    // Moving up by one puts the active file at index 1; it stays active with its text and undo
    // history.
    projects().btnFileUpDownClick(-1);
    QCOMPARE(projects().activeFile(), 1);
    QCOMPARE(nameOf(projects().project().Files[1].FileName), QStringLiteral("new1.js"));
    // LineText is the caret's line, the first line of the JavaScript template with the typed "y".
    QCOMPARE(editor()->LineText(), QStringLiteral("y<SCRIPT Language='JavaScript'>"));
    editor()->Undo();
    QCOMPARE(editor()->LineText(), QStringLiteral("<SCRIPT Language='JavaScript'>"));

    projects().btnRemoveFileClick(); // the script answers OK
    QCOMPARE(projects().project().Files.size(), 2);
    QCOMPARE(projects().activeFile(), 1); // the last file becomes active
    QCOMPARE(nameOf(projects().project().Files[1].FileName), QStringLiteral("new1.html"));
    // The HTML file is shown after the removal.
    QCOMPARE(editor()->Text(), QStringLiteral("<HTML>\r\n\r\n</HTML>\r\n"));
    projects().NewFile(NewFileKind::JavaScript);
    // With the earlier new1.js removed, the next new JavaScript file gets that name again.
    QCOMPARE(nameOf(projects().project().Files[2].FileName), QStringLiteral("new1.js"));
}

void TestAppFlows::theFilesMenuFollowsTheProject()
{
    // An empty file outside the project folder site.
    const QString outside = m_dir->filePath("elsewhere.css");
    QFile css(outside);
    QVERIFY(css.open(QIODevice::WriteOnly));
    css.close();
    start();
    m_prompts->propertiesPath = m_dir->filePath("site");
    projects().NewProject1Click();
    projects().NewFile(NewFileKind::Php);
    m_prompts->paths = {outside};
    projects().btnAddFileClick();

    auto *menu = m_window->findChild<QMenu *>(QStringLiteral("mnuFiles"));
    QVERIFY(menu);
    emit menu->aboutToShow(); // the entries are made as the menu opens
    QStringList captions;
    for (const QAction *entry : menu->actions())
        captions.append(entry->objectName() + u'=' + entry->text());
    // Entries are named FI_ plus the file index; the new file shows its name alone, the added
    // outside file also its full path in angle brackets.
    QCOMPARE(captions, QStringList({"FI_0=new1.php", "FI_1=elsewhere.css <" + outside + ">"}));
    // Adding a file makes it the active one.
    QCOMPARE(projects().activeFile(), 1);
    menu->actions().first()->trigger();
    QCOMPARE(projects().activeFile(), 0);

    // The keyboard moves through the entries and Enter opens one.
    menu->popup(m_window->mapToGlobal(QPoint(10, 40)));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    // The first Down highlights the first entry and the second reaches entry 1.
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Down);
    QCOMPARE(menu->activeAction(), menu->actions().at(1));
    // Return opens elsewhere.css and closes the menu.
    QTest::keyClick(menu, Qt::Key_Return);
    QCOMPARE(projects().activeFile(), 1);
    QVERIFY(!menu->isVisible());

    // Removes the active file, elsewhere.css; the menu rebuilt on opening then has one entry.
    projects().btnRemoveFileClick();
    emit menu->aboutToShow();
    QCOMPARE(menu->actions().size(), 1);
}

namespace {

// Every button and menu item whose enabling follows the state, in the order they are listed.
// clang-format off
const char *const RuledItems[] = {
    "btnSaveFile", "btnSaveAll", "btnAddFile", "btnRemoveFile", "btnProperties", "btnNewPHP", "btnNewHTML",
    "btnNewJS", "btnPreview", "btnFileUp", "btnFileDown", "btnRun", "btnCut", "btnCopy", "btnPaste",
    "btnUndo", "btnRedo", "btnFind", "btnReplace", "btnPrint",
    "CloseProject1", "SaveProjectAs1", "Format1", "Save1", "SaveAs1", "RemoveFilefromProject1",
    "AddFiletoProject1", "ProjectProperties1", "New1", "Print1", "SaveAll1",
    "Undo1", "Redo1", "Cut1", "Copy1", "Paste1", "SelectAll1", "Search1", "Replace1", "GotoLine1",
    "Run1", "Preview1",
    "Undo2", "Redo2", "Cut2", "Copy2", "Paste2", "SelectAll2", "Search2", "Replace2", "SaveFile1",
};
// clang-format on

} // namespace

// Reports which RuledItems are enabled at this moment, sorted, so a step can compare the whole set
// at once.
QStringList TestAppFlows::enabledItems() const
{
    // As a person sees them: each menu has just been opened.
    m_window->refreshCommands();
    QStringList on;
    for (const char *name : RuledItems) {
        // A name is looked up as an action first, and failing that as a submenu, whose enabling is
        // read from its menuAction.
        const QAction *action = m_window->findChild<QAction *>(QString::fromLatin1(name));
        if (const auto *menu = action ? nullptr : m_window->findChild<QMenu *>(QString::fromLatin1(name)))
            action = menu->menuAction();
        // A name found as neither an action nor a menu fails the test with that name as the
        // message.
        if (!action)
            QTest::qFail(name, __FILE__, __LINE__);
        else if (action->isEnabled())
            on.append(QString::fromLatin1(name));
    }
    // Sorted so comparing with the expected list doesn't depend on the order in RuledItems.
    on.sort();
    return on;
}

void TestAppFlows::enablingFollowsTheState()
{
    // An empty clipboard keeps the Paste items off until the copy step fills it.
    QGuiApplication::clipboard()->clear();
    start();
    // Groups of names end with a space so they can be joined by concatenation.
    const QString project = "btnSaveAll btnAddFile btnRemoveFile btnProperties btnNewPHP btnNewHTML btnNewJS btnRun ";
    const QString projectMenu = "CloseProject1 SaveProjectAs1 ";
    const QString fileShown = "btnFind btnReplace btnPrint ";
    const QString editShown = "SelectAll1 Search1 Replace1 GotoLine1 Run1 Preview1 SelectAll2 Search2 Replace2";
    // One step: a label for the failure message, an action on the current state, and the
    // space-separated names expected to be enabled afterwards.
    const struct Step {
        const char *state;
        std::function<void()> act;
        QString enabled;
    } steps[] = {
        {"no project", [] {}, ""},
        {"new project, its row focused", [this] { projects().NewProject1Click(); },
         "btnSaveFile " + project + projectMenu + "AddFiletoProject1 ProjectProperties1 New1 SaveAll1"},
        {"new PHP file", [this] { projects().NewFile(NewFileKind::Php); },
         "btnSaveFile " + project + "btnPreview " + fileShown + projectMenu
             + "Format1 SaveAs1 RemoveFilefromProject1 AddFiletoProject1 ProjectProperties1 New1 Print1 SaveAll1 "
             + editShown},
        {"typed into it", [this] { type(QStringLiteral("a")); },
         "btnSaveFile " + project + "btnPreview btnUndo " + fileShown + projectMenu
             + "Format1 Save1 SaveAs1 RemoveFilefromProject1 AddFiletoProject1 ProjectProperties1 New1 Print1 SaveAll1 "
             + "Undo1 " + editShown + " Undo2 SaveFile1"},
        {"text selected and copied",
         [this] {
             // A selection plus Copy turns on Cut and Copy, and the filled clipboard turns on
             // Paste.
             editor()->SelectAll();
             m_window->run(Command::Copy);
         },
         "btnSaveFile " + project + "btnPreview btnCut btnCopy btnPaste btnUndo " + fileShown + projectMenu
             + "Format1 Save1 SaveAs1 RemoveFilefromProject1 AddFiletoProject1 ProjectProperties1 New1 Print1 SaveAll1 "
             + "Undo1 Cut1 Copy1 Paste1 " + editShown + " Undo2 Cut2 Copy2 Paste2 SaveFile1"},
        {"a second file, new", [this] { projects().NewFile(NewFileKind::Html); },
         "btnSaveFile " + project + "btnPreview btnFileUp btnPaste " + fileShown + projectMenu
             + "Format1 SaveAs1 RemoveFilefromProject1 AddFiletoProject1 ProjectProperties1 New1 Print1 SaveAll1 "
             + "Paste1 " + editShown + " Paste2"},
        {"the first file again", [this] { projects().focusRow(1); },
         "btnSaveFile " + project + "btnPreview btnFileDown btnPaste btnUndo " + fileShown + projectMenu
             + "Format1 Save1 SaveAs1 RemoveFilefromProject1 AddFiletoProject1 ProjectProperties1 New1 Print1 SaveAll1 "
             + "Undo1 Paste1 " + editShown + " Undo2 Paste2 SaveFile1"},
        {"everything saved",
         [this] {
             // Every unsaved file, the new one as well, then the project.
             m_prompts->paths = {m_dir->filePath("site/a.php"), m_dir->filePath("site/b.html"),
                                 m_dir->filePath("site/p.vlmp")};
             // Three chooser answers in order: the PHP file, the HTML file, then the project.
             projects().btnSaveAllClick();
         },
         project.mid(QStringLiteral("btnSaveAll ").size()) + "btnPreview btnFileDown btnPaste btnUndo " + fileShown
             + projectMenu + "Format1 SaveAs1 RemoveFilefromProject1 AddFiletoProject1 ProjectProperties1 New1 Print1 "
             + "Undo1 Paste1 " + editShown + " Undo2 Paste2"},
        {"the project row", [this] { projects().focusRow(0); },
         project.mid(QStringLiteral("btnSaveAll ").size()) + projectMenu
             + "AddFiletoProject1 ProjectProperties1 New1 Run1"},
        {"project closed", [this] { projects().CloseProject1Click(); }, ""},
    };
    // Steps run in order, each acting on the state the previous one left, so reordering them
    // changes what each expects.
    for (const Step &step : steps) {
        step.act();
        // SkipEmptyParts makes an empty string mean nothing enabled.
        QStringList expected = step.enabled.split(u' ', Qt::SkipEmptyParts);
        expected.sort();
        const QStringList actual = enabledItems();
        QVERIFY2(actual == expected,
                 qPrintable(QStringLiteral("%1:\n  enabled  %2\n  expected %3")
                                .arg(QLatin1String(step.state), actual.join(u' '), expected.join(u' '))));
    }
}

void TestAppFlows::titleAndStatusFollowTheState()
{
    const QString project = m_dir->filePath("site/site.vlmp");
    const QString page = m_dir->filePath("site/a.php");
    QFile pageFile(page);
    QVERIFY(pageFile.open(QIODevice::WriteOnly));
    pageFile.write("<?php echo 1; ?>\r\n");
    pageFile.close();
    QFile projectFile(project);
    QVERIFY(projectFile.open(QIODevice::WriteOnly));
    // A project listing a.php, with LastFile=0.
    projectFile.write("Name=Site\r\nDescription=\r\nServerURL=\r\nLastFile=0\r\nProjectFile=" + page.toUtf8()
                      + ";PHP;1,1:1\r\n");
    projectFile.close();

    start({project});
    QCOMPARE(m_prompts->messages.size(), 0);
    const MainFrame &frame = m_window->frame();
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Velmora PHP Editor - Site"));
    // After opening, the project row is current and the editor panel is hidden.
    QCOMPARE(frame.dxtlProject->currentItem(), frame.dxtlProject->topLevelItem(0));
    QVERIFY(frame.pnlEditor->isHidden());
    // The status text on the project row is the name with the project file's path in parentheses.
    QCOMPARE(frame.statusText->text(), "Site (" + project + ")");

    projects().focusRow(1);
    // On a file row the status text is that file's path.
    QCOMPARE(frame.statusText->text(), page);
    type(QStringLiteral("x"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Velmora PHP Editor - Site (changed!)"));
    // A changed file's row is drawn in bold.
    QVERIFY(frame.dxtlProject->topLevelItem(0)->child(0)->font(0).bold());
    QVERIFY(frame.lblFileName->text().endsWith(u"(changed!)"));
}

void TestAppFlows::keysInTheEditor()
{
    start();
    projects().NewProject1Click();
    projects().NewFile(NewFileKind::Php);
    // "$" in a PHP file opens the variables picker instead of being typed; its choice goes in
    // with the "$".
    m_prompts->variable = QStringLiteral("x");
    type(QStringLiteral("$"));
    // The picker was asked once, and the "$" with its answer went in before "<?php".
    QCOMPARE(m_prompts->variableLists.size(), 1);
    QCOMPARE(editor()->LineText(), QStringLiteral("$x<?php"));
    // F3 with no search made opens Search, and never reaches the editor as text.
    QTest::keyClick(m_window->frame().mFile, Qt::Key_F3);
    QCOMPARE(m_prompts->searchDialogs.size(), 1);
    QCOMPARE(editor()->LineText(), QStringLiteral("$x<?php"));

    // Ctrl+S saves the file while the Save File button is on.
    const QString path = m_dir->filePath("site/keyed.php");
    m_prompts->paths = {path};
    // The file is still new, so Ctrl+S asks for a path and takes the scripted one.
    QTest::keyClick(m_window->frame().mFile, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(QFile::exists(path));
    QVERIFY(projects().project().Files[0].Saved);
    // With nothing to save, Ctrl+S asks nothing and types nothing.
    QTest::keyClick(m_window->frame().mFile, Qt::Key_S, Qt::ControlModifier);
    // Still one save prompt recorded: the second Ctrl+S asked nothing.
    QCOMPARE(m_prompts->saveTitles.size(), 1);
    QCOMPARE(editor()->LineText(), QStringLiteral("$x<?php"));
}

void TestAppFlows::escapeClosesThePreview()
{
    start();
    projects().NewProject1Click();
    projects().NewFile(NewFileKind::Php);
    projects().NewFile(NewFileKind::Html);
    // Typed into the HTML file, the active one; the caret position is kept to compare after the
    // preview.
    type(QStringLiteral("ab"));
    const int line = editor()->CaretY();
    const int column = editor()->CaretX();
    const MainFrame &frame = m_window->frame();

    // Sent to the editor with no preview shown.
    QTest::keyClick(frame.mFile, Qt::Key_Escape); // no preview: Esc changes nothing
    QVERIFY(!frame.pnlWork->isHidden());

    // Entering the preview hides the work panel and shows the preview panel.
    m_window->preview().enterPreview();
    QVERIFY(frame.pnlWork->isHidden());
    QVERIFY(!frame.pnlPreview->isHidden());
    projects().focusRow(1); // rows chosen during the preview activate nothing
    QCOMPARE(projects().activeFile(), 1);
    // Sent to the window, not the editor, and closes the preview.
    QTest::keyClick(m_window.get(), Qt::Key_Escape);
    QVERIFY(!m_window->preview().isShown());
    QVERIFY(!frame.pnlWork->isHidden());
    QVERIFY(frame.pnlPreview->isHidden());
    QCOMPARE(projects().activeFile(), 1);
    // Caret and text are as they were before the preview.
    QCOMPARE(editor()->CaretY(), line);
    QCOMPARE(editor()->CaretX(), column);
    QCOMPARE(editor()->LineText(), QStringLiteral("ab<HTML>"));
}

void TestAppFlows::mouseInTheEditorHidesTheDeclarationPanes()
{
    start();
    projects().NewProject1Click();
    projects().NewFile(NewFileKind::Php);
    const MainFrame &frame = m_window->frame();
    // The pane is shown by hand to see that a click in the editor hides it.
    frame.pnlFunctions->show();
    // A left click near the top-left of the editor's viewport.
    QTest::mouseClick(frame.mFile->viewport(), Qt::LeftButton, {}, QPoint(40, 5));
    QVERIFY(frame.pnlFunctions->isHidden());
    frame.pnlClasses->show();
    projects().NewFile(NewFileKind::Html); // activating another file hides them too
    QVERIFY(frame.pnlClasses->isHidden());
}

void TestAppFlows::formatChangeMarksTheRow()
{
    start();
    projects().NewProject1Click();
    projects().NewFile(NewFileKind::Php);
    const QTreeWidgetItem *row = m_window->frame().dxtlProject->topLevelItem(0)->child(0);
    QVERIFY(!row->font(0).bold());
    // Changing the line-end format counts as a change: the row turns bold and the name bar gets
    // the format mark.
    m_window->run(Command::FormatUnix);
    // Read again from the tree rather than through the earlier pointer after the change.
    row = m_window->frame().dxtlProject->topLevelItem(0)->child(0);
    QVERIFY(row->font(0).bold());
    QVERIFY(m_window->frame().lblFileName->text().contains(u"[UNIX format]"));
}

void TestAppFlows::messagesFollowTheLanguage_data()
{
    // The language is carried as an int and cast back by MultiLang::SwitchAllLanguages in the
    // test.
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("saveTitle");
    QTest::addColumn<QString>("saveFilter");
    QTest::addColumn<QString>("unixMark");
    QTest::addColumn<QString>("completionTitle");
    // The scroll hint's number is the slider value 3 sent by the test.
    QTest::addColumn<QString>("scrollHint");
    QTest::newRow("English") << int(MultiLang::English) << QStringLiteral("Save File new1.php")
                             << QStringLiteral("All Files|*.*|Project Files|") << QStringLiteral("[UNIX format]")
                             << QStringLiteral("PHP Keywords and Functions") << QStringLiteral("Top Line: 3");
    QTest::newRow("Croatian") << int(MultiLang::Croatian) << QStringLiteral("Spremi datoteku new1.php")
                              << QStringLiteral("Sve datoteke|*.*|Datoteke projekta|")
                              << QStringLiteral("[UNIX format]") << QStringLiteral("PHP ključne riječi i funkcije")
                              << QStringLiteral("Gornji redak: 3");
    QTest::newRow("French") << int(MultiLang::French) << QStringLiteral("Enregistrer le fichier new1.php")
                            << QStringLiteral("Tous les fichiers|*.*|Fichiers de projet|")
                            << QStringLiteral("[format UNIX]") << QStringLiteral("Mots-clés et fonctions PHP")
                            << QStringLiteral("Première ligne : 3");
    QTest::newRow("German") << int(MultiLang::German) << QStringLiteral("Datei new1.php speichern")
                            << QStringLiteral("Alle Dateien|*.*|Projektdateien|") << QStringLiteral("[UNIX-Format]")
                            << QStringLiteral("PHP-Schlüsselwörter und -Funktionen")
                            << QStringLiteral("Oberste Zeile: 3");
}

// The texts the window writes itself (a chooser's title and filter, the name bar's format mark,
// the completion list's caption, the hint beside the dragged scroll bar) are in the interface's
// language.
void TestAppFlows::messagesFollowTheLanguage()
{
    QFETCH(int, language);
    QFETCH(QString, saveTitle);
    QFETCH(QString, saveFilter);
    QFETCH(QString, unixMark);
    QFETCH(QString, completionTitle);
    QFETCH(QString, scrollHint);
    // The window starts in English and the language is switched afterwards, so this checks texts
    // of windows that already exist.
    start();
    MultiLang::SwitchAllLanguages(language);
    const QWidgetList windows = QApplication::topLevelWidgets();
    // The completion list is its own top-level window named SynCP, so it is found among all
    // top-level widgets.
    const auto completion =
        std::find_if(windows.begin(), windows.end(), [](QWidget *w) { return w->objectName() == u"SynCP"; });
    QVERIFY(completion != windows.end());
    QCOMPARE((*completion)->findChild<QLabel *>(QStringLiteral("lblTitle"))->text(), completionTitle);
    projects().NewProject1Click();
    projects().NewFile(NewFileKind::Php);
    m_window->run(Command::FormatUnix);
    QVERIFY2(m_window->frame().lblFileName->text().contains(unixMark),
             qPrintable(m_window->frame().lblFileName->text()));
    // An empty chooser answer; only the chooser's title and filter are checked.
    m_prompts->paths = {QString()};
    m_window->run(Command::Save);
    QCOMPARE(m_prompts->saveTitles, QStringList{saveTitle});
    // value(0) gives an empty string if no filter was recorded, so the check fails with a message
    // instead of indexing an empty list.
    QVERIFY2(m_prompts->saveFilters.value(0).startsWith(saveFilter), qPrintable(m_prompts->saveFilters.value(0)));
    // Emitting the slider signal directly with value 3 shows the hint tooltip without dragging.
    emit m_window->frame().mFile->verticalScrollBar()->sliderMoved(3);
    QCOMPARE(QToolTip::text(), scrollHint);
    // The file is still unsaved, so an answer is armed for an unsaved-work question that may come
    // as the window closes in cleanup.
    discardUnsavedWork();
}

void TestAppFlows::fileErrorsFollowTheLanguage_data()
{
    // Same row layout: the language as an int, then the three expected reasons.
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("tooLarge");
    QTest::addColumn<QString>("notRegular");
    QTest::addColumn<QString>("notAJournal");
    QTest::newRow("English") << int(MultiLang::English)
                             << QStringLiteral("The file is too large to edit (256.0 MB; files up to 256.0 MB open)")
                             << QStringLiteral("Not a regular file") << QStringLiteral("Not a recovery journal");
    QTest::newRow("Croatian") << int(MultiLang::Croatian)
                              << QStringLiteral("Datoteka je prevelika za uređivanje (256,0 MB; otvaraju se datoteke "
                                                "do 256,0 MB)")
                              << QStringLiteral("Nije obična datoteka") << QStringLiteral("Nije dnevnik za oporavak");
    QTest::newRow("French") << int(MultiLang::French)
                            << QStringLiteral("Le fichier est trop volumineux pour être modifié (256,0 Mo ; les "
                                              "fichiers jusqu'à 256,0 Mo s'ouvrent)")
                            << QStringLiteral("Ce n'est pas un fichier ordinaire")
                            << QStringLiteral("Ce n'est pas un journal de récupération");
    QTest::newRow("German") << int(MultiLang::German)
                            << QStringLiteral("Die Datei ist zu groß zum Bearbeiten (256,0 MB; Dateien bis 256,0 MB "
                                              "werden geöffnet)")
                            << QStringLiteral("Keine reguläre Datei")
                            << QStringLiteral("Kein Wiederherstellungsjournal");
}

// Why a file or a recovery journal cannot be read is said in the interface's language; only the
// system's own reasons stay as the system gives them.
void TestAppFlows::fileErrorsFollowTheLanguage()
{
    QFETCH(int, language);
    QFETCH(QString, tooLarge);
    QFETCH(QString, notRegular);
    QFETCH(QString, notAJournal);
    // The language is written into the settings before start, so the window starts in it.
    IniFile settings(m_dir->filePath("settings/velmora.ini"));
    writeLanguageIndex(settings, language);
    QVERIFY(settings.save());
    QVERIFY(QDir().mkpath(m_dir->filePath("settings/recovery")));
    // A file in the recovery folder that isn't a valid journal, so reading it at start fails.
    const QString journal = m_dir->filePath("settings/recovery/1-1-1.vlmj");
    writeAll(journal, "<?php\n");
    // Sparse: the size is there without the bytes.
    const QString huge = m_dir->filePath("site/huge.sql");
    QFile hugeFile(huge);
    // resize sets the length without writing the bytes, one byte over the editable limit.
    QVERIFY(hugeFile.open(QIODevice::WriteOnly) && hugeFile.resize(MaxEditableFileSize + 1));
    hugeFile.close();

    start();
    // Polls until the error box arrives, since the journal is read after start returns.
    QTRY_COMPARE(m_prompts->texts(ScriptedPrompts::Box::Error).size(), 1);
    // The message ends with the journal's displayed path, a colon and the reason in the chosen
    // language.
    QVERIFY2(m_prompts->texts(ScriptedPrompts::Box::Error)[0].endsWith(displayPath(journal) + ": " + notAJournal),
             qPrintable(m_prompts->texts(ScriptedPrompts::Box::Error)[0]));
    projects().NewProject1Click();
    projects().AddFileToProject(huge);
    // A folder is not a regular file, so adding it fails too.
    projects().AddFileToProject(m_dir->filePath("site"));
    const QStringList expected{displayPath(huge) + ": " + tooLarge,
                               displayPath(m_dir->filePath("site")) + ": " + notRegular};
    // mid(1) skips the journal error and compares the two adding errors in order.
    QCOMPARE(m_prompts->texts(ScriptedPrompts::Box::Error).mid(1), expected);
}

void TestAppFlows::reopenItemsShowAndOpenTheirPath()
{
    // A folder name with "&", which a menu text would otherwise read as a shortcut mark.
    QVERIFY(QDir().mkpath(m_dir->filePath("R&D")));
    const QString project = m_dir->filePath("R&D/site.vlmp");
    writeAll(project, "Name=R and D\r\nDescription=\r\nServerURL=\r\nLastFile=0\r\n");
    // The history lists this project, which becomes the first reopen item.
    writeAll(m_dir->filePath("settings/velmora.his"), project.toUtf8() + "\r\n");
    // OpenLastUsed=0 keeps the project from opening at start, as 703 checks.
    writeAll(m_dir->filePath("settings/velmora.ini"), "[General]\r\nOpenLastUsed=0\r\n");
    start();
    QVERIFY(projects().project().Name.isEmpty());
    QAction *item = m_window->findChild<QAction *>(QStringLiteral("Rpr0"));
    QVERIFY(item);
    // "&1 " gives the item its shortcut digit, and each "&" in the path is doubled so it shows as
    // written.
    QCOMPARE(item->text(), QStringLiteral("&1 ") + QString(project).replace(u'&', QStringLiteral("&&")));
    // Triggering the item opens the project without any message.
    item->trigger();
    QCOMPARE(projects().project().Name, QStringLiteral("R and D"));
    QCOMPARE(m_prompts->messages.size(), 0);
}

void TestAppFlows::contextMenuKeysWorkInTheEditor()
{
    start();
    projects().NewProject1Click();
    projects().NewFile(NewFileKind::Php);
    QVERIFY(m_window->frame().mFile->hasFocus());
    const struct {
        const char *item;
        int key;
    } keys[] = {{"CodeExplorer1", Qt::Key_E}, {"PHPVariable1", Qt::Key_P}, {"GotoLine1", Qt::Key_G}};
    for (const auto &[item, key] : keys) {
        QAction *action = m_window->findChild<QAction *>(QString::fromLatin1(item));
        QVERIFY2(action, item);
        // Counts the item's triggered signal for this key alone.
        QSignalSpy triggered(action, &QAction::triggered);
        QTest::keyClick(m_window->frame().mFile, Qt::Key(key), Qt::ControlModifier);
        // Exactly one trigger per key: the shortcut reached the item once while the focus was in
        // the editor.
        QVERIFY2(triggered.count() == 1, item);
    }
    // None of the keys was typed into the file.
    QCOMPARE(editor()->LineText(), QStringLiteral("<?php"));
}

// Creates the QApplication that the widgets need and runs every test slot.
QTEST_MAIN(TestAppFlows)
#include "tst_app_flows.moc"
