/*
 * Answers the Code Explorer's questions about a project from each file's shared scan: a group's
 * names, a caption with their count, and the lines that mention a name. Both public constructors
 * get one scan per file and hand over to the private one. That constructor pairs files and scans
 * by position, so the scan list must be at least as long as the file list.
 */
#include "CodeExplorerModel.h"

namespace {

int index(ExplorerGroup group)
{
    // The enum's order (variables 0, functions 1, classes 2) is the order of the scan's entries
    // array.
    return int(group);
}

} // namespace

CodeExplorerModel::CodeExplorerModel(const QList<ExplorerSource> &files)
    : CodeExplorerModel(files, CodeExplorerScans().scans(files))
{ }

CodeExplorerModel::CodeExplorerModel(const QList<ExplorerSource> &files, CodeExplorerScans &kept)
    : CodeExplorerModel(files, kept.scans(files))
{ }

CodeExplorerModel::CodeExplorerModel(const QList<ExplorerSource> &files, const QList<ExplorerFileScanPtr> &scans)
{
    m_files.reserve(files.size());
    for (qsizetype file = 0; file < files.size(); ++file)
        m_files.append({files[file].FileName, files[file].FileType, scans[file]});
}

const ScanResults &CodeExplorerModel::entries(qsizetype file, ExplorerGroup group) const
{
    return m_files[file].scan->entries[index(group)];
}

QString CodeExplorerModel::groupCaption(qsizetype file, ExplorerGroup group, const QString &name) const
{
    static const QString Names[] = {QStringLiteral("Variables"), QStringLiteral("Functions"),
                                    QStringLiteral("Classes")};
    return QStringLiteral("%1 (%2)").arg(name.isEmpty() ? Names[index(group)] : name).arg(entries(file, group).size());
}

QList<int> CodeExplorerModel::occurrenceLines(qsizetype file, ExplorerGroup group, qsizetype entry) const
{
    const QString &name = entries(file, group)[entry];
    // Both sides are compared in ASCII upper case: variable total is sought as "$TOTAL".
    const QString search = asciiUpper(group == ExplorerGroup::Variables ? QStringLiteral("$") + name : name);
    QList<int> found;
    if (name.isEmpty())
        return found;
    const ScannedFile &scanned = m_files[file];
    for (qsizetype i = 0; i < scanned.scan->lines.size(); ++i)
        if (indexOfAsciiNoCase(lineOf(scanned, group, i), search) >= 0)
            found.append(int(i + 1));
    return found;
}

QString CodeExplorerModel::occurrenceCaption(qsizetype file, ExplorerGroup group, int line) const
{
    const ScannedFile &scanned = m_files[file];
    // A line outside 1 to the line count still gets its numbered caption, with empty text.
    return lineCaption(
        line, line >= 1 && line <= scanned.scan->lines.size() ? lineOf(scanned, group, line - 1) : QStringView());
}

QStringView CodeExplorerModel::lineOf(const ScannedFile &file, ExplorerGroup group, qsizetype i) const
{
    if (group != ExplorerGroup::Variables) {
        // Functions read changed[0] and classes changed[1], the order scanExplorerFile fills them
        // in; a line absent from the map is read unchanged.
        const ChangedLines &changed = file.scan->changed[index(group) - 1];
        if (const auto line = changed.constFind(i); line != changed.cend())
            return *line;
    }
    return file.scan->lines[i];
}

QString CodeExplorerModel::lineCaption(int line, QStringView text)
{
    // The number is zero-padded to five digits, 12 giving "[00012]: "; longer numbers keep all
    // their digits.
    return QStringLiteral("[%1]: ").arg(line, 5, 10, QChar(u'0')) + trimmedBlanks(text).toString();
}
