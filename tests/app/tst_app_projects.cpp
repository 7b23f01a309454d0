/*
 * Tests the project layer end to end: parsing and writing the project file, loading and saving
 * whole projects, normalizing typed properties, naming backups and file types, the in-memory file
 * table, and reading and writing file contents with their encodings and line ends. Each test
 * starts in a fresh temporary folder made by init, and path and folder build names inside it. Two
 * data paths run through the tests: text goes through parseProjectFile into a Project, then
 * through projectFileBytes or SaveProject back to bytes, and LoadProject reads it again; file
 * contents go through AddExistingFile into a ProjectFile, then through WriteFileToDisk back to
 * disk. LoadProject and one test change the process working folder, so relative names depend on
 * which call ran last.
 */
#include "FileNames.h"
#include "FileStorage.h"
#include "Project.h"
#include "ProjectFile.h"
#include "ProjectFileFormat.h"
#include "ProjectProperties.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The three header lines in the exact order and case that parseProjectFile accepts; tests append a
// LastFile line and file lines. The description holds a comma and a quoted blank, and the reader
// must keep them verbatim.
const QByteArray Header("Name=Site\r\nDescription=one,\"two three\"\r\nServerURL=http://localhost/site/\r\n");

// Flattens one parsed file line to "path|type|x,y:top", plus "|unix" for UNIX line ends, so a
// whole file list can be compared as one QStringList; for example "/web/a.php;PHP;5,12:1" gives
// "/web/a.php|PHP|5,12:1".
QString summary(const ProjectFileLine &line)
{
    // The two-argument arg fills %1 and %2 at once; each later arg fills the lowest placeholder
    // still open, so CaretX, CaretY, TopLine and the suffix land in %3 to %6.
    return QStringLiteral("%1|%2|%3,%4:%5%6")
        .arg(line.Path, line.FileType)
        .arg(line.CaretX)
        .arg(line.CaretY)
        .arg(line.TopLine)
        .arg(line.LineFormat == LineEnds::Unix ? QStringLiteral("|unix") : QString());
}

// A saved entry as a project load gives it.
ProjectFile savedEntry(const QString &fileName, const QString &type, int caretX, int caretY, int topLine)
{
    ProjectFile file;
    file.FileName = fileName;
    file.FileType = type;
    file.Path = folderOf(fileName);
    // Marked saved like a loaded entry. writerExactBytes shows that an entry made by AddNewFile is
    // left out of the written project, while this one is written.
    file.Saved = true;
    file.CaretX = caretX;
    file.CaretY = caretY;
    file.TopLine = topLine;
    return file;
}

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data fills a table whose rows feed
// the slot of the same name, once per row.
class TestAppProjects : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test, so no test sees files left by another.
    void init();

    // The project file
    void reader_data();
    void reader();
    void readerHeaderValues();
    void writerExactBytes();
    void writerLastFile_data();
    void writerLastFile();
    void loadReadsListedFilesAndReportsMissingOnes();
    void loadRefusesBrokenProjects_data();
    void loadRefusesBrokenProjects();
    void loadGivesEachDuplicateItsText();
    void saveThenLoadRoundTrip();
    void saveProjectKeepsBackupAndFailsCleanly();
    void resetAndClose();
    void projectExtension_data();
    void projectExtension();

    // Project Properties
    void serverUrl_data();
    void serverUrl();
    void projectPath_data();
    void projectPath();
    void commaTextRoundTrip_data();
    void commaTextRoundTrip();
    void commaTextReading_data();
    void commaTextReading();

    // Names
    void backupName_data();
    void backupName();
    void fileType_data();
    void fileType();

    // The file table
    void templates_data();
    void templates();
    void newFileNumbering();
    void findFileIsExactAndTakesTheLast();
    void findFileKnowsEverySpelling_data();
    void findFileKnowsEverySpelling();
    void allFilesSaved();
    void addExistingFile();
    void lineFormatFollowsTheFile_data();
    void lineFormatFollowsTheFile();
    void filesTooLargeToHoldAreRefused();

    // Reading and writing files
    void roundTrip_data();
    void roundTrip();
    void textInMemoryHasCrLf();
    void latin1FileWithNewCharacterIsSavedAsUtf8();
    void templateWrittenInEachFormat_data();
    void templateWrittenInEachFormat();
    void saveUpdatesTheEntry();
    void backups();
    void saveFailures_data();
    void saveFailures();
    void backupThatCannotBeReplacedStopsTheSave();
    void failedWriteLeavesFileAndBackup_data();
    void failedWriteLeavesFileAndBackup();
    void binaryAndLargeFilesLoad();

private:
    // Absolute name of a file inside this test's temporary folder.
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // The temporary folder with a trailing slash, the form that Options.Path and ProjectFile::Path
    // are compared against.
    QString folder() const { return m_dir->path() + u'/'; }

    // Held by pointer so init can replace it before each test; destroying the old QTemporaryDir
    // deletes that folder and its contents.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestAppProjects::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // If the folder could not be made, every path below would point nowhere, so the test stops
    // here.
    QVERIFY(m_dir->isValid());
}

// ---------------------------------------------------------------------------------------------
// The project file

