// What the file browser does with an entry, without a window: the double-click on a project
// file, a file and a folder, and the context menu's actions, with a script answering.
#include "ByteNamedFolder.h"
#include "ControllerFixture.h"
#include "DiskFiles.h"
#include "FileBrowserFlow.h"
#include "TestFiles.h"

#include <QMimeData>
#include <QtTest>

namespace {

using Box = ScriptedPrompts::Box;

} // namespace

// Each test gets a new ControllerFixture and FileBrowserFlow from init. The flow never launches
// anything: its open callback records the URL it would hand to the desktop.
class TestFileBrowserFlow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void doubleClick_data();
    void doubleClick();
    void projectFileOpensAfterTheSaveQuestion();
    void nameThatIsNotUtf8IsAdded();
    void rename_data();
    void rename();
    void renamingAProjectFileIsRefused();
    void moveToTrash_data();
    void moveToTrash();
    void nameThatIsNotUtf8GoesToTheTrash();
    void openGivesTheDesktopTheExactBytes();

private:
    // Resolves a bare name inside the fixture's folder, where init writes its files.
    QString path(const QString &name) const { return m_f->path(name); }
    // The project "Site" with a.php, opened.
    void openSite();

    std::unique_ptr<ControllerFixture> m_f;
    std::unique_ptr<FileBrowserFlow> m_flow;
    // URLs the flow asked the desktop to open, in order; cleared in every init.
    QList<QUrl> m_opened;
    // What the recording callback reports back; set to false to act as a desktop that cannot open
    // the file.
    bool m_desktopOpens = true;
};

void TestFileBrowserFlow::init()
{
    m_f = std::make_unique<ControllerFixture>();
    m_opened.clear();
    m_desktopOpens = true;
    // The callback replaces the desktop. It records every URL it receives and reports success or
    // failure from m_desktopOpens.
    m_flow = std::make_unique<FileBrowserFlow>(*m_f->projects, [this](const QUrl &url) {
        m_opened.append(url);
        return m_desktopOpens;
    });
    // a.php becomes the project's file in openSite and b.css belongs to no project. other.VLMP is
    // a project file whose extension is upper case, and folder.vlmp is a folder with a project
    // extension; the doubleClick rows use each of these.
    writeAll(path("a.php"), "<?php echo 1; ?>\r\n");
    writeAll(path("b.css"), "p {}\r\n");
    writeAll(path("other.VLMP"), "Name=Other\r\nDescription=\r\nServerURL=\r\nLastFile=0\r\n");
    QVERIFY(QDir().mkpath(path("folder.vlmp")));
}

void TestFileBrowserFlow::openSite()
{
    // Writes a project that lists a.php, so openSite leaves "Site" open with exactly one file.
    writeAll(path("site.vlmp"),
             "Name=Site\r\nDescription=\r\nServerURL=\r\nLastFile=1\r\nProjectFile=" + path("a.php").toUtf8()
                 + ";PHP;1,1:1\r\n");
    QVERIFY(m_f->projects->LoadProject(path("site.vlmp")));
}

void TestFileBrowserFlow::doubleClick_data()
{
    // projectOpen decides whether openSite runs first.
    QTest::addColumn<bool>("projectOpen");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("project"); // the project open afterwards
    QTest::addColumn<int>("files"); // its files
    // Texts of the error boxes shown. "<error>" means only their number is compared, not their
    // wording.
    QTest::addColumn<QStringList>("errors");
    QTest::newRow("a file is added") << true << "b.css"
                                     << "Site" << 2 << QStringList();
    QTest::newRow("a file already there is refused")
        << true << "a.php"
        << "Site" << 1 << QStringList{"This project already contains a file named \"a.php\"!"};
    // The upper-case extension still counts as a project file: "Other" replaces "Site" and has no
    // files.
    QTest::newRow("a project file opens, in any case") << true << "other.VLMP"
                                                       << "Other" << 0 << QStringList();
    // A folder is not opened as a project, even with a .vlmp name, and the project stays
    // unchanged.
    QTest::newRow("a folder is left to the list") << true << "folder.vlmp"
                                                  << "Site" << 1 << QStringList();
    // With no project open, the name is empty and there are no files.
    QTest::newRow("no project: a file does nothing") << false << "b.css"
                                                     << "" << 0 << QStringList();
    QTest::newRow("no project: a project file opens") << false << "other.VLMP"
                                                      << "Other" << 0 << QStringList();
    // gone.php is never written, so adding it shows one error whose wording is not checked.
    QTest::newRow("a file gone since it was listed") << true << "gone.php"
                                                     << "Site" << 1 << QStringList{"<error>"};
}

