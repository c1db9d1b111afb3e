/*
 * Presents a dataset's view rows and fields as a flat Qt table, registered as a data link so that
 * change notices become model signals. The cached row and column counts change only between the
 * matching begin and end calls. Edits move to the row, put the dataset into edit and set the
 * field.
 */
#include "dataset/binding/datasettablemodel.h"

#include "dataset/rows/fieldvalue.h"

#include <exception>

namespace kronivo {

DataSetTableModel::DataSetTableModel(TDataSet *dataSet, QObject *parent)
    : QAbstractTableModel(parent)
    , m_dataSet(dataSet)
{
    m_rows = dataSet->viewRowCount();
    // A closed dataset shows no columns, though the row count is still read.
    m_columns = dataSet->active() ? dataSet->fieldCount() : 0;
    dataSet->addDataLink(this);
}

DataSetTableModel::~DataSetTableModel()
{
    m_dataSet->removeDataLink(this);
}

int DataSetTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int DataSetTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant DataSetTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const TField *field = m_dataSet->field(index.column());
    const QVariant cell = m_dataSet->viewValueAt(index.row(), index.column());
    if (role == Qt::EditRole)
        return field->dataType() == TFieldType::ftDateTime && !cell.isNull() ? QVariant(zu::toQDateTime(cell.toDouble())) : cell;
    return cellText(cell, field->dataType());
}

QVariant DataSetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_columns)
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_dataSet->field(section)->displayName();
}

Qt::ItemFlags DataSetTableModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid()) {
        const TField *field = m_dataSet->field(index.column());
        // Only writable fields of kind fkData are editable.
        if (!field->readOnly() && field->fieldKind() == TFieldKind::fkData)
            f |= Qt::ItemIsEditable;
    }
    return f;
}

bool DataSetTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    try {
        // An exception from the move, the edit or the setter becomes false, so a rejected value
        // does not escape into the view.
        if (!m_dataSet->moveToViewRow(index.row()))
            return false; // the move was refused
        m_dataSet->edit();
        m_dataSet->field(index.column())->setValue(value);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

void DataSetTableModel::dataSetEvent(const DataChange &change)
{
    switch (change.kind) {
    case DataChange::DataSetChanged:
    case DataChange::StateChanged:
        // A state change with an unchanged field count keeps the model; opening, closing or a new
        // field count resets it. A dataset closing with 4 fields resets to 0 columns.
        if (change.kind == DataChange::StateChanged && m_dataSet->active() && m_columns == m_dataSet->fieldCount())
            return;
        beginResetModel();
        m_rows = m_dataSet->viewRowCount();
        m_columns = m_dataSet->active() ? m_dataSet->fieldCount() : 0;
        endResetModel();
        return;
    // The about-to notice begins the change; the completed notice adjusts the count and ends it.
    case DataChange::RowAboutToBeInserted: beginInsertRows({}, change.row, change.row); return;
    case DataChange::RowInserted:
        ++m_rows;
        endInsertRows();
        return;
    case DataChange::RowAboutToBeRemoved: beginRemoveRows({}, change.row, change.row); return;
    case DataChange::RowRemoved:
        --m_rows;
        endRemoveRows();
        return;
    case DataChange::FieldChanged:
        // Notices outside the cached bounds are dropped; with 5 columns, a field with index 5 is
        // ignored.
        if (change.row >= 0 && change.row < m_rows && change.field && change.field->index() < m_columns) {
            const QModelIndex cell = index(change.row, change.field->index());
            emit dataChanged(cell, cell);
        }
        return;
    case DataChange::RowChanged:
        if (change.row >= 0 && change.row < m_rows)
            emit dataChanged(index(change.row, 0), index(change.row, m_columns - 1));
        return;
    default: return;
    }
}

} // namespace kronivo
