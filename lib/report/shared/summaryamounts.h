#pragma once
// The attendance-summary amounts of a report row: the Amt* fields written
// from the stored summary rows (per type or summed) or from a recomputed
// summary, and its leave in days.

#include <QtCore/QStringList>

class TDataSet;
class TVLMEmpAttnSumList;
class TVLMSummaryBaseList;
class TVLMTimeBillSummary;

// Each stored summary row writes the fields of its type (the last row of a type wins).
void SetAttnSumAmounts(TDataSet *rowSet, const TVLMEmpAttnSumList &rows);
// All thirteen amount fields, summed over the rows (those of the pay period
// when one is given); false without a list.
bool SumAttnSumAmounts(TDataSet *rowSet, const TVLMEmpAttnSumList *rows, int scheduleId = 0);
bool SumSummaryListAmounts(TDataSet *rowSet, const TVLMSummaryBaseList *items);
// The summary's leave lines by leave type 0..4 into the named fields (days,
// two decimals); false without a summary or when the leave does not sum.
bool FillLeaveSums(TDataSet *rowSet, TVLMTimeBillSummary *summary, const QStringList &fieldNames);
