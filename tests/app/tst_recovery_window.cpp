// A real run of the editor killed with SIGKILL after an edit, and the next start: its work comes
// back byte for byte, or is discarded for good.
#include "DialogPrompts.h"
#include "DiskFiles.h"
#include "EditorModel.h"
#include "EditorWidget.h"
#include "JournalFile.h"
#include "MainWindow.h"
#include "PlacementStore.h"
#include "RecoveryDialog.h"
#include "RecoveryJournal.h"
#include "ScriptedPrompts.h"
#include "TestFiles.h"
#include "WorkSafety.h"

#include <QDir>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// init gives each test a fresh temporary folder holding a settings folder, an a.php with LF line
// ends, and a project that lists it. cleanup drops the window after each test. The kill tests run
// the editor as a separate program, so the kill ends a real process and the next start finds its
// journal.
class TestRecoveryWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void killedRunIsRestored_data();
    void killedRunIsRestored();
    void discardRemovesTheJournals();
    void aFileChangedOnDiskReloadsWithUndo();
    void theRecoveryDialogShowsEachText_data();
    void theRecoveryDialogShowsEachText();
    void theRecoveryDialogShowsCodeInTheEditorsFont();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // The journals live under settings/recovery/, and the settings folder is the one handed to
    // both the child program and MainWindow.
    QString recoveryFolder() const { return path("settings/recovery/"); }
    // Runs the editor in a process of its own, types text, waits for its journal and kills it.
    void killAfterEdit(const QString &mode, const QString &text);
    // The next start, answering the recovery question with answer.
    void startAgain(RecoveryAnswer answer);
    // Lists the *.vlmj files there, the journals a run leaves behind.
    QStringList journals() const { return QDir(recoveryFolder()).entryList({"*.vlmj"}, QDir::Files); }

    // Replaced in each init.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MainWindow> m_window;
    // The window owns the prompts after setPrompts, and this pointer is used only while m_window
    // holds that window.
    ScriptedPrompts *m_prompts = nullptr;
};

void TestRecoveryWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir().mkpath(path("settings")));
    writeAll(path("a.php"), "<?php\n\n?>\n");
    writeAll(path("site.vlmp"),
             "Name=Site\r\nDescription=\r\nServerURL=\r\nLastFile=1\r\nProjectFile=" + path("a.php").toUtf8()
                 + ";PHP;1,1:1\r\n");
}

void TestRecoveryWindow::cleanup()
{
    // Destroys the window while its folder still exists, since m_dir is replaced only in the next
    // init.
    m_window.reset();
}

void TestRecoveryWindow::killAfterEdit(const QString &mode, const QString &text)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // RECOVERY_CHILD names the child program. It is given the settings folder, the project, the
    // mode, the text to type, and the path where it writes what a save would put on disk.
    // Forwarding the error channel shows the child's messages in the test output.
    child.start(QStringLiteral(RECOVERY_CHILD), {path("settings"), path("site.vlmp"), mode, text, path("expected")});
    QVERIFY(child.waitForStarted());
    // The journal holds the whole edit once the child has said what a save would write.
    const auto journalled = [&] {
        // While the expected file reads as "<missing>", the child has not yet reported.
        if (readAll(path("expected")) == "<missing>")
            return false;
        const QList<FoundJournal> found = findJournals(recoveryFolder());
        // Exactly one readable journal must hold the typed text, so a journal without the whole
        // edit does not count.
        return found.size() == 1 && found.first().readable && found.first().entry.text.contains(text);
    };
    // Polls for up to a minute and stops early if the child exits. The next check then fails,
    // since a child that ended on its own was not killed after its edit.
    QTRY_VERIFY_WITH_TIMEOUT(journalled() || child.state() == QProcess::NotRunning, 60000);
    QCOMPARE(child.state(), QProcess::Running);
    child.kill(); // SIGKILL: nothing of the program runs after it
    QVERIFY(child.waitForFinished());
    // CrashExit confirms the child died from the kill rather than by exiting.
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
}

