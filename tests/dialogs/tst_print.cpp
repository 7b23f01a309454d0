/*
 * Tests the print engine by printing to PDF files in a temporary directory and reading them back
 * through PdfPages as text rows, word boxes, page counts and a rendered first page. It also tests
 * the row-splitting rule, the Print dialog's controls and its PDF choice, and the About box. init
 * gives each test a fresh engine with the same font and margins. cleanup returns to English, so a
 * language test cannot leak into the next one. initTestCase skips every test when the poppler
 * tools are missing, because nearly every check reads PDFs back through them.
 */
#include "AboutDialog.h"
#include "MultiLang.h"
#include "PdfPages.h"
#include "PrintFileDialog.h"
#include "PrintRows.h"
#include "SynEditPrint.h"
#include "SynHighlighterPHP.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using Rows = QList<int>;

// The print engine on Qt's PDF output, read back with poppler's tools; the Print dialog and the
// About box.
class TestPrint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void rowStarts_data();
    void rowStarts();
    void everyLineInOrder_data();
    void everyLineInOrder();
    void pageCount_data();
    void pageCount();
    void wrappedLineGoesOnOverThePageBreak();
    void textStartsInOneColumn();
    void colours_data();
    void colours();
    void printsTheSelectedPiecesOnly();
    void marginsWithoutRoomAreReported();
    void dialogFillsAndReadsItsControls();
    void dialogOffersPrintToPdf();
    void setupKeepsThePdfFileChosen();
    void aboutShowsTitleAndVersion();
    void dialogTextsFollowTheLanguage_data();
    void dialogTextsFollowTheLanguage();

private:
    // Prints lines to a PDF on A4 in DejaVu Sans Mono 10 pt with margins of 10 mm unless the
    // caller changed the engine; answers the file.
    QString print(const QStringList &lines, const QList<TSynEditPrint::Span> &pieces = {});

    // One directory for the whole run. Its files are removed when the object is destroyed.
    QTemporaryDir m_dir;
    // Replaced in init before each test, so settings changed by one test never reach the next.
    std::unique_ptr<TSynEditPrint> m_engine;
    // Counts the files printed so far, so each PDF gets its own name and none is overwritten
    // within a run.
    int m_printed = 0;
};

namespace {

// A PHP file with tabs, blank lines and a comment.
const QStringList Fixture = {
    QStringLiteral("<?php"),
    QStringLiteral("// Lists the orders of one customer."),
    QStringLiteral("function orders($customer)"),
    QStringLiteral("{"),
    QStringLiteral("\t$total = 0;"),
    QStringLiteral(""),
    QStringLiteral("\tforeach ($customer->orders as $order) {"),
    QStringLiteral("\t\techo \"Order \" . $order->id . \"\\n\";"),
    QStringLiteral("\t\t$total += $order->sum;"),
    QStringLiteral("\t}"),
    QStringLiteral("\treturn $total;"),
    QStringLiteral("}"),
    QStringLiteral("?>"),
};

// Answers "line1" to "lineN". A count of 0 gives an empty list.
QStringList numbered(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines.append(QStringLiteral("line%1").arg(i));
    return lines;
}

// "word001 word002 ..." on one line.
QString longLine(int words)
{
    QStringList parts;
    for (int i = 1; i <= words; ++i)
        parts.append(QStringLiteral("word%1").arg(i, 3, 10, QLatin1Char('0')));
    return parts.join(u' ');
}

} // namespace

void TestPrint::initTestCase()
{
    if (!PdfPages::toolsPresent())
        QSKIP("poppler-utils is not installed (scripts/deps test installs it)");
    QVERIFY(m_dir.isValid());
}

void TestPrint::init()
{
    m_engine = std::make_unique<TSynEditPrint>();
    // The line counts per page in pageCount_data rest on this font and size.
    m_engine->Font = QFont(QStringLiteral("DejaVu Sans Mono"), 10);
    m_engine->Margins = {10, 10, 10, 10};
}

void TestPrint::cleanup()
{
    MultiLang::SwitchAllLanguages(MultiLang::English);
}

