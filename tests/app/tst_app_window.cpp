/*
 * Qt Test cases for the editor's main window. Each test builds a MainWindow over a fresh temporary
 * folder and drives it by showing it, closing it, triggering its actions or calling it directly.
 * The tests then check the window's widgets, actions and messages, and the files it writes.
 * Persistence tests run two windows one after the other: the first sits in its own block and is
 * closed and destroyed, so its history, placement and settings files are on disk before the second
 * window reads them. Tests that expect message boxes create a ModalWatcher before the call that
 * shows them.
 */
#include "ApplicationSetup.h"
#include "DialogPrompts.h"
#include "FileBrowserPane.h"
#include "MainWindow.h"
#include "MultiLang.h"
#include "SynEditSearch.h"
#include "SysOptions.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

namespace {

// Answers the message boxes shown while it lives (for about two seconds) and keeps their texts,
// so errors shown during a call can be checked without a person to press OK.
class ModalWatcher
{
public:
    ModalWatcher()
    {
        // The zero delay makes the first poll run as soon as any event loop spins, such as a box's
        // own modal loop or a QTRY wait. Using m_context as the receiver means a pending timer is
        // dropped when the watcher is destroyed, so the lambda never uses a dead this.
        QTimer::singleShot(0, &m_context, [this] { poll(); });
    }
    // QStringList::value gives an empty string when no box was seen, so a failed check shows an
    // empty text rather than crashing.
    QString text() const { return m_texts.value(0); }
    QStringList texts() const { return m_texts; }

private:
    // Each poll answers at most one box. The post-increment lets polls with m_tries from 0 to 199
    // reschedule, so there are 201 polls about 10 ms apart before polling stops.
    void poll()
    {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            m_texts.append(box->text());
            // Accepting closes the box, so the exec call inside the code under test returns and
            // that code carries on.
            box->accept();
        }
        if (m_tries++ < 200)
            QTimer::singleShot(10, &m_context, [this] { poll(); });
    }
    QObject m_context; // the polls end with the watcher
    QStringList m_texts;
    int m_tries = 0;
};

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void opensWithItsFrame();
    void closingWritesHistoryAndPlacement();
    void placementIsRestoredOnNextStart();
    void maximisedWindowKeepsItsNormalPlace();
    void applySettingsWritesEveryKey();
    void unwritableSettingsShowAnErrorAndKeepRunning();
    void startErrorsSpeakTheStoredLanguage_data();
    void startErrorsSpeakTheStoredLanguage();
    void emptySearchPatternIsToldInTheInterfaceLanguage();
    void longErrorListsSayHowManyMoreInTheInterfaceLanguage();
    void menuItems_data();
    void menuItems();
    void toolBars_data();
    void toolBars();
    void everyCommandPlaceIsOnTheWindow();
    void titlesGetNoApplicationName();
    void viewTogglesPersist();
    void fileBrowserDocksBelowTheProjectList();
    void hiddenPanesKeepTheirSizes();
    void missingColourFilesAreCreated();
    void colourFilesAreLoaded();