void TestAppProjects::reader_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("lastFile");

    // Two well-formed file lines. LastFile counts file lines from 1, so LastFile=1 names a.php and
    // LastFile=2 names b.inc.
    const QByteArray a("ProjectFile=/web/a.php;PHP;5,12:1\r\n");
    const QByteArray b("ProjectFile=/web/b.inc;INC;1,3:2\r\n");
    const QString aSummary("/web/a.php|PHP|5,12:1");
    const QString bSummary("/web/b.inc|INC|1,3:2");
    const QStringList both{aSummary, bSummary};

    // LastFile values of 0, negative, or past the last file line still give a valid project, just
    // with no last file.
    QTest::addRow("LastFile picks the second file") << "LastFile=2\r\n" + a + b << true << both << "/web/b.inc";
    QTest::addRow("LastFile 0") << "LastFile=0\r\n" + a << true << QStringList{aSummary} << "";
    QTest::addRow("LastFile beyond the files") << "LastFile=3\r\n" + a + b << true << both << "";
    QTest::addRow("LastFile negative") << "LastFile=-1\r\n" + a << true << QStringList{aSummary} << "";
    // A LastFile value that is not an integer invalidates the whole project file.
    QTest::addRow("LastFile not an integer") << "LastFile=two\r\n" + a << false << QStringList() << "";
    // The line after the header may be either LastFile or a file line; any other text there
    // refuses the file.
    QTest::addRow("line 4 without LastFile is a file line") << a + b << true << both << "";
    QTest::addRow("line 4 that is neither refused") << "Files\r\n" + a << false << QStringList() << "";
    // The ProjectFile= prefix is matched case-sensitively, so a lower-case later line refuses the
    // whole file.
    QTest::addRow("later line not a file line refused") << "LastFile=1\r\n" + a + "projectfile=/web/b.inc;INC;1,1:1\r\n"
                                                        << false << QStringList() << "";
    QTest::addRow("extra empty line at the end") << "LastFile=1\r\n" + a + "\r\n"
                                                 << true << QStringList{aSummary} << "/web/a.php";
    // Empty lines are skipped and are not counted, so LastFile=2 still names b.inc despite the
    // blank lines before it.
    QTest::addRow("empty lines between files do not count")
        << "LastFile=2\r\n\r\n" + a + "\r\n\r\n" + b << true << both << "/web/b.inc";
    // Only the LastFile line right after the header counts; a later one is skipped like any other
    // non-file line, without refusing the file.
    QTest::addRow("a later LastFile line is skipped")
        << "LastFile=1\r\n" + a + "LastFile=9\r\n" + b << true << both << "/web/a.php";
    // The header followed by one empty line is valid, while readerHeaderValues shows that the
    // header alone, with no line after it, is refused.
    QTest::addRow("header and one empty line") << QByteArray("\r\n") << true << QStringList() << "";
    QTest::addRow("LF line ends") << QByteArray("LastFile=1\nProjectFile=/web/a.php;PHP;5,12:1\n") << true
                                  << QStringList{aSummary} << "/web/a.php";
    // The [FILEFORMAT:UNIX] marker sets UNIX line ends and is removed from the path.
    QTest::addRow("UNIX marker") << QByteArray("LastFile=1\r\nProjectFile=[FILEFORMAT:UNIX]/web/lib.inc;INC;1,1:1\r\n")
                                 << true << QStringList{"/web/lib.inc|INC|1,1:1|unix"} << "/web/lib.inc";
    // The marker is removed from anywhere in the path, not only the start, and still sets UNIX
    // line ends.
    QTest::addRow("UNIX marker inside the path")
        << QByteArray("LastFile=0\r\nProjectFile=/web/[FILEFORMAT:UNIX]lib.inc;INC;2,2:2\r\n") << true
        << QStringList{"/web/lib.inc|INC|2,2:2|unix"} << "";
    // When the position field is missing or malformed, the caret and top line fall back to 1,1:1;
    // the same holds for the next three rows.
    QTest::addRow("old two-field line") << QByteArray("LastFile=0\r\nProjectFile=/web/a.php;PHP\r\n") << true
                                        << QStringList{"/web/a.php|PHP|1,1:1"} << "";
    QTest::addRow("position with a word") << QByteArray("LastFile=0\r\nProjectFile=/web/a.php;PHP;x,2:3\r\n") << true
                                          << QStringList{"/web/a.php|PHP|1,1:1"} << "";
    QTest::addRow("position without top line") << QByteArray("LastFile=0\r\nProjectFile=/web/a.php;PHP;5,12\r\n")
                                               << true << QStringList{"/web/a.php|PHP|1,1:1"} << "";
    QTest::addRow("third ; spoils the position") << QByteArray("LastFile=0\r\nProjectFile=/web/a.php;PHP;5,12:1;x\r\n")
                                                 << true << QStringList{"/web/a.php|PHP|1,1:1"} << "";
    // A line with no ';' gives an empty type and the default position.
    QTest::addRow("no type") << QByteArray("LastFile=0\r\nProjectFile=/web/a.php\r\n") << true
                             << QStringList{"/web/a.php||1,1:1"} << "";
    // Relative paths are kept as written; LoadProject resolves them against the project's folder.
    QTest::addRow("relative path kept as written") << QByteArray("LastFile=1\r\nProjectFile=sub/a.php;PHP;1,2:1\r\n")
                                                   << true << QStringList{"sub/a.php|PHP|1,2:1"} << "sub/a.php";
}

void TestAppProjects::reader()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, valid);
    QFETCH(QStringList, files);
    QFETCH(QString, lastFile);

    // The parser takes text, so the header and body bytes are joined and decoded as UTF-8 first.
    const auto contents = parseProjectFile(QString::fromUtf8(Header + body));
    // For refused rows only the refusal is checked; the expected list and last file are empty
    // placeholders.
    QCOMPARE(contents.has_value(), valid);
    if (!contents)
        return;
    QStringList summaries;
    for (const ProjectFileLine &line : contents->Files)
        summaries.append(summary(line));
    QCOMPARE(summaries, files);
    QCOMPARE(contents->LastFilePath, lastFile);
}

void TestAppProjects::readerHeaderValues()
{
    // LastFile=0 supplies the fourth line, which must be present for the header to be accepted.
    const auto contents = parseProjectFile(QString::fromUtf8(Header + "LastFile=0\r\n"));
    QVERIFY(contents);
    QCOMPARE(contents->Name, QStringLiteral("Site"));
    QCOMPARE(contents->Description, QStringLiteral("one,\"two three\""));
    QCOMPARE(contents->ServerURL, QStringLiteral("http://localhost/site/"));

    // Refused, in order: a lower-case Name key, a lower-case ServerURL key, Description and
    // ServerURL swapped, no line after the header, and a last header line with no line end.
    const QStringList refused{
        "name=Site\r\nDescription=\r\nServerURL=\r\nLastFile=0\r\n",
        "Name=Site\r\nDescription=\r\nserverurl=\r\nLastFile=0\r\n",
        "Name=Site\r\nServerURL=\r\nDescription=\r\nLastFile=0\r\n",
        "Name=Site\r\nDescription=\r\nServerURL=\r\n",
        "Name=Site\r\nDescription=\r\nServerURL=",
    };
    for (const QString &text : refused)
        QVERIFY2(!parseProjectFile(text), qPrintable(text));
}

void TestAppProjects::writerExactBytes()
{
    Project project;
    project.Name = QStringLiteral("Site");
    project.Description = QStringLiteral("one,\"two three\"");
    // Brace-initialized in member order: the folder first, then the server URL. Only the URL is
    // written; the folder is not part of the bytes.
    project.Options = {QStringLiteral("/web/"), QStringLiteral("http://localhost/site/")};
    project.Files.append(savedEntry("/web/index.php", "PHP", 5, 12, 1));
    // Sits in table row 2 between the two saved entries, but is not written.
    project.Files.AddNewFile(QStringLiteral("/web/"), NewFileKind::Php);
    ProjectFile lib = savedEntry("/web/lib.inc", "INC", 1, 1, 1);
    lib.LineFormat = LineEnds::Unix;
    project.Files.append(std::move(lib));

    // The 3 passed as last file is the table row of lib.inc. The new file is not written, so
    // lib.inc is the second written line and the output says LastFile=2. The description goes out
    // verbatim, and the UNIX entry carries the marker before its path.
    QCOMPARE(projectFileBytes(project, 3),
             QByteArray("Name=Site\r\nDescription=one,\"two three\"\r\nServerURL=http://localhost/site/\r\n"
                        "LastFile=2\r\n"
                        "ProjectFile=/web/index.php;PHP;5,12:1\r\n"
                        "ProjectFile=[FILEFORMAT:UNIX]/web/lib.inc;INC;1,1:1\r\n"));
}

void TestAppProjects::writerLastFile_data()
{
    QTest::addColumn<int>("lastFile");
    QTest::addColumn<QByteArray>("written");
    // Table: a.php, a new file, b.php.
    QTest::addRow("project row") << 0 << QByteArray("LastFile=0\r\n");
    QTest::addRow("first file") << 1 << QByteArray("LastFile=1\r\n");
    // Naming the unwritten new file gives 0, the same as naming no file.
    QTest::addRow("the new file is not written") << 2 << QByteArray("LastFile=0\r\n");
    QTest::addRow("file after the new one") << 3 << QByteArray("LastFile=2\r\n");
    // Row 4 is past the three table rows, so nothing is named.
    QTest::addRow("beyond the table") << 4 << QByteArray("LastFile=0\r\n");
}

void TestAppProjects::writerLastFile()
{
    QFETCH(int, lastFile);
    QFETCH(QByteArray, written);
    Project project;
    project.Files.append(savedEntry("/web/a.php", "PHP", 1, 1, 1));
    project.Files.AddNewFile(QStringLiteral("/web/"), NewFileKind::Html);
    project.Files.append(savedEntry("/web/b.php", "PHP", 1, 1, 1));
    // The leading "\r\n" anchors the match to the start of a line, right after the ServerURL line.
    QVERIFY(projectFileBytes(project, lastFile).contains("\r\n" + written));
}

