// The file browser's model on temporary folders: masks, file types, order, moving about, names
// that are not UTF-8, and following the disk.
#include "ByteNamedFolder.h"
#include "DiskFiles.h"
#include "ExplorerModel.h"
#include "FolderListing.h"

#include <QSignalSpy>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// Runs change and waits until the model has listed again.
bool listed(ExplorerModel &model, const std::function<void()> &change)
{
    // The spy must exist before change runs, so that a filled signal raised while the change is
    // being made is still recorded; the result is false if no listing is seen within five seconds.
    QSignalSpy filled(&model, &ExplorerModel::filled);
    change();
    return filled.wait(5000);
}

// Reads the name column of every row in the model's current order; ".." comes back as a row like
// any other, so expected lists start with it.
QStringList names(const ExplorerModel &model)
{
    QStringList shown;
    for (int row = 0; row < model.rowCount(); ++row)
        shown.append(model.index(row, ExplorerModel::NameColumn).data().toString());
    return shown;
}

// Matches the name in column 0 and returns the first matching row's text in the given column. A
// name that is absent gives "<not listed>", so a failed comparison shows that text instead of a
// blank.
QString cell(const ExplorerModel &model, const QString &name, int column)
{
    for (int row = 0; row < model.rowCount(); ++row)
        if (model.index(row, 0).data().toString() == name)
            return model.index(row, column).data().toString();
    return QStringLiteral("<not listed>");
}

} // namespace

// Qt Test runs init before every slot, so each test starts on a fresh temporary folder and a model
// already listing it. Each *_data slot fills the rows for the slot of the same name.
class TestFileListModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void masks_data();
    void masks();
    void fileTypes_data();
    void fileTypes();
    void orderIgnoresAsciiCase();
    void columnOrders_data();
    void columnOrders();
    void columnsOfFilesAndFolders();
    void shownTextsInAnotherLanguage();
    void upAndNormalisedFolders_data();
    void upAndNormalisedFolders();
    void missingFolderIsIgnored();
    void workingFolderNeverChanges();
    void namesThatAreNotPlainText();
    void followsChangesOnDisk();
    void vanishedFolderFallsBackToItsParent();
    void drivesListTheRootAndHome();
    void sizeFormat_data();
    void sizeFormat();

private:
    // Owns the temporary folder that init fills. The folder is also used to build paths and raw
    // byte names for the system calls.
    std::unique_ptr<ByteNamedFolder> m_folder;
    std::unique_ptr<ExplorerModel> m_model;
};

// Names that end in '/' are created as folders, so "sub" and ".git" list as folders. Names that
// start with a dot count as hidden in the later checks.
void TestFileListModel::init()
{
    m_folder = std::make_unique<ByteNamedFolder>();
    for (const char *name : {"index.php", "Style.css", "a.js", "README", "page.htm", "page.html", "p.VLMP", "sub/",
                             ".hidden", ".git/", "ro.txt"})
        QVERIFY(m_folder->write(name));
    // Mode 0444 makes ro.txt read-only. The attributes column then shows "R", and a file type
    // without ftReadOnly leaves it out.
    QVERIFY(::chmod(m_folder->bytes("ro.txt").constData(), 0444) == 0);
    m_model = std::make_unique<ExplorerModel>();
    // The test waits for the first listing, so every test sees the full folder without waiting
    // again.
    QVERIFY(listed(*m_model, [this] { m_model->setDirectory(m_folder->path()); }));
}

// Folders are listed whatever the mask, so every expected list starts with "..", ".git" and "sub".
// "*.*" also matches README, which has no dot.
void TestFileListModel::masks_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QStringList>("expected");
    const QStringList folders{"..", ".git", "sub"};
    QTest::newRow("every file") << "*.*"
                                << folders + QStringList{".hidden",   "a.js",   "index.php", "p.VLMP",   "page.htm",
                                                         "page.html", "README", "ro.txt",    "Style.css"};
    QTest::newRow("two patterns") << "*.php;*.css" << folders + QStringList{"index.php", "Style.css"};
    // Patterns are separated by ';' and the space after it is ignored. Each pattern adds its own
    // matches, so page.html, which both patterns match, appears twice.
    QTest::newRow("a file matching two is listed twice")
        << "*.htm*; *.html" << folders + QStringList{"page.htm", "page.html", "page.html"};
    QTest::newRow("empty: folders only") << "" << folders;
    QTest::newRow("nothing matches") << "*.inc" << folders;
    // Matching is case sensitive: "*.vlmp" misses p.VLMP.
    QTest::newRow("names compare exactly") << "*.vlmp" << folders;
    QTest::newRow("no extension") << "READ??" << folders + QStringList{"README"};
}

