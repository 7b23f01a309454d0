/*
 * Holds a list of strings as a single-column editable Qt table model, headed by a field name, with
 * rows numbered from 1 on the vertical header. fill replaces the whole list inside a model reset.
 * setData, insertRows and removeRows change it in place, and each emits edited after Qt's own
 * change signals, so a listener hears of every change made through the view. Edited text is cut at
 * its first line end and then to the maximum length given to the constructor.
 */
#include "WordTableModel.h"

#include "TextEncoding.h"

WordTableModel::WordTableModel(QString fieldName, int maxLength, QObject *parent)
    : QAbstractTableModel(parent),
      m_fieldName(std::move(fieldName)),
      m_maxLength(maxLength)
{ }

void WordTableModel::fill(const QStringList &entries)
{
    beginResetModel();
    m_entries = entries;
    endResetModel();
}

int WordTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

int WordTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant WordTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return m_entries[index.row()];
}

void WordTableModel::setFieldName(const QString &name)
{
    m_fieldName = name;
    emit headerDataChanged(Qt::Horizontal, 0, 0);
}

QVariant WordTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // The vertical header counts from 1, so section 0 shows 1.
    return orientation == Qt::Horizontal ? QVariant(m_fieldName) : QVariant(section + 1);
}

Qt::ItemFlags WordTableModel::flags(const QModelIndex &index) const
{
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

bool WordTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    // A line break would split the entry into two lines of the file.
    QString text = value.toString();
    // The text is cut at the position findLineEnd gives, then to m_maxLength. For example, with a
    // maximum of 5, "abcdefg" followed by a line break and "xy" is stored as "abcde".
    text.truncate(findLineEnd(text.begin(), text.end()) - text.begin());
    text.truncate(m_maxLength);
    m_entries[index.row()] = text;
    emit dataChanged(index, index);
    emit edited();
    return true;
}

bool WordTableModel::insertRows(int row, int count, const QModelIndex &parent)
{
    // row may equal rowCount, which appends at the end.
    if (parent.isValid() || row < 0 || row > rowCount() || count < 1)
        return false;
    beginInsertRows(parent, row, row + count - 1);
    for (int i = 0; i < count; ++i)
        m_entries.insert(row, QString());
    endInsertRows();
    // An inserted row is posted when the dialog closes, even left empty.
    emit edited();
    return true;
}

bool WordTableModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count < 1 || row + count > rowCount())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    m_entries.remove(row, count);
    endRemoveRows();
    emit edited();
    return true;
}