void TestAppProjects::loadReadsListedFilesAndReportsMissingOnes()
{
    QVERIFY(QDir(folder()).mkpath(QStringLiteral("sub")));
    writeAll(path("a.php"), "<?php\necho 1;\n");
    writeAll(path("sub/b.js"), "var b;");
    const QString gone = path("gone.php");
    // Lists an absolute existing file, an absolute absent one, and a relative file with the UNIX
    // marker. LastFile=3 names sub/b.js, which becomes row 2 of the table once gone.php is
    // dropped.
    writeAll(path("site.vlmp"),
             Header + "LastFile=3\r\nProjectFile=" + path("a.php").toUtf8() + ";PHP;3,2:1\r\nProjectFile="
                 + gone.toUtf8() + ";PHP;1,1:1\r\nProjectFile=[FILEFORMAT:UNIX]sub/b.js;JS;4,1:1\r\n");

    const LoadedProject loaded = LoadProject(path("site.vlmp"));
    QVERIFY(loaded.valid);
    // An absent file is dropped from the table and reported by its name as written.
    QCOMPARE(loaded.missingFiles, QStringList{gone});
    const Project &project = loaded.project;
    QCOMPARE(project.Name, QStringLiteral("Site"));
    // FileName holds only the file's own name, while Options.Path holds the folder with a trailing
    // slash.
    QCOMPARE(project.FileName, QStringLiteral("site.vlmp"));
    QCOMPARE(project.Options.Path, folder());
    // Loading alone must not mark the project as changed.
    QVERIFY(!project.Changed);
    QCOMPARE(project.Files.size(), 2);

    const ProjectFile &a = project.Files[0];
    // The LF line ends on disk become CRLF in memory.
    QCOMPARE(a.Text, QStringLiteral("<?php\r\necho 1;\r\n"));
    QCOMPARE(a.FileType, QStringLiteral("PHP"));
    QCOMPARE(a.Path, folder());
    QCOMPARE((QList<int>{a.CaretX, a.CaretY, a.TopLine}), (QList<int>{3, 2, 1}));
    QVERIFY(a.Saved && !a.Modified && !a.IsNew && !a.UndoList); // no lists kept: fresh ones

    // Read from the project's folder, kept as written.
    const ProjectFile &b = project.Files[1];
    QCOMPARE(b.FileName, QStringLiteral("sub/b.js"));
    // The file on disk has no final line end, yet the text in memory ends with CRLF;
    // textInMemoryHasCrLf shows that the FinalLineEnd flag records the difference.
    QCOMPARE(b.Text, QStringLiteral("var b;\r\n"));
    QCOMPARE(b.LineFormat, LineEnds::Unix);
    // lastRow counts from 1 over the loaded table, so it follows the entry after the missing one
    // is removed.
    QCOMPARE(loaded.lastRow, 2);
    // A successful load makes the project's folder the working folder, which is how the relative
    // sub/b.js was found.
    QCOMPARE(QDir::current(), QDir(folder()));
}

void TestAppProjects::loadRefusesBrokenProjects_data()
{
    QTest::addColumn<QByteArray>("projectFile");
    QTest::addColumn<QString>("listed");
    // An empty body means no file is written, so this row loads a project file that does not
    // exist.
    QTest::addRow("project file missing") << QByteArray() << "";
    QTest::addRow("lower-case header") << QByteArray("name=Site\r\nDescription=\r\nServerURL=\r\nLastFile=0\r\n") << "";
}

void TestAppProjects::loadRefusesBrokenProjects()
{
    QFETCH(QByteArray, projectFile);
    QFETCH(QString, listed);
    if (!projectFile.isEmpty())
        writeAll(path("p.vlmp"), projectFile + (listed.isEmpty() ? "" : "ProjectFile=" + listed.toUtf8() + ";X\r\n"));
    // Recorded before the load so the test can check that a failed load leaves the working folder
    // alone.
    const QString before = QDir::currentPath();
    const LoadedProject loaded = LoadProject(path("p.vlmp"));
    QVERIFY(!loaded.valid);
    QCOMPARE(QDir::currentPath(), before);
}

void TestAppProjects::loadGivesEachDuplicateItsText()
{
    writeAll(path("a.php"), "a\n");
    QVERIFY(QDir(folder()).mkdir(QStringLiteral("folder.php")));
    // The same absolute file line is listed twice; each copy must get its own entry with the full
    // text.
    const QByteArray line = "ProjectFile=" + path("a.php").toUtf8() + ";PHP;1,1:1\r\n";
    // A folder is not a file: reported like a missing one.
    writeAll(path("p.vlmp"), Header + "LastFile=1\r\n" + line + line + "ProjectFile=folder.php;PHP\r\n");
    const LoadedProject loaded = LoadProject(path("p.vlmp"));
    QVERIFY(loaded.valid);
    QCOMPARE(loaded.project.Files.size(), 2);
    QCOMPARE(loaded.project.Files[0].Text, QStringLiteral("a\r\n"));
    QCOMPARE(loaded.project.Files[1].Text, QStringLiteral("a\r\n"));
    QCOMPARE(loaded.missingFiles, QStringList{"folder.php"});
    // The row given is 2, the later of the two entries with that name, not row 1 as LastFile=1
    // would suggest by position.
    QCOMPARE(loaded.lastRow, 2);
}

void TestAppProjects::saveThenLoadRoundTrip()
{
    writeAll(path("index.php"), "<?php\r\n?>\r\n");
    writeAll(path("lib.inc"), "x\n");
    Project project;
    // Clears the project and makes the temporary folder its path, so SaveProject writes round.vlmp
    // there.
    ResetProject(project, folder());
    project.Name = QStringLiteral("Round trip");
    // The description is stored as comma text; the load below turns it back into the same lines.
    project.Description = toCommaText({"first line", "second"});
    project.Options.ServerURL = QStringLiteral("http://localhost:8000/");
    project.FileName = QStringLiteral("round.vlmp");
    QString error;
    QVERIFY(AddExistingFile(project.Files, path("index.php"), &error));
    QVERIFY(AddExistingFile(project.Files, path("lib.inc"), &error));
    // Row 3; a new file is left out of the saved project, so the load below finds only two files.
    project.Files.AddNewFile(folder(), NewFileKind::Php);
    // Row 1 is lib.inc; its format and position must survive the save and load.
    project.Files[1].LineFormat = LineEnds::Unix;
    project.Files[1].CaretX = 7;
    project.Files[1].CaretY = 3;
    project.Files[1].TopLine = 2;
    project.Changed = true;

    SaveError saveError;
    // Arguments: the last-file row (2, lib.inc), backups off, and the error slot. A successful
    // save clears Changed.
    QVERIFY(SaveProject(project, 2, false, &saveError));
    QVERIFY(!project.Changed);

    const LoadedProject loaded = LoadProject(path("round.vlmp"));
    QVERIFY(loaded.valid);
    QCOMPARE(loaded.project.Name, project.Name);
    QCOMPARE(fromCommaText(loaded.project.Description), (QStringList{"first line", "second"}));
    QCOMPARE(loaded.project.Options.ServerURL, project.Options.ServerURL);
    QCOMPARE(loaded.project.Files.size(), 2); // the new file is left out
    const ProjectFile &lib = loaded.project.Files[1];
    // Files added by absolute name keep that name through save and load.
    QCOMPARE(lib.FileName, path("lib.inc"));
    QCOMPARE(lib.LineFormat, LineEnds::Unix);
    QCOMPARE((QList<int>{lib.CaretX, lib.CaretY, lib.TopLine}), (QList<int>{7, 3, 2}));
    QCOMPARE(loaded.lastRow, 2);
    // Writing the loaded project again gives exactly the bytes on disk, so another load and save
    // would not change the file.
    QCOMPARE(readAll(path("round.vlmp")), projectFileBytes(loaded.project, loaded.lastRow));
}

