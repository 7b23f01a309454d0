// The file and project flows without a window: a script answers the questions, a stand-in holds
// the editor's text, and the files on disk show what was saved.
#include "ControllerFixture.h"
#include "FileNames.h"
#include "TestFiles.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Box = ScriptedPrompts::Box;

// The ways the open project is closed or replaced.
enum class Leave { Close, New, Open, Reopen, Quit };

} // namespace

// Qt Test runs each private slot as one test and calls init before it, once per data row for a
// slot that has a _data twin. Every test therefore starts from a fresh ControllerFixture whose
// folder holds only what that test writes. In the project tree the project itself is row 0, so
// Files[n] sits at row n + 1, and the focusedRow checks below rely on that.
class TestProjectFlows : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void newFileThenSaveAllWritesFileAndProject();
    void leavingAProjectWithUnsavedWork_data();
    void leavingAProjectWithUnsavedWork();
    void historyEntriesReopenTheirProject_data();
    void historyEntriesReopenTheirProject();
    void aFailedSaveKeepsTheProjectOpen();
    void cancelledSaveProjectAsKeepsTheFileName();
    void switchingFilesKeepsEachText();
    void addingFiles_data();
    void addingFiles();
    void aListedFileIsNotAddedAgain_data();
    void aListedFileIsNotAddedAgain();
    void brokenAndIncompleteProjects();
    void removingAFileAsksFirst_data();
    void removingAFileAsksFirst();
    void saveProjectAsWantsTheFilesSavedFirst();
    void cancelledPropertiesLeaveTheProjectAlone();

private:
    // Every file a test touches is named through the fixture's folder, so expected messages and
    // project files build their paths the same way.
    QString path(const QString &name) const { return m_f->path(name); }
    // A saved project "Site" in the folder with one PHP file, opened.
    void openSite();
    // Prepends rather than appends, so typed text lands before a new file's template: typing "//
    // a\r\n" into "<?php\r\n\r\n?>" gives "// a\r\n<?php\r\n\r\n?>". editorChanged then tells the
    // controller that the text moved on; the checks after type expect the file Modified and the
    // project Changed.
    void type(const QString &text);

    // Replaced in init for each test or data row, so no controller, prompt script or editor text
    // carries over.
    std::unique_ptr<ControllerFixture> m_f;
};

void TestProjectFlows::init()
{
    m_f = std::make_unique<ControllerFixture>();
    // A folder that could not be made fails the test here, not in every write that follows.
    QVERIFY(m_f->dir.isValid());
}

void TestProjectFlows::openSite()
{
    // The project line names the file by full path followed by ";PHP;1,1:1". LastFile=1 makes the
    // first listed file active, and the controller reports that file as index 0.
    writeAll(path("a.php"), "<?php echo 1; ?>\r\n");
    writeAll(path("site.vlmp"),
             "Name=Site\r\nDescription=\r\nServerURL=\r\nLastFile=1\r\nProjectFile=" + path("a.php").toUtf8()
                 + ";PHP;1,1:1\r\n");
    // LoadProject returns false for a refused project file, as brokenAndIncompleteProjects shows,
    // so a bad project stops the test at this check.
    QVERIFY(m_f->projects->LoadProject(path("site.vlmp")));
    QCOMPARE(m_f->projects->activeFile(), 0);
}

void TestProjectFlows::type(const QString &text)
{
    m_f->editor.text.prepend(text);
    m_f->projects->editorChanged();
}