void TestRecoveryWindow::startAgain(RecoveryAnswer answer)
{
    // The project is passed as the start argument, as it was to the child, and the settings folder
    // is the one the child used.
    m_window = std::make_unique<MainWindow>(ProgramFiles(path("settings/"), QStringLiteral(VELMORA_SOURCE_DATA_DIR)),
                                            QStringList{path("site.vlmp")});
    auto prompts = std::make_unique<ScriptedPrompts>();
    m_prompts = prompts.get();
    m_prompts->recoveryAnswer = answer;
    // Set before show, so the script answers the recovery question asked at start.
    m_window->setPrompts(std::move(prompts));
    m_window->show();
    QCoreApplication::processEvents(); // the question comes once the window is up
    // Waits for pending journal writes so the files in the recovery folder can be counted.
    m_window->workSafety().journal().waitForWrites();
}

void TestRecoveryWindow::killedRunIsRestored_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("savedAs");
    QTest::addRow("edited file") << "edit"
                                 << "a.php";
    QTest::addRow("new file never saved") << "new"
                                          << "new1.php";
}

void TestRecoveryWindow::killedRunIsRestored()
{
    QFETCH(QString, mode);
    QFETCH(QString, savedAs);
    // The text has non-ASCII letters, so the restore must carry their encoding through the journal
    // unchanged.
    const QString typed = QStringLiteral("echo \"d\u00e9j\u00e0 vu\"; // kill -9");
    killAfterEdit(mode, typed);
    // The killed run never wrote a.php.
    QCOMPARE(readAll(path("a.php")), QByteArray("<?php\n\n?>\n"));

    startAgain(RecoveryAnswer::Restore);
    QCOMPARE(m_prompts->recoveryRows.size(), 1);
    QCOMPARE(m_prompts->recoveryRows.first().size(), 1);
    // For the new file that was never saved, the row still starts with path("new1.php").
    QVERIFY(m_prompts->recoveryRows.first().first().name.startsWith(path(savedAs)));
    ProjectController &projects = m_window->projects();
    const ProjectFile *active = projects.activeEntry();
    QVERIFY(active);
    QCOMPARE(active->FileName, path(savedAs));
    QVERIFY(active->Modified && !active->Saved);
    // The old journal is gone; this run keeps the work in one of its own.
    QCOMPARE(journals().size(), 1);

    m_prompts->paths = {path(savedAs)}; // the new file's name, chosen when it is first saved
    projects.Save1Click();
    QCOMPARE(m_prompts->messages.size(), 1); // the recovery question only
    // The saved bytes equal the ones the child said a save would write, so nothing was lost or
    // changed in between.
    QCOMPARE(readAll(path(savedAs)), readAll(path("expected")));
    m_window->workSafety().journal().waitForWrites();
    // Once the file is saved, this run's journal is removed too.
    QCOMPARE(journals(), QStringList());
}

// Discard deletes the journals and leaves a.php as it was, with every file of the reopened project
// saved. A later start then has nothing to offer, so it shows no recovery rows.
void TestRecoveryWindow::discardRemovesTheJournals()
{
    killAfterEdit(QStringLiteral("edit"), QStringLiteral("lost on purpose"));
    startAgain(RecoveryAnswer::Discard);
    QCOMPARE(m_prompts->recoveryRows.size(), 1);
    QCOMPARE(journals(), QStringList());
    QCOMPARE(readAll(path("a.php")), QByteArray("<?php\n\n?>\n"));
    QVERIFY(m_window->projects().project().Files.AllFilesSaved());
    // Nothing is offered at the start after.
    m_window.reset();
    startAgain(RecoveryAnswer::Restore);
    QCOMPARE(m_prompts->recoveryRows.size(), 0);
}

