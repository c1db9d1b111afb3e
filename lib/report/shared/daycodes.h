#pragma once
// The 31 day columns of a pay period's report row: which column a date
// falls in, the day numbers over them, and the code of each day
// (sCode1..sCode31).

#include "zu/values/zudatetime.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

class TDataSet;
class TVLMReportDM;
class XlsReport;

// The column (1 to 31) of the date in a window of 31 days starting on the start day.
int DayColumnIndex(int startDay, TDateTime date);
// "D1".."D31" (layout) or "PMDNo1".."PMDNo31" (workbook): the day numbers from the date's day on.
void SetDayNumberParams(TVLMReportDM *module, TDateTime date);
void SetDayNumberExcelParams(XlsReport *report, TDateTime date);
// "sCode1".."sCode31" of the current row := "-".
void ClearDayCodes(TDataSet *rowSet);
// The code of a day: the letter of a holiday or of a day off (daystatus.h's
// daykindletters), else the registry's letter of its day status; empty when
// none applies (the column keeps "-").
QString DayCode(const QVariant &specWorkFlag, bool holiday, bool working);
void FillDayCodes(TDataSet *rowSet, TDataSet *timeCards, int startDay);
void FillDayCodesFrom(TDataSet *rowSet, TDataSet *timeCards, TDateTime startDate);