void TestAppProjects::saveProjectKeepsBackupAndFailsCleanly()
{
    Project project;
    ResetProject(project, folder());
    project.FileName = QStringLiteral("site.vlmp");
    SaveError error;
    // The true turns backups on; the first save has no earlier file to back up.
    QVERIFY(SaveProject(project, 0, true, &error));
    const QByteArray first = readAll(path("site.vlmp"));
    project.Name = QStringLiteral("Renamed");
    QVERIFY(SaveProject(project, 0, true, &error));
    // The second save keeps the previous bytes in site.~vlmp, the name backupFileName gives.
    QCOMPARE(readAll(path("site.~vlmp")), first);
    QVERIFY(readAll(path("site.vlmp")).startsWith("Name=Renamed\r\n"));

    // A folder that does not exist; the project file name is joined to Options.Path, so the write
    // must fail.
    project.Options.Path = path("missing") + u'/';
    project.Changed = true;
    QVERIFY(!SaveProject(project, 0, true, &error));
    // A failed save leaves Changed set, so the unsaved state is not lost.
    QVERIFY(project.Changed);
    // backup is false because the failure came from writing the project file, not from making its
    // backup.
    QVERIFY(!error.backup);
    QCOMPARE(error.path, path("missing/site.vlmp"));
    // The message is the failing path, then ": ", then the reason.
    QVERIFY(error.message().startsWith(path("missing/site.vlmp") + ": "));
}

void TestAppProjects::resetAndClose()
{
    Project project;
    project.Description = QStringLiteral("d");
    project.FileName = QStringLiteral("old.vlmp");
    project.Options.ServerURL = QStringLiteral("http://x/");
    project.Files.AddNewFile(QStringLiteral("/web/"), NewFileKind::Php);
    project.Changed = true;
    // Resets every field to the state of a new project named "Project 1", keeps no files, clears
    // Changed, and takes the given folder as Options.Path.
    ResetProject(project, QStringLiteral("/opt/velmora/"));
    QCOMPARE(project.Name, QStringLiteral("Project 1"));
    QVERIFY(project.FileName.isEmpty() && project.Description.isEmpty() && project.Options.ServerURL.isEmpty());
    QCOMPARE(project.Options.Path, QStringLiteral("/opt/velmora/"));
    QVERIFY(project.Files.isEmpty() && !project.Changed);

    project.FileName = QStringLiteral("site.vlmp");
    project.Files.AddNewFile(QStringLiteral("/web/"), NewFileKind::Php);
    project.Changed = true;
    // Closing clears the name, files and Changed flag but keeps FileName and Options.Path, which
    // the next two checks confirm.
    CloseProject(project);
    QVERIFY(project.Name.isEmpty() && project.Files.isEmpty() && !project.Changed);
    QCOMPARE(project.FileName, QStringLiteral("site.vlmp"));
    QCOMPARE(project.Options.Path, QStringLiteral("/opt/velmora/"));
}

void TestAppProjects::projectExtension_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("expected");
    // The extension is added unless the name already ends in .vlmp, matched without regard to
    // case; another extension such as .txt gets .vlmp appended after it.
    QTest::addRow("added") << "/web/site"
                           << "/web/site.vlmp";
    QTest::addRow("kept") << "/web/site.vlmp"
                          << "/web/site.vlmp";
    QTest::addRow("upper case kept") << "/web/site.VLMP"
                                     << "/web/site.VLMP";
    QTest::addRow("other extension") << "/web/site.txt"
                                     << "/web/site.txt.vlmp";
}

void TestAppProjects::projectExtension()
{
    QFETCH(QString, chosen);
    QFETCH(QString, expected);
    QCOMPARE(withProjectExtension(chosen), expected);
}

// ---------------------------------------------------------------------------------------------
// Project Properties

void TestAppProjects::serverUrl_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("asIs");
    QTest::addColumn<QString>("expected");
    QTest::addRow("host and folder") << "localhost/test" << false << "http://localhost/test/";
    QTest::addRow("with prefix") << "http://localhost/test" << false << "http://localhost/test/";
    QTest::addRow("already normal") << "http://localhost/test/" << false << "http://localhost/test/";
    QTest::addRow("blanks trimmed") << "  localhost  " << false << "http://localhost/";
    // Empty input, a slash alone and a bare prefix all give an empty URL, not a prefix with
    // nothing after it.
    QTest::addRow("empty") << "" << false << "";
    QTest::addRow("slash alone") << "/" << false << "";
    QTest::addRow("prefix alone") << "http://" << false << "";
    QTest::addRow("one slash after the colon") << "http:/localhost" << false << "http://localhost/";
    QTest::addRow("colon missing") << "http//localhost" << false << "http://localhost/";
    // The scheme is lower-cased while the host keeps its case.
    QTest::addRow("upper-case prefix") << "HTTP://Host/a" << false << "http://Host/a/";
    QTest::addRow("doubled slash in the path") << "localhost//test" << false << "http://localhost/test/";
    QTest::addRow("port kept") << "localhost:8080/app" << false << "http://localhost:8080/app/";
    QTest::addRow("secure prefix kept") << "https://example.com/site" << false << "https://example.com/site/";
    // "http" at the start of a path segment is not taken for a scheme.
    QTest::addRow("http inside the path kept") << "localhost/httpdocs" << false << "http://localhost/httpdocs/";
    // With asIs set the text comes back unchanged, blanks included.
    QTest::addRow("as is") << " https://x:8080/a " << true << " https://x:8080/a ";
    QTest::addRow("as is empty") << "" << true << "";
}

void TestAppProjects::serverUrl()
{
    QFETCH(QString, typed);
    QFETCH(bool, asIs);
    QFETCH(QString, expected);
    QCOMPARE(normalizedServerUrl(typed, asIs), expected);
}

void TestAppProjects::projectPath_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    // Repeated slashes anywhere collapse to one, and the result always ends with exactly one
    // separator.
    QTest::addRow("separator added") << "/web/site"
                                     << "/web/site/";
    QTest::addRow("trailing separator not doubled") << "/web/site/"
                                                    << "/web/site/";
    QTest::addRow("doubled inside") << "/web//site"
                                    << "/web/site/";
    QTest::addRow("tripled") << "/web///site///"
                             << "/web/site/";
}

void TestAppProjects::projectPath()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QCOMPARE(normalizedProjectPath(typed), expected);
}

void TestAppProjects::commaTextRoundTrip_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("text");
    // No lines and one empty line differ: the empty list gives empty text, while a single empty
    // line is written as a pair of quotes.
    QTest::addRow("no lines") << QStringList() << "";
    QTest::addRow("one empty line") << QStringList{""} << "\"\"";
    QTest::addRow("plain words") << QStringList{"one", "two"} << "one,two";
    // An item is quoted when it holds a blank, tab, comma or quote, or has blanks around it;
    // unquoted empty items sit between commas.
    QTest::addRow("blank quotes the line") << QStringList{"one two", "three"} << "\"one two\",three";
    // Quotes inside a quoted item are doubled, so say "hi" becomes "say ""hi""".
    QTest::addRow("comma and quote") << QStringList{"a,b", "say \"hi\""} << "\"a,b\",\"say \"\"hi\"\"\"";
    QTest::addRow("tab quotes the line") << QStringList{"a\tb"} << "\"a\tb\"";
    QTest::addRow("empty line between") << QStringList{"a", "", "b"} << "a,,b";
    // Two empty lines are two empty items around one comma.
    QTest::addRow("two empty lines") << QStringList{"", ""} << ",";
    QTest::addRow("blanks around kept") << QStringList{" a "} << "\" a \"";
}

void TestAppProjects::commaTextRoundTrip()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, text);
    QCOMPARE(toCommaText(lines), text);
    // Each row is checked in both directions, so writing and reading must be exact inverses for
    // these inputs.
    QCOMPARE(fromCommaText(text), lines);
}

