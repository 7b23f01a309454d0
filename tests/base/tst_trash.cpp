// The trash without a desktop: a data folder of the test's own stands for the user's.
#include "ByteNamedFolder.h"
#include "NativePath.h"
#include "Trash.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Writes through the system calls so names with any bytes work; true only when every byte went out
// and the file closed without error.
bool writeBytes(const QByteArray &path, const QByteArray &content = "x")
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, content.constData(), size_t(content.size())) == ssize_t(content.size());
    return ::close(fd) == 0 && written;
}

// Reads up to 4096 bytes in one call, enough for these small files; a file that cannot be opened
// reads as "(missing)", so a failed comparison shows that word.
QByteArray readBytes(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDONLY);
    if (fd < 0)
        return "(missing)";
    QByteArray bytes(4096, '\0');
    const ssize_t got = ::read(fd, bytes.data(), size_t(bytes.size()));
    ::close(fd);
    // A failed read (-1) leaves an empty array rather than a negative size.
    bytes.resize(std::max<ssize_t>(got, 0));
    return bytes;
}

bool exists(const QByteArray &path)
{
    struct stat info;
    // lstat does not follow a symbolic link, so a link counts as existing even when its target is
    // gone.
    return ::lstat(path.constData(), &info) == 0;
}

// The .trashinfo's two lines after its header: the path as given, any time of the right form.
void checkInfo(const QByteArray &info, const QByteArray &escapedPath)
{
    // A well-formed file ends in a newline, so it splits into four pieces with an empty last one:
    // header, Path=, DeletionDate= and "".
    const QList<QByteArray> lines = info.split('\n');
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[0], QByteArray("[Trash Info]"));
    QCOMPARE(lines[1], "Path=" + escapedPath);
    // Only the form is checked: four digits, two, two, 'T', then three pairs of digits split by
    // colons, with no zone.
    QVERIFY2(QRegularExpression(QStringLiteral("^DeletionDate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d$"))
                 .match(QString::fromLatin1(lines[2]))
                 .hasMatch(),
             lines[2].constData());
    QVERIFY(lines[3].isEmpty());
}

} // namespace

class TestTrash : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void missingTrashIsMadeAndNothingBesideTheEntry();
    void takenNamesGetANumber_data();
    void takenNamesGetANumber();
    void foldersAndForeignBytes();
    void noTrashLeavesTheEntry();
    void otherFileSystemUsesItsOwnTrash();
    void deleteForGoodRemovesLinksNotTargets();

private:
    // A path under the test folder's site/; with no name, the folder itself with its trailing
    // slash.
    QByteArray site(const QByteArray &name = {}) const { return m_dir->bytes("site/" + name); }
    QByteArray trash(const QByteArray &name) const { return m_dir->bytes("data/Trash/" + name); }

    // Removed with the system's calls, which reach names that are not UTF-8.
    std::unique_ptr<ByteNamedFolder> m_dir;
};

void TestTrash::init()
{
    m_dir = std::make_unique<ByteNamedFolder>();
    // A name ending in '/' is made as a folder; the tests then create entries inside it.
    QVERIFY(m_dir->write("site/"));
    // Missing, as on a desktop where nothing was ever deleted.
    qputenv("XDG_DATA_HOME", m_dir->bytes("data"));
}

void TestTrash::cleanup()
{
    qunsetenv("XDG_DATA_HOME");
    QVERIFY(m_dir->removeAll());
    m_dir.reset();
}