// Takes a project from New to disk. The properties answer sets the folder, which New creates and
// stores with a trailing slash. Save All then asks for names in order, the file first and the
// project second, and takes the scripted paths one by one.
void TestProjectFlows::newFileThenSaveAllWritesFileAndProject()
{
    m_f->prompts->propertiesPath = path("site");
    m_f->projects->NewProject1Click();
    QCOMPARE(m_f->projects->project().Options.Path, path("site/"));
    QVERIFY(QFileInfo(path("site")).isDir());
    m_f->projects->NewFile(NewFileKind::Php);
    // Row 1 is the new file, because row 0 is the project.
    QCOMPARE(m_f->projects->focusedRow(), 1);
    QVERIFY(m_f->editor.shown);
    QCOMPARE(m_f->editor.text, QStringLiteral("<?php\r\n\r\n?>"));
    type(QStringLiteral("// a\r\n"));
    QVERIFY(m_f->projects->project().Files[0].Modified && m_f->projects->project().Changed);

    // Used in order: page.php answers the file's save box, and site.vlmp answers the project's.
    m_f->prompts->paths = {path("site/page.php"), path("site/site.vlmp")};
    m_f->projects->btnSaveAllClick();
    QCOMPARE(m_f->prompts->messages.size(), 0);
    QCOMPARE(m_f->prompts->saveTitles, QStringList({"Save File new1.php", "Save Project \"Project 1\" As:"}));
    // The saved file gains a closing "\r\n" that the editor text lacks, and the typed line stays
    // ahead of the template.
    QCOMPARE(readAll(path("site/page.php")), QByteArray("// a\r\n<?php\r\n\r\n?>\r\n"));
    // The new file is listed with ";PHP;0,0:0", unlike the "1,1:1" written into the loaded
    // projects, and LastFile=1 points at its one file.
    QCOMPARE(readAll(path("site/site.vlmp")),
             "Name=Project 1\r\nDescription=\r\nServerURL=\r\nLastFile=1\r\nProjectFile="
                 + path("site/page.php").toUtf8() + ";PHP;0,0:0\r\n");
    QVERIFY(!m_f->projects->project().Changed);
    QVERIFY(m_f->projects->project().Files.AllFilesSaved());
}

// Builds 30 rows: five ways of leaving, times the project unsaved or already saved, times three
// answers to the Save Files box. Cancel keeps "Site" open and the file untouched. None then OK
// unmarks every row, so leaving goes ahead with nothing written. OK with the rows left marked
// writes the file and then leaves.
void TestProjectFlows::leavingAProjectWithUnsavedWork_data()
{
    QTest::addColumn<Leave>("leave");
    QTest::addColumn<bool>("projectSaved"); // Save on the project row first: only the file is unsaved
    QTest::addColumn<bool>("ok"); // the Save Files answer: OK or Cancel
    QTest::addColumn<bool>("marked"); // with OK: the rows stay marked, or None was pressed
    QTest::addColumn<QString>("nameAfter");
    QTest::addColumn<bool>("fileSaved");

    // replacedBy is the project name once leaving succeeds. New gives "Project 1"; Open and Reopen
    // load other.vlmp, whose Name is "Other"; Close and Quit leave no project, so the name is
    // empty.
    const struct {
        const char *name;
        Leave leave;
        const char *replacedBy;
    } ways[] = {{"close", Leave::Close, ""},
                {"new", Leave::New, "Project 1"},
                {"open", Leave::Open, "Other"},
                {"reopen", Leave::Reopen, "Other"},
                {"quit", Leave::Quit, ""}};
    for (const auto &way : ways) {
        for (const bool projectSaved : {false, true}) {
            const char *state = projectSaved ? "project saved" : "both changed";
            QTest::addRow("%s, %s, Cancel", way.name, state)
                << way.leave << projectSaved << false << false << "Site" << false;
            QTest::addRow("%s, %s, None then OK", way.name, state)
                << way.leave << projectSaved << true << false << way.replacedBy << false;
            QTest::addRow("%s, %s, OK", way.name, state)
                << way.leave << projectSaved << true << true << way.replacedBy << true;
        }
    }
}