void TestAppProjects::commaTextReading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    // Reading is looser than writing: an unquoted blank also splits items, so the two words give
    // two lines.
    QTest::addRow("unquoted blank splits") << "alpha beta" << QStringList{"alpha", "beta"};
    QTest::addRow("blanks around items skipped") << "  a , b  " << QStringList{"a", "b"};
    // A trailing comma adds one empty item at the end.
    QTest::addRow("trailing comma") << "a," << QStringList{"a", ""};
    // An unclosed quote runs to the end of the text, and any comma inside it is kept.
    QTest::addRow("unclosed quote runs to the end") << "\"a, b" << QStringList{"a, b"};
    // Text right after a closing quote starts a new item.
    QTest::addRow("text after a closing quote") << "\"a\"b" << QStringList{"a", "b"};
    // QChar(0) is added separately because a NUL inside a string literal would end it there; a
    // control character splits items like a blank.
    QTest::addRow("control character splits") << QString("a") + QChar(0) + "b" << QStringList{"a", "b"};
}

void TestAppProjects::commaTextReading()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(fromCommaText(text), lines);
}

// ---------------------------------------------------------------------------------------------
// Names

void TestAppProjects::backupName_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("backup");
    // Every ".ext" in the file's own name that equals its last extension, matched
    // case-sensitively, gets a "~" after the dot; a name with no extension is returned unchanged,
    // and the folder part is never touched.
    QTest::addRow("extension") << "/web/index.php"
                               << "/web/index.~php";
    QTest::addRow("every occurrence") << "/web/a.php.php"
                                      << "/web/a.~php.~php";
    QTest::addRow("case sensitive") << "/web/a.PHP.php"
                                    << "/web/a.PHP.~php";
    QTest::addRow("project file") << "/web/site.vlmp"
                                  << "/web/site.~vlmp";
    QTest::addRow("no extension gives itself") << "/web/README"
                                               << "/web/README";
    QTest::addRow("dot in the folder only") << "/web/site.php/README"
                                            << "/web/site.php/README";
    QTest::addRow("folder keeps its name") << "/web/site.php/a.php"
                                           << "/web/site.php/a.~php";
}

void TestAppProjects::backupName()
{
    QFETCH(QString, fileName);
    QFETCH(QString, backup);
    QCOMPARE(backupFileName(fileName), backup);
}

void TestAppProjects::fileType_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("type");
    // The type is the last extension in upper case; a name with no extension, or with a dot only
    // in its folder, gives an empty type.
    QTest::addRow("php") << "/web/a.php"
                         << "PHP";
    QTest::addRow("last extension") << "/web/a.tar.gz"
                                    << "GZ";
    QTest::addRow("project file") << "/web/site.vlmp"
                                  << "VLMP";
    QTest::addRow("none") << "/web/README"
                          << "";
    QTest::addRow("dot in the folder only") << "/web/v1.2/README"
                                            << "";
}

void TestAppProjects::fileType()
{
    QFETCH(QString, fileName);
    QFETCH(QString, type);
    QCOMPARE(fileTypeOf(fileName), type);
}

// ---------------------------------------------------------------------------------------------
// The file table

void TestAppProjects::templates_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("text");
    // A template is chosen only for the exact types PHP, HTML and JS; any other type, including
    // lower-case "php", gives empty text.
    QTest::addRow("PHP") << "PHP"
                         << "<?php\r\n\r\n?>";
    QTest::addRow("HTML") << "HTML"
                          << "<HTML>\r\n\r\n</HTML>";
    QTest::addRow("JS") << "JS"
                        << "<SCRIPT Language='JavaScript'>\r\n\r\n</SCRIPT>";
    QTest::addRow("undefined") << ""
                               << "";
    QTest::addRow("compared exactly") << "php"
                                      << "";
    QTest::addRow("other type") << "CSS"
                                << "";
}

void TestAppProjects::templates()
{
    QFETCH(QString, type);
    QFETCH(QString, text);
    FileTable files;
    // AddFileRecord returns the new entry itself; it takes the name, the type that picks the
    // template, and the folder stored as Path.
    const ProjectFile &file = files.AddFileRecord(QStringLiteral("/web/x"), type, QStringLiteral("/web/"));
    QCOMPARE(file.Text, text);
    QCOMPARE(file.FileType, type);
    QCOMPARE(file.Path, QStringLiteral("/web/"));
    QVERIFY(file.IsNew && !file.Saved && !file.Modified && !file.UndoList); // no lists kept: fresh ones
    // A new record starts with Windows line ends.
    QCOMPARE(file.LineFormat, LineEnds::Windows);
}

void TestAppProjects::newFileNumbering()
{
    FileTable files;
    const QString web = QStringLiteral("/web/");
    for (int i = 0; i < 3; ++i)
        files.AddNewFile(web, NewFileKind::Php);
    // New files are named "new" plus a number plus the extension, in the given folder; three PHP
    // files get new1 to new3.
    QCOMPARE(files[2].FileName, QStringLiteral("/web/new3.php"));
    files.remove(1);
    // After new2.php is removed, the next PHP file takes the lowest free number, 2, so the number
    // is not simply the count of files.
    QCOMPARE(files[files.AddNewFile(web, NewFileKind::Php)].FileName, QStringLiteral("/web/new2.php"));

    const int html = files.AddNewFile(web, NewFileKind::Html);
    // Each kind counts on its own: the first HTML file is new1 even though PHP numbers are in use.
    QCOMPARE(files[html].FileName, QStringLiteral("/web/new1.html"));
    QCOMPARE(files[html].FileType, QStringLiteral("HTML"));
    const int js = files.AddNewFile(web, NewFileKind::JavaScript);
    QCOMPARE(files[js].FileName, QStringLiteral("/web/new1.js"));
    const int undefined = files.AddNewFile(web, NewFileKind::Undefined);
    // The Undefined kind gets no extension, no type and no template text.
    QCOMPARE(files[undefined].FileName, QStringLiteral("/web/new1"));
    QVERIFY(files[undefined].FileType.isEmpty() && files[undefined].Text.isEmpty());
}

void TestAppProjects::findFileIsExactAndTakesTheLast()
{
    FileTable files;
    files.AddFileRecord(QStringLiteral("/web/a.php"), QStringLiteral("PHP"), QStringLiteral("/web/"));
    files.AddFileRecord(QStringLiteral("/web/b.php"), QStringLiteral("PHP"), QStringLiteral("/web/"));
    files.AddFileRecord(QStringLiteral("/web/a.php"), QStringLiteral("PHP"), QStringLiteral("/web/"));
    // Matching is exact and takes the last equal row, so the duplicate in row 2 wins over row 0.
    QCOMPARE(files.FindFile(QStringLiteral("/web/a.php")), 2);
    QCOMPARE(files.FindFile(QStringLiteral("/web/b.php")), 1);
    // The lookup is case-sensitive, so A.php does not match a.php, and -1 means not found.
    QCOMPARE(files.FindFile(QStringLiteral("/web/A.php")), -1);
    // After the swap, the lookup follows the entry to its new row.
    files.swap(1, 2);
    QCOMPARE(files.FindFile(QStringLiteral("/web/b.php")), 2);
}