void TestPrint::rowStarts_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("maxColumns");
    QTest::addColumn<Rows>("starts");

    QTest::newRow("fits") << QStringLiteral("abc def") << 10 << Rows{0};
    // An empty line still yields one row, starting at 0.
    QTest::newRow("empty line") << QString() << 10 << Rows{0};
    // Width 8: the last blank within the first 8 characters is at index 7, so the second row
    // starts at 8 with "ccc ddd", which fits.
    QTest::newRow("after the last blank in reach") << QStringLiteral("aaa bbb ccc ddd") << 8 << Rows{0, 8};
    // Width 6: there is no blank within the first 6 characters, so the row ends after the hyphen
    // at index 5, which is a later break than the comma at 2, and the next row starts at 6.
    QTest::newRow("break character stays on its row") << QStringLiteral("aa,bb-cc dd") << 6 << Rows{0, 6};
    // Ten blanks at width 4 are cut plainly at every 4 columns: starts 0, 4 and 8.
    QTest::newRow("blanks only") << QStringLiteral("          ") << 4 << Rows{0, 4, 8};
    QTest::newRow("letters are cut at the width") << QStringLiteral("abcdefghij") << 4 << Rows{0, 4, 8};
    // Width 6 with no blank in reach: rows break after the dot at index 3, giving the next start
    // 4, then after the dot at index 7, giving 8. The last row "ef).gh" fits.
    QTest::newRow("second set when a row has no blank") << QStringLiteral("ab).cd).ef).gh") << 6 << Rows{0, 4, 8};
    QTest::newRow("plain cut when neither set serves") << QStringLiteral("ab cdefghijk") << 4 << Rows{0, 4, 8};
}

void TestPrint::rowStarts()
{
    QFETCH(QString, line);
    QFETCH(int, maxColumns);
    QFETCH(Rows, starts);
    QCOMPARE(printRowStarts(line, maxColumns), starts);
}

// Each call writes a new numbered PDF. If printing fails, it answers a marker holding the engine's
// error instead of a path, so the reason shows in the comparison that follows.
QString TestPrint::print(const QStringList &lines, const QList<TSynEditPrint::Span> &pieces)
{
    const QString path = m_dir.filePath(QStringLiteral("print%1.pdf").arg(++m_printed));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    // With no pieces every line is printed; otherwise only the given spans are.
    m_engine->SetLines(lines, pieces);
    if (!m_engine->Print(printer))
        return QStringLiteral("<not printed: %1>").arg(m_engine->Error());
    return path;
}

void TestPrint::everyLineInOrder_data()
{
    QTest::addColumn<bool>("numbers");
    QTest::addColumn<bool>("colour");
    QTest::newRow("plain") << false << false;
    QTest::newRow("line numbers") << true << false;
    QTest::newRow("line numbers in colour") << true << true;
}

void TestPrint::everyLineInOrder()
{
    QFETCH(bool, numbers);
    QFETCH(bool, colour);
    SynPHPSyn php;
    php.ApplyMainFormSettings(); // the colours the main window gives it
    m_engine->LineNumbers = numbers;
    m_engine->Highlight = colour;
    m_engine->Highlighter = &php;
    const QStringList rows = PdfPages::rows(print(Fixture));

    QStringList expected;
    for (int i = 0; i < Fixture.size(); ++i) {
        const QString text = QString(Fixture[i]).replace(u'\t', u' ').simplified();
        if (numbers)
            expected.append((QString::number(i + 1) + QStringLiteral(": ") + text).trimmed());
        else if (!text.isEmpty())
            expected.append(text);
    }
    QCOMPARE(rows, expected);
}

void TestPrint::pageCount_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<double>("topAndBottom");
    QTest::addColumn<int>("pages");
    // DejaVu Sans Mono 10 pt takes 11.6 pt a line: 67 lines between margins of 10 mm on A4, 23
    // between margins of 100 mm.
    QTest::newRow("one page") << 60 << 10.0 << 1;
    // 150 lines at 67 a page: two full pages hold 134 lines and the third holds the last 16.
    QTest::newRow("three pages") << 150 << 10.0 << 3;
    // 130 lines at 23 a page: five full pages hold 115 lines and the sixth holds the last 15.
    QTest::newRow("wide margins") << 130 << 100.0 << 6;
    // An empty document still prints one page.
    QTest::newRow("no lines: one empty page") << 0 << 10.0 << 1;
}

