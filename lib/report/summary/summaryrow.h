#pragma once
// The row of the attendance summary reports: one employee (or one employee
// and pay period) with the counts and hours of the stored or computed
// summary, the leave days, and the hours again as the report shows them
// (sAmtWorkHour..sAmtOTHour: "h:mm" or "0.00").

#include "dataset/field.h"

#include <QtCore/QStringList>

#include <vector>

class TDataSet;

namespace kronivo::report {

// memID .. AmtWorkTTLDay, memIsValid, AmtValid, memShiftName, memName,
// memENName and the six hour texts.
std::vector<TFieldDef> SummaryRowFields();
// Appends sCode1..sCode31 (string 10).
void AddDayCodeFields(std::vector<TFieldDef> &fields);
// Drops the named fields (tables of the family that lack them).
void RemoveFields(std::vector<TFieldDef> &fields, const QStringList &names);
// The five leave fields in the order FillLeaveSums writes them: other,
// sick, business, vacation, all.
const QStringList &LeaveSumFields();
// The thirteen summed amount fields.
const QStringList &SummedAmountFields();
// Sets the hour texts of the row being edited from its hours fields; an
// empty hours field leaves its text empty.
void WriteHourTexts(TDataSet &row, bool hourMinute);

} // namespace kronivo::report
