/*
 * Each test builds a new MainWindow over an empty temporary settings folder plus the source data
 * folder, then opens Options through its menu action. The modal dialog is driven from a zero-delay
 * timer that fires inside the dialog's own event loop. changeEveryKind applies the same set of
 * edits in both tests: a checkbox, a radio button, line edits, font and colour combos, one syntax
 * colour item and the custom keyword table. The OK test compares the three written settings files
 * against fixtures byte for byte and checks the keyword and function data files. The Cancel test
 * compares the whole folder and the highlighters' colours before and after.
 */
#include "ColourComboBox.h"
#include "MainWindow.h"
#include "OptionsDialog.h"
#include "SyntaxColourItems.h"
#include "TypingAids.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

// Tools, Options in the window with the real dialog: what OK writes, byte for byte, and that
// Cancel leaves the disk and the running highlighters as they were.
class TestOptionsWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void okWritesTheSettingsColoursAndLists();
    void cancelChangesNothing();

private:
    // Opens the dialog from the menu and lets work act on it before it closes.
    void runOptions(const std::function<void(OptionsDialog &)> &work);
    // Every control kind changed once, as a user would.
    static void changeEveryKind(OptionsDialog &dialog);
    QByteArray fileBytes(const QString &path) const;
    QMap<QString, QByteArray> folderBytes() const;

    // Created anew in init, so every test starts with no settings files and writes only into its
    // own folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MainWindow> m_window;
};

