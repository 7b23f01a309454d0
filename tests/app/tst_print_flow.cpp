/*
 * Drives PrintFlow directly, with ScriptedPrompts answering in place of dialogs and a
 * PlacementStore over a temporary ini, so no window appears. The print helper gives the prompts a
 * queue of dialog answers and an edits callback. It then calls Print1Click with a fixed file path
 * and a preview callback that records each job and returns m_previewPrints. Tests inspect the
 * fields shown at each opening of the dialog, the save titles asked for, the returned job and what
 * the store holds. marginMillimetres is checked on its own against a table of texts, and init
 * resets all member state before each test.
 */
#include "PlacementStore.h"
#include "PrintFlow.h"
#include "ScriptedPrompts.h"

#include <QTemporaryDir>
#include <QtTest>

// Registered so PrintAnswer can be a QTest data column.
Q_DECLARE_METATYPE(PrintAnswer)

// File, Print without its windows: the dialog's remembered values, the margins as numbers, and
// the questions around it.
class TestPrintFlow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void margins_data();
    void margins();
    void dialogOpensWithRememberedValues();
    void valuesAreStoredHoweverTheDialogCloses_data();
    void valuesAreStoredHoweverTheDialogCloses();
    void okGivesTheJob();
    void selectionIsPrintedOnlyWhenTicked_data();
    void selectionIsPrintedOnlyWhenTicked();
    void pdfAsksForItsFile();
    void pdfChosenUnderSetupIsNotAskedAgain();
    void previewComesBackToTheDialog_data();
    void previewComesBackToTheDialog();

private:
    // The dialog closes with answers in turn, then with the last again (Cancel after a last
    // Preview); a preview prints when m_previewPrints says so.
    std::optional<PrintJob> print(std::deque<PrintAnswer> answers, const std::function<void(PrintFields &)> &edits = {},
                                  bool selection = false);
    // Single-answer form, wrapped into a one-element queue.
    std::optional<PrintJob> print(PrintAnswer answer, const std::function<void(PrintFields &)> &edits = {},
                                  bool selection = false)
    {
        return print(std::deque{answer}, edits, selection);
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<PlacementStore> m_store;
    ScriptedPrompts m_prompts;
    QList<PrintJob> m_previews; // the jobs each preview showed
    // Returned by the preview callback; true makes a preview count as printing.
    bool m_previewPrints = false;
};

// Its base name, index.php, is what the dialog shows as the document.
const QString File = QStringLiteral("/web/shop/index.php");

void TestPrintFlow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_store = std::make_unique<PlacementStore>(m_dir->filePath(QStringLiteral("placement.ini")));
    // Assigning a new object clears answers, edits and records left by the previous test.
    m_prompts = ScriptedPrompts();
    m_previews.clear();
    m_previewPrints = false;
}

std::optional<PrintJob> TestPrintFlow::print(std::deque<PrintAnswer> answers,
                                             const std::function<void(PrintFields &)> &edits, bool selection)
{
    // Read before the move below empties the queue. A last Preview would reopen the dialog without
    // end, so Cancel follows it; for example, {Preview} shows the dialog twice and ends with no
    // job.
    m_prompts.printAnswer = answers.back() == PrintAnswer::Preview ? PrintAnswer::Cancel : answers.back();
    m_prompts.printAnswers = std::move(answers);
    m_prompts.printEdits = edits;
    // A new flow per call; the only state kept between calls lives in the store and the prompts.
    return PrintFlow(m_prompts, *m_store).Print1Click(File, selection, [this](const PrintJob &job) {
        m_previews.append(job);
        return m_previewPrints;
    });
}

// Only ASCII digits are accepted, so "007" gives 7. A leading blank, sign, decimal point, letters
// or a non-ASCII digit all give 0, and a huge value is capped at 100000.
void TestPrintFlow::margins_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("millimetres");
    QTest::newRow("digits") << QStringLiteral("25") << 25;
    QTest::newRow("leading zero") << QStringLiteral("007") << 7;
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("blank") << QStringLiteral(" 5") << 0;
    QTest::newRow("sign") << QStringLiteral("-5") << 0;
    QTest::newRow("decimal point") << QStringLiteral("2.5") << 0;
    QTest::newRow("letters") << QStringLiteral("ten") << 0;
    QTest::newRow("Arabic-Indic digit") << QStringLiteral("\u0665") << 0;
    QTest::newRow("beyond any page") << QStringLiteral("99999999999999") << 100000;
}