void TestFileListModel::masks()
{
    QFETCH(QString, mask);
    QFETCH(QStringList, expected);
    // The mask is set and waited for only when it differs from the current one. A row whose mask
    // is already in place checks the listing made by init.
    if (mask != m_model->mask())
        QVERIFY(listed(*m_model, [&] { m_model->setMask(mask); }));
    QCOMPARE(names(*m_model), expected);
}

// The types value holds the kinds of entry to keep. ftReadOnly alone drops the hidden .git and
// .hidden, ftHidden alone drops ro.txt, and 0 drops all three.
void TestFileListModel::fileTypes_data()
{
    QTest::addColumn<int>("types");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("no hidden") << int(FileType(FileTypeFlag::ftReadOnly)) << QStringList{".git", ".hidden"};
    QTest::newRow("no read-only") << int(FileType(FileTypeFlag::ftHidden)) << QStringList{"ro.txt"};
    QTest::newRow("neither") << 0 << QStringList{".git", ".hidden", "ro.txt"};
}

void TestFileListModel::fileTypes()
{
    QFETCH(int, types);
    QFETCH(QStringList, left);
    QVERIFY(listed(*m_model, [&] { m_model->setFileType(FileType::fromInt(types)); }));
    const QStringList shown = names(*m_model);
    for (const QString &name : left)
        QVERIFY2(!shown.contains(name), qPrintable(name));
    // Whatever the filter, the ".." row and an ordinary file stay listed.
    QVERIFY(shown.contains(u".."));
    QVERIFY(shown.contains(u"index.php"));
}

void TestFileListModel::orderIgnoresAsciiCase()
{
    ByteNamedFolder folder;
    for (const char *name : {"b.txt", "a.txt", "A.txt", "C.txt", "_x", "\xc3\xa9t\xc3\xa9", "Zed/", "alpha/", "Beta/"})
        QVERIFY(folder.write(name));
    QVERIFY(listed(*m_model, [&] { m_model->setDirectory(folder.path()); }));
    // The expected order matches folders first, then files, with ASCII letters compared as upper
    // case. So "_x" (0x5F) comes after "C.txt" (0x43), and the UTF-8 name comes after every ASCII
    // name. When two names differ only in case, "A.txt" comes before "a.txt".
    QCOMPARE(names(*m_model),
             (QStringList{"..", "alpha", "Beta", "Zed", "A.txt", "a.txt", "b.txt", "C.txt", "_x",
                          QString::fromUtf8("été")}));
}

void TestFileListModel::columnOrders_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<Qt::SortOrder>("order");
    QTest::addColumn<QStringList>("rows");
    // ".." and the folders stay first either way; equal sizes keep the names' order.
    QTest::newRow("name, reversed") << int(ExplorerModel::NameColumn) << Qt::DescendingOrder
                                    << QStringList{"..", "sub", "old", "d.txt", "c.txt", "b.php", "a.css"};
    // Sizes are c 5, a 20, d 20 and b 40, so the order is c, a, d, b. a and d tie at 20 and keep
    // name order, and the two folders also tie, so old comes before sub.
    QTest::newRow("size") << int(ExplorerModel::SizeColumn) << Qt::AscendingOrder
                          << QStringList{"..", "old", "sub", "c.txt", "a.css", "d.txt", "b.php"};
    // Reversed sizes give b 40, then a and d (tied at 20, still in name order), then c 5. The
    // folders stay old, sub.
    QTest::newRow("size, reversed") << int(ExplorerModel::SizeColumn) << Qt::DescendingOrder
                                    << QStringList{"..", "old", "sub", "b.php", "a.css", "d.txt", "c.txt"};
    // Modified times are sub 1, old 2, b 10, d 20, a 30 and c 40. Folders sort by time too, so sub
    // comes before old here.
    QTest::newRow("modified") << int(ExplorerModel::ModifiedColumn) << Qt::AscendingOrder
                              << QStringList{"..", "sub", "old", "b.php", "d.txt", "a.css", "c.txt"};
    // Only d.txt is read-only ("R"), so it sorts after the files with empty attributes, and the
    // rest keep name order.
    QTest::newRow("attributes") << int(ExplorerModel::AttributesColumn) << Qt::AscendingOrder
                                << QStringList{"..", "old", "sub", "a.css", "b.php", "c.txt", "d.txt"};
}

