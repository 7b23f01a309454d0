/*
 * Builds the file browser's context menu once and routes both entry activation and menu choices to
 * FileBrowserFlow. The constructor connects the explorer's activation and context-menu signals. It
 * hands each list text to columnTitle, so a text arriving later reaches the model keyed by its
 * English word. It then adds one action per MenuItems row, in table order. showContextMenu depends
 * on that order, because action i is matched to MenuItems[i] by position. It stores the entry's
 * path before opening the menu, and a chosen action runs against that path, refreshing the list
 * when the action reports a change on disk.
 */
#include "FileBrowserCommands.h"

#include "ComponentText.h"
#include "FileBrowserPane.h"
#include "FileExplorer.h"
#include "Named.h"
#include "ProjectController.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMenu>

namespace {

// Which entries a menu item is shown for; applies() turns each rule into a yes or no for one
// entry.
enum class Applies { Always, NotDrive, File, Changeable };

// One context-menu row: the action's object name passed to named(), its caption with an &
// shortcut, its visibility rule and the handler run on the entry's path.
struct MenuItem {
    const char *name;
    const char *caption;
    Applies applies;
    // True when the entry changed on disk, so the list is read again.
    bool (*run)(FileBrowserFlow &flow, const QString &path);
};

// clang-format off
const MenuItem MenuItems[] = {
    {"pmOpen", "&Open", Applies::Always, [](FileBrowserFlow &f, const QString &p) { f.open(p); return false; }},
    {"pmOpenFolder", "Open Containing &Folder", Applies::NotDrive,
     [](FileBrowserFlow &f, const QString &p) { f.openContainingFolder(p); return false; }},
    {"pmCopyPath", "&Copy Path", Applies::Always,
     [](FileBrowserFlow &, const QString &p) { QGuiApplication::clipboard()->setMimeData(FileBrowserFlow::pathData(p)); return false; }},
    {"pmAddToProject", "&Add to Project", Applies::File,
     [](FileBrowserFlow &f, const QString &p) { f.addToProject(p); return false; }},
    {"pmRename", "&Rename...", Applies::Changeable, [](FileBrowserFlow &f, const QString &p) { return f.rename(p); }},
    {"pmDelete", "&Delete", Applies::Changeable, [](FileBrowserFlow &f, const QString &p) { return f.moveToTrash(p); }},
};

// The texts the list shows, held for the translator by the English words the list knows them by.
const std::pair<const char *, const char *> ListTexts[] = {
    {"colBrowserName", "Name"}, {"colBrowserSize", "Size"}, {"colBrowserType", "Type"},
    {"colBrowserModified", "Modified"}, {"colBrowserAttributes", "Attributes"}, {"colBrowserDiskSize", "Disk Size"},
    {"colBrowserFreeSpace", "Free Space"}, {"msgBrowserFile", "File"}, {"msgBrowserFileOf", "%1 file"},
    {"msgDriveRemovable", "Removable"}, {"msgDriveFixed", "Fixed"}, {"msgDriveRemote", "Remote"},
    {"msgDriveUnknown", "<unknown>"}, {"msgDriveMissing", "<not exists>"},
};
// clang-format on

bool applies(Applies rule, const ExplorerEntry &entry)
{
    // Drives hide Open Containing Folder, and Changeable also excludes the ".." parent row, so
    // Rename and Delete are never offered for a drive or for "..".
    switch (rule) {
    case Applies::Always: return true;
    case Applies::NotDrive: return entry.kind != ExplorerEntry::Kind::Drive;
    case Applies::File: return entry.kind == ExplorerEntry::Kind::File;
    case Applies::Changeable: return entry.kind != ExplorerEntry::Kind::Drive && entry.name != u"..";
    }
    // Reached only when rule holds a value outside the four enumerators.
    return false;
}

} // namespace

FileBrowserCommands::FileBrowserCommands(FileBrowserPane &pane, ProjectController &projects, QObject *parent)
    : QObject(parent),
      m_pane(pane),
      m_projects(projects),
      m_flow(projects, &QDesktopServices::openUrl),
      m_menu(new QMenu(&pane))
{
    FileExplorer *explorer = pane.explorer();
    connect(explorer, &FileExplorer::entryActivated, this,
            [this](const QString &path) { m_flow.MFileExplorerDblClick(path); });
    connect(explorer, &FileExplorer::contextMenuRequested, this, &FileBrowserCommands::showContextMenu);
    // The lambda holds the model by reference and the English text by copy, so each incoming text
    // replaces the one shown for that English word.
    for (const auto &[name, english] : ListTexts)
        columnTitle(&pane, name, QString::fromLatin1(english),
                    [&model = explorer->model(), english = QString::fromLatin1(english)](const QString &text) {
                        model.setShownText(english, text);
                    });
    m_menu->setObjectName(QStringLiteral("pmEntry"));
    // Actions are added in MenuItems order, and showContextMenu finds each action's rule by that
    // same index.
    for (const MenuItem &item : MenuItems) {
        QAction *action = named(m_menu->addAction(QString::fromUtf8(item.caption)), item.name);
        connect(action, &QAction::triggered, this, [this, run = item.run] {
            // run gets the path stored by the last showContextMenu; only rename and moveToTrash
            // can return true, and only then is the list read again.
            if (run(m_flow, m_entryPath))
                m_pane.explorer()->model().refresh();
        });
    }
}

void FileBrowserCommands::showContextMenu(const ExplorerEntry &entry, const QPoint &globalPos)
{
    const QList<QAction *> actions = m_menu->actions();
    for (qsizetype i = 0; i < actions.size(); ++i) {
        const Applies rule = MenuItems[i].applies;
        actions[i]->setVisible(applies(rule, entry));
        // A File item such as Add to Project stays visible on a file but is greyed out while no
        // project is open; every other rule leaves the action enabled.
        actions[i]->setEnabled(rule != Applies::File || m_projects.isOpen());
    }
    // Stored before exec, because the chosen action's handler reads m_entryPath while exec is
    // still running.
    m_entryPath = entry.path;
    m_menu->exec(globalPos);
}
