#pragma once
// The current row of a dataset as a DataRow, so that a day record or a
// live punch record binds to a dataset and follows its cursor: every read
// goes to the row under the cursor, writes need the dataset in edit.

#include "dataset/rows/dataset.h"
#include "timeobject/rows/datarow.h"

namespace kronivo {

// The row type of a dataset field's type.
ColumnType columnTypeOfField(TFieldType type);

// A copy of every field of row `row` of the dataset (the current row with
// -1): its values now (the current row's with what is being typed), or as
// they were read, before the row's pending change. For a save that hands a
// store a row as read and as changed.
enum class RowValues { Now, AsRead };
MemoryRow CopyDataSetRow(const TDataSet &dataSet, int row, RowValues values = RowValues::Now);

class DataSetRow : public DataRow {
public:
    explicit DataSetRow(TDataSet *dataSet)
        : m_dataSet(dataSet)
    {}
    TDataSet *dataSet() const { return m_dataSet; }

    int columnIndex(const QString &name) const override;
    int columnCount() const override { return m_dataSet ? m_dataSet->fieldCount() : 0; }
    QString columnName(int index) const override { return m_dataSet->field(index)->fieldName(); }
    ColumnType columnType(int index) const override;
    QVariant columnValue(int index) const override;
    // False for a read-only field, or when the dataset refuses the value
    // (not in edit, a value that does not fit).
    bool setColumnValue(int index, const QVariant &value) override;

    bool isEditing() const override;
    void edit() override;
    void post() override;

private:
    TDataSet *m_dataSet; // not owned
};

// Row `row` (0-based among the stored rows) of the dataset's data fields as
// it was read, before any change pending on it, held apart from the
// dataset: what a save that compares with the row as read compares with.
MemoryRow rowAsRead(const TDataSet &dataSet, int row);

} // namespace kronivo
