/*
 * Finds the recovery journals left in the journal folder at start-up and sorts them into readable
 * and unreadable ones. It then asks the user whether to restore, discard or postpone the readable
 * work. Unreadable journals are only reported and never removed. Restoring can first switch to the
 * project of the first journal. Only journals of that project are handed to the project controller
 * and then removed; the rest stay on disk.
 */
#include "RecoveryFlow.h"

#include "JournalFile.h"
#include "NativePath.h"
#include "ProjectController.h"
#include "RecoveryJournal.h"

namespace {

// The list's label for a journal: the file's shown path, then two spaces and the project name in
// parentheses when there is one, e.g. "/site/a.php  (Shop)".
QString rowName(const JournalEntry &entry)
{
    const QString project = entry.projectName.isEmpty() ? QString() : QStringLiteral("  (") + entry.projectName + u')';
    return displayPath(entry.fileName) + project;
}

} // namespace

void RecoveryFlow::offerRecovery()
{
    QList<FoundJournal> readable;
    QStringList unreadable;
    for (FoundJournal &journal :
         findJournals(m_journal.folder(), [this](int number) { return m_projects.message(number); })) {
        if (journal.readable)
            readable.append(std::move(journal));
        else
            unreadable.append(displayPath(journal.path) + QStringLiteral(": ") + journal.error);
    }
    QString text;
    // The unreadable journals go under message 39, one per line as "path: error".
    if (!unreadable.isEmpty())
        text = m_projects.message(39) + u'\n' + unreadable.join(u'\n');
    // With nothing to restore, only the unreadable list is shown, as an error; with neither,
    // nothing is shown.
    if (readable.isEmpty()) {
        if (!text.isEmpty())
            m_projects.prompts().error(text);
        return;
    }
    QList<RecoveryRow> rows;
    for (const FoundJournal &journal : std::as_const(readable))
        rows.append({rowName(journal.entry), journal.entry.text});
    // Message 40 heads the question, and any unreadable list follows after a blank line.
    text = m_projects.message(40) + (text.isEmpty() ? QString() : QStringLiteral("\n\n") + text);
    switch (m_projects.prompts().recoverFiles(text, rows)) {
    // Later touches no journal, so the same question comes up whenever this runs again.
    case RecoveryAnswer::Later: return;
    case RecoveryAnswer::Discard: {
        QStringList paths;
        for (const FoundJournal &journal : std::as_const(readable))
            paths.append(journal.path);
        // Only readable journals are removed; unreadable ones stay whatever the answer.
        m_journal.removeAfterWrites(paths);
        return;
    }
    case RecoveryAnswer::Restore: restore(readable); return;
    }
}

void RecoveryFlow::restore(const QList<FoundJournal> &journals)
{
    // One project is open at a time: the work of the first file's project is restored, the rest
    // is offered again at the next start.
    const QString project = journals.first().entry.projectFile;
    // The open project is replaced only when the first journal names a different one. If closing
    // is refused or loading fails, nothing is restored and every journal stays.
    if (!project.isEmpty()
        && (m_projects.project().FileName.isEmpty() || m_projects.project().projectFilePath() != project)) {
        if (!m_projects.TryCloseProject() || !m_projects.LoadProject(project))
            return;
    }
    QList<JournalEntry> entries;
    QStringList paths;
    for (const FoundJournal &journal : journals) {
        // Journals of other projects are left out. With an empty project name, only journals that
        // also name no project match.
        if (journal.entry.projectFile == project) {
            entries.append(journal.entry);
            paths.append(journal.path);
        }
    }
    m_projects.restoreFiles(entries);
    // The journal is synced and its due writes made before the used journals are removed, so
    // removal comes last.
    m_journal.sync();
    m_journal.writeDue();
    m_journal.removeAfterWrites(paths);
    // Fewer removed paths than journals means some belonged to other projects, and message 53 says
    // they were kept.
    if (paths.size() < journals.size())
        m_projects.prompts().information(m_projects.message(53));
}
