#pragma once
// Punches as rows of the punch reports: from the punch rows themselves or
// from the In/Out slots of time card rows.

#include "zu/values/zudatetime.h"

#include <QtCore/QString>

class TDataSet;
class TVLMTimeSpanSet;

// A report row from the punch row current in `punches`.
void AppendPunchRow(TDataSet *table, TDataSet *punches, TDateTime first, TDateTime last);
// Fills the row `table` is inserting from one In/Out slot of a time card row.
void AppendSlotPunchRow(const QString &slotField, TDataSet *table, TDataSet *timeCard, TDateTime first, TDateTime last);
// Every source row: a punch row each (fromPunches), or one row per filled In1..In6/Out1..Out6 slot.
void FillPunchRows(TDataSet *source, TDataSet *table, bool fromPunches, TDateTime first, TDateTime last);
// The first span start (first) or the last span end that is not empty; -1 for none.
TDateTime GetEdgeTime(const TVLMTimeSpanSet *spans, bool first);