void TestProjectFlows::leavingAProjectWithUnsavedWork()
{
    QFETCH(Leave, leave);
    QFETCH(bool, projectSaved);
    QFETCH(bool, ok);
    QFETCH(bool, marked);
    QFETCH(QString, nameAfter);
    QFETCH(bool, fileSaved);
    // The project that the Open and Reopen rows switch to; it lists no files.
    writeAll(path("other.vlmp"), "Name=Other\r\nDescription=\r\nServerURL=\r\nLastFile=0\r\n");
    openSite();
    type(QStringLiteral("x"));
    // Kept so the test can check that Cancel and None leave the file's bytes exactly as they were.
    const QByteArray onDisk = readAll(path("a.php"));
    // Saving from the project row writes the project alone, so the Save Files box then lists only
    // a.php.
    if (projectSaved) {
        m_f->projects->focusRow(0);
        m_f->projects->Save1Click();
        QVERIFY(!m_f->projects->project().Changed);
    }

    // One scripted answer for the Save Files box. ok picks OK or Cancel, and the list gives each
    // row's mark: an empty list leaves the marks as the box set them, and {false, false} clears
    // them.
    m_f->prompts->saveFiles = {{ok, marked ? QList<bool>() : QList<bool>{false, false}}};
    // New asks for properties; the New rows still expect a project named "Project 1" after this
    // answer is cancelled.
    m_f->prompts->cancelProperties = true;
    switch (leave) {
    case Leave::Close: m_f->projects->CloseProject1Click(); break;
    case Leave::New: m_f->projects->NewProject1Click(); break;
    case Leave::Open:
        m_f->prompts->paths = {path("other.vlmp")};
        m_f->projects->OpenProject1Click();
        break;
    case Leave::Reopen: m_f->projects->reopenProject(path("other.vlmp")); break;
    // Quit has no project to switch to, so TryCloseProject must return true exactly when the row
    // expects leaving to succeed, which is when nameAfter is empty.
    case Leave::Quit: QCOMPARE(m_f->projects->TryCloseProject(), nameAfter.isEmpty()); break;
    }
    // Rows read "name <path>". The project row comes first and appears only while the project
    // itself has unsaved changes.
    QStringList rows{"a.php <" + path("a.php") + ">"};
    if (!projectSaved)
        rows.prepend("Site <" + path("site.vlmp") + ">");
    // Exactly one Save Files box appears in every row, whatever the answer.
    QCOMPARE(m_f->prompts->saveFilesRows, QList<QStringList>{rows});
    QCOMPARE(m_f->projects->project().Name, nameAfter);
    // With OK the file is written from the editor, so its bytes are the old ones with "x" at the
    // front, e.g. "x<?php echo 1; ?>\r\n". No second line end is added, since the text already
    // ended with one.
    QCOMPARE(readAll(path("a.php")), fileSaved ? "x" + onDisk : onDisk);
    QCOMPARE(m_f->prompts->texts(Box::Error), QStringList());
}

void TestProjectFlows::historyEntriesReopenTheirProject_data()
{
    QTest::addColumn<QStringList>("history");
    QTest::addRow("two entries") << QStringList{"site.vlmp", "other.vlmp"};
    QTest::addRow("one entry") << QStringList{"site.vlmp"};
}

// Fills the history so that site.vlmp is the newest entry, opens that entry as a program start
// would, and checks that the history reads the same afterwards. For example, [site, other] stays
// [site, other], neither gaining nor reordering entries.
void TestProjectFlows::historyEntriesReopenTheirProject()
{
    QFETCH(QStringList, history);
    writeAll(path("site.vlmp"), "Name=Site\r\nDescription=\r\nServerURL=\r\nLastFile=0\r\n");
    writeAll(path("other.vlmp"), "Name=Other\r\nDescription=\r\nServerURL=\r\nLastFile=0\r\n");
    QStringList paths;
    // Added oldest first, so site.vlmp, added last, becomes the first of paths().
    for (auto name = history.crbegin(); name != history.crend(); ++name)
        m_f->history.add(path(*name));
    paths = m_f->history.paths();
    // The start reopens the newest entry, handing over the entry itself.
    QVERIFY(m_f->projects->LoadProject(m_f->history.paths().first()));
    QCOMPARE(m_f->projects->project().Name, QStringLiteral("Site"));
    QCOMPARE(m_f->history.paths(), paths);
}

// The file's save box is answered with a path under folders that do not exist, so the write fails.
// TryCloseProject then refuses to close, one error box starts with that path and a colon, and the
// file stays Modified.
void TestProjectFlows::aFailedSaveKeepsTheProjectOpen()
{
    m_f->prompts->propertiesPath = path("site");
    m_f->projects->NewProject1Click();
    m_f->projects->NewFile(NewFileKind::Html);
    type(QStringLiteral("x"));
    m_f->prompts->paths = {path("no/such/folder/page.html")};
    m_f->prompts->saveFiles = {{true, {false, true}}}; // only the file
    QVERIFY(!m_f->projects->TryCloseProject());
    QCOMPARE(m_f->projects->project().Name, QStringLiteral("Project 1"));
    QCOMPARE(m_f->prompts->texts(Box::Error).size(), 1);
    QVERIFY2(m_f->prompts->texts(Box::Error).value(0).startsWith(path("no/such/folder/page.html") + u':'),
             qPrintable(m_f->prompts->texts(Box::Error).value(0)));
    QVERIFY(m_f->projects->project().Files[0].Modified);
}

