/*
 * Lists a folder, or the machine's drives, as a flat table model for a file browser. fill cancels
 * any listing in progress and starts a worker that reports twice: names first, which reset the
 * model, then the same entries with details, which are put back onto rows already sorted. A
 * watcher re-lists the folder 200 ms after the last change it sees. Sorting keeps ".." first, then
 * folders and drives, then files, and m_listingIndex remembers each row's place in the worker's
 * order so that details and ties can be matched to it. Type names and icons are cached by
 * extension and by MIME name.
 */
#include "ExplorerModel.h"

#include "DiskFiles.h"
#include "FolderListing.h"
#include "NativePath.h"

#include <QDateTime>
#include <QDir>
#include <QLocale>
#include <QtConcurrent/QtConcurrentRun>

#include <numeric>

namespace {

// A burst of changes on disk (a build, an unpacked archive) lists the folder once.
constexpr int ChangeSettleMs = 200;

// Titles are English and are passed through shown() before display. The widths serve columnWidth,
// and the alignment serves both cells and header.
struct ColumnSetting {
    const char *title;
    int width;
    Qt::Alignment alignment;
};
// clang-format off
constexpr ColumnSetting FolderColumns[] = {
    {"Name", 140, Qt::AlignLeft}, {"Size", 70, Qt::AlignRight}, {"Type", 150, Qt::AlignLeft},
    {"Modified", 120, Qt::AlignLeft}, {"Attributes", 60, Qt::AlignLeft},
};
// Drive rows reuse the folder column indexes with other contents: SizeColumn holds the drive type,
// TypeColumn the disk size and ModifiedColumn the free space, as driveColumnText and columnKey
// agree.
constexpr ColumnSetting DriveColumns[] = {
    {"Name", 140, Qt::AlignLeft}, {"Type", 100, Qt::AlignLeft}, {"Disk Size", 100, Qt::AlignRight},
    {"Free Space", 100, Qt::AlignRight}, {"Attributes", 60, Qt::AlignLeft},
};
// clang-format on

// What a column orders its rows by: the number, then the text without regard to case.
struct SortKey {
    qint64 number = 0;
    QString text;
};

int compareKeys(const SortKey &a, const SortKey &b)
{
    if (a.number != b.number)
        return a.number < b.number ? -1 : 1;
    return a.text.compare(b.text, Qt::CaseInsensitive);
}

// What a row holds in a column other than the name, as it orders them.
SortKey columnKey(const ExplorerEntry &entry, int column, const std::function<QString()> &typeName)
{
    // typeName is a callback, so only the Type column of a non-drive row pays for a MIME lookup.
    // Folders carry size 0 and so tie among themselves on that column.
    const bool drive = entry.kind == ExplorerEntry::Kind::Drive;
    const qint64 fileSize = entry.kind == ExplorerEntry::Kind::File ? entry.size : 0;
    switch (column) {
    case ExplorerModel::SizeColumn: return drive ? SortKey{0, entry.driveType} : SortKey{fileSize, {}};
    case ExplorerModel::TypeColumn: return drive ? SortKey{entry.size, {}} : SortKey{0, typeName()};
    case ExplorerModel::ModifiedColumn: return {drive ? entry.free : entry.modified, {}};
    default: return {0, attributeLetters(entry.attributes)};
    }
}

// ".." first, then the folders (and drives), then the files, whichever way a column orders them.
int rank(const ExplorerEntry &entry)
{
    // Rank is compared before the column's own order, so a descending sort never moves ".." or the
    // folders below the files.
    return entry.name == u".." ? 0 : entry.kind == ExplorerEntry::Kind::File ? 2 : 1;
}

QString driveColumnText(const ExplorerEntry &drive, int column, const QString &driveType)
{
    switch (column) {
    case ExplorerModel::SizeColumn: return driveType;
    case ExplorerModel::TypeColumn: return groupedSize(drive.size);
    case ExplorerModel::ModifiedColumn: return groupedSize(drive.free);
    default: return QString();
    }
}

} // namespace

ExplorerModel::ExplorerModel(QObject *parent) : QAbstractTableModel(parent)
{
    // Each directoryChanged restarts the single-shot timer, so a burst of changes 100 ms apart
    // triggers one refresh, 200 ms after the last change.
    m_changedOnDisk.setSingleShot(true);
    m_changedOnDisk.setInterval(ChangeSettleMs);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, &m_changedOnDisk, qOverload<>(&QTimer::start));
    connect(&m_changedOnDisk, &QTimer::timeout, this, &ExplorerModel::refresh);
}

