/*
 * Builds the Print dialog from a PrintFields value and turns its controls back into one when it
 * closes. The constructor fills the printer list with Qt's available printers plus a last entry
 * with empty data that stands for Print to PDF, then lays out the options and margin boxes. It
 * wires Setup..., Print Preview..., Print and Cancel, and the last three record a PrintAnswer
 * before closing. Setup... runs Qt's printer dialog on a QPrinter prepared by setUpPrinter, and
 * pageOf turns the result into m_page; fields() hands m_page back with the printer re-read from
 * the combo box. run chains these steps: construct, exec, then copy fields() and answer() out.
 */
#include "PrintFileDialog.h"

#include "ComponentText.h"
#include "DialogPlacement.h"
#include "MultiLang.h"
#include "Named.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The caption is decoded as Latin-1, and the box starts checked or not as the caller's field says.
QCheckBox *optionBox(const char *name, const char *caption, bool checked)
{
    auto *box = named(new QCheckBox(QString::fromLatin1(caption)), name);
    box->setChecked(checked);
    return box;
}

QLineEdit *marginBox(const char *name, const QString &text)
{
    auto *box = named(new QLineEdit(text), name);
    // The width is capped at 60 pixels because the boxes hold short millimetre figures; the text
    // is kept exactly as typed.
    box->setMaximumWidth(60);
    return box;
}

// The entry's text: the printer's description, and where it stands when the system knows.
QString printerText(const QPrinterInfo &printer)
{
    // An empty description falls back to the system name; description "Laser" with location "Hall"
    // gives the entry "Laser on Hall".
    const QString name = printer.description().isEmpty() ? printer.printerName() : printer.description();
    return printer.location().isEmpty() ? name : QStringLiteral("%1 on %2").arg(name, printer.location());
}

} // namespace