// Only the active file's text lives in the editor. Leaving a file copies the editor text into its
// Files entry, and focusing another file loads that entry's text back. Row 0 is the project, so
// focusing it hides the editor and leaves no file active (-1).
void TestProjectFlows::switchingFilesKeepsEachText()
{
    m_f->projects->NewProject1Click();
    m_f->projects->NewFile(NewFileKind::Php);
    type(QStringLiteral("a"));
    m_f->projects->NewFile(NewFileKind::Html);
    QCOMPARE(m_f->editor.text, QStringLiteral("<HTML>\r\n\r\n</HTML>"));
    // The active file's text is held once, by the editor.
    QVERIFY(m_f->projects->project().Files[1].Text.isEmpty());
    type(QStringLiteral("b"));
    m_f->projects->focusRow(1);
    // Row 1 is Files[0], the PHP file, shown again with the "a" typed earlier.
    QCOMPARE(m_f->editor.text, QStringLiteral("a<?php\r\n\r\n?>"));
    // The HTML file's text, with the typed "b", moved into its entry when the file stopped being
    // active.
    QCOMPARE(m_f->projects->project().Files[1].Text, QStringLiteral("b<HTML>\r\n\r\n</HTML>"));
    m_f->projects->focusRow(0);
    QVERIFY(!m_f->editor.shown);
    QCOMPARE(m_f->projects->activeFile(), -1);

    // While the preview is shown, rows are focused but nothing is activated.
    m_f->projects->setPreviewing(true);
    m_f->projects->focusRow(2);
    QCOMPARE(m_f->projects->focusedRow(), 2);
    QCOMPARE(m_f->projects->activeFile(), -1);
}

// chosen gives one Add File answer per click, and an empty name stands for a cancelled box. In
// errors, "%1" is later replaced by the full path of the last chosen name. changed says whether
// adding marks the project Changed.
void TestProjectFlows::addingFiles_data()
{
    QTest::addColumn<QStringList>("chosen"); // the Add File answers, one per click
    QTest::addColumn<int>("files");
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<bool>("changed");

    QTest::addRow("a file") << QStringList{"page.css"} << 1 << QStringList() << true;
    QTest::addRow("cancelled") << QStringList{""} << 0 << QStringList() << false;
    // The second add of page.css is refused with one error, and the list stays at one file.
    QTest::addRow("the same file twice") << QStringList{"page.css", "page.css"} << 1
                                         << QStringList{"This project already contains a file named \"%1\"!"} << true;
    // page.css and PAGE.css count as different names, so both are added.
    QTest::addRow("names differing in case are two files")
        << QStringList{"page.css", "PAGE.css"} << 2 << QStringList() << true;
    QTest::addRow("a folder") << QStringList{"sub"} << 0 << QStringList{"%1: Not a regular file"} << false;
}

void TestProjectFlows::addingFiles()
{
    QFETCH(QStringList, chosen);
    QFETCH(int, files);
    QFETCH(QStringList, errors);
    QFETCH(bool, changed);
    writeAll(path("page.css"), "p {}\n");
    writeAll(path("PAGE.css"), "P {}\n");
    QVERIFY(QDir(m_f->dir.path()).mkpath(QStringLiteral("sub")));
    m_f->projects->NewProject1Click();
    // Cleared after New so that changed reflects the adds alone.
    m_f->projects->project().Changed = false;
    for (const QString &name : chosen) {
        // A null path is what the prompt hands back for a cancelled box.
        m_f->prompts->paths = {name.isEmpty() ? QString() : path(name)};
        m_f->projects->btnAddFileClick();
    }
    QCOMPARE(m_f->projects->project().Files.size(), files);
    QCOMPARE(m_f->projects->project().Changed, changed);
    for (QString &error : errors)
        error.replace(QStringLiteral("%1"), path(chosen.last()));
    QCOMPARE(m_f->prompts->texts(Box::Error), errors);
    // The last added file is focused. With the project at row 0, its row equals the file count,
    // e.g. row 2 after two adds.
    if (files > 0)
        QCOMPARE(m_f->projects->focusedRow(), files);
}

