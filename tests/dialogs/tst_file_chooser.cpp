/*
 * Tests parsing of filter text, pattern matching, folder listings, parent folders and the
 * FileChooserDialog built on them. Every test works in a fresh ByteNamedFolder made in init, so
 * names holding bytes that are not UTF-8 can be created. Such names are shown with U+FFFD, yet a
 * chosen path must carry the exact bytes back through pathToBytes. Dialog tests drive the chooser
 * through its list, name box, folder box and choose(), then read result(), chosenPath() and
 * folder(). Boxes that choose() opens are answered by answerNextBox, set up before the call that
 * opens them.
 */
#include "ByteNamedFolder.h"
#include "DiskFiles.h"
#include "FileChooserDialog.h"
#include "FileFilters.h"
#include "FolderListing.h"
#include "NativePath.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

// Registers Mode with the meta-type system so it can serve as a QTest data column.
Q_DECLARE_METATYPE(FileChooserDialog::Mode)

// File filters, folder listings by byte names, and the file chooser built on them.
class TestFileChooser : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void filters_data();
    void filters();
    void patterns_data();
    void patterns();
    void listingOrderAndMasks();
    void listingErrorsAndRoot();
    void parentFolders_data();
    void parentFolders();
    void chooserPicksForeignNames();
    void chooserWalksFolders();
    void saveAddsTheSuffixAndAsksBeforeReplacing();
    void openRefusesAMissingFile();
    void folderModeChoosesTheFolderShown();
    void enterInTheNameBoxPressesTheDefaultButton_data();
    void enterInTheNameBoxPressesTheDefaultButton();
    void enterElsewhereOnlyOpensAFolder();
    void startsInTheCurrentFolderForARelativeName_data();
    void startsInTheCurrentFolderForARelativeName();

private:
    QString path(QByteArrayView name) const { return m_folder->path(name); }
    // A name ending in '/' is made as a folder, and "sub/inner.php" lands inside the folder sub/
    // touched before; a failed write fails the test with the name.
    void touch(QByteArrayView name) { QVERIFY2(m_folder->write(name), name.data()); }
    // Lists the test folder through readFolder, with display names and a '/' after each folder,
    // for direct comparison.
    QStringList listed(const QStringList &patterns, bool withHidden) const;
    // Presses the button of the next message box once it shows; its text is kept.
    void answerNextBox(QMessageBox::StandardButton button);

    std::unique_ptr<ByteNamedFolder> m_folder;
    // Text of the last box answerNextBox pressed; cleared in init so an earlier test's box never
    // counts.
    QString m_boxText;
};

void TestFileChooser::init()
{
    m_folder = std::make_unique<ByteNamedFolder>();
    QVERIFY(m_folder->isValid());
    m_boxText.clear();
}

void TestFileChooser::cleanup()
{
    // The folder object itself is replaced by the next init.
    QVERIFY(m_folder->removeAll());
}

QStringList TestFileChooser::listed(const QStringList &patterns, bool withHidden) const
{
    QStringList names;
    for (const FolderEntry &entry : readFolder(m_folder->path(), patterns, withHidden).entries)
        names.append(displayPath(entry.name) + (entry.isFolder ? QStringLiteral("/") : QString()));
    return names;
}

void TestFileChooser::answerNextBox(QMessageBox::StandardButton button)
{
    // A zero-delay timer fires only once the event loop runs, which first happens inside the box's
    // own loop, so it must be set before the call that opens the box.
    QTimer::singleShot(0, this, [this, button] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        m_boxText = box->text();
        // Clicking closes the box and lets the call that opened it return.
        box->button(button)->click();
    });
}

void TestFileChooser::filters_data()
{
    QTest::addColumn<QString>("pipes");
    QTest::addColumn<QList<FileFilter>>("filters");
    QTest::addRow("every file, with or without an extension")
        << "All Files|*.*" << QList<FileFilter>{{"All Files", {"*"}}};
    QTest::addRow("several patterns") << "PHP Files|*.php; *.php3; *.inc"
                                      << QList<FileFilter>{{"PHP Files", {"*.php", "*.php3", "*.inc"}}};
    QTest::addRow("several filters") << "HTML Files|*.html; *.htm|All Files|*.*"
                                     << QList<FileFilter>{{"HTML Files", {"*.html", "*.htm"}}, {"All Files", {"*"}}};
    // Text without a '|' gives no filter at all.
    QTest::addRow("a caption without patterns is dropped") << "Odd" << QList<FileFilter>{};
}