// Each control starts from the matching member of fields; m_page and m_document are kept as given,
// and only Setup... changes m_page afterwards.
PrintFileDialog::PrintFileDialog(const PrintFields &fields, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      m_printers(named(new QComboBox, "cbPrinters")),
      m_selection(optionBox("cbxSelection", "Print Selected Text", fields.selection)),
      m_wrap(optionBox("cbxWrap", "Wrap Lines", fields.wrap)),
      m_numbers(optionBox("cbxNumbers", "Line Numbers", fields.numbers)),
      m_color(optionBox("cbxColor", "Use Color", fields.color)),
      m_top(marginBox("eMTop", fields.top)),
      m_bottom(marginBox("eMBottom", fields.bottom)),
      m_left(marginBox("eMLeft", fields.left)),
      m_right(marginBox("eMRight", fields.right)),
      m_header(marginBox("eMHeader", fields.header)),
      m_page(fields.page),
      m_document(fields.document)
{
    setObjectName(QStringLiteral("TForm_PrintFile"));
    setWindowTitle(QStringLiteral("Print"));
    // fields() reports this enabled state back unchanged, so the next run of the dialog starts the
    // same way.
    m_selection->setEnabled(fields.selectionEnabled);
    // An empty stored printer means the system default, which fillPrinters looks up.
    fillPrinters(fields.page.printer);

    auto *printer = named(new QGroupBox(QStringLiteral("Printer")), "GroupBox3");
    auto *setup = named(new QPushButton(QStringLiteral("Setup...")), "Button1");
    // Auto-default is turned off here and on Preview and Cancel so that focus never makes them the
    // Enter button; Print stays the default.
    setup->setAutoDefault(false);
    auto *printerRow = new QHBoxLayout(printer);
    printerRow->addWidget(m_printers, 1);
    printerRow->addWidget(setup);

    auto *options = named(new QGroupBox(QStringLiteral("Options")), "GroupBox1");
    auto *optionRows = new QVBoxLayout(options);
    for (QCheckBox *box : {m_selection, m_wrap, m_numbers, m_color})
        optionRows->addWidget(box);

    auto *margins = named(new QGroupBox(QStringLiteral("Margins (mm)")), "GroupBox2");
    auto *marginGrid = new QGridLayout(margins);
    // The header and footer boxes were never used: they stay hidden.
    const struct {
        const char *label;
        const char *caption;
        QLineEdit *box;
        bool shown;
    } marginRows[] = {
        {"Label1", "Top:", m_top, true},        {"Label2", "Bottom:", m_bottom, true},
        {"Label3", "Left:", m_left, true},      {"Label4", "Right:", m_right, true},
        {"Label5", "Header:", m_header, false}, {"Label6", "Footer:", marginBox("Edit2", QStringLiteral("10")), false},
    };
    // Labels go in column 0 and boxes in column 1, one grid row per entry in table order.
    int row = 0;
    for (const auto &margin : marginRows) {
        auto *label = named(new QLabel(QString::fromLatin1(margin.caption)), margin.label);
        // The buddy ties each label to its box, so the label hands focus to it.
        label->setBuddy(margin.box);
        marginGrid->addWidget(label, row, 0);
        marginGrid->addWidget(margin.box, row++, 1);
        label->setVisible(margin.shown);
        margin.box->setVisible(margin.shown);
    }

    auto *columns = new QHBoxLayout;
    columns->addWidget(options, 1);
    columns->addWidget(margins);

    auto *preview = named(new QPushButton(QStringLiteral("Print Preview...")), "btnPreview");
    preview->setAutoDefault(false);
    auto *print = named(new QPushButton(QStringLiteral("Print")), "Button2");
    print->setDefault(true);
    auto *cancel = named(new QPushButton(QStringLiteral("Cancel")), "Button3");
    cancel->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(preview);
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(printer);
    layout->addLayout(columns);
    layout->addLayout(buttons);
    // The fixed-size constraint keeps the window at its layout's size hint, so it cannot be
    // resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The answer is stored before closing, so answer() read after exec() can tell Preview from
    // Print although both accept; only Cancel rejects. Closing by Escape or the title bar leaves
    // m_answer at its initial Cancel.
    const auto closeWith = [this](PrintAnswer answer) {
        m_answer = answer;
        answer == PrintAnswer::Cancel ? reject() : accept();
    };
    connect(setup, &QPushButton::clicked, this, &PrintFileDialog::Button1Click);
    connect(preview, &QPushButton::clicked, this, [closeWith] { closeWith(PrintAnswer::Preview); });
    connect(print, &QPushButton::clicked, this, [closeWith] { closeWith(PrintAnswer::Print); });
    connect(cancel, &QPushButton::clicked, this, [closeWith] { closeWith(PrintAnswer::Cancel); });
    // The caption in the window's language, then the file's name.
    translateWindow(this, QStringLiteral("print"));
    // With the title "Print" and document "notes.txt" the window reads "Print: notes.txt"; with no
    // document the title stays as translated.
    if (!m_document.isEmpty())
        setWindowTitle(windowTitle() + QStringLiteral(": ") + m_document);
}

// fields is read for the starting state and then overwritten on every close, Cancel included; the
// caller uses the returned answer to decide whether to act on it.
PrintAnswer PrintFileDialog::run(QWidget *parent, PrintFields *fields)
{
    PrintFileDialog dialog(*fields, parent);
    dialog.exec();
    *fields = dialog.fields();
    return dialog.answer();
}

// Each entry's data is the printer's system name, which choosePrinter and fields() compare and
// return; the entry text is only for display.
void PrintFileDialog::fillPrinters(const QString &chosen)
{
    for (const QPrinterInfo &printer : QPrinterInfo::availablePrinters()) {
        const QString icon = printer.isRemote() ? QStringLiteral("printer-network") : QStringLiteral("printer");
        m_printers->addItem(QIcon::fromTheme(icon), printerText(printer), printer.printerName());
    }
    // Always there, so that printing works without a printer installed.
    m_printers->addItem(QIcon::fromTheme(QStringLiteral("application-pdf")), QString(), QString());
    // The callback writes the text columnTitle supplies into the PDF entry. It finds that entry by
    // the index captured here, the last one, because nothing is added after it.
    columnTitle(this, "lblPrintToPdf", QStringLiteral("Print to PDF"),
                [this, pdf = m_printers->count() - 1](const QString &text) { m_printers->setItemText(pdf, text); });
    choosePrinter(chosen.isEmpty() ? QPrinterInfo::defaultPrinterName() : chosen);
}

void PrintFileDialog::choosePrinter(const QString &name)
{
    const int index = m_printers->findData(name);
    // A name not in the list falls back to index 0: the first printer, or Print to PDF when Qt
    // lists no printers.
    m_printers->setCurrentIndex(index >= 0 ? index : 0);
}

void PrintFileDialog::setUpPrinter(QPrinter &printer, const PrintPage &page)
{
    // An empty printer name is the Print to PDF choice, the same convention as the combo box's PDF
    // entry with its empty data.
    if (page.printer.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(page.pdfFile);
    } else {
        printer.setPrinterName(page.printer);
    }
    // An empty paper size leaves the printer's own paper unchanged.
    if (!page.paperSize.isEmpty())
        printer.setPageSize(QPageSize(page.paperSize, QPageSize::Millimeter));
    printer.setPageOrientation(page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // A count of 0 or less prints one copy.
    printer.setCopyCount(std::max(1, page.copies));
}

void PrintFileDialog::Button1Click()
{
    // The page comes from fields(), so a printer picked in the combo box but not yet set up is the
    // one Qt's dialog opens on.
    const PrintPage chosen = fields().page;
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, chosen);
    // Until a file is chosen, Qt's dialog proposes one named after the document.
    printer.setDocName(m_document);
    QPrintDialog setup(&printer, this);
    // With Print to PDF chosen, Qt's dialog is given the PrintToFile option; otherwise it gets no
    // options.
    setup.setOptions(chosen.printer.isEmpty() ? QAbstractPrintDialog::PrintToFile
                                              : QAbstractPrintDialog::PrintDialogOptions());
    // Cancelling Qt's dialog leaves both m_page and the combo box as they were.
    if (setup.exec() != Accepted)
        return;
    m_page = pageOf(printer);
    // The combo box is moved to the chosen printer because fields() takes the printer from there,
    // not from m_page.
    choosePrinter(m_page.printer);
}

PrintPage PrintFileDialog::pageOf(const QPrinter &printer)
{
    PrintPage page;
    // PDF output is stored as an empty printer name plus the output file; any other output keeps
    // the printer name and no file.
    const bool pdf = printer.outputFormat() == QPrinter::PdfFormat;
    page.printer = pdf ? QString() : printer.printerName();
    page.pdfFile = pdf ? printer.outputFileName() : QString();
    // The paper size is kept in millimetres, the unit setUpPrinter reads it back in.
    page.paperSize = printer.pageLayout().pageSize().size(QPageSize::Millimeter);
    page.landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    page.copies = printer.copyCount();
    return page;
}

void PrintFileDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centreOnScreen(this);
}

PrintFields PrintFileDialog::fields() const
{
    PrintFields fields;
    fields.document = m_document;
    fields.page = m_page;
    // A printer chosen in the combo box without Setup... still counts; the rest of the page is
    // whatever the last accepted setup left.
    fields.page.printer = m_printers->currentData().toString();
    fields.selectionEnabled = m_selection->isEnabled();
    fields.selection = m_selection->isChecked();
    fields.wrap = m_wrap->isChecked();
    fields.numbers = m_numbers->isChecked();
    fields.color = m_color->isChecked();
    fields.top = m_top->text();
    fields.bottom = m_bottom->text();
    fields.left = m_left->text();
    fields.right = m_right->text();
    fields.header = m_header->text();
    return fields;
}