ExplorerModel::~ExplorerModel()
{
    // Cancels a running listing and cuts its signals, so no result arrives at a destroyed model.
    dropFill();
}

void ExplorerModel::dropFill()
{
    // A watcher of its own for each listing: a new future on the same watcher could still be
    // handed the old one's queued reports.
    if (!m_fill)
        return;
    // Disconnecting comes first, so reports already queued by the old listing can no longer reach
    // takeResult or takeListing.
    m_fill->disconnect(this);
    m_fill->cancel();
    m_fill->deleteLater();
    m_fill = nullptr;
}

bool ExplorerModel::setDirectory(const QString &directory)
{
    QString path = directory;
    // Any spelling of the drives marker is stored in its own form, so showsDrives and the path
    // comparison below see one value.
    if (directory.compare(Drives, Qt::CaseInsensitive) == 0) {
        path = Drives.toString();
    } else {
        // A relative path is resolved against the current folder, or against the home folder when
        // there is none or the drives are shown. A path that is not a folder leaves everything
        // unchanged and returns false.
        const QString base = showsDrives() || m_directory.isEmpty() ? QDir::homePath() : m_directory;
        path = withTrailingSlash(QDir::cleanPath(QDir::isAbsolutePath(path) ? path : base + u'/' + path));
        if (!diskEntry(path).isFolder)
            return false;
    }
    // Choosing the current folder again returns true but neither signals nor lists it again.
    if (path != m_directory) {
        m_directory = path;
        emit directoryChanged(m_directory);
        fill();
    }
    return true;
}

void ExplorerModel::setMask(const QString &mask)
{
    if (mask == m_mask)
        return;
    m_mask = mask;
    fill();
}

void ExplorerModel::setFileType(FileType types)
{
    if (types == m_fileType)
        return;
    m_fileType = types;
    fill();
}

void ExplorerModel::up()
{
    if (showsDrives())
        return;
    // Going up from "/" leads to the drives list, and going up from there does nothing.
    setDirectory(m_directory == u"/" ? Drives.toString() : parentFolderOf(m_directory));
}

void ExplorerModel::refresh()
{
    QString folder = m_directory;
    // If the folder has vanished, this climbs to the nearest ancestor that still exists, stopping
    // at "/".
    while (!showsDrives() && !diskEntry(folder).isFolder && folder != u"/")
        folder = parentFolderOf(folder);
    if (folder == m_directory)
        fill();
    else
        setDirectory(folder);
}

void ExplorerModel::fill()
{
    if (m_directory.isEmpty())
        return;
    dropFill();
    watch();
    // m_filling stays true until takeListing runs on the worker's finished signal.
    m_filling = true;
    emit fillStarted();
    m_fill = new QFutureWatcher<ExplorerListing>(this);
    connect(m_fill, &QFutureWatcher<ExplorerListing>::resultReadyAt, this, &ExplorerModel::takeResult);
    connect(m_fill, &QFutureWatcher<ExplorerListing>::finished, this, &ExplorerModel::takeListing);
    if (showsDrives()) {
        m_fill->setFuture(QtConcurrent::run([] { return ExplorerListing{listDrives(), {}}; }));
        return;
    }
    // The names first, so the rows are on screen at once; then the same rows with their details.
    m_fill->setFuture(QtConcurrent::run([folder = m_directory, patterns = maskPatterns(m_mask),
                                         types = m_fileType](QPromise<ExplorerListing> &promise) {
        const auto stop = [&promise] { return promise.isCanceled(); };
        ExplorerListing listing = listFolder(folder, patterns, types, stop);
        // The first result is a copy, because the listing is still needed for readDetails. The
        // second hands over the finished entries.
        promise.addResult(listing);
        readDetails(folder, listing.entries, stop);
        promise.addResult(std::move(listing));
    }));
}