void TestFileChooser::filters()
{
    QFETCH(QString, pipes);
    QFETCH(QList<FileFilter>, filters);
    QCOMPARE(parseFileFilters(pipes), filters);
}

void TestFileChooser::patterns_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("matches");
    QTest::addRow("extension") << "index.php"
                               << "*.php" << true;
    QTest::addRow("case-sensitive") << "INDEX.PHP"
                                    << "*.php" << false;
    QTest::addRow("no extension with *") << "Makefile"
                                         << "*" << true;
    QTest::addRow("question mark") << "a1.php"
                                   << "a?.php" << true;
    QTest::addRow("question mark needs one") << "a.php"
                                             << "a?.php" << false;
    // The star must give back: taking "a.php.bak" lets ".php" match the end, while stopping at the
    // first ".php" would leave ".bak.php" unmatched.
    QTest::addRow("star backtracks") << "a.php.bak.php"
                                     << "*.php" << true;
    // A trailing star takes the "l" after ".htm".
    QTest::addRow("star in the middle") << "page.html"
                                        << "*.htm*" << true;
    QTest::addRow("longer than the pattern") << "a.phpx"
                                             << "*.php" << false;
    QTest::addRow("empty name") << ""
                                << "*" << true;
}

void TestFileChooser::patterns()
{
    QFETCH(QString, name);
    QFETCH(QString, pattern);
    QFETCH(bool, matches);
    QCOMPARE(matchesPattern(name, pattern), matches);
}

void TestFileChooser::listingOrderAndMasks()
{
    // Folders end in '/', two entries are hidden by their leading dot, and the last name has a
    // byte that is not UTF-8.
    for (const char *name : {"b.php", "A.php", "c.txt", "Zeta/", "alpha/", ".hidden.php", ".config/", "caf\xE9.php"})
        touch(name);
    // ".." first, then folders, then files, each sorted without regard to case (alpha before Zeta,
    // A.php before b.php); hidden entries are left out and the foreign byte shows as U+FFFD.
    QCOMPARE(listed({"*"}, false), (QStringList{"../", "alpha/", "Zeta/", "A.php", "b.php", "c.txt", "caf\uFFFD.php"}));
    // With hidden entries included, .config/ and .hidden.php appear in their places; c.txt fails
    // "*.php", but folders are listed whatever the patterns.
    QCOMPARE(listed({"*.php"}, true),
             (QStringList{"../", ".config/", "alpha/", "Zeta/", ".hidden.php", "A.php", "b.php", "caf\uFFFD.php"}));
    // Every file once, whatever number of patterns it matches; no pattern lists the folders.
    QCOMPARE(listed({"*.php", "b*"}, false),
             (QStringList{"../", "alpha/", "Zeta/", "A.php", "b.php", "caf\uFFFD.php"}));
    QCOMPARE(listed({}, false), (QStringList{"../", "alpha/", "Zeta/"}));
    // Entries keep the raw bytes of the name beside the display form; the last entry is the only
    // file matching "caf*", and its size is the one byte touch wrote.
    const FolderContents contents = readFolder(m_folder->path(), {"caf*"}, false);
    QCOMPARE(pathToBytes(contents.entries.last().name), QByteArray("caf\xE9.php"));
    QCOMPARE(contents.entries.last().size, 1);
}

void TestFileChooser::listingErrorsAndRoot()
{
    // A missing folder gives no entries and the system's message for ENOENT as its error.
    const FolderContents missing = readFolder(path("gone/"), {"*"}, false);
    QVERIFY(missing.entries.isEmpty());
    QCOMPARE(missing.error, QString::fromLocal8Bit(strerror(ENOENT)));
    // The root is read without error and has no ".." entry, since there is nothing above it to go
    // to.
    const FolderContents root = readFolder(QStringLiteral("/"), {"*"}, false);
    QVERIFY(root.error.isEmpty());
    QVERIFY(!root.entries.isEmpty());
    QVERIFY(root.entries.first().name != u"..");
}

