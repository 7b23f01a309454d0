#pragma once

#include "Scanners.h"

#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <memory>

// One file as the Code Explorer reads it: the file table entry's name, type and text.
struct ExplorerSource {
    QString FileName;
    QString FileType;
    QString Text;
};

// One file's text as the Code Explorer scanned it: its variables, functions and classes, and its
// lines as each scan left them.
struct ExplorerFileScan {
    QString text; // shared with the file table's entry, never copied
    QList<QStringView> lines; // into text
    // Functions and classes are found in the lines as their scans left them: these are the few
    // lines the tag marks were taken out of.
    std::array<ChangedLines, 2> changed;
    std::array<ScanResults, 3> entries; // variables, functions, classes
};
using ExplorerFileScanPtr = std::shared_ptr<const ExplorerFileScan>;

ExplorerFileScanPtr scanExplorerFile(const QString &text);

// The scans of one opening of the Code Explorer kept for the next, by file name: a file whose text
// is the same is not scanned again.
class CodeExplorerScans
{
public:
    // A scan of each file's text, in order, taken from the last call where the file's text was the
    // same; only the others are scanned, on two cores when there are several. Scans of files not
    // asked for are let go.
    QList<ExplorerFileScanPtr> scans(const QList<ExplorerSource> &files);
    // How many texts the last call scanned.
    qsizetype lastScanned() const { return m_lastScanned; }
    void clear() { m_kept.clear(); }

private:
    ExplorerFileScanPtr takeKept(const QString &name, const QString &text);

    // A name listed twice in a project keeps a scan per entry.
    QHash<QString, QList<ExplorerFileScanPtr>> m_kept;
    qsizetype m_lastScanned = 0;
};