void TestPrintFlow::margins()
{
    QFETCH(QString, text);
    QFETCH(int, millimetres);
    QCOMPARE(marginMillimetres(text), millimetres);
}

void TestPrintFlow::dialogOpensWithRememberedValues()
{
    // Cancel gives no job; the first opening shows defaults, with a top margin of 10 and a header
    // of 5.
    QVERIFY(!print(PrintAnswer::Cancel));
    QCOMPARE(m_prompts.printShown.size(), 1);
    PrintFields first = m_prompts.printShown.first();
    QCOMPARE(first.document, QStringLiteral("index.php"));
    QCOMPARE(first.top, QStringLiteral("10"));
    QCOMPARE(first.header, QStringLiteral("5"));
    QVERIFY(!first.wrap && !first.numbers && !first.color);

    // Values written under the dialog's section with property-style keys are what the next opening
    // shows.
    m_store->writeProperty(QStringLiteral("TForm_PrintFile"), QStringLiteral("eMLeft.Text"), QStringLiteral("33"));
    m_store->writeProperty(QStringLiteral("TForm_PrintFile"), QStringLiteral("cbxNumbers.Checked"), true);
    print(PrintAnswer::Cancel);
    QCOMPARE(m_prompts.printShown.last().left, QStringLiteral("33"));
    QVERIFY(m_prompts.printShown.last().numbers);
}

void TestPrintFlow::valuesAreStoredHoweverTheDialogCloses_data()
{
    QTest::addColumn<PrintAnswer>("answer");
    QTest::newRow("Cancel") << PrintAnswer::Cancel;
    QTest::newRow("Print") << PrintAnswer::Print;
    QTest::newRow("Print Preview") << PrintAnswer::Preview;
}

void TestPrintFlow::valuesAreStoredHoweverTheDialogCloses()
{
    QFETCH(PrintAnswer, answer);
    // A path is ready in case the answer prints to PDF and asks for a file.
    m_prompts.paths = {m_dir->filePath(QStringLiteral("out.pdf"))};
    print(answer, [](PrintFields &fields) {
        fields.top = QStringLiteral("1");
        fields.bottom = QStringLiteral("2");
        fields.left = QStringLiteral("3");
        // Stored as typed, even though it is not a number.
        fields.right = QStringLiteral("abc");
        fields.header = QStringLiteral("9");
        fields.wrap = fields.numbers = fields.color = true;
    });
    const QString section = QStringLiteral("TForm_PrintFile");
    const auto text = [&](const char *name) {
        return m_store->readProperty(section, QLatin1String(name), QString()).toString();
    };
    QCOMPARE(QStringList({text("eMTop.Text"), text("eMBottom.Text"), text("eMLeft.Text"), text("eMRight.Text"),
                          text("eMHeader.Text")}),
             QStringList({"1", "2", "3", "abc", "9"}));
    for (const char *name : {"cbxColor.Checked", "cbxNumbers.Checked", "cbxWrap.Checked"})
        QVERIFY2(m_store->readProperty(section, QLatin1String(name), false).toBool(), name);
    // Survives the store being read anew.
    QVERIFY(m_store->flush());
    PlacementStore again(m_dir->filePath(QStringLiteral("placement.ini")));
    QCOMPARE(again.readProperty(section, QStringLiteral("eMRight.Text"), QString()).toString(), QStringLiteral("abc"));
}

void TestPrintFlow::okGivesTheJob()
{
    const auto job = print(PrintAnswer::Print, [](PrintFields &fields) {
        fields.page = {QStringLiteral("Office"), QSizeF(148, 210), true, 2, {}};
        fields.top = QStringLiteral("15");
        fields.left = QStringLiteral("2.5");
        fields.numbers = true;
    });
    QVERIFY(job);
    QCOMPARE(job->page, (PrintPage{QStringLiteral("Office"), QSizeF(148, 210), true, 2, {}}));
    QCOMPARE(job->top, 15);
    // "2.5" is not all digits, so the margin is 0.
    QCOMPARE(job->left, 0);
    // The bottom margin was not edited and keeps its remembered value.
    QCOMPARE(job->bottom, 10);
    QVERIFY(job->numbers && !job->wrap);
    QCOMPARE(job->title, File);
    QCOMPARE(job->docTitle, QStringLiteral("Velmora PHP Editor: ") + File);
    // A printer is named, so no PDF file name is asked for.
    QVERIFY(m_prompts.saveTitles.isEmpty());
}