void TestAppProjects::findFileKnowsEverySpelling_data()
{
    QTest::addColumn<QString>("fileName"); // the entry as the project file or a flow wrote it
    QTest::addColumn<QString>("folder"); // the entry's folder
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<bool>("found");
    // The row's entry is matched when wanted names the same path once relative names, "." steps,
    // ".." steps and repeated slashes are resolved; none of these paths need exist.
    QTest::addRow("relative name") << "index.php"
                                   << "/web/"
                                   << "/web/index.php" << true;
    QTest::addRow("relative name in a subfolder") << "inc/db.php"
                                                  << "/web/inc/"
                                                  << "/web/inc/db.php" << true;
    QTest::addRow("relative name through ..") << "inc/../index.php"
                                              << "/web/inc/../"
                                              << "/web/index.php" << true;
    QTest::addRow("relative name above the folder") << "../lib/x.php"
                                                    << "/web/../lib/"
                                                    << "/lib/x.php" << true;
    QTest::addRow("entry with . and //") << "/web/./inc//db.php"
                                         << "/web/./inc//"
                                         << "/web/inc/db.php" << true;
    QTest::addRow("wanted with . and //") << "/web/inc/db.php"
                                          << "/web/inc/"
                                          << "/web//inc/./db.php" << true;
    QTest::addRow("wanted through ..") << "/web/index.php"
                                       << "/web/"
                                       << "/web/inc/../index.php" << true;
    QTest::addRow("wanted with a trailing .. step back") << "/web/index.php"
                                                         << "/web/"
                                                         << "/web/inc/x/../../index.php" << true;
    QTest::addRow("leading //") << "/web/index.php"
                                << "/web/"
                                << "//web/index.php" << true;
    // Differences in case, folder or the rest of the name still prevent a match.
    QTest::addRow("case differs") << "index.php"
                                  << "/web/"
                                  << "/web/Index.php" << false;
    QTest::addRow("another folder") << "index.php"
                                    << "/web/"
                                    << "/web/inc/index.php" << false;
    QTest::addRow("a name ending alike") << "/web/myindex.php"
                                         << "/web/"
                                         << "/web/index.php" << false;
    // Two different folder spellings stay different; nothing on disk is consulted to tie them
    // together.
    QTest::addRow("links are not followed") << "/web/current/index.php"
                                            << "/web/current/"
                                            << "/web/v2/index.php" << false;
}

void TestAppProjects::findFileKnowsEverySpelling()
{
    QFETCH(QString, fileName);
    QFETCH(QString, folder);
    QFETCH(QString, wanted);
    QFETCH(bool, found);
    FileTable files;
    // The entry under test sits in row 1 between two others, so a match must return exactly 1.
    files.AddFileRecord(QStringLiteral("/web/other.php"), QStringLiteral("PHP"), QStringLiteral("/web/"));
    files.AddFileRecord(fileName, QStringLiteral("PHP"), folder);
    files.AddFileRecord(QStringLiteral("/elsewhere/b.php"), QStringLiteral("PHP"), QStringLiteral("/elsewhere/"));
    QCOMPARE(files.FindFile(wanted), found ? 1 : -1);
}

void TestAppProjects::allFilesSaved()
{
    FileTable files;
    files.AddNewFile(QStringLiteral("/web/"), NewFileKind::Php);
    // In these three states a file counts as saved when it is not Modified or when Saved is set; a
    // new untouched file therefore counts.
    QVERIFY(files.AllFilesSaved()); // new and untouched
    files[0].Modified = true;
    QVERIFY(!files.AllFilesSaved());
    files[0].Saved = true;
    QVERIFY(files.AllFilesSaved());
}

void TestAppProjects::addExistingFile()
{
    writeAll(path("page.HTM"), "<p>\n");
    FileTable files;
    QString error;
    QVERIFY(AddExistingFile(files, path("page.HTM"), &error));
    QCOMPARE(files.size(), 1);
    const ProjectFile &file = files[0];
    // The type comes from the extension in upper case, so .HTM gives HTM.
    QCOMPARE(file.FileType, QStringLiteral("HTM"));
    QCOMPARE(file.Path, folder());
    QCOMPARE(file.Text, QStringLiteral("<p>\r\n"));
    QVERIFY(file.Saved && !file.Modified && !file.IsNew && !file.UndoList); // no lists kept: fresh ones

    // A folder is refused with the fixed reason "Not a regular file" after its path.
    QVERIFY(!AddExistingFile(files, folder(), &error));
    QCOMPARE(error, folder() + QStringLiteral(": Not a regular file"));
    // An absent file is refused; only the path and colon at the start of the message are fixed.
    QVERIFY(!AddExistingFile(files, path("absent.php"), &error));
    QVERIFY2(error.startsWith(path("absent.php") + u':'), qPrintable(error));
    // Neither refusal added a row.
    QCOMPARE(files.size(), 1);
}

void TestAppProjects::lineFormatFollowsTheFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<LineEnds>("format");
    // In these rows UNIX is chosen only when the bytes contain an LF and no CR at all; any CR, a
    // mixture, or no line end gives Windows.
    QTest::addRow("LF only") << QByteArray("<?php\necho 1;\n") << LineEnds::Unix;
    QTest::addRow("LF, last line open") << QByteArray("a\nb") << LineEnds::Unix;
    QTest::addRow("CR LF") << QByteArray("a\r\nb\r\n") << LineEnds::Windows;
    QTest::addRow("mixed: CR LF wins") << QByteArray("a\nb\r\nc\n") << LineEnds::Windows;
    QTest::addRow("lone CR") << QByteArray("a\rb\r") << LineEnds::Windows;
    QTest::addRow("no line end") << QByteArray("a") << LineEnds::Windows;
}

void TestAppProjects::lineFormatFollowsTheFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(LineEnds, format);
    writeAll(path("f.php"), bytes);
    FileTable files;
    QString error;
    QVERIFY(AddExistingFile(files, path("f.php"), &error));
    QCOMPARE(files[0].LineFormat, format);
    // Saved unchanged, an LF file keeps its bytes.
    SaveError saveError;
    // With backups off and the format left as detected, writing must give back the same bytes for
    // UNIX files, including one with no final line end.
    QVERIFY(WriteFileToDisk(files[0], path("f.php"), false, folder(), &saveError));
    if (format == LineEnds::Unix)
        QCOMPARE(readAll(path("f.php")), bytes);

    // The same for a project entry without a format marker.
    writeAll(path("p.vlmp"), "Name=P\r\nDescription=\r\nServerURL=\r\nLastFile=0\r\nProjectFile=f.php;PHP;1,1:1\r\n");
    // Rewritten because the save above may have changed the bytes; an entry without a marker must
    // get its format from the file when the project loads.
    writeAll(path("f.php"), bytes);
    QCOMPARE(LoadProject(path("p.vlmp")).project.Files[0].LineFormat, format);
}

void TestAppProjects::filesTooLargeToHoldAreRefused()
{
    // Sparse: the size is there without the bytes, as a huge file on disk would be.
    QFile huge(path("huge.sql"));
    QVERIFY(huge.open(QIODevice::WriteOnly));
    // One byte over the limit; resize extends the file without writing its bytes.
    QVERIFY(huge.resize(MaxEditableFileSize + 1));
    huge.close();
    writeAll(path("small.php"), "<?php\n");
    FileTable files;
    QString error;
    QVERIFY(!AddExistingFile(files, path("huge.sql"), &error));
    // Sizes are shown with one decimal, so the limit and a size one byte larger print alike.
    QCOMPARE(error, path("huge.sql") + ": The file is too large to edit (256.0 MB; files up to 256.0 MB open)");
    QCOMPARE(files.size(), 0);

    // Listed in a project, it is refused and the rest loads.
    writeAll(path("p.vlmp"),
             "Name=P\r\nDescription=\r\nServerURL=\r\nLastFile=2\r\nProjectFile=huge.sql;SQL;1,1:1\r\n"
             "ProjectFile=small.php;PHP;1,1:1\r\n");
    const LoadedProject loaded = LoadProject(path("p.vlmp"));
    QVERIFY(loaded.valid);
    QCOMPARE(loaded.project.Files.size(), 1);
    QCOMPARE(loaded.project.Files[0].FileName, QStringLiteral("small.php"));
    // A refused file is left out of the table but does not stop the load, and its message is the
    // same text AddExistingFile gave.
    QCOMPARE(loaded.refusedFiles, QStringList{error});

    // So is a listed file that is there but cannot be read.
    writeAll(path("q.vlmp"), Header + "LastFile=0\r\nProjectFile=/proc/self/mem;X\r\nProjectFile=small.php;PHP\r\n");
    const LoadedProject unreadable = LoadProject(path("q.vlmp"));
    QVERIFY(unreadable.valid);
    QCOMPARE(unreadable.project.Files.size(), 1);
    QCOMPARE(unreadable.refusedFiles.size(), 1);
    QVERIFY2(unreadable.refusedFiles[0].startsWith("/proc/self/mem: "), qPrintable(unreadable.refusedFiles[0]));
    // 5 GiB plus 512 MiB gives "5.5 GB", so sizes use 1024-based units and one decimal.
    QCOMPARE(fileSizeText(qint64(5) * 1024 * 1024 * 1024 + 512 * 1024 * 1024), QStringLiteral("5.5 GB"));
}