private:
    // Each call builds a new value over the current test's temporary folder, which init replaces,
    // so no paths are shared between tests.
    ProgramFiles files() const { return ProgramFiles(m_dir->path(), QStringLiteral(VELMORA_SOURCE_DATA_DIR)); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestMainWindow::init()
{
    // Replacing the pointer destroys the previous test's QTemporaryDir, which removes its folder,
    // so every test starts with no settings, history or colour files.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestMainWindow::cleanup()
{
    // Some tests switch every interface language. Switching back to English here keeps later
    // tests, which expect English texts, from inheriting the change.
    MultiLang::SwitchAllLanguages(MultiLang::English);
}

void TestMainWindow::opensWithItsFrame()
{
    MainWindow window(files(), {});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.windowTitle(), QStringLiteral("Velmora PHP Editor"));
    QCOMPARE(window.size(), QSize(785, 542));
    const MainFrame &f = window.frame();
    QVERIFY(!f.pnlEditor->isVisible());
    QVERIFY(f.pnlProjectFiles->isVisible());
    QVERIFY(f.pnlFiles->isVisible());
    QCOMPARE(f.leftPaneWidth(), 200);
    QCOMPARE(f.fileBrowserHeight(), 250);
    // Each name is looked up by objectName anywhere under the window. QVERIFY2 reports the missing
    // name.
    for (const char *name :
         {"pnlWork",        "ToolBar1",      "pnlProject", "pnlProjectFiles",   "dxtlProject", "ToolBar3",
          "pnlFiles",       "MFileExplorer", "cbMask",     "sbDirectory",       "pnlEditor",   "ToolBar2",
          "sbEditor",       "StatusBar1",    "pnlPreview", "eProjectPath",      "Splitter1",   "Splitter2",
          "DriveComboBox1", "sbView",        "sbUp",       "lblFileNameYellow", "lblFileName", "cbHighlighter",
          "pnlFunctions",   "lbFunctions",   "pnlClasses", "lbClasses",         "pnlMessages", "lblMessage14"})
        QVERIFY2(window.findChild<QWidget *>(QString::fromLatin1(name)), name);
    QVERIFY(!f.pnlPreview->isVisible());
    // Starting and looking writes no settings: only a refresh does.
    QVERIFY(!QFile::exists(files().settingsFile()));
}

void TestMainWindow::closingWritesHistoryAndPlacement()
{
    {
        MainWindow window(files(), {});
        window.projectHistory().add(QStringLiteral("/web/site.vlmp"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Closing writes the files read below. The block also destroys the window before they are
        // opened.
        QVERIFY(window.close());
    }
    QFile history(files().historyFile());
    QVERIFY(history.open(QIODevice::ReadOnly));
    // The history is written one entry per line, with CRLF line ends.
    QCOMPARE(history.readAll(), QByteArray("/web/site.vlmp\r\n"));

    const QSettings placement(files().placementFile(), QSettings::IniFormat);
    QCOMPARE(placement.value("TForm_Main/pnlProject.Width").toString(), QStringLiteral("200"));
    QCOMPARE(placement.value("TForm_Main/pnlFiles.Height").toString(), QStringLiteral("250"));
    QCOMPARE(placement.value("TForm_Main/ToolBar1.Visible").toString(), QStringLiteral("True"));
    QCOMPARE(placement.value("TForm_Main/cbMask.Text").toString(), QStringLiteral("*.*"));
    // Only the shape of the normal position is checked: four comma-separated parts, since the
    // exact values depend on where the desktop put the window.
    QCOMPARE(placement.value("TForm_Main/NormPos").toString().split(',').size(), 4);
    // Closing refreshes the window once more, which writes the settings.
    IniFile settings(files().settingsFile());
    QVERIFY(settings.load());
    QCOMPARE(readSysOptions(settings), SysOptions());
}

void TestMainWindow::placementIsRestoredOnNextStart()
{
    {
        MainWindow window(files(), {});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        MainFrame f = window.frame();
        f.setLeftPaneWidth(260);
        f.ToolBar1->hide();
        f.StatusBar1->hide();
        f.pnlFiles->setDirectory(m_dir->path());
        window.resize(700, 500);
        QVERIFY(window.close());
    }
    MainWindow window(files(), {});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const MainFrame &f = window.frame();
    QCOMPARE(window.size(), QSize(700, 500));
    QCOMPARE(f.leftPaneWidth(), 260);
    QVERIFY(f.ToolBar1->isHidden());
    QVERIFY(f.StatusBar1->isHidden());
    QVERIFY(!f.pnlFiles->isHidden());
    // The directory comes back canonical and ending in a slash, so the expected value is built the
    // same way from the temporary path.
    QCOMPARE(f.pnlFiles->directory(), QDir(m_dir->path()).canonicalPath() + '/');
}

void TestMainWindow::maximisedWindowKeepsItsNormalPlace()
{
    const QRect normal(120, 90, 700, 500);
    // Only the first start sets a geometry and maximises. Starts 1 and 2 touch nothing, so their
    // maximised state and normal rectangle can only come from the placement written by the
    // previous close.
    for (int start = 0; start < 3; ++start) {
        MainWindow window(files(), {});
        if (start == 0)
            window.setGeometry(normal);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (start == 0)
            window.showMaximized();
        // QTRY waits while events run, because the window system applies the maximised state
        // later.
        QTRY_VERIFY(window.isMaximized());
        QCOMPARE(window.normalGeometry(), normal);
        QVERIFY(window.close());
    }
}

void TestMainWindow::applySettingsWritesEveryKey()
{
    MainWindow window(files(), {});
    QVERIFY(window.ApplySettings());
    IniFile ini(files().settingsFile());
    QVERIFY(ini.load());
    QCOMPARE(readSysOptions(ini), SysOptions());
    // Every line, section headers included, ends in CRLF, so counting CRLF counts the lines: two
    // sections plus twenty-one keys make 23.
    QCOMPARE(ini.toBytes().count("\r\n"), 23); // two section lines and twenty-one keys
}

void TestMainWindow::unwritableSettingsShowAnErrorAndKeepRunning()
{
    const QString settingsDir = m_dir->filePath("settings");
    QVERIFY(QDir().mkpath(settingsDir));
    const ProgramFiles files(settingsDir, QStringLiteral(VELMORA_SOURCE_DATA_DIR));
    MainWindow window(files, {});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // A plain file where the settings folder was makes the settings file unwritable (permissions
    // would not stop a test running as root).
    QVERIFY(QDir(settingsDir).removeRecursively());
    // Opening the removed folder's path for writing creates an empty plain file there. The
    // settings file would have to be inside it.
    QVERIFY(QFile(settingsDir).open(QIODevice::WriteOnly));
    ModalWatcher watcher;
    QVERIFY(!window.ApplySettings());
    // The message names the full settings file path, not just the folder.
    QCOMPARE(watcher.text(), QStringLiteral("Unable to write to ") + files.settingsFile());
    QVERIFY(window.isVisible());

    QVERIFY(QFile::remove(settingsDir));
    QVERIFY(QDir().mkpath(settingsDir));
    // Once the folder exists again, the next write succeeds, so a failed write leaves nothing that
    // blocks later ones.
    QVERIFY(window.ApplySettings());
}

void TestMainWindow::startErrorsSpeakTheStoredLanguage_data()
{
    // The language is carried as an int, so it can be passed straight to writeLanguageIndex. In
    // each template, %1 is filled with a file path.
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("unableToRead");
    QTest::newRow("English") << int(MultiLang::English) << QStringLiteral("Unable to read %1");
    QTest::newRow("Croatian") << int(MultiLang::Croatian) << QStringLiteral("Ne mogu pročitati %1");
    QTest::newRow("French") << int(MultiLang::French) << QStringLiteral("Impossible de lire %1");
    QTest::newRow("German") << int(MultiLang::German) << QStringLiteral("%1 kann nicht gelesen werden");
}

// The history and colour files are read before the window takes the stored language; what cannot
// be read is still told in that language, in the order the files are read.
void TestMainWindow::startErrorsSpeakTheStoredLanguage()
{
    QFETCH(int, language);
    QFETCH(QString, unableToRead);
    IniFile settings(files().settingsFile());
    // The language is stored before any window exists, so the window reads it when it starts.
    writeLanguageIndex(settings, language);
    QVERIFY(settings.save());
    // Larger than any history; folders where the colour files belong.
    QFile history(files().historyFile());
    // 17 * 1024 * 1024 makes the file 17,825,792 bytes. Resizing fills it with zero bytes without
    // writing them one by one.
    QVERIFY(history.open(QIODevice::WriteOnly) && history.resize(qint64(17) * 1024 * 1024));
    history.close();
    QVERIFY(QDir().mkpath(files().phpColourFile()) && QDir().mkpath(files().htmlColourFile()));

    // The watcher must exist before the window, because all three messages are shown while the
    // constructor runs. They are answered one after another, and the order is kept.
    ModalWatcher watcher;
    MainWindow window(files(), {});
    const QStringList expected{unableToRead.arg(files().historyFile()), unableToRead.arg(files().phpColourFile()),
                               unableToRead.arg(files().htmlColourFile())};
    QCOMPARE(watcher.texts(), expected);
}

void TestMainWindow::emptySearchPatternIsToldInTheInterfaceLanguage()
{
    // The error handler is reset with an empty value at the end of this test, so later tests do
    // not show its boxes.
    reportHighlighterErrors();
    MainWindow window(files(), {});
    // The language changes after the window is built. The message must therefore follow the
    // current interface language, not the one in use at startup.
    MultiLang::SwitchAllLanguages(MultiLang::French);
    ModalWatcher watcher;
    TSynEditSearch search;
    QCOMPARE(search.FindFirstMatch(u"text"), 0);
    // QTRY_COMPARE keeps the event loop running, so the watcher's polls can run and record the
    // box's text.
    QTRY_COMPARE(watcher.text(), QStringLiteral("Le motif est vide"));
    SetSynErrorHandler({});
}

void TestMainWindow::longErrorListsSayHowManyMoreInTheInterfaceLanguage()
{
    MainWindow window(files(), {});
    MultiLang::SwitchAllLanguages(MultiLang::German);
    QStringList items;
    // Twelve items are used. The expected ending shows that items 1 to 10 are listed and the
    // remaining 12 - 10 = 2 are summed up in German.
    for (int i = 1; i <= 12; ++i)
        items.append(QString::number(i));
    ModalWatcher watcher;
    window.projects().prompts().errorList(QStringLiteral("Liste:"), items);
    // On failure, the whole message is printed, so a wrong cut-off point or wording can be seen.
    QVERIFY2(watcher.text().endsWith(QStringLiteral("\n10\n(2 weitere)")), qPrintable(watcher.text()));
}

void TestMainWindow::menuItems_data()
{
    // The shortcut is written as QKeySequence text, and an empty string means no shortcut. The
    // enabled value is the state right after the window is built, with no project or file open.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<bool>("enabled");
    QTest::addRow("New Project") << "NewProject1"
                                 << "" << true;
    QTest::addRow("New starts disabled") << "New1"
                                         << "" << false;
    QTest::addRow("Format starts disabled") << "Format1"
                                            << "" << false;
    QTest::addRow("Undo") << "Undo1"
                          << "Alt+Backspace" << false;
    QTest::addRow("Redo") << "Redo1"
                          << "Shift+Alt+Backspace" << false;
    QTest::addRow("Select All") << "SelectAll1"
                                << "Ctrl+A" << false;
    QTest::addRow("Search") << "Search1"
                            << "Ctrl+F" << true;
    QTest::addRow("Replace") << "Replace1"
                             << "Ctrl+R" << true;
    QTest::addRow("Goto Line") << "GotoLine1"
                               << "Ctrl+G" << true;
    QTest::addRow("Run") << "Run1"
                         << "F9" << false;
    QTest::addRow("Preview") << "Preview1"
                             << "Ctrl+F9" << false;
    QTest::addRow("Language") << "Language1"
                              << "" << true;
    QTest::addRow("About") << "About1"
                           << "" << true;
}

void TestMainWindow::menuItems()
{
    QFETCH(QString, name);
    QFETCH(QString, shortcut);
    QFETCH(bool, enabled);
    MainWindow window(files(), {});
    QAction *action = window.findChild<QAction *>(name);
    // Some names belong to submenus, not actions. For those, the submenu's own menuAction carries
    // the shortcut and the enabled state.
    if (!action) {
        auto *menu = window.findChild<QMenu *>(name);
        QVERIFY2(menu, qPrintable(name));
        action = menu->menuAction();
    }
    QCOMPARE(action->shortcut(), QKeySequence(shortcut));
    QCOMPARE(action->isEnabled(), enabled);
}

void TestMainWindow::toolBars_data()
{
    QTest::addColumn<QString>("bar");
    QTest::addColumn<QString>("buttons"); // "|" for a separator, "-" before a hidden button
    QTest::addRow("main") << "ToolBar1"
                          << "btnProjectFiles | btnNewProject btnOpenProject | btnNewPHP btnNewHTML btnNewJS | "
                             "btnSaveFile btnSaveAll | btnRun btnPreview | btnExit";
    QTest::addRow("project list")
        << "ToolBar3"
        << "btnAddFile btnRemoveFile btnProperties btnCodeExplorer btnFileUp btnFileDown -btnSort";
    QTest::addRow("editor") << "ToolBar2"
                            << "btnCut btnCopy btnPaste btnUndo btnRedo btnFind btnReplace btnInsert -btnHtmlTag "
                               "btnFunctionList btnClassList btnPrint Panel7 cbHighlighter";
}

void TestMainWindow::toolBars()
{
    QFETCH(QString, bar);
    QFETCH(QString, buttons);
    MainWindow window(files(), {});
    const auto *toolBar = window.findChild<QToolBar *>(bar);
    QStringList actual;
    // The bar's contents are turned, in order, into one space-joined string in the same notation
    // as the data rows, so a missing, extra or moved item changes the string.
    for (QAction *action : toolBar->actions()) {
        QWidget *widget = toolBar->widgetForAction(action);
        if (action->isSeparator()) {
            actual.append(QStringLiteral("|"));
        } else if (action->objectName().isEmpty()) {
            // A widget in the bar: the files button, the highlighter box or its label.
            if (!widget->objectName().isEmpty())
                actual.append(widget->objectName());
        } else {
            // Named actions also record whether they are hidden, and each one must have an icon
            // and a tooltip.
            actual.append((action->isVisible() ? QString() : QStringLiteral("-")) + action->objectName());
            QVERIFY2(!action->icon().isNull(), qPrintable(action->objectName()));
            QVERIFY2(!action->toolTip().isEmpty(), qPrintable(action->objectName()));
        }
    }
    QCOMPARE(actual.join(u' '), buttons);
}

void TestMainWindow::everyCommandPlaceIsOnTheWindow()
{
    // Any warning matching this text, given while the window is built, fails the test, so a
    // command laid out in a place the window lacks cannot pass unnoticed.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("laid out where it has no place")));
    MainWindow window(files(), {});
    QSet<QString> placed;
    for (int index = 0; index < CommandCount; ++index) {
        const CommandRow &row = commandRows()[index];
        // The rows must follow the command order exactly, so a row's index is its command's value.
        QCOMPARE(int(row.command), index);
        for (const Slot slot : {Slot::Menu, Slot::Popup, Slot::Button}) {
            const char *name = row.place(slot).name;
            // A null name means the row has nothing in that slot.
            if (!name)
                continue;
            const QAction *action = window.commands().action(row.command, slot);
            QVERIFY2(action, name);
            const QMenu *menu = window.findChild<QMenu *>(QString::fromLatin1(name));
            // The action registered for the command must be the very object the window holds under
            // that name, either directly or as a named submenu's menuAction.
            QVERIFY2(window.findChild<QAction *>(QString::fromLatin1(name)) == action
                         || (menu && menu->menuAction() == action),
                     name);
            // The names collected here are used below to check that no named action or submenu
            // exists without a row, unless it is in one of the listed exceptions.
            placed.insert(QString::fromLatin1(name));
        }
    }
    // The window's own menus hold the rows' items; every named action and submenu is a row's
    // (Qt's own helpers carry no names), but for the file browser's view styles and entry menu,
    // which are the pane's own.
    const QSet<QString> menus{"File1", "Edit1",      "View1",    "Project1", "Tools1",
                              "Help1", "PopupMenu1", "PopupPHP", "mnuFiles", "pmEntry"};
    // Besides them: the Insert button's copies of the context menu's PHP items, the tags of the
    // hidden Insert (HTML) menu, and the file browser pane's own actions.
    const QSet<QString> items{"Variable1", "Function1", "Class1", "BODY1", "IMG1", "P1", "TABLEY1", "TR1", "TD1"};
    const QList<QAction *> paneActions = window.frame().pnlFiles->findChildren<QAction *>();
    for (QAction *action : window.findChildren<QAction *>())
        QVERIFY2(action->objectName().isEmpty() || placed.contains(action->objectName())
                     || items.contains(action->objectName()) || paneActions.contains(action),
                 qPrintable(action->objectName()));
    for (const QMenu *menu : window.findChildren<QMenu *>())
        QVERIFY2(menu->objectName().isEmpty() || placed.contains(menu->objectName())
                     || menus.contains(menu->objectName()),
                 qPrintable(menu->objectName()));
}

void TestMainWindow::titlesGetNoApplicationName()
{
    // The display name must equal the application name, so the desktop adds nothing extra to
    // window titles.
    describeApplication();
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("velmora"));
    // With no display name of its own, the desktop adds nothing to "Velmora PHP Editor - Site".
    QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
}

void TestMainWindow::viewTogglesPersist()
{
    {
        MainWindow window(files(), {});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QAction *browser = window.findChild<QAction *>(QStringLiteral("FileBrowser1"));
        QVERIFY(browser->isChecked());
        // Triggering the checked toggle hides only the file browser. The project file list stays
        // visible.
        browser->trigger();
        QVERIFY(window.frame().pnlFiles->isHidden());
        QVERIFY(window.frame().pnlProjectFiles->isVisible());
        QVERIFY(window.close());
    }
    MainWindow window(files(), {});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.frame().pnlFiles->isHidden());
    QVERIFY(!window.findChild<QAction *>(QStringLiteral("FileBrowser1"))->isChecked());
    // The status bar toggle was never touched, so it must come back still checked.
    QVERIFY(window.findChild<QAction *>(QStringLiteral("StatusBar2"))->isChecked());
}

void TestMainWindow::hiddenPanesKeepTheirSizes()
{
    {
        MainWindow window(files(), {});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // frame() gives a const reference, but the size setters need a non-const one.
        MainFrame &frame = const_cast<MainFrame &>(window.frame());
        frame.setLeftPaneWidth(260);
        frame.setFileBrowserHeight(180);
        QCOMPARE(frame.leftPaneWidth(), 260);
        QCOMPARE(frame.fileBrowserHeight(), 180);
        // The browser and then the left pane are hidden. The reported sizes must not shrink to
        // zero while they are hidden.
        window.findChild<QAction *>(QStringLiteral("FileBrowser1"))->trigger();
        window.findChild<QAction *>(QStringLiteral("LeftPane1"))->trigger();
        QVERIFY(frame.pnlProject->isHidden());
        QCOMPARE(frame.leftPaneWidth(), 260);
        QCOMPARE(frame.fileBrowserHeight(), 180);
        QVERIFY(window.close());
    }
    QSettings placement(files().placementFile(), QSettings::IniFormat);
    QCOMPARE(placement.value("TForm_Main/pnlProject.Width").toInt(), 260);
    // The placement file keeps the sizes from before hiding, not those of the hidden panes.
    QCOMPARE(placement.value("TForm_Main/pnlFiles.Height").toInt(), 180);

    MainWindow window(files(), {});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.frame().pnlProject->isHidden());
    // The pane starts hidden, as stored. Showing it again restores the stored width of 260.
    window.findChild<QAction *>(QStringLiteral("LeftPane1"))->trigger();
    QCOMPARE(window.frame().leftPaneWidth(), 260);
}

