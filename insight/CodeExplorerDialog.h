#pragma once

#include "CodeExplorerTree.h"

#include <QDialog>

#include <optional>

class QTreeView;

// The Code Explorer window: the project, its files, their variables, functions and classes, and
// under each name the lines that mention it. A double-click on anything below the project closes
// the window with that choice.
class CodeExplorerDialog : public QDialog
{
    Q_OBJECT

public:
    // focusRow: 0 for the project, k for the k-th file (which then shows its groups).
    CodeExplorerDialog(const CodeExplorerModel &model, const QString &projectName, int focusRow,
                       const QString &iconFolder, QWidget *parent = nullptr);

    std::optional<ExplorerChoice> choice() const { return m_choice; }
    QTreeView *tree() const { return m_view; }
    CodeExplorerTree *treeModel() const { return m_tree; }

private:
    void focusRow(int row);
    void choose(const QModelIndex &index);

    CodeExplorerTree *m_tree;
    QTreeView *m_view;
    std::optional<ExplorerChoice> m_choice;
};