void TestFileChooser::parentFolders_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("parent");
    // The parent keeps its trailing slash, a missing slash on the folder changes nothing, and the
    // root is its own parent.
    QTest::addRow("folder") << "/srv/site/"
                            << "/srv/";
    QTest::addRow("without slash") << "/srv/site"
                                   << "/srv/";
    QTest::addRow("top folder") << "/srv/"
                                << "/";
    QTest::addRow("root") << "/"
                          << "/";
}

void TestFileChooser::parentFolders()
{
    QFETCH(QString, folder);
    QFETCH(QString, parent);
    QCOMPARE(parentFolderOf(folder), parent);
}

void TestFileChooser::chooserPicksForeignNames()
{
    touch("caf\xE9.php");
    touch("plain.php");
    FileChooserDialog chooser(FileChooserDialog::Mode::Open, QStringLiteral("Add File"), m_folder->path(),
                              parseFileFilters(QStringLiteral("PHP Files|*.php|All Files|*.*")));
    QTreeWidget *list = chooser.list();
    QCOMPARE(list->topLevelItemCount(), 3); // "..", then the two files
    // Item 1 is the foreign name, sorted before plain.php.
    QTreeWidgetItem *foreign = list->topLevelItem(1);
    QCOMPARE(foreign->text(0), QStringLiteral("caf\uFFFD.php"));
    list->setCurrentItem(foreign);
    // Selecting a file copies its display name into the name box.
    QCOMPARE(chooser.nameBox()->text(), QStringLiteral("caf\uFFFD.php"));
    // Activating a file accepts the dialog, and chosenPath gives the name's exact bytes back, not
    // the U+FFFD form.
    emit list->itemActivated(foreign, 0);
    QCOMPARE(chooser.result(), int(QDialog::Accepted));
    QCOMPARE(pathToBytes(chooser.chosenPath()), m_folder->bytes() + "caf\xE9.php");
}

void TestFileChooser::chooserWalksFolders()
{
    touch("sub\xE9/");
    touch("sub\xE9/inner.php");
    FileChooserDialog chooser(FileChooserDialog::Mode::Open, QStringLiteral("Open"), m_folder->path(),
                              parseFileFilters(QStringLiteral("All Files|*.*")));
    QTreeWidget *list = chooser.list();
    // Item 1 is the folder with the foreign byte; activating it opens it rather than choosing it.
    emit list->itemActivated(list->topLevelItem(1), 0);
    QCOMPARE(pathToBytes(chooser.folder()), m_folder->bytes() + "sub\xE9/");
    // Inside it, item 0 is ".." and item 1 the file.
    QCOMPARE(list->topLevelItem(1)->text(0), QStringLiteral("inner.php"));
    emit list->itemActivated(list->topLevelItem(0), 0); // ".."
    QCOMPARE(pathToBytes(chooser.folder()), m_folder->bytes());
    // A typed folder name opens that folder instead of choosing it.
    chooser.nameBox()->setText(QStringLiteral("sub\uFFFD"));
    // The typed U+FFFD form still finds the folder whose name holds the raw byte, and the dialog
    // is not accepted.
    chooser.choose();
    QCOMPARE(chooser.result(), int(QDialog::Rejected));
}