void TestPrintFlow::selectionIsPrintedOnlyWhenTicked_data()
{
    QTest::addColumn<bool>("selection");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<bool>("selectedOnly");
    // Only a selection that exists and is left ticked prints just the selection.
    QTest::newRow("selection, left ticked") << true << true << true;
    QTest::newRow("selection, unticked") << true << false << false;
    QTest::newRow("no selection") << false << true << false;
}

void TestPrintFlow::selectionIsPrintedOnlyWhenTicked()
{
    QFETCH(bool, selection);
    QFETCH(bool, ticked);
    QFETCH(bool, selectedOnly);
    print(
        PrintAnswer::Preview, [ticked](PrintFields &fields) { fields.selection = fields.selection && ticked; },
        selection);
    QCOMPARE(m_prompts.printShown.first().selectionEnabled, selection);
    QCOMPARE(m_prompts.printShown.first().selection, selection);
    QCOMPARE(m_previews.size(), 1);
    QCOMPARE(m_previews.first().selectedOnly, selectedOnly);
}

void TestPrintFlow::pdfAsksForItsFile()
{
    // An empty path from the save prompt ends the flow with no job, after asking once.
    m_prompts.paths = {QString()};
    QVERIFY(!print(PrintAnswer::Print));
    QCOMPARE(m_prompts.saveTitles, QStringList{QStringLiteral("Print to PDF")});

    m_prompts.paths = {QStringLiteral("/tmp/index.pdf")};
    const auto job = print(PrintAnswer::Print);
    QVERIFY(job);
    QCOMPARE(job->pdfFile, QStringLiteral("/tmp/index.pdf"));
}

void TestPrintFlow::pdfChosenUnderSetupIsNotAskedAgain()
{
    const auto job = print(PrintAnswer::Print, [](PrintFields &fields) {
        // Cleared printer and a PDF name already set: the flow uses that name and asks for none.
        fields.page.printer.clear();
        fields.page.pdfFile = QStringLiteral("/tmp/chosen.pdf");
    });
    QVERIFY(job);
    QCOMPARE(job->pdfFile, QStringLiteral("/tmp/chosen.pdf"));
    QVERIFY(m_prompts.saveTitles.isEmpty());
}

void TestPrintFlow::previewComesBackToTheDialog_data()
{
    QTest::addColumn<bool>("previewPrints");
    QTest::addColumn<PrintAnswer>("then");
    QTest::addColumn<bool>("printed"); // the flow gives a job to print
    QTest::newRow("then Print") << false << PrintAnswer::Print << true;
    QTest::newRow("then Cancel") << false << PrintAnswer::Cancel << false;
    QTest::newRow("printed from the preview") << true << PrintAnswer::Print << false;
}

void TestPrintFlow::previewComesBackToTheDialog()
{
    QFETCH(bool, previewPrints);
    QFETCH(PrintAnswer, then);
    QFETCH(bool, printed);
    m_previewPrints = previewPrints;
    m_prompts.paths = {QStringLiteral("/tmp/index.pdf")};
    int openings = 0;
    // Preview first, then the row's answer. The counter limits the edits to the first opening, so
    // the second shows what the first left.
    const auto job = print(
        {PrintAnswer::Preview, then},
        [&openings](PrintFields &fields) {
            // The user's changes the first time; the dialog comes back as it was left.
            if (openings++ == 0) {
                fields.page = {QString(), QSizeF(148, 210), true, 1, {}};
                fields.numbers = true;
                fields.selection = false;
            }
        },
        true);
    QCOMPARE(m_previews.size(), 1);
    QVERIFY(m_previews.first().pdfFile.isEmpty()); // a preview asks for no file
    QVERIFY(m_previews.first().numbers);
    // When the preview prints, the dialog does not open again; otherwise it reopens once with the
    // changes kept.
    QCOMPARE(m_prompts.printShown.size(), previewPrints ? 1 : 2);
    if (!previewPrints) {
        const PrintFields again = m_prompts.printShown.last();
        QVERIFY(again.numbers && again.selectionEnabled && !again.selection);
        QCOMPARE(again.page.paperSize, QSizeF(148, 210));
    }
    QCOMPARE(job.has_value(), printed);
    QCOMPARE(m_prompts.saveTitles.size(), printed ? 1 : 0); // the PDF's name, asked once
    if (printed) {
        QCOMPARE(job->page.paperSize, QSizeF(148, 210));
        QCOMPARE(job->pdfFile, QStringLiteral("/tmp/index.pdf"));
    }
}

QTEST_GUILESS_MAIN(TestPrintFlow)
#include "tst_print_flow.moc"
