/*
 * A file list widget that shows one ExplorerModel through two views: a QListView for the icon and
 * list styles and a QTreeView for the detail style, stacked so that only one is visible. Both
 * views share one QItemSelectionModel, so switching style keeps the current row. Around every
 * model reset, the current row's path is saved and restored when the same folder was listed again.
 * Double clicks and Enter go through activateRow, which emits entryActivated and opens any
 * non-file entry. Backspace or Ctrl+Up goes up a level, and a right click selects the row and then
 * emits contextMenuRequested.
 */
#include "FileExplorer.h"

#include <QDateTime>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QStackedLayout>
#include <QStyle>
#include <QTreeView>

namespace {

// Icon sizes and the large-icon grid cell, in pixels; the grid applies only to the LargeIcons
// style.
constexpr int BigIconSize = 32;
constexpr int SmallIconSize = 16;
constexpr QSize BigIconGrid{96, 72};
// Rows laid out per pass in the list styles, so a folder of 100,000 files leaves the window free.
constexpr int LayoutBatch = 2000;
// Room beside a column's text, so that it never ends in an ellipsis.
constexpr int TextSlack = 8;

bool isUpKey(const QKeyEvent &key)
{
    return key.key() == Qt::Key_Backspace || (key.key() == Qt::Key_Up && key.modifiers().testFlag(Qt::ControlModifier));
}

bool isEnterKey(const QKeyEvent &key)
{
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

} // namespace

// The selection model is created over m_model before either view exists; setUpView hands that one
// instance to both views.
FileExplorer::FileExplorer(QWidget *parent)
    : QWidget(parent),
      m_model(new ExplorerModel(this)),
      m_selection(new QItemSelectionModel(m_model, this)),
      m_stack(new QStackedLayout(this)),
      m_list(new QListView),
      m_details(new QTreeView)
{
    setObjectName(QStringLiteral("MFileExplorer"));
    m_list->setObjectName(QStringLiteral("MFileExplorerList"));
    m_details->setObjectName(QStringLiteral("MFileExplorerDetail"));
    // These settings make the tree a flat table: no expand arrows and a whole row highlighted as
    // one.
    m_details->setRootIsDecorated(false);
    m_details->setItemsExpandable(false);
    m_details->setUniformRowHeights(true);
    m_details->setAllColumnsShowFocus(true);
    // Column widths come from applyColumns, so the last column must not stretch and override its
    // width.
    m_details->header()->setStretchLastSection(false);
    // A click on a column's header orders the rows by it; a second click reverses the order.
    m_details->header()->setSortIndicator(ExplorerModel::NameColumn, Qt::AscendingOrder);
    // Enabling sorting makes the header call the model's sort with the indicator just set, so the
    // first listing is ordered by name, ascending.
    m_details->setSortingEnabled(true);
    m_list->setLayoutMode(QListView::Batched);
    m_list->setBatchSize(LayoutBatch);
    for (QAbstractItemView *view :
         {static_cast<QAbstractItemView *>(m_list), static_cast<QAbstractItemView *>(m_details)})
        setUpView(view);
    // Saved before the reset, because after it the old index no longer points at a row.
    connect(m_model, &ExplorerModel::modelAboutToBeReset, this,
            [this] { m_currentPath = m_selection->currentIndex().data(ExplorerModel::PathRole).toString(); });
    connect(m_model, &ExplorerModel::modelReset, this, &FileExplorer::keepPlaceAcrossRefills);
    connect(m_model, &ExplorerModel::fillStarted, this, [this] { setCursor(Qt::BusyCursor); });
    connect(m_model, &ExplorerModel::filled, this, [this] { unsetCursor(); });
    // The views are fully set up before the first listing starts, so its reset reaches both views.
    setViewStyle(ViewStyle::List);
    m_model->setDirectory(QDir::homePath());
}

void FileExplorer::setUpView(QAbstractItemView *view)
{
    view->setModel(m_model);
    view->setSelectionModel(m_selection);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    // The list's background is the tooltip colour.
    QPalette palette = view->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::ToolTipBase));
    palette.setColor(QPalette::Text, palette.color(QPalette::ToolTipText));
    view->setPalette(palette);
    // The filter sees key presses before the view does, so Backspace and Enter can be taken over
    // here.
    view->installEventFilter(this);
    m_stack->addWidget(view);
    // pressed fires on any mouse button, so m_selectedPath follows the last row clicked, even when
    // the click opens nothing.
    connect(view, &QAbstractItemView::pressed, this,
            [this](const QModelIndex &index) { m_selectedPath = index.data(ExplorerModel::PathRole).toString(); });
    connect(view, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { activateRow(index.row()); });
    connect(view, &QWidget::customContextMenuRequested, this,
            [this, view](const QPoint &pos) { showContextMenu(view, pos); });
}