void TestMainWindow::fileBrowserDocksBelowTheProjectList()
{
    MainWindow window(files(), {});
    // The taller window gives the left pane room for both the list and the browser.
    window.resize(785, 800);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const MainFrame &f = window.frame();
    QAction *list = window.findChild<QAction *>(QStringLiteral("ProjectFileList1"));
    list->trigger();
    QVERIFY(f.pnlProjectFiles->isHidden());
    // QTRY waits because the new layout takes effect through queued events.
    QTRY_COMPARE(f.pnlFiles->height(), f.pnlProject->height()); // the browser fills the pane

    list->trigger();
    QVERIFY(f.pnlProjectFiles->isVisible());
    QTRY_COMPARE(f.pnlProjectFiles->height(), 400);
    // When the list is shown again, the browser goes back below it and does not overlap it.
    QVERIFY(f.pnlFiles->geometry().top() > f.pnlProjectFiles->geometry().bottom());

    // Hidden and shown again with the list hidden, the browser fills the pane once more.
    list->trigger();
    QAction *browser = window.findChild<QAction *>(QStringLiteral("FileBrowser1"));
    browser->trigger();
    // Hiding and showing the browser while the list is hidden must again make the browser as tall
    // as the whole pane.
    browser->trigger();
    QTRY_COMPARE(f.pnlFiles->height(), f.pnlProject->height());
}