void TestTrash::missingTrashIsMadeAndNothingBesideTheEntry()
{
    QVERIFY(writeBytes(site("page.php"), "<?php ?>"));
    QString reason;
    QVERIFY2(trashEntry(pathFromBytes(site("page.php")), &reason), qPrintable(reason));
    QVERIFY(!exists(site("page.php")));
    // The site folder is left completely empty, not even a temporary file beside where the entry
    // was.
    QCOMPARE(QDir(QFile::decodeName(site())).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
    QCOMPARE(readBytes(trash("files/page.php")), QByteArray("<?php ?>"));
    checkInfo(readBytes(trash("info/page.php.trashinfo")), site("page.php"));
    struct stat info;
    // The trash folder itself (data/Trash/) is made accessible to the owner only, mode 0700.
    QVERIFY(::stat(trash("").constData(), &info) == 0);
    QCOMPARE(info.st_mode & 0777, 0700u);
}

void TestTrash::takenNamesGetANumber_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArrayList>("trashedAs");
    // The number goes before the last extension; a name with none, or whose only dot leads it,
    // gets it at the end: page.php becomes page.2.php, .htaccess becomes .htaccess.2.
    QTest::newRow("extension") << QByteArray("page.php") << QByteArrayList{"page.php", "page.2.php", "page.3.php"};
    QTest::newRow("none") << QByteArray("Makefile") << QByteArrayList{"Makefile", "Makefile.2", "Makefile.3"};
    QTest::newRow("hidden") << QByteArray(".htaccess") << QByteArrayList{".htaccess", ".htaccess.2", ".htaccess.3"};
}

void TestTrash::takenNamesGetANumber()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArrayList, trashedAs);
    QVERIFY(QDir().mkpath(QFile::decodeName(trash("files"))));
    QVERIFY(QDir().mkpath(QFile::decodeName(trash("info"))));
    // A name taken in files/ alone is taken too (a trash another program left half-written).
    QVERIFY(writeBytes(trash("files/" + trashedAs[1]), "stray"));
    // Two entries of the same name, with contents 0 and 1: the first takes the plain name, the
    // second skips the stray's .2 and takes .3.
    for (int i = 0; i < 2; ++i) {
        QVERIFY(writeBytes(site(name), QByteArray::number(i)));
        QString reason;
        QVERIFY2(trashEntry(pathFromBytes(site(name)), &reason), qPrintable(reason));
    }
    QCOMPARE(readBytes(trash("files/" + trashedAs[0])), QByteArray("0"));
    QCOMPARE(readBytes(trash("files/" + trashedAs[1])), QByteArray("stray"));
    QCOMPARE(readBytes(trash("files/" + trashedAs[2])), QByteArray("1"));
    // The Path line is percent-encoded, with '/' kept as it is.
    checkInfo(readBytes(trash("info/" + trashedAs[2] + ".trashinfo")), site(name).toPercentEncoding("/"));
    QVERIFY(!exists(trash("info/" + trashedAs[1] + ".trashinfo")));
}

void TestTrash::foldersAndForeignBytes()
{
    QVERIFY(::mkdir(site("caf\xe9 dir").constData(), 0755) == 0);
    QVERIFY(writeBytes(site("caf\xe9 dir/x.php")));
    QString reason;
    // A whole folder goes to the trash at once, its contents with it.
    QVERIFY2(trashEntry(pathFromBytes(site("caf\xe9 dir")), &reason), qPrintable(reason));
    QVERIFY(!exists(site("caf\xe9 dir")));
    QCOMPARE(readBytes(trash("files/caf\xe9 dir/x.php")), QByteArray("x"));
    const QByteArray info = readBytes(trash("info/caf\xe9 dir.trashinfo"));
    checkInfo(info, site("caf\xe9 dir").toPercentEncoding("/"));
    // The non-UTF-8 byte is escaped as %E9 and the space as %20 in the Path line, while files/ and
    // info/ keep the raw bytes in their names.
    QVERIFY(info.contains("caf%E9%20dir\n"));
}