// Each entry gets a size and a time set on disk. The test sorts by the given column and checks
// three things: the rows, that a persistent index follows its row, and that a fresh listing keeps
// the sort.
void TestFileListModel::columnOrders()
{
    QFETCH(int, column);
    QFETCH(Qt::SortOrder, order);
    QFETCH(QStringList, rows);
    ByteNamedFolder folder;
    // name, size, modified (seconds after an hour of the epoch's first day)
    const struct {
        const char *name;
        int size;
        int modified;
    } files[] = {{"a.css", 20, 30}, {"b.php", 40, 10}, {"c.txt", 5, 40},
                 {"d.txt", 20, 20}, {"sub/", 0, 1},    {"old/", 0, 2}};
    for (const auto &file : files) {
        // A file of file.size bytes, each an 'x', gives an exact size column. Folders are passed
        // 0.
        QVERIFY(folder.write(file.name, QByteArray(file.size, 'x')));
        // utimensat takes the access time first and the modification time second. Both are set to
        // 3600 plus the offset, so the times differ by whole seconds.
        const timespec times[2] = {{3600 + file.modified, 0}, {3600 + file.modified, 0}};
        QVERIFY(::utimensat(AT_FDCWD, folder.bytes(file.name).constData(), times, 0) == 0);
    }
    QVERIFY(::chmod(folder.bytes("d.txt").constData(), 0444) == 0);
    QVERIFY(listed(*m_model, [&] { m_model->setDirectory(folder.path()); }));
    // In the default name order the rows are .., old, sub, a.css, b.php, so row 4 is b.php.
    const QPersistentModelIndex current = m_model->index(4, 0);
    QCOMPARE(current.data().toString(), QStringLiteral("b.php"));
    // Sorting must move persistent indexes with their rows. Without that, current would name
    // whatever file moved into row 4.
    m_model->sort(column, order);
    QCOMPARE(names(*m_model), rows);
    // The row the view was on moves along.
    QCOMPARE(current.data().toString(), QStringLiteral("b.php"));
    // A listing again (a change on disk) keeps the order, once the details are in as well.
    QVERIFY(listed(*m_model, [&] { m_model->refresh(); }));
    QCOMPARE(names(*m_model), rows);
}

void TestFileListModel::columnsOfFilesAndFolders()
{
    // ro.txt, as written by init, holds one byte. A folder's size cell is a single space, not a
    // number.
    QCOMPARE(cell(*m_model, "ro.txt", ExplorerModel::SizeColumn), QStringLiteral("1"));
    QCOMPARE(cell(*m_model, "sub", ExplorerModel::SizeColumn), QStringLiteral(" "));
    QCOMPARE(cell(*m_model, "ro.txt", ExplorerModel::AttributesColumn), QStringLiteral("R"));
    QCOMPARE(cell(*m_model, ".hidden", ExplorerModel::AttributesColumn), QStringLiteral("H"));
    QCOMPARE(cell(*m_model, ".git", ExplorerModel::AttributesColumn), QStringLiteral("H"));
    // The ".." row has no attributes, not even the hidden mark its leading dot would give.
    QCOMPARE(cell(*m_model, "..", ExplorerModel::AttributesColumn), QString());
    // For a known extension, the type text is the shared MIME database's comment for that type.
    QCOMPARE(cell(*m_model, "index.php", ExplorerModel::TypeColumn),
             QMimeDatabase().mimeTypeForName("application/x-php").comment());
    // For an unknown extension, the text is built from "%1 file" with the extension as written,
    // keeping its case.
    QCOMPARE(cell(*m_model, "p.VLMP", ExplorerModel::TypeColumn), QStringLiteral("VLMP file"));
    QCOMPARE(m_model->headerData(ExplorerModel::TypeColumn, Qt::Horizontal).toString(), QStringLiteral("Type"));
    // The expected default widths of columns 0 to 4, in pixels.
    const QList<int> widths{140, 70, 150, 120, 60};
    for (int column = 0; column < widths.size(); ++column)
        QCOMPARE(m_model->columnWidth(column), widths[column]);
    // The row of sub is looked up by name, so the check does not depend on the sort order.
    // PathRole gives a folder's full path ending in '/', and KindRole gives "dir".
    const int sub = int(names(*m_model).indexOf(u"sub"));
    QCOMPARE(m_model->index(sub, 0).data(ExplorerModel::PathRole).toString(), m_folder->path("sub/"));
    QCOMPARE(m_model->index(sub, 0).data(ExplorerModel::KindRole).toString(), QStringLiteral("dir"));
}

