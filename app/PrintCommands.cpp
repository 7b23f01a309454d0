/*
 * Prints the active project file through the print engine that this object owns. A print flow from
 * PrintFlow works out the job. It is given a callback that previews a job, and any job it returns
 * is then printed. Each output first loads the engine with the job's settings and the editor's
 * current lines. It then builds a QPrinter from the job's page setup and hands it to Qt's preview
 * dialog or straight to the engine. Failures from the printer setup or the engine are shown
 * through the controller's prompts and make the output return false.
 */
#include "PrintCommands.h"

#include "EditorModel.h"
#include "EditorWidget.h"
#include "FileNames.h"
#include "PrintFileDialog.h"
#include "ProjectController.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

PrintCommands::PrintCommands(ProjectController &projects, EditorWidget &editor, PlacementStore &store, QWidget *window)
    : m_projects(projects),
      m_editor(editor),
      m_store(store),
      m_window(window)
{ }

void PrintCommands::Print1Click()
{
    // Without an active project entry there is nothing to print, so the command does nothing.
    const ProjectFile *file = m_projects.activeEntry();
    if (!file)
        return;
    // A listed file may be named relative to the project; the title gives where it is.
    const QString path = file->Path.isEmpty() ? file->FileName : file->Path + nameOf(file->FileName);
    // The flow's PDF title and filter texts are set from the controller's messages before
    // Print1Click runs.
    PrintFlow flow(m_projects.prompts(), m_store);
    flow.pdfTitle = m_projects.message(35);
    flow.pdfFilter = m_projects.message(48);
    // The flow only learns whether a selection exists; a job with selectedOnly set prints just the
    // pieces that selectedPieces collects.
    const bool selection = m_editor.model()->SelAvail();
    // The preview callback runs output with Preview for each job the flow asks to show; a job the
    // flow returns goes to the printer, and an empty optional ends the command.
    if (const std::optional<PrintJob> job =
            flow.Print1Click(path, selection, [this](const PrintJob &shown) { return output(shown, Output::Preview); }))
        output(*job, Output::Printer);
}

bool PrintCommands::output(const PrintJob &job, Output where)
{
    // The engine is loaded before the printer is made, so a later paintRequested from the preview
    // draws this job's lines and settings.
    setUpEngine(job);
    QPrinter printer(QPrinter::HighResolution);
    // The page setup may name a printer that Qt cannot use; isValid then fails and the error
    // quotes job.page.printer.
    PrintFileDialog::setUpPrinter(printer, job.page);
    if (!printer.isValid()) {
        m_projects.prompts().error(m_projects.message(38).arg(job.page.printer));
        return false;
    }
    // A non-empty pdfFile sends the pages to that file instead of to the device.
    if (!job.pdfFile.isEmpty())
        printer.setOutputFileName(job.pdfFile);
    return where == Output::Preview ? preview(printer) : print(printer);
}

void PrintCommands::setUpEngine(const PrintJob &job)
{
    TSynEditPrint &engine = SynEditPrint1;
    EditorModel &model = *m_editor.model();
    engine.Title = job.title;
    engine.DocTitle = job.docTitle;
    // The engine's error texts come from the controller's messages, so Error() reports one of
    // these four.
    engine.Errors = {m_projects.message(49), m_projects.message(32), m_projects.message(50), m_projects.message(51)};
    engine.Font = m_editor.editorFont();
    engine.Highlight = job.color;
    engine.Highlighter = model.Highlighter();
    engine.LineNumbers = job.numbers;
    engine.Wrap = job.wrap;
    engine.Margins = {double(job.left), double(job.right), double(job.top), double(job.bottom)};
    QStringList lines;
    lines.reserve(model.LineCount());
    for (int line = 1; line <= model.LineCount(); ++line)
        lines.append(model.Line(line));
    engine.SetLines(lines, job.selectedOnly ? selectedPieces() : QList<TSynEditPrint::Span>());
}

QList<TSynEditPrint::Span> PrintCommands::selectedPieces() const
{
    const EditorModel &model = *m_editor.model();
    QList<TSynEditPrint::Span> pieces;
    // Each line from the block's first to its last is asked for its selected columns; a line that
    // answers nothing adds no piece.
    for (int line = model.BlockBegin().Line; line <= model.BlockEnd().Line; ++line)
        if (const auto columns = model.SelectedColumns(line))
            pieces.append({line - 1, columns->first - 1, columns->second == INT_MAX ? INT_MAX : columns->second - 1});
    return pieces;
}

bool PrintCommands::print(QPrinter &printer)
{
    if (SynEditPrint1.Print(printer))
        return true;
    // The engine's own error text is shown when printing fails.
    m_projects.prompts().error(SynEditPrint1.Error());
    return false;
}

bool PrintCommands::preview(QPrinter &printer)
{
    // The pages are laid out before the window opens, so a page without room is reported, not shown empty.
    if (SynEditPrint1.PageCount(printer) == 0) {
        m_projects.prompts().error(SynEditPrint1.Error());
        return false;
    }
    QPrintPreviewDialog dialog(&printer, m_window);
    dialog.setObjectName(QStringLiteral("PrintPreview"));
    dialog.setWindowTitle(m_projects.message(34).arg(SynEditPrint1.Title));
    // The dialog asks for pages whenever it needs them, and each time the already loaded engine
    // draws into the printer it is handed.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [this](QPrinter *pages) { SynEditPrint1.Print(*pages); });
    dialog.resize(900, 700);
    // Its own Print button accepts it once the pages went to the printer.
    return dialog.exec() == QDialog::Accepted;
}
