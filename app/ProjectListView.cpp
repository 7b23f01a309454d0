/*
 * Keeps a tree widget and a files menu in step with the project controller. Controller signals
 * rebuild the tree, move its current item or mark the active file. Choosing a row or a menu entry
 * calls focusRow on the controller. Rows are numbered as the controller numbers them: 0 for the
 * project row and n for file n - 1 beneath it. The tree's signals are blocked while it is filled
 * or its current item is set, so following the controller never calls focusRow back. The files
 * menu is rebuilt only when it opens after the file list has changed.
 */
#include "ProjectListView.h"

#include "FileNames.h"
#include "FilesMenu.h"
#include "NativePath.h"
#include "ProjectController.h"
#include "ProjectListDelegate.h"

#include <QEvent>
#include <QIcon>
#include <QMenu>
#include <QTreeWidget>

namespace {

// The project list's picture of a file, by the first letters of its type.
QString fileIconName(const QString &fileType)
{
    // Only the first three letters count, upper-cased: "php3" maps like "PHP", "HTML" like "HTM",
    // and any type starting with "JS", such as "JSON", gets the script picture.
    const QString head = fileType.left(3).toUpper();
    if (head == u"PHP")
        return QStringLiteral("file-php");
    if (head == u"HTM" || head == u"CSS")
        return QStringLiteral("file-html");
    if (head.startsWith(u"JS"))
        return QStringLiteral("file-js");
    return QStringLiteral("file-other");
}

} // namespace

ProjectListView::ProjectListView(ProjectController &projects, QTreeWidget *list, QWidget *editor, QMenu *filesMenu,
                                 QString iconFolder)
    : m_projects(projects),
      m_list(list),
      m_editor(editor),
      m_filesMenu(filesMenu),
      m_iconFolder(std::move(iconFolder))
{
    // The view only follows the controller; every change to the project reaches it through these
    // three signals.
    connect(&projects, &ProjectController::fileListChanged, this, &ProjectListView::RebuildFileList);
    connect(&projects, &ProjectController::focusedRowChanged, this, &ProjectListView::showFocus);
    connect(&projects, &ProjectController::activeFileChanged, this, &ProjectListView::markActive);
    paintAsFilesMenu(filesMenu);
    // Built as it opens: a project of thousands of files would otherwise build it on every change.
    connect(filesMenu, &QMenu::aboutToShow, this, &ProjectListView::fillFilesMenu);
    connect(list, &QTreeWidget::currentItemChanged, this, &ProjectListView::dxtlProjectChangeNode);
    // Activating a row moves focus to the editor only for a file row and only while the editor is
    // shown; the project row keeps focus in the list.
    connect(list, &QTreeWidget::itemActivated, this, [this] {
        if (currentRow() > 0 && m_editor->isVisible())
            m_editor->setFocus();
    });
    // The filter tracks whether a key press is under way, which dxtlProjectChangeNode reads.
    list->installEventFilter(this);
}

void ProjectListView::dxtlProjectChangeNode()
{
    const int row = currentRow();
    if (row < 0)
        return;
    // Taken before focusRow runs, since showing the file may change which widget has focus; a
    // change made with the keys in the list gets focus back.
    const bool byKeys = m_keyDown && m_list->hasFocus();
    m_projects.focusRow(row);
    if (byKeys)
        m_list->setFocus();
}

bool ProjectListView::eventFilter(QObject *watched, QEvent *event)
{
    // A press sets the flag and a release clears it; losing focus clears it too, in case the
    // release went to another widget.
    if (watched == m_list
        && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease
            || event->type() == QEvent::FocusOut))
        m_keyDown = event->type() == QEvent::KeyPress;
    // Events are only watched, never consumed.
    return false;
}

int ProjectListView::currentRow() const
{
    QTreeWidgetItem *item = m_list->currentItem();
    if (!item)
        return -1;
    QTreeWidgetItem *parent = item->parent();
    // A top-level item is the project row 0; a child at index i is row i + 1.
    return parent ? parent->indexOfChild(item) + 1 : 0;
}