void FileExplorer::setViewStyle(ViewStyle style)
{
    m_style = style;
    // The detail view needs no list settings; it returns early once its widths are applied.
    if (style == ViewStyle::Detail) {
        m_details->setIconSize(QSize(SmallIconSize, SmallIconSize));
        m_stack->setCurrentWidget(m_details);
        applyColumns();
        return;
    }
    const bool big = style == ViewStyle::LargeIcons;
    m_list->setViewMode(big ? QListView::IconMode : QListView::ListMode);
    m_list->setIconSize(big ? QSize(BigIconSize, BigIconSize) : QSize(SmallIconSize, SmallIconSize));
    // An empty size turns the grid off, so List and SmallIcons rows take their own text width.
    m_list->setGridSize(big ? BigIconGrid : QSize());
    m_list->setWordWrap(big);
    // List fills columns top to bottom and wraps to the right; both icon styles fill rows left to
    // right and wrap downward.
    m_list->setFlow(style == ViewStyle::List ? QListView::TopToBottom : QListView::LeftToRight);
    m_list->setWrapping(true);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setMovement(QListView::Static);
    m_stack->setCurrentWidget(m_list);
}

QAbstractItemView *FileExplorer::view() const
{
    return m_style == ViewStyle::Detail ? static_cast<QAbstractItemView *>(m_details) : m_list;
}

void FileExplorer::applyColumns()
{
    for (int column = 0; column < ExplorerModel::ColumnCount; ++column)
        m_details->setColumnWidth(column, m_model->columnWidth(column));
    // In the drives listing the Modified column keeps the model's width; elsewhere it is at least
    // wide enough for a date in the current locale.
    if (!m_model->showsDrives())
        m_details->setColumnWidth(ExplorerModel::ModifiedColumn,
                                  std::max(m_model->columnWidth(ExplorerModel::ModifiedColumn), modifiedWidth()));
}

int FileExplorer::modifiedWidth() const
{
    // Two-digit day, month and hour, in the afternoon: as wide as the locale writes a time.
    const QString widest =
        ExplorerModel::modifiedText(QDateTime(QDate(2000, 12, 28), QTime(22, 58)).toSecsSinceEpoch());
    // The focus frame's margin plus one pixel, on each side of the text.
    const int margins = 2 * (m_details->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_details) + 1);
    return m_details->fontMetrics().horizontalAdvance(widest) + margins + TextSlack;
}

void FileExplorer::keepPlaceAcrossRefills()
{
    // A refill of the same folder (a change on disk) keeps the entry the user was on; another
    // folder starts at the top with its own columns.
    const bool sameFolder = m_shownDirectory == m_model->directory();
    m_shownDirectory = m_model->directory();
    applyColumns();
    // An empty saved path means no row was current before the reset, so there is nothing to
    // restore.
    if (!sameFolder || m_currentPath.isEmpty())
        return;
    // Matched by path, not by row number, because the refill may have added, removed or reordered
    // rows.
    for (int row = 0; row < m_model->rowCount(); ++row)
        if (m_model->entry(row).path == m_currentPath) {
            m_selection->setCurrentIndex(m_model->index(row, 0),
                                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            view()->scrollTo(m_model->index(row, 0));
            return;
        }
}

QList<int> FileExplorer::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : m_selection->selectedRows())
        rows.append(index.row());
    // Sorted ascending, so SelectedFilenames lists paths in the view's row order, not in the order
    // they were selected.
    std::sort(rows.begin(), rows.end());
    return rows;
}

int FileExplorer::SelectedCount() const
{
    const qsizetype selected = m_selection->selectedRows().size();
    // With nothing selected, every row counts. For example, no selection in a 40-row folder gives
    // 40.
    return int(selected > 0 ? selected : m_model->rowCount());
}

QString FileExplorer::SelectedFilenames(QStringList *names) const
{
    QStringList paths;
    for (int row : selectedRows()) {
        paths.append(m_model->entry(row).path);
        if (names)
            names->append(m_model->entry(row).name);
    }
    // Paths are joined with ';', and names, when asked for, are appended in the same order. With
    // nothing selected, the result is an empty string.
    return paths.join(u';');
}

void FileExplorer::activateRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    // A copy, so the entry stays valid whatever setDirectory does to the model's rows.
    const ExplorerEntry entry = m_model->entry(row);
    m_selectedPath = entry.path;
    // Emitted for every kind of entry, before any folder change; listeners see the path while the
    // old listing is still shown.
    emit entryActivated(entry.path);
    // Folders, drives and "..", which are all non-file kinds, are opened in place.
    if (entry.kind != ExplorerEntry::Kind::File)
        m_model->setDirectory(entry.path);
}

void FileExplorer::showContextMenu(QAbstractItemView *view, const QPoint &pos)
{
    const QModelIndex index = view->indexAt(pos);
    // A right click on empty space shows no menu and leaves the selection as it is.
    if (!index.isValid())
        return;
    m_selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    const ExplorerEntry entry = m_model->entry(index.row());
    m_selectedPath = entry.path;
    // pos is in the viewport's coordinates, so it is mapped from there to global coordinates for
    // the menu.
    emit contextMenuRequested(entry, view->viewport()->mapToGlobal(pos));
}

bool FileExplorer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto &key = *static_cast<QKeyEvent *>(event);
    if (isUpKey(key)) {
        up();
        // Returning true consumes the key, so the view does not also act on Backspace or Ctrl+Up.
        return true;
    }
    // Enter opens the entry the keyboard is on, not the one last clicked.
    if (const QModelIndex current = m_selection->currentIndex(); isEnterKey(key) && m_selection->isSelected(current)) {
        activateRow(current.row());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