void TestFileBrowserFlow::doubleClick()
{
    QFETCH(bool, projectOpen);
    QFETCH(QString, entry);
    QFETCH(QString, project);
    QFETCH(int, files);
    QFETCH(QStringList, errors);
    if (projectOpen)
        openSite();
    m_flow->MFileExplorerDblClick(path(entry));
    QCOMPARE(m_f->projects->project().Name, project);
    QCOMPARE(m_f->projects->project().Files.size(), files);
    const QStringList shown = m_f->prompts->texts(Box::Error);
    QCOMPARE(shown.size(), errors.size());
    // Rows with an empty list or "<error>" compare only the number of error boxes.
    if (!errors.isEmpty() && errors.first() != u"<error>")
        QCOMPARE(shown, errors);
}

void TestFileBrowserFlow::projectFileOpensAfterTheSaveQuestion()
{
    openSite();
    // A changed project makes the flow ask about saving before it opens another one. The first
    // scripted answer cancels, so "Site" stays and one question is recorded. The second answer
    // lets the opening go on.
    m_f->projects->project().Changed = true;
    m_f->prompts->saveFiles.push_back({false, {}});
    m_flow->MFileExplorerDblClick(path("other.VLMP"));
    QCOMPARE(m_f->projects->project().Name, QStringLiteral("Site")); // cancelled
    QCOMPARE(m_f->prompts->saveFilesRows.size(), 1);
    m_f->prompts->saveFiles.push_back({true, {false}});
    m_flow->MFileExplorerDblClick(path("other.VLMP"));
    QCOMPARE(m_f->projects->project().Name, QStringLiteral("Other"));
}

void TestFileBrowserFlow::nameThatIsNotUtf8IsAdded()
{
    openSite();
    // The file's name is written as raw bytes that are not valid UTF-8.
    ByteNamedFolder folder;
    QVERIFY(folder.write("caf\xe9.php", "<?php echo 2; ?>\r\n"));
    m_flow->MFileExplorerDblClick(folder.path("caf\xe9.php"));
    // The file is added without any message, and its stored name converts back to exactly the
    // bytes written.
    QVERIFY(m_f->prompts->messages.isEmpty());
    QCOMPARE(m_f->projects->project().Files.size(), 2);
    QCOMPARE(pathToBytes(m_f->projects->project().Files[1].FileName), folder.bytes("caf\xe9.php"));
    folder.removeAll();
}

void TestFileBrowserFlow::rename_data()
{
    // Each row scripts one answer to the name prompt. The prompt must offer the current name,
    // "b.css", as its text.
    QTest::addColumn<QString>("typed"); // a null string cancels
    QTest::addColumn<bool>("renamed");
    QTest::addColumn<QString>("error");
    QTest::newRow("renamed") << "c.css" << true << "";
    QTest::newRow("cancelled") << QString() << false << "";
    QTest::newRow("unchanged") << "b.css" << false << "";
    // Renaming onto an existing file is refused; a.php keeps its contents in every row, which is
    // checked below.
    QTest::newRow("never over another file") << "a.php" << false << "Cannot rename \"b.css\": File exists";
    QTest::newRow("no folders in a name") << "x/c.css" << false << "\"x/c.css\" is not a valid file name.";
    QTest::newRow("empty") << "" << false << "\"\" is not a valid file name.";
}

void TestFileBrowserFlow::rename()
{
    QFETCH(QString, typed);
    QFETCH(bool, renamed);
    QFETCH(QString, error);
    m_f->prompts->inputs.push_back(typed);
    // rename returns true only when the file was really renamed, so b.css exists afterwards
    // exactly when nothing happened.
    QCOMPARE(m_flow->rename(path("b.css")), renamed);
    QCOMPARE(m_f->prompts->inputTexts, QStringList{"b.css"});
    QCOMPARE(m_f->prompts->texts(Box::Error), error.isEmpty() ? QStringList() : QStringList{error});
    QCOMPARE(isRegularFile(path("b.css")), !renamed);
    QCOMPARE(readAll(path("a.php")), QByteArray("<?php echo 1; ?>\r\n"));
    if (renamed)
        QCOMPARE(readAll(path(typed)), QByteArray("p {}\r\n"));
}

void TestFileBrowserFlow::renamingAProjectFileIsRefused()
{
    openSite();
    // Renaming the project's own file is refused, and so is trashing the fixture's folder that
    // holds it. Each refusal shows one error, and no name prompt appears.
    QVERIFY(!m_flow->rename(path("a.php")));
    QVERIFY(!m_flow->moveToTrash(m_f->dir.path() + u'/'));
    QCOMPARE(m_f->prompts->texts(Box::Error).size(), 2);
    QVERIFY(m_f->prompts->inputTitles.isEmpty());
    QVERIFY(isRegularFile(path("a.php")));
}