void TestTrash::noTrashLeavesTheEntry()
{
    // The data folder cannot be made where a file stands.
    QVERIFY(writeBytes(m_dir->bytes("data")));
    QVERIFY(writeBytes(site("page.php")));
    QString reason;
    // When no trash can be made, trashEntry fails, names the trash folder in its reason and leaves
    // the entry and its folder untouched.
    QVERIFY(!trashEntry(pathFromBytes(site("page.php")), &reason));
    QVERIFY(reason.contains(QStringLiteral("data/Trash")));
    QVERIFY(exists(site("page.php")));
    QCOMPARE(QDir(QFile::decodeName(site())).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"page.php"});
    QVERIFY(!trashEntry(pathFromBytes(site("gone.php")), &reason));
}

void TestTrash::otherFileSystemUsesItsOwnTrash()
{
    // A memory file system stands for a second disk where the machine has one.
    struct stat home, shm;
    // Skips unless /dev/shm exists, is writable and lies on a different device than the test
    // folder.
    if (::stat(m_dir->bytes().constData(), &home) != 0 || ::stat("/dev/shm", &shm) != 0 || home.st_dev == shm.st_dev
        || ::access("/dev/shm", W_OK) != 0)
        QSKIP("no second file system to write to");
    QTemporaryDir other(QStringLiteral("/dev/shm/velmora-trash-XXXXXX"));
    // The per-user trash at the top of that file system, .Trash- followed by the user id, as the
    // freedesktop trash rules name it.
    const QByteArray top = "/dev/shm/.Trash-" + QByteArray::number(::getuid());
    // Remembered so that only a trash this test made is removed afterwards.
    const bool hadTrash = exists(top);
    // A name of its own, so a trash that was there already holds none of it.
    const QByteArray name = QFile::encodeName(QFileInfo(other.path()).fileName()) + ".php";
    const QByteArray entry = QFile::encodeName(other.path()) + '/' + name;
    QVERIFY(writeBytes(entry));
    QString reason;
    QVERIFY2(trashEntry(pathFromBytes(entry), &reason), qPrintable(reason));
    // The home trash is not even created for an entry on another file system.
    QVERIFY(!exists(trash("")));
    // The file system's top holds it; the path in info/ is relative to that top.
    const QByteArray trashed = top + "/files/" + name;
    const QByteArray infoPath = top + "/info/" + name + ".trashinfo";
    QCOMPARE(readBytes(trashed), QByteArray("x"));
    const QByteArray info = readBytes(infoPath);
    ::unlink(trashed.constData());
    ::unlink(infoPath.constData());
    if (!hadTrash)
        QDir(QFile::decodeName(top)).removeRecursively();
    // Path is relative to /dev/shm: for /dev/shm/velmora-trash-AbC123/velmora-trash-AbC123.php it
    // is velmora-trash-AbC123/velmora-trash-AbC123.php.
    checkInfo(info, entry.mid(QByteArray("/dev/shm/").size()));
}

void TestTrash::deleteForGoodRemovesLinksNotTargets()
{
    QVERIFY(writeBytes(m_dir->bytes("kept.txt")));
    QVERIFY(::mkdir(site("old").constData(), 0755) == 0);
    QVERIFY(::mkdir(site("old/deep").constData(), 0755) == 0);
    QVERIFY(writeBytes(site("old/deep/a\xff.php")));
    // The link inside old/ points at the whole test folder, which holds site/ and kept.txt;
    // following it would delete both.
    QVERIFY(::symlink(m_dir->bytes().constData(), site("old/link").constData()) == 0);
    QString reason;
    // Removes old/ with its nested folder, the non-UTF-8 name and the link.
    QVERIFY2(deleteEntryForGood(pathFromBytes(site("old")), &reason), qPrintable(reason));
    QVERIFY(!exists(site("old")));
    QVERIFY(exists(m_dir->bytes("kept.txt")));
    // A second call on the path now gone fails and gives a reason.
    QVERIFY(!deleteEntryForGood(pathFromBytes(site("old")), &reason));
    QVERIFY(!reason.isEmpty());
}

QTEST_GUILESS_MAIN(TestTrash)
#include "tst_trash.moc"