// The words the interface's language gives for titles and types replace the English ones, on
// the rows already listed too; the ones it gives no words for stay.
void TestFileListModel::shownTextsInAnotherLanguage()
{
    // Each setShownText call below is expected to emit headerDataChanged once. That includes "%1
    // file", which is not a header title, so the count is 2.
    QSignalSpy headers(m_model.get(), &ExplorerModel::headerDataChanged);
    m_model->setShownText(QStringLiteral("Type"), QStringLiteral("Typ"));
    m_model->setShownText(QStringLiteral("%1 file"), QStringLiteral("%1-Datei"));
    QCOMPARE(headers.size(), 2);
    QCOMPARE(m_model->headerData(ExplorerModel::TypeColumn, Qt::Horizontal).toString(), QStringLiteral("Typ"));
    QCOMPARE(m_model->headerData(ExplorerModel::SizeColumn, Qt::Horizontal).toString(), QStringLiteral("Size"));
    QCOMPARE(cell(*m_model, "p.VLMP", ExplorerModel::TypeColumn), QStringLiteral("VLMP-Datei"));

    // These two texts only show on the drives listing: "Free Space" replaces the modified column's
    // title, and "Fixed" is the root drive's type.
    m_model->setShownText(QStringLiteral("Fixed"), QStringLiteral("Lokal"));
    m_model->setShownText(QStringLiteral("Free Space"), QStringLiteral("Freier Speicher"));
    QVERIFY(listed(*m_model, [&] { m_model->setDirectory(QStringLiteral("drives")); }));
    QCOMPARE(m_model->headerData(ExplorerModel::ModifiedColumn, Qt::Horizontal).toString(),
             QStringLiteral("Freier Speicher"));
    // The root folder is on a disk of the machine's own.
    QCOMPARE(m_model->index(0, ExplorerModel::SizeColumn).data().toString(), QStringLiteral("Lokal"));
}

// Each row calls up() from a folder. Folders end in '/', the parent of "/" is the drives listing
// "Drives", and up() there stays put.
void TestFileListModel::upAndNormalisedFolders_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("expected");
    QTest::newRow("folder") << "/usr/share/"
                            << "/usr/";
    QTest::newRow("top folder") << "/usr/"
                                << "/";
    QTest::newRow("root gives the drives") << "/"
                                           << "Drives";
    QTest::newRow("drives stay") << "Drives"
                                 << "Drives";
}

void TestFileListModel::upAndNormalisedFolders()
{
    QFETCH(QString, from);
    QFETCH(QString, expected);
    // The result is not awaited: only the stored directory is compared, not the rows.
    m_model->setDirectory(from);
    m_model->up();
    QCOMPARE(m_model->directory(), expected);
    // A path with ".." in it is stored as the folder it names.
    QVERIFY(m_model->setDirectory(m_folder->path("sub/..")));
    QCOMPARE(m_model->directory(), m_folder->path());
    // A relative name is resolved against the current directory, which is the test folder after
    // the call above.
    QVERIFY(m_model->setDirectory(QStringLiteral("sub")));
    QCOMPARE(m_model->directory(), m_folder->path("sub/"));
}

// setDirectory returns false for a path that does not exist and for a path to a file. In both
// cases the directory and the rows stay as they were.
void TestFileListModel::missingFolderIsIgnored()
{
    QVERIFY(!m_model->setDirectory(m_folder->path("gone/")));
    QVERIFY(!m_model->setDirectory(m_folder->path("index.php")));
    QCOMPARE(m_model->directory(), m_folder->path());
    QVERIFY(names(*m_model).contains(u"index.php"));
}

// Moving into a folder and back up must leave what currentFolder() reports unchanged.
void TestFileListModel::workingFolderNeverChanges()
{
    const QString before = currentFolder();
    QVERIFY(listed(*m_model, [&] { m_model->setDirectory(m_folder->path("sub")); }));
    m_model->up();
    QCOMPARE(currentFolder(), before);
}