void ExplorerModel::takeResult(int index)
{
    // Result 0 holds the bare names; any later result holds the same entries with their details.
    ExplorerListing listing = m_fill->resultAt(index);
    if (index > 0) {
        // The same rows with their details, in the listing's order.
        for (qsizetype row = 0; row < m_entries.size(); ++row)
            m_entries[row] = std::move(listing.entries[m_listingIndex[row]]);
        if (!m_entries.isEmpty())
            emit dataChanged(this->index(0, SizeColumn), this->index(rowCount() - 1, AttributesColumn));
        // Only a sort by a detail column can change with the details. The name order is the
        // listing's own order.
        if (m_sortColumn != NameColumn)
            reorder();
        return;
    }
    beginResetModel();
    m_entries = std::move(listing.entries);
    m_listingIndex.resize(m_entries.size());
    std::iota(m_listingIndex.begin(), m_listingIndex.end(), 0);
    m_error = listing.error;
    // A new listing drops the per-extension MIME cache, but the icon cache is kept.
    m_mimeOfName.clear();
    // Name-ascending is the listing's order as delivered, so only the other sorts need rows moved.
    if (m_sortColumn != NameColumn || m_sortOrder != Qt::AscendingOrder)
        permute(sortedRows());
    endResetModel();
}

void ExplorerModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= ColumnCount)
        return;
    m_sortColumn = column;
    m_sortOrder = order;
    reorder();
}

QList<qsizetype> ExplorerModel::sortedRows() const
{
    std::vector<SortKey> keys(std::size_t(m_entries.size()));
    for (qsizetype row = 0; row < m_entries.size(); ++row) {
        // Keys are computed once per row, so typeName's lookup is not repeated for every
        // comparison the sort makes.
        keys[std::size_t(row)] = m_sortColumn == NameColumn
            ? SortKey{m_listingIndex[row], {}}
            : columnKey(m_entries[row], m_sortColumn, [&] { return typeName(int(row)); });
    }
    QList<qsizetype> rows(m_entries.size());
    std::iota(rows.begin(), rows.end(), 0);
    const bool descending = m_sortOrder == Qt::DescendingOrder;
    std::stable_sort(rows.begin(), rows.end(), [&](qsizetype a, qsizetype b) {
        if (const int ranks = rank(m_entries[a]) - rank(m_entries[b]); ranks != 0)
            return ranks < 0;
        if (const int order = compareKeys(keys[std::size_t(a)], keys[std::size_t(b)]); order != 0)
            return descending ? order > 0 : order < 0;
        // Final ties fall back to the listing's order, ascending even in a descending sort, so
        // equal rows keep a stable arrangement.
        return m_listingIndex[a] < m_listingIndex[b];
    });
    return rows;
}

void ExplorerModel::reorder()
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QList<qsizetype> rows = sortedRows();
    // newRow inverts rows. With rows {2, 0, 1}, old row 2 becomes row 0, so newRow[2] = 0,
    // newRow[0] = 1 and newRow[1] = 2.
    QList<int> newRow(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i)
        newRow[rows[i]] = int(i);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    for (const QModelIndex &index : before)
        after.append(this->index(newRow[index.row()], index.column()));
    // Persistent indexes must be moved before the entries are permuted, because newRow is indexed
    // by the old rows.
    changePersistentIndexList(before, after);
    permute(rows);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ExplorerModel::permute(const QList<qsizetype> &rows)
{
    QList<ExplorerEntry> entries;
    QList<qsizetype> listingIndex;
    entries.reserve(rows.size());
    listingIndex.reserve(rows.size());
    // rows[i] names the old row that becomes row i. The index map travels with its entry, so later
    // detail results still find their rows.
    for (qsizetype row : rows) {
        entries.append(std::move(m_entries[row]));
        listingIndex.append(m_listingIndex[row]);
    }
    m_entries = std::move(entries);
    m_listingIndex = std::move(listingIndex);
}

void ExplorerModel::takeListing()
{
    m_filling = false;
    // finished follows the results, so the error stored from result 0 is already in m_error here.
    emit filled(m_error);
}

void ExplorerModel::watch()
{
    // Only the current folder is ever watched: the previous one is dropped, and nothing is watched
    // for the drives list or for a path for which hasForeignBytes holds.
    if (const QStringList watched = m_watcher.directories(); !watched.isEmpty())
        m_watcher.removePaths(watched);
    if (!showsDrives() && !hasForeignBytes(m_directory))
        m_watcher.addPath(m_directory);
}

QString ExplorerModel::modifiedText(qint64 seconds)
{
    return QLocale().toString(QDateTime::fromSecsSinceEpoch(seconds), QLocale::ShortFormat);
}

int ExplorerModel::columnWidth(int column) const
{
    return (showsDrives() ? DriveColumns : FolderColumns)[column].width;
}

int ExplorerModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: no row has children.
    return parent.isValid() ? 0 : int(m_entries.size());
}

int ExplorerModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ExplorerModel::data(const QModelIndex &index, int role) const
{
    // Rows beyond the entries yield an empty value.
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    const ExplorerEntry &entry = m_entries[index.row()];
    const bool isFolder = entry.kind == ExplorerEntry::Kind::Folder;
    switch (role) {
    case PathRole: return entry.path;
    case KindRole:
        // The kind words give views a way to tell the entries apart without reading ExplorerEntry.
        return isFolder                               ? QStringLiteral("dir")
            : entry.kind == ExplorerEntry::Kind::File ? QStringLiteral("file")
                                                      : QStringLiteral("drv");
    case Qt::DecorationRole: return index.column() == NameColumn ? QVariant(icon(index.row())) : QVariant();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue((showsDrives() ? DriveColumns : FolderColumns)[index.column()].alignment
                                   | Qt::AlignVCenter);
    case Qt::DisplayRole: break;
    default: return {};
    }
    if (entry.kind == ExplorerEntry::Kind::Drive && index.column() != NameColumn)
        return driveColumnText(entry, index.column(), shown(entry.driveType));
    switch (index.column()) {
    case NameColumn: return displayPath(entry.name);
    // Folders show a blank in place of a size.
    case SizeColumn: return isFolder ? QStringLiteral(" ") : QString::number(entry.size);
    case TypeColumn: return typeName(index.row());
    case ModifiedColumn: return modifiedText(entry.modified);
    case AttributesColumn: return attributeLetters(entry.attributes);
    default: return {};
    }
}

QVariant ExplorerModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return {};
    const ColumnSetting &setting = (showsDrives() ? DriveColumns : FolderColumns)[section];
    if (role == Qt::DisplayRole)
        return shown(QString::fromLatin1(setting.title));
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(setting.alignment | Qt::AlignVCenter);
    return {};
}

QMimeType ExplorerModel::mimeType(int row) const
{
    const ExplorerEntry &entry = m_entries[row];
    // Folders and drives alike report the directory type.
    if (entry.kind != ExplorerEntry::Kind::File)
        return m_mimeDatabase.mimeTypeForName(QStringLiteral("inode/directory"));
    // The type follows the name's extensions, so the names that share them (nearly all of a large
    // folder) share one lookup; a name without one ("Makefile") is looked up as it is.
    const QString name = displayPath(entry.name);
    // The key runs from the first dot after the first character, prefixed with "x". For
    // "notes.tar.gz" that is "x.tar.gz". ".bashrc" has no such dot and is looked up whole.
    const qsizetype dot = name.indexOf(u'.', 1);
    const QString key = dot > 0 ? u'x' + name.mid(dot) : name;
    auto found = m_mimeOfName.constFind(key);
    if (found == m_mimeOfName.cend())
        found = m_mimeOfName.insert(key, m_mimeDatabase.mimeTypeForFile(key, QMimeDatabase::MatchExtension));
    return *found;
}

QString ExplorerModel::typeName(int row) const
{
    // A type the desktop does not know is named after the extension, as "VLMP file".
    const QMimeType type = mimeType(row);
    if (!type.isDefault())
        return type.comment();
    const QString name = displayPath(m_entries[row].name);
    const qsizetype dot = name.lastIndexOf(u'.');
    // Only the last extension is named, and it is upper-cased. A name whose only dot is its first
    // character, such as ".profile", falls back to "File".
    return dot > 0 ? shown(QStringLiteral("%1 file")).arg(name.mid(dot + 1).toUpper()) : shown(QStringLiteral("File"));
}

void ExplorerModel::setShownText(const QString &english, const QString &shown)
{
    // Every header and every displayed text may use the new wording, so all of them are reported
    // as changed.
    m_shownTexts.insert(english, shown);
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
    if (!m_entries.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1), {Qt::DisplayRole});
}

QIcon ExplorerModel::icon(int row) const
{
    // Drives get a theme icon. Other rows' icons are cached per MIME name, falling back to the
    // type's generic icon when the theme lacks the specific one.
    if (m_entries[row].kind == ExplorerEntry::Kind::Drive)
        return QIcon::fromTheme(QStringLiteral("drive-harddisk"));
    const QMimeType type = mimeType(row);
    auto found = m_iconOfMime.constFind(type.name());
    if (found == m_iconOfMime.cend())
        found = m_iconOfMime.insert(type.name(),
                                    QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName())));
    return *found;
}
