#pragma once

#include <QHash>
#include <QIcon>
#include <QObject>
#include <QString>

class ProjectController;
class QMenu;
class QTreeWidget;

// The project file list and the menu of project files, built from the controller's project:
// the project row with a row per file under it. Choosing a row or an entry focuses it, which
// shows its file in the editor. A click, a double-click or Enter moves the keyboard focus to the
// editor as well; moving through the list with the keys leaves it in the list, so that typing a
// name to find its row never types into a file. It must not outlive the controller.
class ProjectListView : public QObject
{
    Q_OBJECT

public:
    // iconFolder holds the list's pictures, by file kind.
    ProjectListView(ProjectController &projects, QTreeWidget *list, QWidget *editor, QMenu *filesMenu,
                    QString iconFolder);

    // The list's row of the current item: 0 the project, n file n - 1; -1 for none.
    int currentRow() const;
    // Brings the menu of project files up to date; it is built when it opens.
    void fillFilesMenu();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void dxtlProjectChangeNode();
    void RebuildFileList();
    QIcon icon(const QString &name);
    void showFocus(int row);
    void markActive(int index);
    // The file's name, with its full path in brackets when it lies outside the project folder.
    QString fileCaption(int index) const;

    ProjectController &m_projects;
    QTreeWidget *m_list;
    QWidget *m_editor;
    QMenu *m_filesMenu;
    QString m_iconFolder;
    QHash<QString, QIcon> m_icons; // the pictures, loaded once each
    bool m_filesMenuBuilt = false;
    bool m_keyDown = false; // a key press is being handled by the list
};