void TestPrint::pageCount()
{
    QFETCH(int, lines);
    QFETCH(double, topAndBottom);
    QFETCH(int, pages);
    m_engine->Margins = {10, 10, topAndBottom, topAndBottom};
    const QString pdf = print(numbered(lines));
    QCOMPARE(PdfPages::pageCount(pdf), pages);
    // PageCount on a printer with no output file must agree with the number of pages actually
    // written.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QCOMPARE(m_engine->PageCount(printer), pages);
    // Only checked when there are lines, since an empty document reads back no rows.
    if (lines > 0) {
        const QStringList rows = PdfPages::rows(pdf);
        QCOMPARE(rows.first(), QStringLiteral("line1"));
        QCOMPARE(rows.last(), QStringLiteral("line%1").arg(lines));
    }
}

void TestPrint::wrappedLineGoesOnOverThePageBreak()
{
    m_engine->Wrap = true;
    m_engine->LineNumbers = true;
    // The long line starts near the foot of the first page and needs some 25 rows.
    QStringList lines = numbered(60);
    lines.append(longLine(300));
    lines.append(QStringLiteral("after"));
    const QString pdf = print(lines);

    const QList<PdfPages::Word> words = PdfPages::words(pdf);
    QVERIFY(!words.isEmpty());
    // The 10 mm margin in points is 10 × 72 / 25.4 ≈ 28.35. Every word's lower edge may pass the
    // margin line by at most 0.5 pt.
    const double bottomMargin = 10 * 72 / 25.4;
    QStringList longWords;
    for (const PdfPages::Word &word : words) {
        QVERIFY2(word.yMax <= word.pageHeight - bottomMargin + 0.5,
                 qPrintable(QStringLiteral("%1 on page %2 ends at %3").arg(word.text).arg(word.page).arg(word.yMax)));
        if (word.text.startsWith(u"word"))
            longWords.append(word.text);
    }
    // The long line's words read back complete and in order across the page break.
    QCOMPARE(longWords.join(u' '), longLine(300));
    QCOMPARE(words.last().text, QStringLiteral("after"));
    // "after" is on page 2, so the page break fell inside the wrapped line.
    QCOMPARE(words.last().page, 2);
}

void TestPrint::textStartsInOneColumn()
{
    m_engine->LineNumbers = true;
    // A hundred lines make room for "100: "; a tab reaches column 9 as eight blanks do.
    QStringList lines = numbered(100);
    lines[97] = QStringLiteral("a\tb");
    lines[98] = QStringLiteral("        c");
    QHash<QString, double> left;
    for (const PdfPages::Word &word : PdfPages::words(print(lines)))
        left.insert(word.text, word.xMin);
    QVERIFY(left.contains(QStringLiteral("100:")));
    QCOMPARE(left.value(QStringLiteral("line1")), left.value(QStringLiteral("line100")));
    QCOMPARE(left.value(QStringLiteral("a")), left.value(QStringLiteral("line1")));
    QVERIFY(left.value(QStringLiteral("100:")) < left.value(QStringLiteral("line100")));
    // The number starts at the left margin of about 28.35 pt or to its right, with 0.5 pt of
    // slack.
    QVERIFY(left.value(QStringLiteral("100:")) >= 10 * 72 / 25.4 - 0.5);
    QVERIFY(left.value(QStringLiteral("b")) > left.value(QStringLiteral("a")));
    QCOMPARE(left.value(QStringLiteral("b")), left.value(QStringLiteral("c")));
}

void TestPrint::colours_data()
{
    QTest::addColumn<bool>("colour");
    QTest::newRow("use colour") << true;
    QTest::newRow("plain") << false;
}

void TestPrint::colours()
{
    QFETCH(bool, colour);
    SynPHPSyn php;
    php.ApplyMainFormSettings(); // the colours the main window gives it
    m_engine->Font = QFont(QStringLiteral("DejaVu Sans Mono"), 16);
    m_engine->Highlight = colour;
    m_engine->Highlighter = &php;
    const QImage page = PdfPages::firstPage(print(Fixture));
    QVERIFY(!page.isNull());
    // Comments, strings, keywords and variables in their own colours beside the black symbols.
    QVERIFY(PdfPages::hasBlack(page));
    // Black text appears either way. Coloured pixels appear only when highlighting is on.
    QCOMPARE(PdfPages::hues(page).isEmpty(), !colour);
}

