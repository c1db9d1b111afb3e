/*
 * Shows a dataset as a table through a fixed set of columns. setDataSet resolves each column's
 * field name to a field index once, inside a model reset. data then reads values by row and that
 * cached index. The display role gives text from formatValue, and the edit role gives the value
 * from cellReportValue. headerData gives each column's caption and its field name under
 * FieldNameRole, which is what GridExportSource::fromModel reads.
 */
#include "report/export/fieldcolumnsmodel.h"

#include "dataset/rows/dataset.h"
#include "report/datasetcursor.h"
#include "reportengine/layout/valueformat.h"
#include "ui/forms/gridhelpers.h"

namespace kronivo::report {

FieldColumnsModel::FieldColumnsModel(std::vector<FieldColumn> columns, QObject *parent)
    : QAbstractTableModel(parent)
    , m_columns(std::move(columns))
    , m_fieldIndex(m_columns.size(), -1)
{}

void FieldColumnsModel::setDataSet(TDataSet *dataSet)
{
    beginResetModel();
    m_dataSet = dataSet;
    for (size_t c = 0; c < m_columns.size(); ++c) {
        // A null dataset, an empty field name or an unknown field all leave the column at -1.
        // Field changes made later need another setDataSet call.
        const TField *field = m_dataSet && !m_columns[c].field.isEmpty() ? m_dataSet->findField(m_columns[c].field) : nullptr;
        m_fieldIndex[c] = field ? field->index() : -1;
    }
    endResetModel();
}

int FieldColumnsModel::rowCount(const QModelIndex &parent) const
{
    // A null or inactive dataset shows no rows. The model is flat, so a valid parent has no rows.
    return parent.isValid() || !m_dataSet || !m_dataSet->active() ? 0 : m_dataSet->recordCount();
}

int FieldColumnsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant FieldColumnsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || size_t(index.column()) >= m_columns.size())
        return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(m_columns[size_t(index.column())].alignment | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const int field = m_fieldIndex[size_t(index.column())];
    // An unbound column shows an empty string but has no edit value, so exporters fall back to
    // that empty text.
    if (field < 0)
        return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
    // m_dataSet is not null here, because setDataSet binds a field only when a dataset is set.
    const QVariant value = cellReportValue(m_dataSet->valueAt(index.row(), field), m_dataSet->field(field));
    return role == Qt::DisplayRole ? QVariant(formatValue(value)) : value;
}

QVariant FieldColumnsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || size_t(section) >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_columns[size_t(section)].caption;
    if (role == FieldNameRole)
        return m_columns[size_t(section)].field;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return {};
}

} // namespace kronivo::report
