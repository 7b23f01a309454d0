/*
 * Checks that FileWatch emits changed when a listed file is written, removed, renamed or made
 * read-only, and stays silent for files it was not given. Each test builds its own FileWatch and
 * hands it a list of paths through watch(). A QSignalSpy then records the changed signals. Calling
 * watch() again replaces the earlier list, and an empty list ends every watch. A 5000-file list is
 * probed at its last, first and middle entries.
 */
#include "FileWatch.h"
#include "TestFiles.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// The watch on a project's files: a change to any one of them is told, whatever else changes.
class TestFileWatch : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void aChangeToAWatchedFileIsTold_data();
    void aChangeToAWatchedFileIsTold();
    void otherFilesAreNotWatched();
    void aNewListEndsTheOldWatches();
    void everyFileOfALargeProjectIsWatched();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }

    // Replaced in init() before each test and each data row, so every case starts from fresh
    // copies of a.php, b.php and other.php.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestFileWatch::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    writeAll(path("a.php"), "a\n");
    writeAll(path("b.php"), "b\n");
    writeAll(path("other.php"), "o\n");
}

void TestFileWatch::aChangeToAWatchedFileIsTold_data()
{
    // The number picks a branch of the switch in the test: 0 writes, 1 removes, 2 renames and 3
    // changes permissions.
    QTest::addColumn<int>("change");
    QTest::addRow("written") << 0;
    QTest::addRow("removed") << 1;
    QTest::addRow("renamed") << 2;
    QTest::addRow("made read-only") << 3;
}

void TestFileWatch::aChangeToAWatchedFileIsTold()
{
    QFETCH(int, change);
    FileWatch watch;
    QSignalSpy changed(&watch, &FileWatch::changed);
    // missing.php is never created, so a path that does not exist must not stop b.php, which comes
    // after it, from being watched.
    watch.watch({path("a.php"), path("missing.php"), path("b.php")});
    switch (change) {
    case 0: writeAll(path("b.php"), "theirs\n"); break;
    case 1: QVERIFY(QFile::remove(path("b.php"))); break;
    case 2: QVERIFY(QFile::rename(path("b.php"), path("c.php"))); break;
    case 3: QVERIFY(QFile::setPermissions(path("b.php"), QFile::ReadOwner)); break;
    }
    QVERIFY(changed.wait(5000));
}

void TestFileWatch::otherFilesAreNotWatched()
{
    FileWatch watch;
    QSignalSpy changed(&watch, &FileWatch::changed);
    watch.watch({path("a.php")});
    writeAll(path("other.php"), "theirs\n");
    writeAll(path("new.php"), "new\n");
    // 300 ms without a signal counts as silence; the later write to a.php shows the watch was live
    // the whole time.
    QVERIFY(!changed.wait(300));
    writeAll(path("a.php"), "theirs\n");
    QVERIFY(changed.wait(5000));
}

void TestFileWatch::aNewListEndsTheOldWatches()
{
    FileWatch watch;
    QSignalSpy changed(&watch, &FileWatch::changed);
    watch.watch({path("a.php"), path("b.php")});
    // The second list leaves out a.php, so writing it must raise nothing; the empty list below
    // then drops b.php too.
    watch.watch({path("b.php")});
    writeAll(path("a.php"), "theirs\n");
    QVERIFY(!changed.wait(300));
    watch.watch({});
    writeAll(path("b.php"), "theirs\n");
    QVERIFY(!changed.wait(300));
}

void TestFileWatch::everyFileOfALargeProjectIsWatched()
{
    QStringList paths;
    // 5000 files; the loop below probes the last, the first and the middle one.
    for (int i = 0; i < 5000; ++i) {
        paths.append(path(QStringLiteral("page%1.php").arg(i)));
        writeAll(paths.last(), "x\n");
    }
    FileWatch watch;
    QSignalSpy changed(&watch, &FileWatch::changed);
    for (const int i : {4999, 0, 2500}) {
        // Watching anew drops what the last write still had to tell.
        watch.watch(paths);
        changed.clear();
        writeAll(paths[i], "theirs\n");
        // The message names the file whose change was not told.
        QVERIFY2(changed.wait(5000), qPrintable(paths[i]));
    }
}

QTEST_GUILESS_MAIN(TestFileWatch)
#include "tst_file_watch.moc"
