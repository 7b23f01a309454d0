/*
 * Presents the model to a Qt view as a five-level tree without storing rows. Each index carries in
 * its internal id the packed key of its parent row. nodeOf rebuilds a row's place from that key
 * and its row number, index() packs the parent's key into each child, and parent() steps one level
 * up. An entry's line numbers are searched when first needed and cached in m_lines, and icons are
 * cached by name.
 */
#include "CodeExplorerTree.h"

namespace {

// How a row's key packs its place: the level above 0 so that no row's key is 0, then the file,
// the group and the entry.
constexpr int LevelBits = 3;
// Bits 0 to 2 hold level + 1, at most 5; the file takes bits 3 to 23, the group bits 24 and 25,
// and the entry every bit from 26 up.
constexpr int FileBits = 21;
constexpr int GroupBits = 2;
static_assert(sizeof(quintptr) >= 8, "keys need 64 bits");

constexpr quintptr field(quintptr key, int shift, int bits)
{
    return (key >> shift) & ((quintptr(1) << bits) - 1);
}

// The first three letters of the type decide the picture.
QString fileIconName(const QString &type)
{
    // "PHP5" gives file-php; a type shorter than three letters is compared whole.
    const QString kind = type.left(3);
    if (kind == u"PHP")
        return QStringLiteral("file-php");
    if (kind == u"HTM" || kind == u"CSS")
        return QStringLiteral("file-html");
    if (kind == u"JS")
        return QStringLiteral("file-js");
    return QStringLiteral("file-other");
}

ExplorerGroup groupOf(int group)
{
    return ExplorerGroups[std::size_t(group)];
}

} // namespace

CodeExplorerTree::CodeExplorerTree(const CodeExplorerModel &model, const QString &projectName,
                                   const QString &iconFolder, QObject *parent)
    : QAbstractItemModel(parent),
      m_model(model),
      m_projectName(projectName),
      m_iconFolder(iconFolder)
{ }

CodeExplorerTree::Level CodeExplorerTree::levelOf(const QModelIndex &index)
{
    return nodeOf(index).level;
}

std::optional<ExplorerChoice> CodeExplorerTree::choiceAt(const QModelIndex &index) const
{
    const Node node = nodeOf(index);
    // An invalid index has id 0 and decodes to the project, so both cases give nothing.
    if (!index.isValid() || node.level == ProjectLevel)
        return std::nullopt;
    return ExplorerChoice{node.file, node.level == LineLevel ? linesOf(node)[node.row] : 0};
}

void CodeExplorerTree::setTitle(const QString &title)
{
    m_title = title;
    emit headerDataChanged(Qt::Horizontal, 0, 0);
}

// Only the places down to the row's own level count, so that one row has one key however it was
// reached.
quintptr CodeExplorerTree::keyOf(const Node &node)
{
    const auto place = [&node](Level level, qsizetype value) { return node.level >= level ? quintptr(value) : 0; };
    // Entry 7 of group 1 in file 2 is 4 | 2 << 3 | 1 << 24 | 7 << 26, and file row 2 is 2 | 16 =
    // 18.
    return quintptr(node.level + 1) | place(FileLevel, node.file) << LevelBits
        | place(GroupLevel, node.group) << (LevelBits + FileBits)
        | place(EntryLevel, node.entry) << (LevelBits + FileBits + GroupBits);
}

CodeExplorerTree::Node CodeExplorerTree::nodeOfKey(quintptr key)
{
    // The entry is every bit above the group, unmasked; row is 0 because keys never hold it.
    return {Level(field(key, 0, LevelBits) - 1), qsizetype(field(key, LevelBits, FileBits)),
            int(field(key, LevelBits + FileBits, GroupBits)), qsizetype(key >> (LevelBits + FileBits + GroupBits)), 0};
}

CodeExplorerTree::Node CodeExplorerTree::nodeOf(const QModelIndex &index)
{
    // Id 0 marks the project row, whose parent is the root.
    if (index.internalId() == 0)
        return {};
    Node node = nodeOfKey(index.internalId());
    // The id decodes to the parent, the index's row fills the place one level deeper, and the
    // level steps down: row 5 under group 1 of file 2 becomes entry 5 at EntryLevel.
    switch (node.level) {
    case ProjectLevel: node.file = index.row(); break;
    case FileLevel: node.group = index.row(); break;
    case GroupLevel: node.entry = index.row(); break;
    case EntryLevel:
    case LineLevel: node.row = index.row(); break;
    }
    node.level = Level(node.level + 1);
    return node;
}

QModelIndex CodeExplorerTree::index(int row, int column, const QModelIndex &parent) const
{
    // For an entry parent, this rowCount check searches the entry's lines if they are not cached
    // yet.
    if (column != 0 || row < 0 || row >= rowCount(parent))
        return {};
    return createIndex(row, 0, parent.isValid() ? keyOf(nodeOf(parent)) : 0);
}

