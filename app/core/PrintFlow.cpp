/*
 * Runs the Print dialog in a loop until the user prints or cancels. The fields start from the
 * values remembered under the TForm_PrintFile section, and every answer, Cancel included, stores
 * them back first. A Preview answer builds the job and shows it, then reopens the dialog with the
 * same fields unless the pages were printed from the preview. The Remembered table ties each
 * stored key to a PrintFields member.
 */
#include "PrintFlow.h"

#include "Prompts.h"
#include "RememberedValues.h"

#include <QFileInfo>

namespace {

const QString Section = QStringLiteral("TForm_PrintFile");

// clang-format off
const RememberedValue<PrintFields> Remembered[] = {
    {"eMTop.Text", &PrintFields::top},
    {"eMBottom.Text", &PrintFields::bottom},
    {"eMLeft.Text", &PrintFields::left},
    {"eMRight.Text", &PrintFields::right},
    {"eMHeader.Text", &PrintFields::header},
    {"cbxColor.Checked", &PrintFields::color},
    {"cbxNumbers.Checked", &PrintFields::numbers},
    {"cbxWrap.Checked", &PrintFields::wrap},
};
// clang-format on

} // namespace

int marginMillimetres(const QString &text)
{
    // Empty text, or any character outside 0-9 such as a sign, a blank or a decimal point, gives
    // 0.
    if (text.isEmpty())
        return 0;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return 0;
    // Digits beyond any page are no margin anyone means; the engine then reports no room.
    bool ok = false;
    const int value = text.toInt(&ok);
    // Since every character is a digit, toInt fails only on overflow: "99999999999" gives 100000.
    return ok ? value : 100000;
}

PrintFlow::PrintFlow(Prompts &prompts, PlacementStore &store) : m_prompts(prompts), m_store(store) { }

namespace {

PrintJob jobFor(const QString &fileName, const PrintFields &fields)
{
    PrintJob job;
    job.page = fields.page;
    // Setup's PDF file counts only when no printer is chosen.
    job.pdfFile = fields.page.printer.isEmpty() ? fields.page.pdfFile : QString();
    // The selection tick counts only when the editor had a selection.
    job.selectedOnly = fields.selectionEnabled && fields.selection;
    job.wrap = fields.wrap;
    job.numbers = fields.numbers;
    job.color = fields.color;
    job.top = marginMillimetres(fields.top);
    job.bottom = marginMillimetres(fields.bottom);
    job.left = marginMillimetres(fields.left);
    job.right = marginMillimetres(fields.right);
    job.title = fileName;
    job.docTitle = QStringLiteral("Velmora PHP Editor: ") + fileName;
    return job;
}

} // namespace

std::optional<PrintJob> PrintFlow::Print1Click(const QString &fileName, bool selection, const Preview &preview)
{
    PrintFields fields = remembered();
    fields.document = QFileInfo(fileName).fileName();
    fields.selectionEnabled = selection;
    fields.selection = selection;
    for (;;) {
        const PrintAnswer answer = m_prompts.printFile(&fields);
        remember(fields);
        if (answer == PrintAnswer::Cancel)
            return std::nullopt;
        PrintJob job = jobFor(fileName, fields);
        if (answer == PrintAnswer::Print)
            return choosePdfFile(job) ? std::optional(job) : std::nullopt;
        if (preview(job))
            return std::nullopt;
    }
}

bool PrintFlow::choosePdfFile(PrintJob &job)
{
    // A printer, or a PDF file already chosen in Setup, needs no question.
    if (!job.page.printer.isEmpty() || !job.pdfFile.isEmpty())
        return true;
    const QFileInfo file(job.title);
    // The suggestion keeps the folder and swaps the last extension: "/w/index.php" suggests
    // "/w/index.pdf".
    job.pdfFile = m_prompts.saveFile(pdfTitle, file.path() + u'/' + file.completeBaseName() + QStringLiteral(".pdf"),
                                     pdfFilter, QStringLiteral("pdf"));
    return !job.pdfFile.isEmpty();
}

PrintFields PrintFlow::remembered() const
{
    PrintFields fields;
    readRemembered<PrintFields>(m_store, Section, Remembered, fields);
    return fields;
}

void PrintFlow::remember(const PrintFields &fields)
{
    writeRemembered<PrintFields>(m_store, Section, Remembered, fields);
}
