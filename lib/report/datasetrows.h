#pragma once
// The rows of a report's datasets: whether there are any, the first row's
// shift, and fields of the current row set in bulk. The report forms' base
// asks the first; the modules and shared routines the rest.

#include <QtCore/QStringList>
#include <QtCore/QVariant>

class TDataSet;

// Opens the dataset when closed; false for none.
bool HasRows(TDataSet *dataSet);
// PK_EmpShiftId of the first row; null for no dataset.
QVariant GetFirstShiftID(TDataSet *dataSet);
void SetFieldValues(TDataSet *dataSet, const QStringList &fieldNames, const QVariantList &values);
// Each integer field named becomes 0.
void ZeroFields(TDataSet *dataSet, const QStringList &fieldNames);