void TestMainWindow::missingColourFilesAreCreated()
{
    // Building the window is enough to create both missing colour files.
    MainWindow window(files(), {});
    QFile php(files().phpColourFile());
    QVERIFY(php.open(QIODevice::ReadOnly));
    // Sections in attribute order, three keys each; the comment is teal and italic.
    QVERIFY(php.readAll().startsWith("[Comment]\r\nBackground=536870911\r\nForeground=8421376\r\nStyle=2\r\n"
                                     "[Identifier]\r\n"));

    IniFile html(files().htmlColourFile());
    QVERIFY(html.load());
    SynHTMLSyn fresh;
    // Loading the new HTML file into a fresh highlighter and comparing it, attribute by attribute,
    // with the window's HTML highlighter shows that the file holds the window's colours and
    // styles.
    QVERIFY(fresh.LoadColorsFromIni(html));
    for (int i = 0; i < fresh.AttriCount(); ++i) {
        const SynHighlighterAttributes *expected = window.highlighters().xhHTML.AttriAt(i);
        QCOMPARE(fresh.AttriAt(i)->Foreground(), expected->Foreground());
        QCOMPARE(fresh.AttriAt(i)->Style(), expected->Style());
    }
}

void TestMainWindow::colourFilesAreLoaded()
{
    QFile php(files().phpColourFile());
    QVERIFY(php.open(QIODevice::WriteOnly));
    // The file gives only some keys: Comment has no Foreground, and Variable has only a
    // Foreground, written in hex.
    php.write("[Comment]\r\nStyle=3\r\n[Variable]\r\nForeground=0xFF\r\n");
    php.close();
    MainWindow window(files(), {});
    const SynPHPSyn &xhPHP = window.highlighters().xhPHP;
    // Style=3 is read back as bold plus italic.
    QCOMPARE(xhPHP.CommentAttri()->Style(), std::uint8_t(fsBold | fsItalic));
    QCOMPARE(xhPHP.CommentAttri()->Foreground(), SynColor(0x808000)); // as the window set it
    // The hex value 0xFF is read as the colour 0x0000FF.
    QCOMPARE(xhPHP.VariableAttri()->Foreground(), SynColor(0x0000FF));
    // An existing file is only read.
    QVERIFY(php.open(QIODevice::ReadOnly));
    QCOMPARE(php.readAll(), QByteArray("[Comment]\r\nStyle=3\r\n[Variable]\r\nForeground=0xFF\r\n"));
}

// QTEST_MAIN supplies main, which creates the application object before any test slot runs.
QTEST_MAIN(TestMainWindow)
#include "tst_app_window.moc"
