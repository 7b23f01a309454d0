#pragma once

#include "CodeExplorerModel.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QIcon>

#include <array>
#include <optional>

// The Code Explorer's tree as a view shows it: the project, its files, their three groups, the
// names, and under each name the lines that mention it. No row is made ahead: the view asks for
// the rows it shows, and an entry's lines are searched when the entry first opens.
class CodeExplorerTree : public QAbstractItemModel
{
    Q_OBJECT

public:
    // The tree's levels, from the project (0) to a source line (4).
    enum Level { ProjectLevel, FileLevel, GroupLevel, EntryLevel, LineLevel };
    enum Role { LevelRole = Qt::UserRole };

    // iconFolder holds the pictures (empty: none); the model is kept by reference.
    CodeExplorerTree(const CodeExplorerModel &model, const QString &projectName, const QString &iconFolder,
                     QObject *parent = nullptr);

    static Level levelOf(const QModelIndex &index);
    // What a double-click on index chooses; nothing on the project.
    std::optional<ExplorerChoice> choiceAt(const QModelIndex &index) const;
    // The title of the tree's one column.
    void setTitle(const QString &title);
    // The group rows' name in the interface's language; set before the tree is shown.
    void setGroupName(ExplorerGroup group, const QString &name) { m_groupNames[int(group)] = name; }

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    // A row of the tree; for a source line, row is its place among its entry's lines.
    struct Node {
        Level level = ProjectLevel;
        qsizetype file = 0;
        int group = 0;
        qsizetype entry = 0;
        int row = 0;
    };

    // An index's internal id is the key of its parent row (0 for the project, which has none).
    static quintptr keyOf(const Node &node);
    static Node nodeOfKey(quintptr key);
    static Node nodeOf(const QModelIndex &index);

    QString text(const Node &node) const;
    QIcon icon(const Node &node) const;
    // The entry's line numbers, searched once.
    const QList<int> &linesOf(const Node &entry) const;

    const CodeExplorerModel &m_model;
    QString m_projectName;
    QString m_iconFolder;
    QString m_title;
    std::array<QString, ExplorerGroups.size()> m_groupNames;
    mutable QHash<QString, QIcon> m_icons;
    mutable QHash<quintptr, QList<int>> m_lines;
};
