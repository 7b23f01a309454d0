/*
 * Carries out the code-reading commands over the active file: each reads lines and the caret
 * through EditorModel, asks its questions through the project controller's Prompts, and answers by
 * moving the caret or inserting text. The Code Explorer builds one source per project file, taking
 * each file's name, type and text, and passes m_explorerScans along with them to the model.
 * m_explorerScans lives between openings and is emptied when the project controller reports
 * projectClosed. The function and class lists come from m_scans, which is bound to the editor at
 * construction.
 */
#include "CodeInsight.h"

#include "CharClasses.h"
#include "CodeExplorerModel.h"
#include "EditorModel.h"
#include "ProjectController.h"

namespace {

// The first occurrence of text in line from column from, as a whole word, without regard to case.
qsizetype findWholeWord(const QString &line, const QString &text, qsizetype from = 0)
{
    // A hit that fails the boundary test is skipped by searching again from one column past it.
    // For example, "function f" in "xfunction f; function f" is first found at 1, rejected because
    // 'x' is a name character, and then accepted at 13.
    for (qsizetype at = line.indexOf(text, from, Qt::CaseInsensitive); at >= 0;
         at = line.indexOf(text, at + 1, Qt::CaseInsensitive)) {
        const qsizetype end = at + text.size();
        // A match at column 0, or one ending at the line's end, has no neighbour on that side and
        // counts as bounded there.
        if ((at == 0 || !isNameChar(line[at - 1].unicode()))
            && (end == line.size() || !isNameChar(line[end].unicode())))
            return at;
    }
    return -1;
}

} // namespace

CodeInsight::CodeInsight(ProjectController &projects, EditorModel &editor)
    : m_projects(projects),
      m_editor(editor),
      m_scans(editor)
{
    // The texts of a closed project are let go.
    QObject::connect(&projects, &ProjectController::projectClosed, &m_scans, [this] { m_explorerScans.clear(); });
}

void CodeInsight::CodeExplorer2Click()
{
    m_projects.StoreEditorState();
    const Project &project = m_projects.project();
    QList<ExplorerSource> sources;
    sources.reserve(project.Files.size());
    for (const ProjectFile &file : project.Files)
        sources.append({file.FileName, file.FileType, file.Text});
    const CodeExplorerModel model(sources, m_explorerScans);
    ExplorerChoice choice;
    // The dialog's rows put the project at 0 and the files from 1, hence activeFile() + 1 here and
    // choice.file + 1 below. A cancelled dialog changes nothing.
    if (!m_projects.prompts().codeExplorer(model, project.Name, m_projects.activeFile() + 1, &choice))
        return;
    m_projects.focusRow(int(choice.file) + 1);
    // Choosing only a file just focuses its row. The caret moves only for a line of 1 or more, and
    // only when that file is active once its row has focus.
    if (choice.line <= 0 || m_projects.activeFile() != choice.file)
        return;
    // The line is kept in the project's file entry as well as set on the editor. Column 1 and left
    // char 1 scroll the view back to the line's start.
    m_projects.project().Files[choice.file].CaretY = choice.line;
    m_editor.SetCaretXY({1, choice.line});
    m_editor.SetLeftChar(1);
    centreCaretLine();
}

void CodeInsight::GotoLine1Click()
{
    const auto typed = m_projects.prompts().askText(m_projects.message(14), QString());
    if (!typed)
        return;
    bool ok = false;
    // Text that is not a whole number, such as "12a", ends the command. A number past the last
    // line leaves the caret where it was, yet the view is still centred on it.
    const int line = typed->trimmed().toInt(&ok);
    if (!ok)
        return;
    if (line <= m_editor.LineCount())
        m_editor.SetCaretY(line);
    centreCaretLine();
}

void CodeInsight::InsertTemplateLine(QStringView skeleton)
{
    const int row = m_editor.CaretY();
    const QString line = m_editor.Line(row);
    // Blanks count up to the second-to-last character, so a line of three blanks indents by two.
    qsizetype indent = 0;
    // On an empty line the bound is -1, so the indent stays 0.
    while (indent < line.size() - 1 && line[indent] == u' ')
        ++indent;
    // The caret goes past the last character, so the text inserted after it starts with a line
    // break and lands on a new line below.
    m_editor.SetCaretXY({int(line.size()) + 1, row});
    m_editor.SetSelText(QStringLiteral("\r\n") + QString(indent, u' ') + skeleton.toString());
    // The 1-based column indent + size - 4 falls between the skeleton's two blanks. For "function
    // { };" (14 characters) with indent 2, that is column 12; for "class  { };" (11) it is column
    // 9.
    m_editor.SetCaretXY({int(indent + skeleton.size()) - 4, row + 1});
}

void CodeInsight::PHPVariable1Click()
{
    const QString chosen = m_projects.prompts().chooseVariable(m_scans.variables());
    if (chosen.isEmpty())
        return;
    // A caret beyond the line's end inserts there: the line is filled with blanks up to it.
    const BufferCoord caret = m_editor.CaretXY();
    const qsizetype length = m_editor.Line(caret.Line).size();
    // For example, with the caret at column 10 on a 5-character line, four blanks come before
    // "$name". The caret is then put at column 6, the line's end, so the blanks fill the gap.
    QString inserted = QString(std::max<qsizetype>(0, caret.Char - 1 - length), u' ') + u'$' + chosen;
    m_editor.SetCaretXY({int(std::min<qsizetype>(caret.Char, length + 1)), caret.Line});
    m_editor.SetSelText(inserted);
}

ScanResults CodeInsight::declarations(QStringView keyword)
{
    return m_scans.declarations(keyword);
}

void CodeInsight::locateDeclaration(QStringView keyword, const QString &entry)
{
    // Only one blank may stand between keyword and name, so "function  foo" with two blanks is not
    // found.
    const QString text = keyword.toString() + u' ' + entry;
    for (int row = 1; row <= m_editor.LineCount(); ++row) {
        // Rows are searched from 1 upward, so the first declaration wins. The 0-based column is
        // turned into a 1-based caret column.
        const qsizetype at = findWholeWord(m_editor.Line(row), text);
        if (at >= 0) {
            m_editor.SetCaretXY({int(at) + 1, row});
            return;
        }
    }
}

void CodeInsight::centreCaretLine()
{
    m_editor.SetTopLine(m_editor.CaretY() - m_editor.LinesInWindow() / 2);
}