// listed is the name written into the project file; only the "full name" row carries "%1", which
// becomes the folder's path. added is joined to the folder's path before it is added. Every row
// names a file that is already listed, reached by a different spelling.
void TestProjectFlows::aListedFileIsNotAddedAgain_data()
{
    QTest::addColumn<QString>("listed"); // as the project file writes it
    QTest::addColumn<QString>("added"); // as the file browser hands it over, from the project folder
    QTest::addRow("relative name") << "index.php"
                                   << "index.php";
    QTest::addRow("relative name in a subfolder") << "inc/db.php"
                                                  << "inc/db.php";
    QTest::addRow("relative name through ..") << "inc/../index.php"
                                              << "index.php";
    QTest::addRow("added through . and //") << "inc/db.php"
                                            << ".//inc/./db.php";
    QTest::addRow("added through ..") << "index.php"
                                      << "inc/../index.php";
    QTest::addRow("full name") << "%1/index.php"
                               << "index.php";
}

void TestProjectFlows::aListedFileIsNotAddedAgain()
{
    QFETCH(QString, listed);
    QFETCH(QString, added);
    writeAll(path("index.php"), "<?php echo 1; ?>\r\n");
    QVERIFY(QDir(m_f->dir.path()).mkpath(QStringLiteral("inc")));
    writeAll(path("inc/db.php"), "<?php echo 2; ?>\r\n");
    // Relative ProjectFile names are found in the folder that holds the project file, so every row
    // loads exactly one file.
    writeAll(path("site.vlmp"),
             "Name=Site\r\nDescription=\r\nServerURL=\r\nLastFile=1\r\nProjectFile="
                 + listed.arg(m_f->dir.path()).toUtf8() + ";PHP;1,1:1\r\n");
    QVERIFY(m_f->projects->LoadProject(path("site.vlmp")));
    QCOMPARE(m_f->projects->project().Files.size(), 1);
    // Adds the file directly, without the Add File box.
    m_f->projects->AddFileToProject(m_f->dir.path() + u'/' + added);
    QCOMPARE(m_f->projects->project().Files.size(), 1);
    // The refusal names the file as nameOf gives it for the added spelling.
    QCOMPARE(m_f->prompts->texts(Box::Error),
             QStringList{QStringLiteral("This project already contains a file named \"%1\"!").arg(nameOf(added))});
    // A refused add leaves the project unchanged.
    QVERIFY(!m_f->projects->project().Changed);
}

// A project file whose key is "name" rather than "Name" is refused outright, and the open project
// stays. Next come 3000 listed files that do not exist and one that does. That load succeeds with
// only a.php, puts every missing path into a single error box joined by newlines in listing order,
// and puts gaps.vlmp at the head of the history with one historyChanged signal.
void TestProjectFlows::brokenAndIncompleteProjects()
{
    openSite();
    writeAll(path("broken.vlmp"), "name=Site\r\nDescription=\r\nServerURL=\r\nLastFile=0\r\n");
    QVERIFY(!m_f->projects->LoadProject(path("broken.vlmp")));
    QCOMPARE(m_f->prompts->texts(Box::Error), QStringList{"Invalid project file!"});
    QCOMPARE(m_f->projects->project().Name, QStringLiteral("Site"));

    // Clears the earlier error so the next comparison sees only the messages of the gaps load.
    m_f->prompts->messages.clear();
    // However many listed files are gone, one box names them all.
    QByteArray gaps = "Name=Gaps\r\nDescription=\r\nServerURL=\r\nLastFile=0\r\n";
    QStringList gone;
    for (int i = 0; i < 3000; ++i) {
        gone.append(path(QStringLiteral("gone%1.php").arg(i)));
        gaps += "ProjectFile=" + gone.last().toUtf8() + ";PHP;1,1:1\r\n";
    }
    writeAll(path("gaps.vlmp"), gaps + "ProjectFile=" + path("a.php").toUtf8() + ";PHP;1,1:1\r\n");
    // Made after the earlier loads, so it counts the gaps load alone.
    QSignalSpy history(m_f->projects.get(), &ProjectController::historyChanged);
    QVERIFY(m_f->projects->LoadProject(path("gaps.vlmp")));
    QCOMPARE(m_f->prompts->texts(Box::Error), QStringList{"Can't load project file: " + gone.join(u'\n')});
    QCOMPARE(m_f->projects->project().Files.size(), 1);
    // LastFile=0 leaves the project row focused.
    QCOMPARE(m_f->projects->focusedRow(), 0);
    QCOMPARE(m_f->history.paths().value(0), path("gaps.vlmp"));
    QCOMPARE(history.count(), 1);
}