void TestPrint::printsTheSelectedPiecesOnly()
{
    m_engine->LineNumbers = true;
    // From "$total" on line 5 to "as" on line 7, as a stream selection gives it.
    const QList<TSynEditPrint::Span> pieces = {{4, 1, INT_MAX}, {5, 0, 0}, {6, 0, 30}};
    const QStringList rows = PdfPages::rows(print(Fixture, pieces));
    // The printed rows keep their own line numbers, 5 to 7.
    QCOMPARE(rows,
             (QStringList{QStringLiteral("5: $total = 0;"), QStringLiteral("6:"),
                          QStringLiteral("7: foreach ($customer->orders as")}));
}

void TestPrint::marginsWithoutRoomAreReported()
{
    // Left and right margins of 150 and 100 mm add up to more than A4's 210 mm width.
    m_engine->Margins = {150, 100, 10, 10};
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    m_engine->SetLines(Fixture);
    // With no room, PageCount answers 0 and Print fails with an error message.
    QCOMPARE(m_engine->PageCount(printer), 0);
    QVERIFY(!m_engine->Print(printer));
    QCOMPARE(m_engine->Error(), QStringLiteral("The margins leave no room for the text on the page."));
}

void TestPrint::dialogFillsAndReadsItsControls()
{
    PrintFields fields;
    fields.document = QStringLiteral("index.php");
    fields.selectionEnabled = false;
    fields.wrap = true;
    fields.color = true;
    fields.top = QStringLiteral("12");
    // A left margin that is not a number is kept as typed, and fields() hands it back unchanged.
    fields.left = QStringLiteral("x");
    fields.header = QStringLiteral("7");
    PrintFileDialog dialog(fields);
    QCOMPARE(dialog.objectName(), QStringLiteral("TForm_PrintFile"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Print: index.php"));
    QVERIFY(!dialog.findChild<QCheckBox *>(QStringLiteral("cbxSelection"))->isEnabled());
    QVERIFY(dialog.findChild<QLineEdit *>(QStringLiteral("eMHeader"))->isHidden());
    QVERIFY(dialog.findChild<QLineEdit *>(QStringLiteral("Edit2"))->isHidden());
    for (const char *name : {"Button1", "Button2", "Button3", "btnPreview"})
        QVERIFY2(dialog.findChild<QPushButton *>(QLatin1String(name)), name);

    dialog.findChild<QCheckBox *>(QStringLiteral("cbxNumbers"))->setChecked(true);
    dialog.findChild<QLineEdit *>(QStringLiteral("eMRight"))->setText(QStringLiteral("30"));
    PrintFields expected = fields;
    expected.numbers = true;
    expected.right = QStringLiteral("30");
    // The printer is whichever entry the list chose on this machine, so the expected value is read
    // from the combo rather than fixed.
    expected.page.printer = dialog.findChild<QComboBox *>(QStringLiteral("cbPrinters"))->currentData().toString();
    QCOMPARE(dialog.fields(), expected);

    dialog.findChild<QPushButton *>(QStringLiteral("btnPreview"))->click();
    QCOMPARE(dialog.answer(), PrintAnswer::Preview);
}

void TestPrint::dialogOffersPrintToPdf()
{
    PrintFileDialog dialog(PrintFields{});
    auto *printers = dialog.findChild<QComboBox *>(QStringLiteral("cbPrinters"));
    QVERIFY(!printers->isEditable());
    // Print to PDF is the last entry and carries an empty printer name, the same empty name that
    // setupKeepsThePdfFileChosen uses for PDF output.
    const int pdf = printers->count() - 1;
    QCOMPARE(printers->itemText(pdf), QStringLiteral("Print to PDF"));
    QCOMPARE(printers->itemData(pdf).toString(), QString());
    // With no printer installed it is the one chosen.
    if (QPrinterInfo::availablePrinters().isEmpty())
        QCOMPARE(printers->currentIndex(), pdf);
}

void TestPrint::setupKeepsThePdfFileChosen()
{
    PrintFields fields;
    // An empty printer name selects PDF output, so the printer dialog offers a file name box.
    fields.page.printer.clear();
    PrintFileDialog dialog(fields);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QString chosen = m_dir.filePath(QStringLiteral("chosen.pdf"));
    bool answered = false;
    // The user names the file in the printer dialog's own box and presses its Print button.
    QTimer::singleShot(0, this, [&] {
        auto *setup = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        QVERIFY(setup);
        auto *file = setup->findChild<QLineEdit *>(QStringLiteral("filename"));
        QVERIFY(file);
        file->setText(chosen);
        setup->accept();
        answered = true;
    });
    dialog.findChild<QPushButton *>(QStringLiteral("Button1"))->click();
    QVERIFY(answered);
    const PrintFields kept = dialog.fields();
    QCOMPARE(kept.page.printer, QString());
    QCOMPARE(kept.page.pdfFile, chosen);
    QPrinter printer;
    // setUpPrinter must carry the chosen file over to a fresh printer as its output file name.
    PrintFileDialog::setUpPrinter(printer, kept.page);
    QCOMPARE(printer.outputFileName(), chosen);
}

void TestPrint::aboutShowsTitleAndVersion()
{
    AboutDialog about(QStringLiteral("Velmora PHP Editor"), QStringLiteral("1.2.3"));
    QCOMPARE(about.objectName(), QStringLiteral("TForm_about"));
    QCOMPARE(about.windowTitle(), QStringLiteral("About Velmora PHP Editor"));
    QCOMPARE(about.findChild<QLabel *>(QStringLiteral("lblTitle"))->text(), QStringLiteral("Velmora PHP Editor"));
    QCOMPARE(about.findChild<QLabel *>(QStringLiteral("lblVersion"))->text(), QStringLiteral("Version 1.2.3"));
    // lblInfo must hold exactly two lines.
    QCOMPARE(about.findChild<QLabel *>(QStringLiteral("lblInfo"))->text().count(u'\n'), 1);
    QVERIFY(!about.findChild<QLabel *>(QStringLiteral("Label1"))->text().isEmpty());
    QVERIFY(about.findChild<QFrame *>(QStringLiteral("Panel2")));
}

// Defines main(). The member functions that follow are declared in the class, so their place after
// the macro makes no difference.
QTEST_MAIN(TestPrint)
void TestPrint::dialogTextsFollowTheLanguage_data()
{
    // The language is carried as int and passed to SwitchAllLanguages.
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("versionText");
    QTest::addColumn<QString>("aboutTitle");
    QTest::addColumn<QString>("credits");
    QTest::addColumn<QString>("pdfEntry");
    // The Croatian and German rows pass an empty version, which must give that language's text for
    // an unknown version instead of a number.
    QTest::newRow("Croatian") << int(MultiLang::Croatian) << QString() << QStringLiteral("Verzija nepoznata")
                              << QStringLiteral("O programu \"Velmora PHP Editor\"") << QStringLiteral("Napisali")
                              << QStringLiteral("Ispis u PDF");
    QTest::newRow("French") << int(MultiLang::French) << QStringLiteral("1.2.3") << QStringLiteral("Version 1.2.3")
                            << QStringLiteral("À propos de Velmora PHP Editor") << QStringLiteral("Écrit par")
                            << QStringLiteral("Imprimer en PDF");
    QTest::newRow("German") << int(MultiLang::German) << QString() << QStringLiteral("Version unbekannt")
                            << QStringLiteral("Über Velmora PHP Editor") << QStringLiteral("Geschrieben von")
                            << QStringLiteral("Als PDF drucken");
}

// What the About box and the Print dialog write themselves is in the interface's language too.
void TestPrint::dialogTextsFollowTheLanguage()
{
    QFETCH(int, language);
    QFETCH(QString, version);
    QFETCH(QString, versionText);
    QFETCH(QString, aboutTitle);
    QFETCH(QString, credits);
    QFETCH(QString, pdfEntry);
    // cleanup switches back to English after each data row, even when a check fails.
    MultiLang::SwitchAllLanguages(language);
    AboutDialog about(QStringLiteral("Velmora PHP Editor"), version);
    QCOMPARE(about.windowTitle(), aboutTitle);
    QCOMPARE(about.findChild<QLabel *>(QStringLiteral("lblVersion"))->text(), versionText);
    QVERIFY(about.findChild<QLabel *>(QStringLiteral("Label1"))->text().startsWith(credits));
    PrintFileDialog print(PrintFields{});
    const auto *printers = print.findChild<QComboBox *>(QStringLiteral("cbPrinters"));
    // The PDF entry is the last one in the printer list, as in dialogOffersPrintToPdf.
    QCOMPARE(printers->itemText(printers->count() - 1), pdfEntry);
}

#include "tst_print.moc"
