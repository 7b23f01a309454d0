#pragma once

#include "PrintFlow.h"
#include "SynEditPrint.h"

class EditorWidget;
class ProjectController;
class QPrinter;
class QWidget;

// File, Print: the Print dialog (through the project flows' prompts), then the active file's text
// on the chosen printer; Print Preview shows it in Qt's print preview before the dialog comes
// back. The print engine lives as long as the window.
class PrintCommands
{
public:
    PrintCommands(ProjectController &projects, EditorWidget &editor, PlacementStore &store, QWidget *window);

    // Nothing without an active file.
    void Print1Click();

private:
    enum class Output { Printer, Preview };
    // Answers whether the pages were printed.
    bool output(const PrintJob &job, Output where);
    void setUpEngine(const PrintJob &job);
    QList<TSynEditPrint::Span> selectedPieces() const;
    bool print(QPrinter &printer);
    bool preview(QPrinter &printer);

    ProjectController &m_projects;
    EditorWidget &m_editor;
    PlacementStore &m_store;
    QWidget *m_window;
    TSynEditPrint SynEditPrint1;
};
