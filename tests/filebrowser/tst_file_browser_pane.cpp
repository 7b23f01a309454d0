// The file browser pane in the main window: double-click and Enter on a project file, a file and
// a folder, the view styles, the keys and the context menu.
#include "FileBrowserCommands.h"
#include "FileBrowserPane.h"
#include "FileExplorer.h"
#include "MainWindow.h"
#include "ScriptedPrompts.h"
#include "ScriptedWindow.h"
#include "TestFiles.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QListView>
#include <QMenu>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

namespace {

using Box = ScriptedPrompts::Box;

// The two user actions that open the current row of the explorer.
enum class Gesture { DoubleClick, Enter };

} // namespace

// Each test gets a new main window with scripted prompts, its settings folder and a site folder
// inside a temporary directory. cleanup destroys the window, so it is gone before the next init
// replaces that directory.
class TestFileBrowserPane : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void openingEntries_data();
    void openingEntries();
    void folderOpensAndKeysGoUp();
    void upButtonAndDrives();
    void rememberedFolderAndMask();
    void viewStyles_data();
    void viewStyles();
    void detailHeadersOrderTheRows();
    void maskBoxFiltersTheList();
    void contextMenuFitsTheEntry();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // The pane lives in the main window's frame; explorer() returns the view and model inside that
    // pane.
    FileBrowserPane &pane() const { return *m_window->frame().pnlFiles; }
    FileExplorer &explorer() const { return *pane().explorer(); }
    // Shows the folder and waits for its rows.
    void showFolder(const QString &folder);
    int rowOf(const QString &name) const;
    // Where the row is on screen, once the view has laid it out.
    QRect rectOf(int row) const;
    void act(Gesture gesture, int row);

    // Holds the settings folder and the site with its files, projects and the inc subfolder.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MainWindow> m_window;
    // Filled in by showScriptedWindow; error and other messages are read back from it.
    ScriptedPrompts *m_prompts = nullptr;
};

void TestFileBrowserPane::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // The settings folder keeps the window's settings apart from the user's.
    // rememberedFolderAndMask later builds a second window on the same folder.
    QVERIFY(QDir().mkpath(path("settings")));
    QVERIFY(QDir().mkpath(path("site/inc")));
    writeAll(path("site/a.php"), "<?php echo 1; ?>\r\n");
    writeAll(path("site/b.css"), "p {}\r\n");
    // site.vlmp lists a.php, so loading it opens "Site" with one file; other.vlmp is a project
    // with no files.
    writeAll(path("site/site.vlmp"),
             "Name=Site\r\nDescription=\r\nServerURL=\r\nLastFile=1\r\nProjectFile=" + path("site/a.php").toUtf8()
                 + ";PHP;1,1:1\r\n");
    writeAll(path("site/other.vlmp"), "Name=Other\r\nDescription=\r\nServerURL=\r\nLastFile=0\r\n");
    m_window = showScriptedWindow(path("settings"), &m_prompts);
    QVERIFY(m_window);
    showFolder(path("site"));
}

void TestFileBrowserPane::cleanup()
{
    m_window.reset();
}

void TestFileBrowserPane::showFolder(const QString &folder)
{
    // The spy exists before setDirectory, so a filled signal sent during the call is not missed.
    // It waits only while the model is still filling, for at most 5 seconds.
    QSignalSpy filled(&explorer().model(), &ExplorerModel::filled);
    QVERIFY(explorer().model().setDirectory(folder));
    if (explorer().model().filling())
        QVERIFY(filled.wait(5000));
}

int TestFileBrowserPane::rowOf(const QString &name) const
{
    // Returns -1 when no row has that name.
    for (int row = 0; row < explorer().model().rowCount(); ++row)
        if (explorer().model().entry(row).name == name)
            return row;
    return -1;
}

QRect TestFileBrowserPane::rectOf(int row) const
{
    QAbstractItemView *view = explorer().view();
    const QModelIndex index = explorer().model().index(row, 0);
    view->scrollTo(index);
    // QTRY_VERIFY returns with no value on failure, which a function returning QRect cannot do, so
    // it runs inside a lambda that returns void.
    [&] { QTRY_VERIFY(!view->visualRect(index).isEmpty()); }();
    return view->visualRect(index);
}

void TestFileBrowserPane::act(Gesture gesture, int row)
{
    QAbstractItemView *view = explorer().view();
    const QModelIndex index = explorer().model().index(row, 0);
    if (gesture == Gesture::DoubleClick) {
        const QPoint at = rectOf(row).center();
        // A single click selects the row before the double-click opens it.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    } else {
        view->setFocus();
        // ClearAndSelect leaves this row as the only selection, so Return acts on it alone.
        view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        QTest::keyClick(view, Qt::Key_Return);
    }
}

