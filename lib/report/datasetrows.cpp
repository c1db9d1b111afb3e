/*
 * Small helpers over a report dataset's rows. Each does nothing, or returns false or null, for a
 * null dataset.
 */
#include "report/datasetrows.h"

#include "dataset/rows/dataset.h"

bool HasRows(TDataSet *dataSet)
{
    if (!dataSet)
        return false;
    if (!dataSet->active())
        dataSet->open();
    return !dataSet->isEmpty();
}

QVariant GetFirstShiftID(TDataSet *dataSet)
{
    if (!dataSet)
        return {};
    // Moves the cursor to the first row as a side effect. An empty dataset gives null.
    dataSet->first();
    return dataSet->isEmpty() ? QVariant() : dataSet->fieldByName(QStringLiteral("PK_EmpShiftId"))->value();
}

void SetFieldValues(TDataSet *dataSet, const QStringList &fieldNames, const QVariantList &values)
{
    if (!dataSet)
        return;
    // Pairs names and values by position and stops at the shorter list, so three names with two
    // values set two fields.
    for (qsizetype i = 0; i < fieldNames.size() && i < values.size(); ++i)
        dataSet->fieldByName(fieldNames[i])->setValue(values[i]);
}

void ZeroFields(TDataSet *dataSet, const QStringList &fieldNames)
{
    if (!dataSet)
        return;
    for (const QString &name : fieldNames) {
        TField *field = dataSet->findField(name);
        // Fields that are missing or not integer typed are skipped silently.
        if (field && (field->dataType() == TFieldType::ftInteger || field->dataType() == TFieldType::ftLargeint))
            field->setValue(0);
    }
}