namespace {

// Looks a control up by object name. qFatal stops the whole run because QVERIFY can only be used
// in a function returning void, and this one returns a pointer.
template <typename Widget>
Widget *control(QWidget &dialog, const char *name)
{
    auto *widget = dialog.findChild<Widget *>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no control %s", name);
    return widget;
}

// setCurrentIndex alone does not emit activated, which is the signal a user's choice emits.
// Emitting it by hand lets the dialog react as it would to a user. If the text is missing,
// QVERIFY2 returns early and leaves the box unchanged.
void pick(QComboBox *box, const QString &text)
{
    const int index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// Returns an empty array when the file cannot be opened, so a comparison against it fails instead
// of crashing.
QByteArray sourceData(const char *name)
{
    QFile file(QStringLiteral(VELMORA_SOURCE_DATA_DIR) + '/' + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void TestOptionsWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // The settings path is given with a trailing slash. The empty list means no file is opened at
    // start.
    m_window = std::make_unique<MainWindow>(ProgramFiles(m_dir->path() + '/', QStringLiteral(VELMORA_SOURCE_DATA_DIR)),
                                            QStringList());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestOptionsWindow::cleanup()
{
    // The window goes first, while its settings folder still exists.
    m_window.reset();
    m_dir.reset();
}

QByteArray TestOptionsWindow::fileBytes(const QString &path) const
{
    QFile file(m_dir->filePath(path));
    // A missing file reads as "(missing)", not as empty, so it can never equal an empty expected
    // file and shows plainly in QCOMPARE output.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

QMap<QString, QByteArray> TestOptionsWindow::folderBytes() const
{
    QMap<QString, QByteArray> files;
    // Only plain files at the top level, keyed by bare name, so two snapshots of the same folder
    // compare key for key.
    for (const QString &name : QDir(m_dir->path()).entryList(QDir::Files))
        files.insert(name, fileBytes(name));
    return files;
}

void TestOptionsWindow::runOptions(const std::function<void(OptionsDialog &)> &work)
{
    bool ran = false;
    // trigger() blocks while the modal dialog runs its own loop. This timer fires inside that
    // loop, when the dialog is the active modal widget. A failing QVERIFY here only returns from
    // the lambda, so ran stays false.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<OptionsDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        work(*dialog);
        ran = true;
    });
    // Returns only after the dialog closes, so work must close it with OK or Cancel.
    m_window->findChild<QAction *>(QStringLiteral("Options1"))->trigger();
    // Catches the case where the dialog never opened and the timer's work never ran.
    QVERIFY(ran);
}

void TestOptionsWindow::changeEveryKind(OptionsDialog &dialog)
{
    control<QCheckBox>(dialog, "cbxGutter")->setChecked(false);
    control<QRadioButton>(dialog, "rbExternal")->setChecked(true);
    // The viewer path field must be shown once the external choice is ticked. It is checked
    // relative to the dialog itself.
    QVERIFY(control<QLineEdit>(dialog, "eViewer")->isVisibleTo(&dialog));
    control<QLineEdit>(dialog, "eViewer")->setText(QStringLiteral("/usr/bin/viewer"));
    control<QLineEdit>(dialog, "Edit1")->setText(QStringLiteral("abc"));
    pick(control<QComboBox>(dialog, "FontComboBox1"), QStringLiteral("DejaVu Sans Mono"));
    pick(control<ColourComboBox>(dialog, "ColorComboBox1"), QStringLiteral("Yellow"));
    // Keyword: red and bold.
    control<QListWidget>(dialog, "lbItems")->setCurrentRow(3);
    pick(control<ColourComboBox>(dialog, "cbForeColor"), QStringLiteral("Red"));
    // click() toggles the box and emits clicked, as a mouse click would; setChecked would not emit
    // clicked.
    control<QCheckBox>(dialog, "cBold")->click();
    // A new keyword in the table.
    control<QCheckBox>(dialog, "cbxCustomHighlighting")->setChecked(true);
    // The inserted row is the one edited at index 0. The text has two lines; only the first is
    // expected on disk.
    control<QToolButton>(dialog, "DBNavigator1_Insert")->click();
    QTableView *keywords = control<QTableView>(dialog, "dxDBGridk");
    keywords->model()->setData(keywords->model()->index(0, 0), QStringLiteral("match2\nsecond line"));
}

void TestOptionsWindow::okWritesTheSettingsColoursAndLists()
{
    runOptions([](OptionsDialog &dialog) {
        changeEveryKind(dialog);
        // Closes with the accept button, so the settings are written before trigger() returns.
        control<QPushButton>(dialog, "Button1")->click();
    });
    const QString fixtures = QStringLiteral(VELMORA_FIXTURE_DIR "/options/");
    // Each of the three settings files must match its fixture exactly, line endings included.
    for (const char *name : {"velmora.ini", "velmora.cop", "velmora.coh"}) {
        QFile expected(fixtures + name);
        QVERIFY(expected.open(QIODevice::ReadOnly));
        QCOMPARE(fileBytes(name), expected.readAll());
    }
    // The keyword list gained the entry (its first line only) at the top; the function list
    // went back as it was shipped.
    QByteArray keywords = sourceData("phpkw.dat");
    // The entry goes right after the shipped file's first line, ending in CRLF. If the file had no
    // newline, indexOf gives -1 and the entry would land at position 0.
    keywords.insert(keywords.indexOf('\n') + 1, "match2\r\n");
    QCOMPARE(fileBytes("phpkw.dat"), keywords);
    QCOMPARE(fileBytes("phpfu.dat"), sourceData("phpfu.dat"));
    // And the window works with them: the completion list offers the new keyword.
    QVERIFY(m_window->typingAids().keywords().contains(QStringLiteral("match2")));
}

void TestOptionsWindow::cancelChangesNothing()
{
    // Snapshot taken before the window gets any chance to write.
    const QMap<QString, QByteArray> before = folderBytes();
    MainHighlighters &highlighters = m_window->highlighters();
    // items reads the live highlighters, so each save() reflects their colours at that moment.
    const SyntaxColourItems items(highlighters.xhPHP, highlighters.xhHTML);
    const SyntaxColourItems::Saved colours = items.save();
    bool changedWhileOpen = false;
    runOptions([&](OptionsDialog &dialog) {
        changeEveryKind(dialog);
        // Proves the dialog recolours the running highlighters while open; without this, the final
        // colour check would pass even if nothing ever changed.
        changedWhileOpen = items.save() != colours;
        // Cancel button.
        control<QPushButton>(dialog, "Button3")->click();
    });
    QVERIFY(changedWhileOpen);
    // Compares names as well as bytes, so a file created by Cancel would also fail.
    QCOMPARE(folderBytes(), before);
    QVERIFY(items.save() == colours);
}

QTEST_MAIN(TestOptionsWindow)
#include "tst_options_window.moc"
