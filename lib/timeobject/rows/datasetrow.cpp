/*
 * Maps a dataset's cursor row onto DataRow and copies dataset rows into MemoryRows. DataSetRow
 * reads the fields of whatever row the cursor is on and writes through the field, while its edit
 * and post calls drive the dataset's own edit state. CopyDataSetRow and rowAsRead take values by
 * row number, either as they are now or as they were read.
 */
#include "timeobject/rows/datasetrow.h"

#include "dataset/rows/databaseerror.h"
#include "dataset/rows/field.h"

namespace kronivo {

int DataSetRow::columnIndex(const QString &name) const
{
    if (!m_dataSet)
        return -1;
    const QString wanted = name.trimmed();
    for (int i = 0; i < m_dataSet->fieldCount(); ++i)
        if (m_dataSet->field(i)->fieldName().compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

ColumnType columnTypeOfField(TFieldType type)
{
    switch (type) {
    case TFieldType::ftInteger:
    // Boolean fields are held as Integer columns, matching the 1 or 0 that writeFlag writes.
    case TFieldType::ftBoolean: return ColumnType::Integer;
    case TFieldType::ftLargeint: return ColumnType::BigInt;
    case TFieldType::ftFloat: return ColumnType::Double;
    case TFieldType::ftDateTime: return ColumnType::DateTime;
    case TFieldType::ftBlob: return ColumnType::Blob;
    default: return ColumnType::Text;
    }
}

MemoryRow CopyDataSetRow(const TDataSet &dataSet, int row, RowValues values)
{
    // recNo() counts from 1, so a row of -1 picks the cursor's row as a 0-based index.
    const int at = row < 0 ? dataSet.recNo() - 1 : row;
    MemoryRow copy;
    for (int i = 0; i < dataSet.fieldCount(); ++i) {
        const TField *field = dataSet.field(i);
        QVariant value;
        if (values == RowValues::AsRead)
            value = dataSet.originalValueAt(at, i);
        else
            value = at == dataSet.recNo() - 1 ? field->value() : dataSet.valueAt(at, i);
        copy.set(field->fieldName(), columnTypeOfField(field->dataType()), value);
    }
    return copy;
}

ColumnType DataSetRow::columnType(int index) const
{
    return columnTypeOfField(m_dataSet->field(index)->dataType());
}

QVariant DataSetRow::columnValue(int index) const
{
    // An inactive or empty dataset has no current row, so every column reads as NULL.
    if (!m_dataSet->active() || m_dataSet->isEmpty())
        return QVariant();
    return m_dataSet->field(index)->value();
}

bool DataSetRow::setColumnValue(int index, const QVariant &value)
{
    TField *field = m_dataSet->field(index);
    if (field->readOnly())
        return false;
    try {
        field->setValue(value);
        return true;
    } catch (const EDatabaseError &) {
        return false;
    }
}

bool DataSetRow::isEditing() const
{
    return m_dataSet && (m_dataSet->state() == TDataSetState::dsEdit || m_dataSet->state() == TDataSetState::dsInsert);
}

void DataSetRow::edit()
{
    // edit() and post() act only when the state calls for it, so a repeated call does nothing
    // further.
    if (m_dataSet && !isEditing())
        m_dataSet->edit();
}

void DataSetRow::post()
{
    if (isEditing())
        m_dataSet->post();
}

MemoryRow rowAsRead(const TDataSet &dataSet, int row)
{
    MemoryRow read;
    for (int i = 0; i < dataSet.fieldCount(); ++i) {
        const TField *field = dataSet.field(i);
        // Only data fields are copied; fields of other kinds are left out.
        if (field->fieldKind() == TFieldKind::fkData)
            read.set(field->fieldName(), columnTypeOfField(field->dataType()), dataSet.originalValueAt(row, i));
    }
    return read;
}

} // namespace kronivo