void TestFileChooser::saveAddsTheSuffixAndAsksBeforeReplacing()
{
    touch("taken.php");
    FileChooserDialog fresh(FileChooserDialog::Mode::Save, QStringLiteral("Save"), m_folder->path(),
                            parseFileFilters(QStringLiteral("PHP Files|*.php")), QStringLiteral("php"));
    fresh.nameBox()->setText(QStringLiteral("new"));
    fresh.choose();
    QCOMPARE(fresh.chosenPath(), path("new.php"));

    // The proposed name is the file's own, with its exact bytes.
    FileChooserDialog again(FileChooserDialog::Mode::Save, QStringLiteral("Save"), path("taken.php"),
                            parseFileFilters(QStringLiteral("PHP Files|*.php")), QStringLiteral("php"));
    // Started on a file path, the chooser shows that file's folder and proposes the file's name.
    QCOMPARE(again.nameBox()->text(), QStringLiteral("taken.php"));
    // Refusing to replace keeps the dialog open with no chosen path; agreeing afterwards chooses
    // the existing file.
    answerNextBox(QMessageBox::No);
    again.choose();
    QCOMPARE(m_boxText, QStringLiteral("taken.php already exists.\nDo you want to replace it?"));
    QCOMPARE(again.chosenPath(), QString());
    answerNextBox(QMessageBox::Yes);
    again.choose();
    QCOMPARE(again.chosenPath(), path("taken.php"));
}

void TestFileChooser::openRefusesAMissingFile()
{
    FileChooserDialog chooser(FileChooserDialog::Mode::Open, QStringLiteral("Open"), m_folder->path(),
                              parseFileFilters(QStringLiteral("All Files|*.*")));
    chooser.nameBox()->setText(QStringLiteral("nothing.php"));
    // A name that does not exist is refused in Open mode with a message, and nothing is chosen.
    answerNextBox(QMessageBox::Ok);
    chooser.choose();
    QCOMPARE(m_boxText, QStringLiteral("nothing.php\nFile not found.\nCheck the file name."));
    QCOMPARE(chooser.chosenPath(), QString());
}

void TestFileChooser::folderModeChoosesTheFolderShown()
{
    touch("site\xE9/");
    touch("page.php");
    // Folder mode with no filters lists only folders.
    FileChooserDialog chooser(FileChooserDialog::Mode::Folder, QString(), m_folder->path(), {});
    QCOMPARE(chooser.list()->topLevelItemCount(), 2); // "..", the folder; no files
    emit chooser.list()->itemActivated(chooser.list()->topLevelItem(1), 0);
    // choose takes the folder now shown, the one just opened, with its trailing slash and exact
    // bytes.
    chooser.choose();
    QCOMPARE(chooser.result(), int(QDialog::Accepted));
    QCOMPARE(pathToBytes(chooser.chosenPath()), m_folder->bytes() + "site\xE9/");
}

void TestFileChooser::enterInTheNameBoxPressesTheDefaultButton_data()
{
    QTest::addColumn<FileChooserDialog::Mode>("mode");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chosen"); // empty: the dialog stays open
    QTest::addColumn<QString>("folder"); // the folder then shown, below the test folder
    QTest::addRow("save a new name") << FileChooserDialog::Mode::Save << "page_copy.php"
                                     << "page_copy.php"
                                     << "";
    QTest::addRow("save without an extension") << FileChooserDialog::Mode::Save << "page_copy"
                                               << "page_copy.php"
                                               << "";
    QTest::addRow("open a file") << FileChooserDialog::Mode::Open << "page.php"
                                 << "page.php"
                                 << "";
    QTest::addRow("save: a folder opens") << FileChooserDialog::Mode::Save << "sub"
                                          << ""
                                          << "sub/";
    QTest::addRow("open: a folder opens") << FileChooserDialog::Mode::Open << "sub"
                                          << ""
                                          << "sub/";
}

void TestFileChooser::enterInTheNameBoxPressesTheDefaultButton()
{
    QFETCH(FileChooserDialog::Mode, mode);
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    QFETCH(QString, folder);
    touch("page.php");
    touch("sub/");
    FileChooserDialog chooser(mode, QStringLiteral("Save As"), m_folder->path(),
                              parseFileFilters(QStringLiteral("PHP Files|*.php")), QStringLiteral("php"));
    // Shown and exposed so real key events reach the widgets and the default button takes Return.
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    // Exactly one default button, btnOK, so Return in the name box can press only that one.
    const QList<QPushButton *> defaults = [&] {
        QList<QPushButton *> found;
        for (QPushButton *button : chooser.findChildren<QPushButton *>())
            if (button->isDefault())
                found.append(button);
        return found;
    }();
    QCOMPARE(defaults.size(), 1);
    QCOMPARE(defaults.first()->objectName(), QStringLiteral("btnOK"));

    QLineEdit *name = chooser.nameBox();
    name->clear();
    QTest::keyClicks(name, typed);
    QTest::keyClick(name, Qt::Key_Return);
    // A file name is accepted and the dialog hidden; a folder name opens the folder, keeping the
    // dialog shown and not accepted.
    QCOMPARE(chooser.chosenPath(), chosen.isEmpty() ? QString() : path(chosen.toUtf8()));
    QCOMPARE(chooser.isVisible(), chosen.isEmpty());
    QCOMPARE(chooser.result(), int(chosen.isEmpty() ? QDialog::Rejected : QDialog::Accepted));
    QCOMPARE(chooser.folder(), path(folder.toUtf8()));
}

