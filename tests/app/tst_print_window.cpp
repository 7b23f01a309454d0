/*
 * Each test gets a new window over a temporary folder from showScriptedWindow, which also hands
 * back the ScriptedPrompts the window answers through. openFile starts a new project holding one
 * PHP file with the given text. printToPdf scripts the dialog to answer Print with the printer
 * cleared and line numbers on, so the flow writes out.pdf, and PdfPages reads its rows back. Tests
 * that read PDF text skip when PdfPages::toolsPresent is false. cleanup restores English because
 * one test switches the language for every translated object.
 */
#include "CommandActions.h"
#include "EditorModel.h"
#include "EditorWidget.h"
#include "MainWindow.h"
#include "MultiLang.h"
#include "PdfPages.h"
#include "ScriptedPrompts.h"
#include "ScriptedWindow.h"

#include <QAction>
#include <QTemporaryDir>
#include <QtTest>

// File, Print in the window: the editor's text (or its selection) goes to the printer the
// dialog chose; Print to PDF writes the file asked for.
class TestPrintWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void commandsHaveTheirPlaces();
    void noActiveFileAsksNothing();
    void printsTheEditorsTextToPdf();
    void printsTheSelectionWhenTicked();
    void unwritablePdfIsReported_data();
    void unwritablePdfIsReported();

private:
    void openFile(const QString &text);
    QString printToPdf(bool selection = false);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MainWindow> m_window;
    // Owned by the window; null until init and valid only while m_window lives.
    ScriptedPrompts *m_prompts = nullptr;
};

void TestPrintWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_window = showScriptedWindow(m_dir->path(), &m_prompts);
    QVERIFY(m_window);
}

void TestPrintWindow::cleanup()
{
    m_window.reset();
    // The language is reset after the window is gone, so the next test starts in English.
    MultiLang::SwitchAllLanguages(MultiLang::English);
}

void TestPrintWindow::openFile(const QString &text)
{
    // The text is set after the file is created, replacing its initial contents.
    m_window->projects().NewProject1Click();
    m_window->projects().NewFile(NewFileKind::Php);
    m_window->editorModel()->SetText(text);
}

QString TestPrintWindow::printToPdf(bool selection)
{
    const QString pdf = m_dir->filePath(QStringLiteral("out.pdf"));
    m_prompts->paths = {pdf};
    m_prompts->printAnswer = PrintAnswer::Print;
    m_prompts->printEdits = [selection](PrintFields &fields) {
        fields.page.printer.clear();
        fields.numbers = true;
        fields.selection = selection;
    };
    m_window->run(Command::Print);
    return pdf;
}

void TestPrintWindow::commandsHaveTheirPlaces()
{
    const CommandActions &commands = m_window->commands();
    // Each of the three places (menu, popup, button) has its own action, found by object name.
    QCOMPARE(commands.action(Command::Print, Slot::Menu)->objectName(), QStringLiteral("Print1"));
    QCOMPARE(commands.action(Command::Print, Slot::Popup)->objectName(), QStringLiteral("Print2"));
    QCOMPARE(commands.action(Command::Print, Slot::Button)->objectName(), QStringLiteral("btnPrint"));
    QCOMPARE(commands.action(Command::About, Slot::Menu)->objectName(), QStringLiteral("About1"));
    QVERIFY(commandRow(Command::Print).run);
    QVERIFY(commandRow(Command::About).run);
}

void TestPrintWindow::noActiveFileAsksNothing()
{
    // Nothing is open after init, so Print returns without showing the dialog.
    m_window->run(Command::Print);
    QVERIFY(m_prompts->printShown.isEmpty());
}

void TestPrintWindow::printsTheEditorsTextToPdf()
{
    if (!PdfPages::toolsPresent())
        QSKIP("poppler-utils is not installed (scripts/deps test installs it)");
    openFile(QStringLiteral("<?php\necho 'one';\n\necho 'two';\n"));
    const QString pdf = printToPdf();
    QVERIFY(m_prompts->messages.isEmpty());
    QCOMPARE(m_prompts->printShown.size(), 1);
    QVERIFY(!m_prompts->printShown.first().document.isEmpty());
    // With numbers ticked, each row is "N: text"; the empty third line prints as "3:" with nothing
    // after it.
    QCOMPARE(PdfPages::rows(pdf),
             (QStringList{QStringLiteral("1: <?php"), QStringLiteral("2: echo 'one';"), QStringLiteral("3:"),
                          QStringLiteral("4: echo 'two';")}));
}

void TestPrintWindow::printsTheSelectionWhenTicked()
{
    if (!PdfPages::toolsPresent())
        QSKIP("poppler-utils is not installed (scripts/deps test installs it)");
    openFile(QStringLiteral("<?php\necho 'one';\necho 'two';\n"));
    m_window->editorModel()->SetSelection({6, 2}, {5, 3});
    QCOMPARE(PdfPages::rows(printToPdf(true)), (QStringList{QStringLiteral("2: 'one';"), QStringLiteral("3: echo")}));
}

void TestPrintWindow::unwritablePdfIsReported_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("message");
    QTest::newRow("English") << int(MultiLang::English) << QStringLiteral("Unable to write to %1");
    QTest::newRow("German") << int(MultiLang::German) << QStringLiteral("In %1 kann nicht geschrieben werden");
}

// In the interface's language.
void TestPrintWindow::unwritablePdfIsReported()
{
    QFETCH(int, language);
    QFETCH(QString, message);
    MultiLang::SwitchAllLanguages(language);
    openFile(QStringLiteral("<?php\n"));
    // The folder does not exist, so writing the PDF fails.
    const QString pdf = m_dir->filePath(QStringLiteral("no/such/folder/out.pdf"));
    m_prompts->paths = {pdf};
    m_prompts->printAnswer = PrintAnswer::Print;
    m_prompts->printEdits = [](PrintFields &fields) { fields.page.printer.clear(); };
    m_window->run(Command::Print);
    // The error names the path in the current language, exactly once.
    QCOMPARE(m_prompts->texts(ScriptedPrompts::Box::Error), QStringList{message.arg(pdf)});
}

QTEST_MAIN(TestPrintWindow)
#include "tst_print_window.moc"
