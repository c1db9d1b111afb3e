/*
 * Drives the filter conditions of the report queries in a fixed order. A dataset is closed and its
 * WHERE items reset with DisableAll(false), chosen items get values by name, and then it is
 * opened. OpenDateRange and OpenShiftDetail both follow that order. Resetting first keeps values
 * set by an earlier run from carrying over into the next open.
 */
#include "report/shared/queryconditions.h"

#include "dataset/filtering/vlmadodataset.h"
#include "dataset/schema/sqlvalue.h"

QVariant WhereDateValue(const TVLMADODataset *dataSet, TDateTime value)
{
    return kronivo::toSqlValue(value, kronivo::ColumnType::DateTime, dataSet->dialect());
}

void ResetDatasets(std::initializer_list<TVLMADODataset *> dataSets)
{
    for (TVLMADODataset *dataSet : dataSets) {
        // Null entries are skipped, so callers may pass datasets they did not create.
        if (!dataSet)
            continue;
        dataSet->close();
        dataSet->WHEREItems().DisableAll(false);
    }
}

bool SetWHEREValues(TVLMADODataset *dataSet, const QStringList &itemNames, const QVariantList &values)
{
    if (!dataSet)
        return false;
    // Items and values pair up by position. Extra names or extra values beyond the shorter list
    // are ignored.
    for (qsizetype i = 0; i < itemNames.size() && i < values.size(); ++i)
        dataSet->WHEREItems().ItemByName(itemNames[i]).SetActiveValue(values[i]);
    return true;
}

int OpenDateRange(TVLMADODataset *dataSet, TDateTime first, TDateTime last)
{
    if (!dataSet)
        return 0;
    ResetDatasets({dataSet});
    // Both bounds go through WhereDateValue, so each is bound in the dialect of this dataset's
    // database.
    SetWHEREValues(dataSet, {QStringLiteral("DateST"), QStringLiteral("DateSP")},
                   {WhereDateValue(dataSet, first), WhereDateValue(dataSet, last)});
    dataSet->open();
    return dataSet->recordCount();
}

bool OpenShiftDetail(const QVariant &shiftId, TVLMADODataset *details)
{
    if (!details)
        return false;
    ResetDatasets({details});
    SetWHEREValues(details, {QStringLiteral("EmpShiftID")}, {shiftId});
    details->open();
    return !details->isEmpty();
}

QString NullsLastOrder(const QString &column)
{
    // For column InTime this gives "CASE WHEN InTime IS NULL THEN 1 ELSE 0 END, InTime". Rows with
    // a time get key 0 and sort before the null rows with key 1, and within each group rows sort
    // by the time itself.
    return QStringLiteral("CASE WHEN %1 IS NULL THEN 1 ELSE 0 END, %1").arg(column);
}
