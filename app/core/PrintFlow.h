#pragma once

#include "DialogFields.h"

#include <QString>

#include <functional>
#include <optional>

class PlacementStore;
class Prompts;

// What the Print dialog asked for, ready for the print engine.
struct PrintJob {
    PrintPage page;
    QString pdfFile; // where Print to PDF writes
    bool selectedOnly = false;
    bool wrap = false;
    bool numbers = false;
    bool color = false;
    // Millimetres.
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
    QString title; // the file's full path
    QString docTitle; // names the print job
};

// The Print command without its windows: the dialog opens with its remembered values (stored
// again however it closes) and the selection's tick; Print Preview shows the pages and comes back
// to the dialog as it was left; Print to PDF asks for the file to write unless Setup chose one.
class PrintFlow
{
public:
    // Shows the job's pages; answers whether they were printed from there, which ends the command.
    using Preview = std::function<bool(const PrintJob &)>;

    PrintFlow(Prompts &prompts, PlacementStore &store);

    // fileName: the active file's full path; selection: whether the editor has a selection.
    // The job to print; nothing when the user cancelled or printed from the preview.
    std::optional<PrintJob> Print1Click(const QString &fileName, bool selection, const Preview &preview);

    // The caption and the filter of the question for the PDF file.
    QString pdfTitle = QStringLiteral("Print to PDF");
    QString pdfFilter = QStringLiteral("PDF Files|*.pdf");

private:
    PrintFields remembered() const;
    // False when the user gave no file.
    bool choosePdfFile(PrintJob &job);
    void remember(const PrintFields &fields);

    Prompts &m_prompts;
    PlacementStore &m_store;
};

// A margin box's millimetres: its text when that is one or more digits 0-9 only, else 0.
int marginMillimetres(const QString &text);
