#pragma once
// The ordered columns of a text-export layout, bound to one dataset, and
// the routines that build data-field columns (among them the punch columns
// the designer offers).

#include "ledgerdesk/export/vlmcolumn.h"

#include "framework/model/vlmbasiclist.h"
#include "timeobject/rows/datasetrow.h"

class TDataSet;

class TVLMColumnList : public TypedList<TVLMColumn> {
public:
    explicit TVLMColumnList(TZuPersistent *owner = nullptr);
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    TDataSet *DataSet() const { return m_row.dataSet(); }
    // Binds every data-field column to the dataset's current row.
    void SetDataSet(TDataSet *dataSet);
    // Binds the columns to another row for a while (a forward-only reader);
    // nothing binds them to the dataset's row again.
    void BindRow(kronivo::DataRow *row);
    // The field names of the data-field columns, in order.
    QStringList DataFieldNames() const;

    // Copies of the other list's columns, then its dataset.
    void Assign(TZuPersistent *source) override;

protected:
    void Notify(TZuObject *item, int index, int newIndex, DataListAction action) override;

private:
    void bindColumns();
    void bindColumns(kronivo::DataRow *row);
    kronivo::DataSetRow m_row{nullptr};
};

// Sets, in order, the formatter's type, the field name, the display name,
// the caption (the display name, only when the caption is empty), the width
// and the alignment.
void InitDataFieldColumn(TVLMDataFieldColumn *column, const QString &fieldName, const QString &displayName, int width,
                         TextAlignment alignment, TVLMDataFormatType formatType);
TVLMDataFieldColumn *AddDataFieldColumn(TVLMColumnList *list, const QString &fieldName, const QString &displayName, int width,
                                        TextAlignment alignment, TVLMDataFormatType formatType);
std::unique_ptr<TVLMDataFieldColumn> CreateDataFieldColumn(const QString &fieldName, const QString &displayName,
                                                           TVLMDataFormatType formatType, int width, TextAlignment alignment);
// The punch columns the designer offers. The in/out column is a yes/no
// column: InOutFlag 1 (out) and every other non-zero value, 2 (other) and
// 3 (automatic) among them, write its TrueText "O"; 0 (in) and NULL write "I".
void FillTimeLogSourceColumns(TVLMColumnList *list);