void TestFileBrowserPane::openingEntries_data()
{
    QTest::addColumn<Gesture>("gesture");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("project");
    QTest::addColumn<int>("files");
    QTest::addColumn<QStringList>("errors");
    // Every case runs once for each gesture, and the row name starts with the gesture's name.
    for (const auto &[gesture, name] :
         {std::pair(Gesture::DoubleClick, "double-click"), std::pair(Gesture::Enter, "Enter")}) {
        QTest::addRow("%s: a file is added", name) << gesture << "b.css"
                                                   << "Site" << 2 << QStringList();
        QTest::addRow("%s: a file already there is refused", name)
            << gesture << "a.php"
            << "Site" << 1 << QStringList{"This project already contains a file named \"a.php\"!"};
        QTest::addRow("%s: a project file opens", name) << gesture << "other.vlmp"
                                                        << "Other" << 0 << QStringList();
    }
}

void TestFileBrowserPane::openingEntries()
{
    QFETCH(Gesture, gesture);
    QFETCH(QString, entry);
    QFETCH(QString, project);
    QFETCH(int, files);
    QFETCH(QStringList, errors);
    // "Site" is loaded in each row. Afterwards the entry must still be selected and the folder
    // unchanged, since no case here navigates.
    QVERIFY(m_window->projects().LoadProject(path("site/site.vlmp")));
    act(gesture, rowOf(entry));
    QCOMPARE(m_window->projects().project().Name, project);
    QCOMPARE(m_window->projects().project().Files.size(), files);
    QCOMPARE(m_prompts->texts(Box::Error), errors);
    QCOMPARE(explorer().SelectedPath(), path("site/" + entry));
    QCOMPARE(explorer().directory(), path("site/"));
}

void TestFileBrowserPane::folderOpensAndKeysGoUp()
{
    act(Gesture::DoubleClick, rowOf("inc"));
    // A folder opens in the list, and the status bar sbDirectory shows the new folder with a
    // trailing slash.
    QCOMPARE(explorer().directory(), path("site/inc/"));
    QCOMPARE(pane().findChild<QStatusBar *>("sbDirectory")->currentMessage(), path("site/inc/"));
    // The listing must be finished before ".." can be found by rowOf.
    QTRY_VERIFY(!explorer().model().filling());
    act(Gesture::Enter, rowOf(".."));
    QCOMPARE(explorer().directory(), path("site/"));
    // Backspace goes up from site to the temporary directory, and Ctrl+Up goes up once more to its
    // parent.
    QTest::keyClick(explorer().view(), Qt::Key_Backspace);
    QCOMPARE(explorer().directory(), m_dir->path() + u'/');
    QTest::keyClick(explorer().view(), Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(explorer().directory(), QDir(m_dir->path() + "/..").absolutePath() + u'/');
    QVERIFY(m_prompts->messages.isEmpty());
}

void TestFileBrowserPane::upButtonAndDrives()
{
    // The sbUp button goes up one level, from site to the temporary directory.
    pane().findChild<QToolButton *>("sbUp")->click();
    QCOMPARE(explorer().directory(), m_dir->path() + u'/');
    showFolder(QStringLiteral("/"));
    // Going up from "/" leads to the "Drives" list, where sbUp is disabled.
    QTest::keyClick(explorer().view(), Qt::Key_Backspace);
    QCOMPARE(explorer().directory(), QStringLiteral("Drives"));
    QCOMPARE(pane().findChild<QStatusBar *>("sbDirectory")->currentMessage(), QStringLiteral("Drives"));
    QVERIFY(!pane().findChild<QToolButton *>("sbUp")->isEnabled());
    QTRY_VERIFY(!explorer().model().filling());
    // Row 1 of "Drives" is the home folder; double-clicking it goes there and enables sbUp again.
    QCOMPARE(explorer().model().entry(1).path, QDir::homePath() + u'/');
    act(Gesture::DoubleClick, 1);
    QCOMPARE(explorer().directory(), QDir::homePath() + u'/');
    QVERIFY(pane().findChild<QToolButton *>("sbUp")->isEnabled());
    // The drive box shows the drive of the folder, and choosing another goes to its root.
    auto *drives = pane().findChild<QComboBox *>("DriveComboBox1");
    QCOMPARE(drives->currentIndex(), 1);
    drives->setCurrentIndex(0);
    // setCurrentIndex does not send activated, which Qt emits only for user choices, so it is
    // emitted by hand; index 0 leads to "/".
    emit drives->activated(0);
    QCOMPARE(explorer().directory(), QStringLiteral("/"));
    QVERIFY(m_prompts->messages.isEmpty());
}

void TestFileBrowserPane::rememberedFolderAndMask()
{
    showFolder(path("site/inc"));
    pane().setMask(QStringLiteral("*.php"));
    QVERIFY(m_window->close());
    // The window saves its state when closed. inc is then deleted, so the remembered folder no
    // longer exists.
    m_window.reset();
    QVERIFY(QDir(path("site/inc")).removeRecursively());
    // A new window on the same settings folder must restore the mask. Because the remembered
    // folder has gone, it falls back to the home folder.
    m_window = std::make_unique<MainWindow>(ProgramFiles(path("settings"), QStringLiteral(VELMORA_SOURCE_DATA_DIR)),
                                            QStringList());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QCOMPARE(pane().mask(), QStringLiteral("*.php"));
    QCOMPARE(explorer().directory(), QDir::homePath() + u'/'); // the folder has gone: ignored
    showFolder(path("site"));
    // inc was deleted and the mask keeps only *.php, so the list holds just ".." and a.php.
    QTRY_COMPARE(explorer().model().rowCount(), 2); // "..", a.php
    QCOMPARE(explorer().model().entry(1).name, QStringLiteral("a.php"));
}

void TestFileBrowserPane::viewStyles_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("style");
    QTest::newRow("large icons") << "pmLarge" << int(FileExplorer::ViewStyle::LargeIcons);
    QTest::newRow("small icons") << "pmSmall" << int(FileExplorer::ViewStyle::SmallIcons);
    QTest::newRow("list") << "pmList" << int(FileExplorer::ViewStyle::List);
    QTest::newRow("detail") << "pmDetail" << int(FileExplorer::ViewStyle::Detail);
}