void TestFileBrowserFlow::moveToTrash_data()
{
    // answers are the scripted replies to successive questions. The first is whether to trash the
    // file; without a usable trash, the second is whether to delete it for good.
    QTest::addColumn<bool>("trashUsable");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<bool>("gone");
    QTest::newRow("confirmed") << true << QList<bool>{true} << true;
    QTest::newRow("cancelled") << true << QList<bool>{false} << false;
    QTest::newRow("no trash, deleted for good") << false << QList<bool>{true, true} << true;
    QTest::newRow("no trash, kept") << false << QList<bool>{true, false} << false;
}

void TestFileBrowserFlow::moveToTrash()
{
    QFETCH(bool, trashUsable);
    QFETCH(QList<bool>, answers);
    QFETCH(bool, gone);
    // The trash of a test's own home, never the user's; where a file stands in the way of its
    // folder, no trash can be made.
    QTemporaryDir home;
    if (!trashUsable)
        writeAll(home.filePath("data"), "x");
    qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
    m_f->prompts->confirmations.assign(answers.begin(), answers.end());
    QCOMPARE(m_flow->moveToTrash(path("b.css")), gone);
    const QStringList questions = m_f->prompts->texts(Box::Question);
    // One question is asked for each scripted answer.
    QCOMPARE(questions.size(), answers.size());
    QCOMPARE(questions[0], "Move \"b.css\" to the trash?");
    if (!trashUsable)
        QVERIFY(questions[1].startsWith("\"b.css\" cannot be moved to the trash. Delete it for good?\n\n"));
    QCOMPARE(isRegularFile(path("b.css")), !gone);
    // A trashed file lands in the files folder of the trash under the temporary data home.
    QCOMPARE(isRegularFile(home.filePath("data/Trash/files/b.css")), trashUsable && gone);
    // Nothing is made beside the entry.
    QCOMPARE(QDir(m_f->dir.path()).entryList({"files", "info", ".Trash*"}, QDir::AllEntries | QDir::Hidden),
             QStringList());
    // Unset so later tests do not trash into a folder that has already been removed.
    qunsetenv("XDG_DATA_HOME");
}

void TestFileBrowserFlow::nameThatIsNotUtf8GoesToTheTrash()
{
    QTemporaryDir home;
    // Here the temporary folder itself is the data home, so the trash is at its Trash folder.
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    ByteNamedFolder folder;
    QVERIFY(folder.write("x\xff.php"));
    // The neighbour named x?.php must stay where it is while the file with the raw-byte name is
    // trashed.
    QVERIFY(folder.write("x?.php"));
    m_f->prompts->confirmations.push_back(true);
    QVERIFY(m_flow->moveToTrash(folder.path("x\xff.php")));
    QVERIFY(!diskEntry(folder.path("x\xff.php")).exists);
    QVERIFY(isRegularFile(folder.path("x?.php")));
    QVERIFY(isRegularFile(pathFromBytes(QFile::encodeName(home.path()) + "/Trash/files/x\xff.php")));
    qunsetenv("XDG_DATA_HOME");
}

void TestFileBrowserFlow::openGivesTheDesktopTheExactBytes()
{
    // The path contains a byte that is not valid UTF-8 and a space. Each one must be
    // percent-encoded on its own in the URL, and localPathOf must turn that URL back into the same
    // path.
    const QString foreign = pathFromBytes("/srv/caf\xe9 1.php");
    m_flow->open(foreign);
    // Opening the containing folder hands over the parent folder with a trailing slash.
    m_flow->openContainingFolder(foreign);
    QCOMPARE(m_opened.size(), 2);
    QCOMPARE(m_opened[0].toEncoded(), QByteArray("file:///srv/caf%E9%201.php"));
    QCOMPARE(localPathOf(m_opened[0]), foreign);
    QCOMPARE(m_opened[1].toEncoded(), QByteArray("file:///srv/"));
    // pathData returns a new QMimeData that this test owns; its text drops the folder's trailing
    // slash.
    std::unique_ptr<QMimeData> data(FileBrowserFlow::pathData(pathFromBytes("/srv/site/")));
    QCOMPARE(data->text(), QStringLiteral("/srv/site"));
    QVERIFY(m_f->prompts->messages.isEmpty());
    // When the desktop reports failure, one error names the file.
    m_desktopOpens = false;
    m_flow->open(QStringLiteral("/srv/a.php"));
    QCOMPARE(m_f->prompts->texts(Box::Error), QStringList{"No application could open \"a.php\"."});
}

// No widgets are needed, so no GUI application is created.
QTEST_GUILESS_MAIN(TestFileBrowserFlow)
#include "tst_file_browser_flow.moc"
