#include "EditorScans.h"

#include "EditorLines.h"
#include "EditorModel.h"

#include <algorithm>

namespace {

// Long enough after the last edit that typing goes on undisturbed.
constexpr int IdleDelayMs = 300;

// How the runs of each kept scan are scanned.
auto variablesScan(const LineSource &lines)
{
    return [lines](qsizetype first, qsizetype last) { return variablesOfRun(lines, first, last); };
}

auto declarationsScan(const LineSource &lines, QStringView keyword)
{
    return [lines, keyword](qsizetype first, qsizetype last) { return declarationsOfRun(lines, first, last, keyword); };
}

} // namespace

EditorScans::EditorScans(const EditorModel &editor, qsizetype runLines, QObject *parent)
    : QObject(parent),
      m_editor(editor),
      m_variables(runLines),
      m_declarations{Declarations{QStringLiteral("function"), LineRuns<DeclarationsPart>(runLines)},
                     Declarations{QStringLiteral("class"), LineRuns<DeclarationsPart>(runLines)}}
{
    m_idle.setSingleShot(true);
    connect(&m_idle, &QTimer::timeout, this, &EditorScans::scanInIdleTime);
    linesReplaced(1, 0, editor.LineCount());
    connect(&editor, &EditorModel::LinesReplaced, this, &EditorScans::linesReplaced);
    connect(&editor, &QObject::destroyed, &m_idle, &QTimer::stop);
}

ScanResults EditorScans::variables()
{
    return mergeVariables(m_variables.parts(variablesScan(editorLines(m_editor))));
}

ScanResults EditorScans::declarations(QStringView keyword)
{
    const LineSource lines = editorLines(m_editor);
    for (Declarations &kept : m_declarations)
        if (kept.keyword.compare(keyword, Qt::CaseInsensitive) == 0)
            return mergeDeclarations(kept.runs.parts(declarationsScan(lines, kept.keyword)));
    return DeclaredNames(lines, keyword);
}

bool EditorScans::isUpToDate() const
{
    return m_variables.isFresh()
        && std::all_of(m_declarations.begin(), m_declarations.end(),
                       [](const Declarations &kept) { return kept.runs.isFresh(); });
}

void EditorScans::linesReplaced(int first, int removed, int inserted)
{
    m_variables.replace(first - 1, removed, inserted);
    for (Declarations &kept : m_declarations)
        kept.runs.replace(first - 1, removed, inserted);
    // A text just shown is scanned at once: nobody is typing into it yet.
    const bool textShown = first == 1 && inserted == m_editor.LineCount();
    m_idle.start(textShown ? 0 : IdleDelayMs);
}

// One run at a time, of the first scan with runs left, so that the editor stays responsive while a
// large file is scanned.
void EditorScans::scanInIdleTime()
{
    const LineSource lines = editorLines(m_editor);
    if (!m_variables.refreshOne(variablesScan(lines))) {
        for (Declarations &kept : m_declarations)
            if (kept.runs.refreshOne(declarationsScan(lines, kept.keyword)))
                break;
    }
    if (!isUpToDate())
        m_idle.start(0);
}