void TestFileBrowserPane::viewStyles()
{
    QFETCH(QString, item);
    QFETCH(int, style);
    // Each test has a new window, so List is checked at first.
    QCOMPARE(pane().findChild<QAction *>("pmList")->isChecked(), true); // as built
    auto *action = pane().findChild<QAction *>(item);
    action->trigger();
    QVERIFY(action->isChecked());
    // The four style actions are exclusive: only the triggered one stays checked.
    for (const char *other : {"pmLarge", "pmSmall", "pmList", "pmDetail"})
        QCOMPARE(pane().findChild<QAction *>(other)->isChecked(), item == other);
    QCOMPARE(int(explorer().viewStyle()), style);
    QAbstractItemView *view = explorer().view();
    QTRY_VERIFY(view->isVisible());
    if (auto *details = qobject_cast<QTreeView *>(view)) {
        QCOMPARE(style, int(FileExplorer::ViewStyle::Detail));
        // Modified is as wide as a time needs, at least its first width.
        const QList<int> widths{140, 70, 150, 120, 60};
        for (int column = 0; column < widths.size(); ++column)
            if (column != ExplorerModel::ModifiedColumn)
                QCOMPARE(details->columnWidth(column), widths[column]);
        QVERIFY(details->columnWidth(ExplorerModel::ModifiedColumn) >= 120);
    } else {
        auto *list = qobject_cast<QListView *>(view);
        QVERIFY(list);
        QCOMPARE(list->viewMode(),
                 style == int(FileExplorer::ViewStyle::LargeIcons) ? QListView::IconMode : QListView::ListMode);
        QCOMPARE(list->flow(),
                 style == int(FileExplorer::ViewStyle::List) ? QListView::TopToBottom : QListView::LeftToRight);
        // Large icons are 32 pixels wide and every other list style uses 16.
        QCOMPARE(list->iconSize().width(), style == int(FileExplorer::ViewStyle::LargeIcons) ? 32 : 16);
    }
    // Every style opens entries the same way.
    act(Gesture::DoubleClick, rowOf("inc"));
    QCOMPARE(explorer().directory(), path("site/inc/"));
}