void TestRecoveryWindow::aFileChangedOnDiskReloadsWithUndo()
{
    startAgain(RecoveryAnswer::Later);
    EditorModel *editor = m_window->editorModel();
    editor->SetCaretXY({1, 2});
    // Another program writes the file; the watch notices it without the window being activated.
    writeAll(path("a.php"), "<?php\necho 'theirs';\n?>\n");
    // The disk text has LF line ends, but the editor's text after the reload reads CRLF. Waits up
    // to 10 seconds for the watch to notice.
    QTRY_COMPARE_WITH_TIMEOUT(editor->Text(), QStringLiteral("<?php\r\necho 'theirs';\r\n?>\r\n"), 10000);
    QCOMPARE(editor->CaretY(), 2);
    const ProjectFile *active = m_window->projects().activeEntry();
    // After the reload the file counts as saved and unmodified, and no question was asked.
    QVERIFY(active->Saved && !active->Modified);
    QCOMPARE(m_prompts->messages.size(), 0);
    // The reload is one step of undo back to the text before it.
    editor->Undo();
    QCOMPARE(editor->Text(), QStringLiteral("<?php\r\n\r\n?>\r\n"));
    // Undoing the reload makes the file Modified again, since its text now differs from the disk.
    QVERIFY(m_window->projects().activeEntry()->Modified);
}

void TestRecoveryWindow::theRecoveryDialogShowsEachText_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<RecoveryAnswer>("answer");
    QTest::addRow("restore") << "btnRestore" << RecoveryAnswer::Restore;
    QTest::addRow("discard") << "btnDiscard" << RecoveryAnswer::Discard;
    QTest::addRow("later") << "btnLater" << RecoveryAnswer::Later;
}

void TestRecoveryWindow::theRecoveryDialogShowsEachText()
{
    QFETCH(QString, button);
    QFETCH(RecoveryAnswer, answer);
    // The dialog starts on the first file and shows its text read-only, and choosing row 1 shows
    // the second. Each button, found by object name, gives its own answer.
    RecoveryDialog dialog(QStringLiteral("Kept:"), {{"a.php", "first text"}, {"b.php", "second text"}}, QFont());
    auto *files = dialog.findChild<QListWidget *>("lstRecovered");
    auto *shown = dialog.findChild<QPlainTextEdit *>("memRecovered");
    QVERIFY(files && shown && shown->isReadOnly());
    QCOMPARE(files->count(), 2);
    QCOMPARE(shown->toPlainText(), QStringLiteral("first text"));
    files->setCurrentRow(1);
    QCOMPARE(shown->toPlainText(), QStringLiteral("second text"));
    dialog.findChild<QPushButton *>(button)->click();
    QCOMPARE(dialog.answer(), answer);
}

void TestRecoveryWindow::theRecoveryDialogShowsCodeInTheEditorsFont()
{
    EditorWidget editor;
    editor.setEditorFont(QFont(QStringLiteral("DejaVu Sans Mono"), 13));
    PlacementStore placement(path("placement.ini"));
    DialogPrompts prompts(nullptr, QString(), placement, editor, nullptr, windowMessage);
    QFont shownFont;
    // recoverFiles blocks in the dialog's own event loop, so this zero-delay timer runs only once
    // that loop is processing events. It reads the font of the shown text and clicks Later to end
    // the dialog.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<RecoveryDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        shownFont = dialog->findChild<QPlainTextEdit *>("memRecovered")->font();
        dialog->findChild<QPushButton *>("btnLater")->click();
    });
    QCOMPARE(prompts.recoverFiles(QStringLiteral("Kept:"), {{"a.php", "<?php\n\techo 1;"}}), RecoveryAnswer::Later);
    // The recovered text is shown in the font set on the editor, in both family and size.
    QCOMPARE(shownFont.family(), QStringLiteral("DejaVu Sans Mono"));
    QCOMPARE(shownFont.pointSize(), 13);
}

// Creates a full QApplication, which the window and the dialogs need.
QTEST_MAIN(TestRecoveryWindow)
#include "tst_recovery_window.moc"