// ---------------------------------------------------------------------------------------------
// Reading and writing files

void TestAppProjects::roundTrip_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("unix");
    QTest::addColumn<QByteArray>("written");

    // The UTF-8 byte order mark; the rows below check that it survives a round trip unchanged,
    // even twice over or before invalid UTF-8.
    const QByteArray bom("\xEF\xBB\xBF");
    // Adds a row whose bytes must come back unchanged when saved with Windows line ends.
    auto same = [](const char *name, const QByteArray &bytes) { QTest::addRow("%s", name) << bytes << false << bytes; };
    same("UTF-8", "<?php\r\necho \"\xC3\xA9t\xC3\xA9\";\r\n");
    same("UTF-8 with BOM", bom + "a\r\nb\r\n");
    same("two BOMs", bom + bom + "a\r\n");
    same("Latin-1 bytes", "caf\xE9\r\n\xFF\xFE\r\n");
    same("BOM then invalid UTF-8", bom + "\xE9\r\n");
    // The length is given because the data holds NUL bytes, which would otherwise end the literal.
    same("NUL bytes", QByteArray("a\0b\r\n\0\r\n", 9));
    // A missing final line end stays missing after the save.
    same("no final line end", "a\r\nb");
    same("empty file", "");
    same("one line end", "\r\n");
    same("blank lines at the end", "a\r\n\r\n\r\n");
    // Each lone CR, lone LF and CR LF counts as one line end and is written as CRLF; "\n\r" is two
    // line ends, not one.
    QTest::addRow("mixed line ends, Windows")
        << QByteArray("a\rb\nc\r\nd\n\re") << false << QByteArray("a\r\nb\r\nc\r\nd\r\n\r\ne");
    QTest::addRow("mixed line ends, UNIX") << QByteArray("a\rb\nc\r\nd\n") << true << QByteArray("a\nb\nc\nd\n");
    QTest::addRow("LF file saved as Windows") << QByteArray("a\nb\n") << false << QByteArray("a\r\nb\r\n");
    // With UNIX line ends the missing final line end also stays missing.
    QTest::addRow("no final line end, UNIX") << QByteArray("a\r\nb") << true << QByteArray("a\nb");
}

void TestAppProjects::roundTrip()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, unix);
    QFETCH(QByteArray, written);
    writeAll(path("file.php"), bytes);
    FileTable files;
    QString error;
    QVERIFY(AddExistingFile(files, path("file.php"), &error));
    // Overrides the detected format so each row controls how line ends are written.
    files[0].LineFormat = unix ? LineEnds::Unix : LineEnds::Windows;
    SaveError saveError;
    QVERIFY(WriteFileToDisk(files[0], path("file.php"), false, folder(), &saveError));
    QCOMPARE(readAll(path("file.php")), written);
}

void TestAppProjects::textInMemoryHasCrLf()
{
    // Every kind of line end becomes CRLF in memory, and a CRLF is appended even when the bytes
    // had no final line end; FinalLineEnd records which case it was.
    const FileContent mixed = decodeFileContent("a\rb\nc\r\nd");
    QCOMPARE(mixed.Text, QStringLiteral("a\r\nb\r\nc\r\nd\r\n"));
    QVERIFY(!mixed.FinalLineEnd);
    // With a final line end present nothing extra is appended: "a\n\n" gives two CRLFs, not three.
    const FileContent ended = decodeFileContent("a\n\n");
    QCOMPARE(ended.Text, QStringLiteral("a\r\n\r\n"));
    QVERIFY(ended.FinalLineEnd);
    // A byte that is not valid UTF-8 makes the whole file read as Latin-1, so 0xE9 becomes é.
    const FileContent latin = decodeFileContent("\xE9");
    QCOMPARE(latin.Encoding, TextEncoding::Latin1);
    QCOMPARE(latin.Text, QStringLiteral("\u00E9\r\n"));
}

void TestAppProjects::latin1FileWithNewCharacterIsSavedAsUtf8()
{
    // Latin-1 has no euro sign: writing it as Latin-1 would turn it into "?".
    writeAll(path("old.php"), "caf\xE9\r\n");
    FileTable files;
    QString error;
    QVERIFY(AddExistingFile(files, path("old.php"), &error));
    ProjectFile &file = files[0];
    QCOMPARE(file.Encoding, TextEncoding::Latin1);
    file.Text += QStringLiteral("\u20AC 5\r\n");
    SaveError saveError;
    QVERIFY(WriteFileToDisk(file, path("old.php"), false, folder(), &saveError));
    // The whole file, the old é included, is written as UTF-8, and the entry's encoding switches
    // to match.
    QCOMPARE(readAll(path("old.php")), QByteArray("caf\xC3\xA9\r\n\xE2\x82\xAC 5\r\n"));
    QCOMPARE(file.Encoding, TextEncoding::Utf8);
}

void TestAppProjects::templateWrittenInEachFormat_data()
{
    QTest::addColumn<bool>("unix");
    QTest::addColumn<QByteArray>("written");
    QTest::addRow("Windows") << false << QByteArray("<?php\r\n\r\n?>\r\n");
    QTest::addRow("UNIX") << true << QByteArray("<?php\n\n?>\n");
}

void TestAppProjects::templateWrittenInEachFormat()
{
    QFETCH(bool, unix);
    QFETCH(QByteArray, written);
    FileTable files;
    ProjectFile &file = files[files.AddNewFile(folder(), NewFileKind::Php)];
    file.LineFormat = unix ? LineEnds::Unix : LineEnds::Windows;
    SaveError error;
    // The target is the entry's own name, new1.php in the temporary folder; there was no earlier
    // file, so no backup appears even with backups on.
    QVERIFY(WriteFileToDisk(file, file.FileName, true, folder(), &error));
    QCOMPARE(readAll(path("new1.php")), written);
    QVERIFY(!QFile::exists(path("new1.~php")));
}

void TestAppProjects::saveUpdatesTheEntry()
{
    FileTable files;
    ProjectFile &file = files[files.AddNewFile(folder(), NewFileKind::Html)];
    file.Modified = true;
    QVERIFY(QDir(folder()).mkdir(QStringLiteral("pages")));
    SaveError error;
    // Saving under a new name moves the entry to that name, its folder and its type, and marks it
    // saved, unmodified and no longer new.
    QVERIFY(WriteFileToDisk(file, path("pages/about.htm"), false, folder(), &error));
    QCOMPARE(file.FileName, path("pages/about.htm"));
    QCOMPARE(file.Path, path("pages/"));
    QCOMPARE(file.FileType, QStringLiteral("HTM"));
    QVERIFY(file.Saved && !file.Modified && !file.IsNew);

    // A bare name lands in the working folder; the entry's folder becomes the project's.
    QDir::setCurrent(folder());
    // The last argument is the project folder; it becomes the entry's Path when the target is a
    // bare name.
    QVERIFY(WriteFileToDisk(file, QStringLiteral("bare.txt"), false, QStringLiteral("/web/"), &error));
    QCOMPARE(file.Path, QStringLiteral("/web/"));
    // The HTML template gains a final CRLF when written.
    QCOMPARE(readAll(path("bare.txt")), QByteArray("<HTML>\r\n\r\n</HTML>\r\n"));
}