void TestFileBrowserPane::detailHeadersOrderTheRows()
{
    // At 500 bytes, big.txt is the largest file. The model is refreshed and waited on so the new
    // file is listed before sorting.
    writeAll(path("site/big.txt"), QByteArray(500, 'x'));
    QSignalSpy filled(&explorer().model(), &ExplorerModel::filled);
    explorer().model().refresh();
    QVERIFY(filled.wait(5000));
    pane().findChild<QAction *>("pmDetail")->trigger();
    auto *details = qobject_cast<QTreeView *>(explorer().view());
    QVERIFY(details);
    QTRY_VERIFY(details->isVisible());
    QHeaderView *header = details->header();
    const auto clickHeader = [header](int column) {
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    };
    // Collects only the rows of kind File, in display order, so ".." and inc do not affect the
    // order checks.
    const auto files = [this] {
        QStringList shown;
        for (int row = 0; row < explorer().model().rowCount(); ++row)
            if (explorer().model().entry(row).kind == ExplorerEntry::Kind::File)
                shown.append(explorer().model().entry(row).name);
        return shown;
    };
    // Before any header is clicked, files are ordered by name.
    QCOMPARE(files(), (QStringList{"a.php", "b.css", "big.txt", "other.vlmp", "site.vlmp"}));
    // The first click on Size sorts ascending, which puts big.txt last.
    clickHeader(ExplorerModel::SizeColumn);
    QCOMPARE(explorer().model().sortColumn(), int(ExplorerModel::SizeColumn));
    QCOMPARE(files().constLast(), QStringLiteral("big.txt"));
    // A second click reverses the order, yet ".." stays in row 0.
    clickHeader(ExplorerModel::SizeColumn);
    QCOMPARE(explorer().model().sortOrder(), Qt::DescendingOrder);
    QCOMPARE(files().constFirst(), QStringLiteral("big.txt"));
    QCOMPARE(explorer().model().entry(0).name, QStringLiteral(".."));

    // Every time shows whole in the Modified column.
    const QModelIndex time = explorer().model().index(rowOf("big.txt"), ExplorerModel::ModifiedColumn);
    // A margin of 6 pixels is added to the text width; the Modified column must be at least that
    // wide.
    QVERIFY(details->fontMetrics().horizontalAdvance(time.data().toString()) + 6
            <= details->columnWidth(ExplorerModel::ModifiedColumn));
}

void TestFileBrowserPane::maskBoxFiltersTheList()
{
    auto *mask = pane().findChild<QComboBox *>("cbMask");
    // The mask box offers nine entries, and the last one is empty.
    QCOMPARE(mask->count(), 9);
    QCOMPARE(mask->itemText(8), QString());
    QSignalSpy filled(&explorer().model(), &ExplorerModel::filled);
    mask->setCurrentIndex(mask->findText("*.vlmp"));
    QVERIFY(filled.wait(5000));
    // The mask hides only files: "..", the folder inc and the two project files remain.
    QCOMPARE(explorer().model().rowCount(), 4); // "..", inc and the two projects
    // With no row selected, SelectedCount gives 4, the row count. Once site.vlmp is selected it
    // gives 1.
    QCOMPARE(explorer().SelectedCount(), 4);
    explorer().view()->selectionModel()->select(explorer().model().index(rowOf("site.vlmp"), 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QCOMPARE(explorer().SelectedCount(), 1);
    QStringList names;
    // Returns the full path of the selection and fills names with the bare file names.
    QCOMPARE(explorer().SelectedFilenames(&names), path("site/site.vlmp"));
    QCOMPARE(names, QStringList{"site.vlmp"});
}

void TestFileBrowserPane::contextMenuFitsTheEntry()
{
    QStringList shown;
    // The menu blocks while it is shown, so a zero-delay timer reads it once it is up. The timer
    // records each action's object name, marks disabled ones with "(off)", and closes the menu so
    // the test can go on.
    QTimer::singleShot(0, [&shown] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            for (QAction *action : menu->actions())
                shown.append(action->objectName() + (action->isEnabled() ? "" : "(off)"));
            menu->close();
        }
    });
    QAbstractItemView *view = explorer().view();
    // Emits the request with a point inside the b.css row, as a right-click there would.
    emit view->customContextMenuRequested(rectOf(rowOf("b.css")).center());
    // No project is open, so "Add to project" is disabled for b.css.
    QCOMPARE(shown,
             (QStringList{"pmOpen", "pmOpenFolder", "pmCopyPath", "pmAddToProject(off)", "pmRename", "pmDelete"}));
    // The context menu also selects the row it was opened on.
    QCOMPARE(explorer().SelectedPath(), path("site/b.css"));
    QCOMPARE(view->selectionModel()->selectedRows().value(0).row(), rowOf("b.css"));
}

// Widgets need a full QApplication, which QTEST_MAIN creates.
QTEST_MAIN(TestFileBrowserPane)
#include "tst_file_browser_pane.moc"
