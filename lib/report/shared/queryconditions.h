#pragma once
// The conditions of the reports' queries: closed and disarmed together,
// armed in bulk, dates bound in each database's own form, and the common
// "open over a range of dates"; and an ordering the same on every database.

#include "zu/values/zudatetime.h"

#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <initializer_list>

class TVLMADODataset;

// A date-time as a condition on a date column of the dataset binds it
// (the database's own form of a date).
QVariant WhereDateValue(const TVLMADODataset *dataSet, TDateTime value);

void ResetDatasets(std::initializer_list<TVLMADODataset *> dataSets);
bool SetWHEREValues(TVLMADODataset *dataSet, const QStringList &itemNames, const QVariantList &values);
// Arms "DateST" and "DateSP", opens; the record count (0 for no dataset).
int OpenDateRange(TVLMADODataset *dataSet, TDateTime first, TDateTime last);
// Arms "EmpShiftID", opens; whether it has rows.
bool OpenShiftDetail(const QVariant &shiftId, TVLMADODataset *details);

// An ORDER BY term on a time column that puts the rows without a time last,
// the same on every database: "CASE WHEN c IS NULL THEN 1 ELSE 0 END, c".
QString NullsLastOrder(const QString &column);