QModelIndex CodeExplorerTree::parent(const QModelIndex &child) const
{
    if (!child.isValid() || child.internalId() == 0)
        return {};
    const Node parent = nodeOfKey(child.internalId());
    static constexpr auto rowOf = [](const Node &node) -> qsizetype {
        switch (node.level) {
        case FileLevel: return node.file;
        case GroupLevel: return node.group;
        case EntryLevel: return node.entry;
        default: return 0;
        }
    };
    if (parent.level == ProjectLevel)
        return createIndex(0, 0, quintptr(0));
    Node grandparent = parent;
    grandparent.level = Level(parent.level - 1);
    // The parent's row is its place at its own level. Its id is the grandparent's key, which keyOf
    // builds from the same node one level up, dropping the deeper place: entry 7 of group 1 gives
    // row 7 under group 1's key.
    return createIndex(int(rowOf(parent)), 0, keyOf(grandparent));
}

int CodeExplorerTree::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return 1;
    const Node node = nodeOf(parent);
    switch (node.level) {
    case ProjectLevel: return int(m_model.fileCount());
    case FileLevel: return int(ExplorerGroups.size());
    case GroupLevel: return int(m_model.entries(node.file, groupOf(node.group)).size());
    case EntryLevel: return int(linesOf(node).size());
    case LineLevel: return 0;
    }
    return 0;
}

int CodeExplorerTree::columnCount(const QModelIndex &) const
{
    return 1;
}

// Whether an entry has lines is known without searching them: an empty name has none, and a name
// is found in a line that mentions it.
bool CodeExplorerTree::hasChildren(const QModelIndex &parent) const
{
    const Node node = nodeOf(parent);
    // At other levels the base answer asks rowCount, which searches nothing there.
    if (!parent.isValid() || node.level != EntryLevel)
        return QAbstractItemModel::hasChildren(parent);
    if (const auto lines = m_lines.constFind(keyOf(node)); lines != m_lines.cend())
        return !lines->isEmpty();
    // Before any search, a non-empty name counts as having lines, so the view shows an expander
    // without searching.
    return !m_model.entries(node.file, groupOf(node.group))[node.entry].isEmpty();
}

QVariant CodeExplorerTree::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const Node node = nodeOf(index);
    switch (role) {
    case Qt::DisplayRole: return text(node);
    case Qt::DecorationRole: return m_iconFolder.isEmpty() ? QVariant() : QVariant(icon(node));
    case LevelRole: return int(node.level);
    default: return {};
    }
}

QVariant CodeExplorerTree::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section != 0 || orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return m_title;
}

QString CodeExplorerTree::text(const Node &node) const
{
    switch (node.level) {
    case ProjectLevel: return m_projectName;
    case FileLevel: return m_model.fileName(node.file);
    // An empty group name gives the English caption.
    case GroupLevel: return m_model.groupCaption(node.file, groupOf(node.group), m_groupNames[node.group]);
    case EntryLevel: return m_model.entries(node.file, groupOf(node.group))[node.entry];
    case LineLevel: return m_model.occurrenceCaption(node.file, groupOf(node.group), linesOf(node)[node.row]);
    }
    return {};
}

QIcon CodeExplorerTree::icon(const Node &node) const
{
    static const QString GroupIcons[] = {QStringLiteral("explorer-variables"), QStringLiteral("explorer-functions"),
                                         QStringLiteral("explorer-classes")};
    static const QString EntryIcons[] = {QStringLiteral("variable"), QStringLiteral("function"),
                                         QStringLiteral("class")};
    QString name;
    switch (node.level) {
    case ProjectLevel: name = QStringLiteral("project"); break;
    case FileLevel: name = fileIconName(m_model.fileType(node.file)); break;
    case GroupLevel: name = GroupIcons[node.group]; break;
    case EntryLevel: name = EntryIcons[node.group]; break;
    case LineLevel: return {};
    }
    auto cached = m_icons.find(name);
    if (cached == m_icons.end())
        cached = m_icons.insert(name, QIcon(m_iconFolder + name + QStringLiteral(".svg")));
    return *cached;
}

const QList<int> &CodeExplorerTree::linesOf(const Node &entry) const
{
    // Keyed at EntryLevel, so an entry row and its line rows share one cached list, empty lists
    // included.
    const quintptr key = keyOf({EntryLevel, entry.file, entry.group, entry.entry, 0});
    auto lines = m_lines.find(key);
    if (lines == m_lines.end())
        lines = m_lines.insert(key, m_model.occurrenceLines(entry.file, groupOf(entry.group), entry.entry));
    return *lines;
}
