/*
 * Adapts the dataset table model for grids. Every column reports its field name under
 * FieldNameRole. The column of the chosen check field shows only a check state, backed by an
 * integer field holding 1 or 0. Check edits are written through the base model and posted at once.
 */
#include "ui/forms/datasetgridmodel.h"
#include "ui/forms/gridhelpers.h"

namespace kronivo {

namespace {
constexpr QChar kCheckHeaderMark(0x2713);
}

DataSetGridModel::DataSetGridModel(TDataSet *dataSet, QObject *parent)
    : DataSetTableModel(dataSet, parent)
{}

int DataSetGridModel::checkColumn() const
{
    // The field's index is used as the column number. With no check field or no columns, the
    // answer is -1, which matches no column.
    const TField *field = m_checkField.isEmpty() || columnCount() == 0 ? nullptr : dataSet()->findField(m_checkField);
    return field ? field->index() : -1;
}

QVariant DataSetGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() != checkColumn())
        return DataSetTableModel::data(index, role);
    // The check column has no display or edit text, only its mark.
    if (role != Qt::CheckStateRole)
        return {};
    // Only the value 1 counts as checked; 0, null and any other number show as unchecked.
    return dataSet()->valueAt(index.row(), index.column()).toInt() == 1 ? Qt::Checked : Qt::Unchecked;
}

QVariant DataSetGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section >= 0 && section < columnCount()) {
        if (role == FieldNameRole)
            return dataSet()->field(section)->fieldName();
        // The check column's header shows a check mark in place of the field name.
        if (role == Qt::DisplayRole && section == checkColumn())
            return QString(kCheckHeaderMark);
    }
    return DataSetTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags DataSetGridModel::flags(const QModelIndex &index) const
{
    // The check column is checkable but never editable, so no text editor opens on it.
    if (index.isValid() && index.column() == checkColumn())
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
    return DataSetTableModel::flags(index);
}

bool DataSetGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.column() != checkColumn() || role != Qt::CheckStateRole)
        return DataSetTableModel::setData(index, value, role);
    // Qt::Checked becomes 1; unchecked and partially checked both become 0.
    const int mark = value.toInt() == Qt::Checked ? 1 : 0;
    if (!DataSetTableModel::setData(index, mark, Qt::EditRole))
        return false;
    // Posted at once, so a mark is stored without a separate save step. A write the base model
    // refuses posts nothing.
    dataSet()->post();
    return true;
}

} // namespace kronivo
