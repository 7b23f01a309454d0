/*
 * Builds one scan per file and keeps the scans between calls by file name, so a file whose text is
 * unchanged reuses its scan and only the rest are scanned, possibly on two cores.
 */
#include "CodeExplorerScans.h"

#include "TextEncoding.h"
#include "TwoCores.h"

namespace {

// The same text, without comparing characters when it is the very same string.
bool sameText(const QString &kept, const QString &text)
{
    return (kept.constData() == text.constData() && kept.size() == text.size()) || kept == text;
}

} // namespace

ExplorerFileScanPtr scanExplorerFile(const QString &text)
{
    auto scan = std::make_shared<ExplorerFileScan>();
    scan->text = text;
    // The lines view the scan's own copy of the text, so they stay valid as long as the scan
    // lives.
    forEachLine(scan->text, [&scan](QStringView line) { scan->lines.append(line); });
    scan->entries[0] = ScanVariables(scan->lines);
    scan->entries[1] = DeclaredNames(scan->lines, u"function", &scan->changed[0]);
    scan->entries[2] = DeclaredNames(scan->lines, u"class", &scan->changed[1]);
    return scan;
}

QList<ExplorerFileScanPtr> CodeExplorerScans::scans(const QList<ExplorerSource> &files)
{
    QList<ExplorerFileScanPtr> found;
    found.reserve(files.size());
    QList<qsizetype> unscanned;
    for (const ExplorerSource &file : files) {
        found.append(takeKept(file.FileName, file.Text));
        if (!found.back())
            unscanned.append(found.size() - 1);
    }
    // Taken after the last append, and each task writes its own slot, so the parallel writes never
    // collide.
    ExplorerFileScanPtr *scanned = found.data();
    forEachOnTwoCores(unscanned.size(), true,
                      [&](std::size_t i) { scanned[unscanned[i]] = scanExplorerFile(files[unscanned[i]].Text); });
    // Rebuilt from this call's scans alone, in file order; a name listed twice keeps one scan per
    // listing.
    m_kept.clear();
    for (qsizetype file = 0; file < files.size(); ++file)
        m_kept[files[file].FileName].append(found[file]);
    m_lastScanned = unscanned.size();
    return found;
}

ExplorerFileScanPtr CodeExplorerScans::takeKept(const QString &name, const QString &text)
{
    const auto kept = m_kept.find(name);
    if (kept == m_kept.end())
        return {};
    for (qsizetype i = 0; i < kept->size(); ++i) {
        if (sameText(kept->at(i)->text, text))
            return kept->takeAt(i);
    }
    return {};
}