void TestAppProjects::backups()
{
    FileTable files;
    ProjectFile &file = files[files.AddNewFile(folder(), NewFileKind::Php)];
    SaveError error;
    const QStringList names{"index.php", "a.php.php", "README"};
    for (const QString &name : names) {
        file.Text = QStringLiteral("first\r\n");
        // The first save of each name makes no backup; the second backs up "first" under the
        // backupFileName name before writing "second".
        QVERIFY(WriteFileToDisk(file, path(name), true, folder(), &error));
        file.Text = QStringLiteral("second\r\n");
        QVERIFY(WriteFileToDisk(file, path(name), true, folder(), &error));
        QCOMPARE(readAll(path(name)), QByteArray("second\r\n"));
    }
    QCOMPARE(readAll(path("index.~php")), QByteArray("first\r\n"));
    QCOMPARE(readAll(path("a.~php.~php")), QByteArray("first\r\n"));
    // Nothing to back up at the first save; a name without extension has no backup.
    QCOMPARE(QDir(folder()).entryList(QDir::Files, QDir::Name),
             (QStringList{"README", "a.php.php", "a.~php.~php", "index.php", "index.~php"}));

    file.Text = QStringLiteral("third\r\n");
    // With backups off, the earlier backup keeps "first".
    QVERIFY(WriteFileToDisk(file, path("index.php"), false, folder(), &error));
    QCOMPARE(readAll(path("index.~php")), QByteArray("first\r\n")); // backups off: untouched
}

void TestAppProjects::saveFailures_data()
{
    QTest::addColumn<QString>("target");
    QTest::addRow("missing folder") << "missing/a.php";
    QTest::addRow("parent is a file") << "plain/a.php";
    QTest::addRow("target is a folder") << "folder.php";
}

void TestAppProjects::saveFailures()
{
    QFETCH(QString, target);
    // A plain file and a folder named like a target give the second and third failure cases; both
    // must be left as they were.
    writeAll(path("plain"), "keep");
    QVERIFY(QDir(folder()).mkdir(QStringLiteral("folder.php")));
    FileTable files;
    ProjectFile &file = files[files.AddNewFile(folder(), NewFileKind::Php)];
    file.Modified = true;
    const QString before = file.FileName;

    SaveError error;
    // Each target fails before anything is written, so backup is false and the entry keeps its old
    // name and flags.
    QVERIFY(!WriteFileToDisk(file, path(target), true, folder(), &error));
    QVERIFY(!error.backup);
    QCOMPARE(error.path, path(target));
    QVERIFY(!error.reason.isEmpty());
    // Without a prefix, message() gives the path, then ": ", then the reason.
    QCOMPARE(error.message(), path(target) + ": " + error.reason);
    QCOMPARE(file.FileName, before);
    QVERIFY(file.Modified && !file.Saved && file.IsNew);
    QCOMPARE(readAll(path("plain")), QByteArray("keep"));
    QVERIFY(QFileInfo(path("folder.php")).isDir());
}

void TestAppProjects::backupThatCannotBeReplacedStopsTheSave()
{
    writeAll(path("index.php"), "old\r\n");
    // A non-empty folder sits at the backup name, so the backup cannot be made and the save stops
    // before touching index.php.
    QVERIFY(QDir(folder()).mkpath(QStringLiteral("index.~php/inside")));
    FileTable files;
    ProjectFile &file = files[files.AddNewFile(folder(), NewFileKind::Php)];
    SaveError error;
    QVERIFY(!WriteFileToDisk(file, path("index.php"), true, folder(), &error));
    QVERIFY(error.backup);
    QCOMPARE(error.message(), "Can't create backup file: " + path("index.~php"));
    // The default text is "Can't create backup file"; passing a text replaces it in front of the
    // backup path.
    QCOMPARE(error.message(QStringLiteral("Backup failed")), "Backup failed: " + path("index.~php"));
    QCOMPARE(readAll(path("index.php")), QByteArray("old\r\n"));
    QVERIFY(file.IsNew && !file.Saved);
}

void TestAppProjects::failedWriteLeavesFileAndBackup_data()
{
    QTest::addColumn<bool>("createBackups");
    QTest::addRow("without backups") << false;
    QTest::addRow("with backups") << true;
}

void TestAppProjects::failedWriteLeavesFileAndBackup()
{
    // Replacing an existing file goes through a temporary name longer than the target's; a
    // name at the length limit makes that fail before anything is replaced.
    QFETCH(bool, createBackups);
    // The name is 248 letters plus ".php", 252 characters in all.
    const QString target = path(QString(248, u'n') + QStringLiteral(".php"));
    writeAll(target, "current\r\n");
    writeAll(backupFileName(target), "previous\r\n");
    FileTable files;
    ProjectFile &file = files[files.AddNewFile(folder(), NewFileKind::Php)];
    SaveError error;
    QVERIFY(!WriteFileToDisk(file, target, createBackups, folder(), &error));
    // Even with backups on, the failure is not a backup failure, and the old backup still holds
    // "previous", so it was not replaced first.
    QVERIFY(!error.backup);
    QCOMPARE(readAll(target), QByteArray("current\r\n"));
    QCOMPARE(readAll(backupFileName(target)), QByteArray("previous\r\n"));
    // Only the target and its backup remain; no temporary file is left behind.
    QCOMPARE(QDir(folder()).entryList(QDir::Files).size(), 2);
    QVERIFY(file.IsNew && !file.Saved);
}

void TestAppProjects::binaryAndLargeFilesLoad()
{
    // Every byte value but the line ends survives a binary file's round trip.
    QByteArray binary;
    // CR and LF are left out because line ends are rewritten on load and save; every other byte
    // value appears.
    for (int i = 0; i < 256; ++i) {
        if (i != '\r' && i != '\n')
            binary += char(i);
    }
    writeAll(path("image.bin"), binary.repeated(64));
    FileTable files;
    QString error;
    QVERIFY(AddExistingFile(files, path("image.bin"), &error));
    // These bytes are not valid UTF-8, so the file reads as Latin-1, which maps each byte to one
    // character and back.
    QCOMPARE(files[0].Encoding, TextEncoding::Latin1);
    SaveError saveError;
    QVERIFY(WriteFileToDisk(files[0], path("image.bin"), false, folder(), &saveError));
    QCOMPARE(readAll(path("image.bin")), binary.repeated(64));

    const QByteArray line("<?php echo 'a line of about fifty bytes'; ?>\n");
    // About 50 MiB of whole lines, enough to check that a large file loads within the size limit.
    const int lines = 50 * 1024 * 1024 / int(line.size());
    writeAll(path("large.php"), line.repeated(lines));
    QVERIFY(AddExistingFile(files, path("large.php"), &error));
    // Each LF becomes CRLF in memory, so the text is one character longer per line than the bytes
    // on disk.
    QCOMPARE(files[1].Text.size(), qsizetype(lines) * (line.size() + 1));
    QVERIFY(files[1].Text.endsWith(QStringLiteral("?>\r\n")));
}

// Runs the tests with a QCoreApplication and no GUI; the moc include that follows is needed
// because a Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestAppProjects)
#include "tst_app_projects.moc"
