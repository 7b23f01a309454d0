#pragma once

#include "LineRuns.h"
#include "Scanners.h"

#include <QObject>
#include <QTimer>

#include <array>

class EditorModel;

// The variables and the function and class declarations of the editor's text, kept by runs of
// lines as the text changes: opening a list of them scans again only the runs edited since the
// last opening, and idle time scans those runs before they are asked for.
class EditorScans : public QObject
{
    Q_OBJECT

public:
    // runLines: the most lines a run holds.
    explicit EditorScans(const EditorModel &editor, qsizetype runLines = LineRuns<VariablesPart>::DefaultRunLines,
                         QObject *parent = nullptr);

    ScanResults variables();
    // The names declared with keyword; "function" and "class" are kept, others scanned afresh.
    ScanResults declarations(QStringView keyword);
    // Whether every kept scan is made from the text as it stands.
    bool isUpToDate() const;

private:
    struct Declarations {
        QString keyword;
        LineRuns<DeclarationsPart> runs;
    };

    void linesReplaced(int first, int removed, int inserted);
    void scanInIdleTime();

    const EditorModel &m_editor;
    LineRuns<VariablesPart> m_variables;
    std::array<Declarations, 2> m_declarations;
    QTimer m_idle;
};