void TestFileChooser::enterElsewhereOnlyOpensAFolder()
{
    touch("sub/");
    touch("sub/inner/");
    FileChooserDialog chooser(FileChooserDialog::Mode::Save, QStringLiteral("Save As"), m_folder->path(),
                              parseFileFilters(QStringLiteral("PHP Files|*.php")), QStringLiteral("php"));
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    // Typed first, so the test can see it is not saved by the Returns below.
    chooser.nameBox()->setText(QStringLiteral("typed.php"));
    // In the folder box: that folder, and the name typed is not saved.
    QLineEdit *folderBox = chooser.folderBox();
    folderBox->setText(path("sub"));
    // Return in the folder box opens the typed folder even without a trailing slash; folder() then
    // gives it with one.
    QTest::keyClick(folderBox, Qt::Key_Return);
    QCOMPARE(chooser.folder(), path("sub/"));
    // In the list on a folder: that folder, and still nothing saved.
    QTreeWidget *list = chooser.list();
    // Item 1 of sub/ is inner/, after "..".
    list->setCurrentItem(list->topLevelItem(1));
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(chooser.folder(), path("sub/inner/"));
    // Return on a folder in the list opens it; the dialog stays shown with no chosen path,
    // although a name is typed.
    QVERIFY(chooser.isVisible());
    QCOMPARE(chooser.chosenPath(), QString());
}

void TestFileChooser::startsInTheCurrentFolderForARelativeName_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("folder"); // below the test folder, the current one
    QTest::addColumn<QString>("proposed");
    QTest::addRow("a file") << "page.php"
                            << ""
                            << "page.php";
    // A relative path with a folder opens that folder below the current one and proposes the file
    // name.
    QTest::addRow("a file in a folder") << "inc/header.inc"
                                        << "inc/"
                                        << "header.inc";
    QTest::addRow("a file deleted on disk") << "gone.php"
                                            << ""
                                            << "gone.php";
    // When the file's folder is gone too, the chooser falls back to the current folder and still
    // proposes the file name.
    QTest::addRow("a file in a folder deleted on disk") << "old/gone.php"
                                                        << ""
                                                        << "gone.php";
    // A folder name opens that folder and proposes no name.
    QTest::addRow("a folder") << "inc"
                              << "inc/"
                              << "";
}

void TestFileChooser::startsInTheCurrentFolderForARelativeName()
{
    QFETCH(QString, start);
    QFETCH(QString, folder);
    QFETCH(QString, proposed);
    touch("page.php");
    touch("inc/");
    touch("inc/header.inc");
    // The chooser resolves a relative start against the current folder when built; the folder is
    // put back right after, so a failing compare below does not leave it changed.
    const QString before = currentFolder();
    QVERIFY(setCurrentFolder(m_folder->path()));
    FileChooserDialog chooser(FileChooserDialog::Mode::Save, QStringLiteral("Save As"), start,
                              parseFileFilters(QStringLiteral("All Files|*.*")));
    QVERIFY(setCurrentFolder(before));
    QCOMPARE(chooser.folder(), path(folder.toUtf8()));
    QCOMPARE(chooser.nameBox()->text(), proposed);
    // The start folder was read: the list holds more than "..".
    QVERIFY(chooser.list()->topLevelItemCount() > 1);
}

QTEST_MAIN(TestFileChooser)
#include "tst_file_chooser.moc"