void TestProjectFlows::removingAFileAsksFirst_data()
{
    QTest::addColumn<bool>("answer");
    QTest::addColumn<int>("filesAfter");
    QTest::addRow("OK") << true << 1;
    QTest::addRow("Cancel") << false << 2;
}

// The JavaScript file, added last, is active and has been typed in, so Remove acts on it and its
// question says it has been changed. OK removes it and leaves the PHP file active (index 0).
// Cancel keeps both files, with the JavaScript file still active (index 1).
void TestProjectFlows::removingAFileAsksFirst()
{
    QFETCH(bool, answer);
    QFETCH(int, filesAfter);
    m_f->projects->NewProject1Click();
    m_f->projects->NewFile(NewFileKind::Php);
    m_f->projects->NewFile(NewFileKind::JavaScript);
    type(QStringLiteral("y"));
    // One scripted yes or no for the question box.
    m_f->prompts->confirmations = {answer};
    m_f->projects->btnRemoveFileClick();
    QCOMPARE(m_f->prompts->texts(Box::Question),
             QStringList{"Remove \"new1.js\" from Project (the file has been changed)?"});
    QCOMPARE(m_f->projects->project().Files.size(), filesAfter);
    QCOMPARE(m_f->projects->activeFile(), filesAfter - 1); // the last file is active
}

// Save Project As refuses while a file is unsaved: it shows one information box and opens no save
// box.
void TestProjectFlows::saveProjectAsWantsTheFilesSavedFirst()
{
    m_f->projects->NewProject1Click();
    m_f->projects->NewFile(NewFileKind::Php);
    type(QStringLiteral("z"));
    m_f->projects->SaveProjectAs1Click();
    QCOMPARE(m_f->prompts->messages.size(), 1);
    QCOMPARE(m_f->prompts->texts(Box::Information), QStringList{"Files are not saved. Save files first!"});
    QVERIFY(m_f->prompts->saveTitles.isEmpty());
}

// No path is scripted, so the save box comes back cancelled and FileName stays empty. The later
// Save asks again and stores the answer "site/shop" as "shop.vlmp", with the extension added and
// the folder left off. Nothing named after the project is written.
void TestProjectFlows::cancelledSaveProjectAsKeepsTheFileName()
{
    m_f->prompts->propertiesPath = path("site");
    m_f->projects->NewProject1Click();
    m_f->projects->SaveProjectAs1Click(); // cancelled
    QCOMPARE(m_f->prompts->saveTitles, QStringList{"Save Project \"Project 1\" As:"});
    QCOMPARE(m_f->projects->project().FileName, QString());
    // So a later Save asks for the name again rather than writing a file without extension.
    m_f->prompts->paths = {path("site/shop")};
    m_f->projects->Save1Click();
    QCOMPARE(m_f->prompts->saveTitles.size(), 2);
    QCOMPARE(m_f->projects->project().FileName, QStringLiteral("shop.vlmp"));
    QVERIFY(readAll(path("site/shop.vlmp")).startsWith("Name=Project 1\r\n"));
    QVERIFY(!QFile::exists(path("site/Project 1")));
}

// Cancelling Project Properties must neither mark the project Changed nor emit stateChanged.
void TestProjectFlows::cancelledPropertiesLeaveTheProjectAlone()
{
    openSite();
    QSignalSpy refreshed(m_f->projects.get(), &ProjectController::stateChanged);
    m_f->prompts->cancelProperties = true;
    m_f->projects->ProjectProperties1Click();
    QVERIFY(!m_f->projects->project().Changed);
    QCOMPARE(refreshed.count(), 0);
}

// Gives the tests an application without a GUI, since no window is made. The .moc include is
// needed because this .cpp declares a Q_OBJECT class.
QTEST_GUILESS_MAIN(TestProjectFlows)
#include "tst_project_flows.moc"