void ProjectListView::RebuildFileList()
{
    const Project &project = m_projects.project();
    // With signals blocked, clearing and refilling fire no currentItemChanged, so no row is
    // focused on the controller.
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    // With an empty project name the list stays empty.
    if (!project.Name.isEmpty()) {
        QFont bold = m_list->font();
        bold.setBold(true);
        auto *root = new QTreeWidgetItem(m_list, {project.Name});
        root->setData(0, ProjectListDelegate::KindRole, ProjectListDelegate::ProjectRow);
        root->setIcon(0, icon(QStringLiteral("project")));
        root->setToolTip(0, displayPath(project.projectFilePath()));
        for (int i = 0; i < project.Files.size(); ++i) {
            const ProjectFile &file = project.Files[i];
            auto *row = new QTreeWidgetItem(root, {fileCaption(i)});
            row->setToolTip(0, displayPath(file.FileName));
            row->setIcon(0, icon(fileIconName(file.FileType)));
            row->setData(0, ProjectListDelegate::KindRole, ProjectListDelegate::kindOfType(file.FileType));
            // ActiveRole tells the delegate which row holds the controller's active file.
            row->setData(0, ProjectListDelegate::ActiveRole, i == m_projects.activeFile());
            if (file.Modified)
                row->setFont(0, bold);
        }
        root->setExpanded(true);
        // The current item can only be set once the rows exist.
        showFocus(m_projects.focusedRow());
    }
    // The menu is marked stale here and is refilled the next time it opens.
    m_filesMenuBuilt = false;
}

QIcon ProjectListView::icon(const QString &name)
{
    // operator[] inserts a null icon for a name not seen before, which is then loaded once from
    // iconFolder + name + ".svg".
    QIcon &cached = m_icons[name];
    if (cached.isNull())
        cached = QIcon(m_iconFolder + name + QStringLiteral(".svg"));
    return cached;
}

QString ProjectListView::fileCaption(int index) const
{
    const Project &project = m_projects.project();
    const ProjectFile &file = project.Files[index];
    const QString name = displayPath(nameOf(file.FileName));
    // The bare name is shown when the file's Path equals the project's Path option; otherwise it
    // reads "name <full file name>".
    return file.Path == project.Options.Path ? name : name + QStringLiteral(" <") + displayPath(file.FileName) + u'>';
}

void ProjectListView::fillFilesMenu()
{
    // Opening the menu again with no rebuild in between keeps its entries.
    if (m_filesMenuBuilt)
        return;
    m_filesMenuBuilt = true;
    // Deleting the entries also takes them out of the View menu's copy.
    qDeleteAll(m_filesMenu->actions());
    for (int i = 0; i < m_projects.project().Files.size(); ++i) {
        auto *entry = new QAction(fileCaption(i), m_filesMenu);
        entry->setObjectName(QStringLiteral("FI_%1").arg(i));
        // Entry i focuses row i + 1, the file's row under the project row.
        connect(entry, &QAction::triggered, this, [this, i] { m_projects.focusRow(i + 1); });
        m_filesMenu->addAction(entry);
    }
}

void ProjectListView::showFocus(int row)
{
    QTreeWidgetItem *root = m_list->topLevelItem(0);
    // Before the first rebuild there is no root, and a negative row means nothing is focused.
    if (!root || row < 0)
        return;
    // Blocked so that setting the current item does not call focusRow back on the controller.
    const QSignalBlocker quiet(m_list);
    m_list->setCurrentItem(row == 0 ? root : root->child(row - 1));
}

void ProjectListView::markActive(int index)
{
    const Project &project = m_projects.project();
    // The list's tooltip names the active file, or the project file when index is negative.
    m_list->setToolTip(displayPath(index >= 0 ? project.Files[index].FileName : project.FileName));
    if (QTreeWidgetItem *root = m_list->topLevelItem(0))
        for (int i = 0; i < root->childCount(); ++i)
            root->child(i)->setData(0, ProjectListDelegate::ActiveRole, i == index);
}