void TestFileListModel::namesThatAreNotPlainText()
{
    const QByteArray foreign = "caf\xe9 menu.php"; // Latin-1, not UTF-8
    QVERIFY(m_folder->write(foreign, "<?php"));
    QVERIFY(m_folder->write("with blank.php"));
    QVERIFY(m_folder->write("\xc5\xbeuto.php")); // "žuto.php"
    QVERIFY(listed(*m_model, [&] { m_model->refresh(); }));
    const QStringList shown = names(*m_model);
    QVERIFY(shown.contains(u"with blank.php"));
    QVERIFY(shown.contains(QString::fromUtf8("žuto.php")));
    // The lone Latin-1 byte is not valid UTF-8, so the shown name holds the replacement character
    // in its place. Row 0 is "..", so a match must be at a higher row.
    const int row = int(shown.indexOf(QString::fromUtf8("caf\xef\xbf\xbd menu.php")));
    QVERIFY(row > 0);
    // The path keeps the name's bytes, so the file opens.
    const QString path = m_model->index(row, 0).data(ExplorerModel::PathRole).toString();
    // Converting the path back must give the exact bytes on disk. Reading through it then yields
    // the five bytes written.
    QCOMPARE(pathToBytes(path), m_folder->bytes(foreign));
    QByteArray bytes;
    ReadFailure failure;
    QVERIFY(readDiskFile(path, 1000, &bytes, &failure));
    QCOMPARE(bytes, QByteArray("<?php"));
}

void TestFileListModel::followsChangesOnDisk()
{
    QVERIFY(m_folder->write("new.php"));
    // The model is not refreshed here. QTRY_VERIFY polls while processing events, so the new file
    // must come from the model following the disk by itself.
    QTRY_VERIFY(names(*m_model).contains(u"new.php"));
    QVERIFY(::unlink(m_folder->bytes("new.php").constData()) == 0);
    QTRY_VERIFY(!names(*m_model).contains(u"new.php"));
}

void TestFileListModel::vanishedFolderFallsBackToItsParent()
{
    QVERIFY(m_folder->write("sub/deeper/"));
    QVERIFY(listed(*m_model, [&] { m_model->setDirectory(m_folder->path("sub/deeper/")); }));
    // removeAll deletes the whole temporary folder, including the folder being shown.
    QVERIFY(m_folder->removeAll());
    // A folder that no longer exists is refused like any other missing path.
    QVERIFY(m_model->setDirectory(m_folder->path("sub/deeper/")) == false);
    m_model->refresh();
    // refresh finds the shown folder gone and falls back, up past the removed test folder as well,
    // to that folder's parent.
    QCOMPARE(m_model->directory(), parentFolderOf(m_folder->path()));
    // The fallback lists in the background; once filling() turns false, the rows of the parent are
    // in, and they start with "..".
    QTRY_VERIFY(!m_model->filling());
    QVERIFY(names(*m_model).contains(u".."));
}

void TestFileListModel::drivesListTheRootAndHome()
{
    // "drives" is accepted in any case and stored as "Drives".
    QVERIFY(listed(*m_model, [&] { m_model->setDirectory(QStringLiteral("drives")); }));
    QCOMPARE(m_model->directory(), QStringLiteral("Drives"));
    QVERIFY(m_model->rowCount() >= 2);
    // The first two rows are the root folder and then the home folder, each ending in '/'.
    QCOMPARE(m_model->index(0, 0).data(ExplorerModel::PathRole).toString(), QStringLiteral("/"));
    QCOMPARE(m_model->index(1, 0).data(ExplorerModel::PathRole).toString(), QDir::homePath() + u'/');
    QCOMPARE(m_model->index(0, 0).data(ExplorerModel::KindRole).toString(), QStringLiteral("drv"));
    // On this listing the size column holds the drive's type text instead of a size.
    QVERIFY(!m_model->index(0, ExplorerModel::SizeColumn).data().toString().isEmpty()); // the type text
    QVERIFY(m_model->index(0, ExplorerModel::TypeColumn).data().toString().contains(u','));
    QCOMPARE(m_model->headerData(ExplorerModel::ModifiedColumn, Qt::Horizontal).toString(),
             QStringLiteral("Free Space"));
    // No row may point into /proc or /sys.
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QString path = m_model->index(row, 0).data(ExplorerModel::PathRole).toString();
        QVERIFY2(!path.startsWith(u"/proc") && !path.startsWith(u"/sys"), qPrintable(path));
    }
}

// groupedSize puts a comma between each group of three digits, counted from the right. For
// example, 1000 gives "1,000", and 999 or fewer gives no comma.
void TestFileListModel::sizeFormat_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << "0";
    QTest::newRow("three digits") << qint64(999) << "999";
    QTest::newRow("four digits") << qint64(1000) << "1,000";
    QTest::newRow("terabytes") << qint64(1234567890123) << "1,234,567,890,123";
}

void TestFileListModel::sizeFormat()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    QCOMPARE(groupedSize(bytes), text);
}

QTEST_GUILESS_MAIN(TestFileListModel)
#include "tst_file_list_model.moc"
