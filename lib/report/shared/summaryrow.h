#pragma once
// The row of the attendance summary reports: one per employee (or per
// employee and pay period) with the working days, the counts and hours of
// the attendance summary, the leave in days and the names; and the
// working-day count those reports show beside it.

#include "dataset/filtering/datasetcomponents.h"
#include "zu/values/zudatetime.h"

#include <QtCore/QStringList>

#include <vector>

class TDataSet;
class TVLMADODataset;
class TVLMReportDM;

// memID, memCode, memFName, memLName, memDesc, memSL, memBL, memVL,
// memOther, memLeaveSum, memWorkingDay, memShiftID, memAllWork, the Amt*
// amounts, memIsValid, AmtValid, memShiftName, memName, memENName, and
// for each hours field (SummaryHoursFields) its text "s" + name.
std::vector<TFieldDef> SummaryRowFields();
// Appends sCode1..sCode31 (string 10), the day codes of a pay period.
void AddDayCodeFields(std::vector<TFieldDef> &fields);
// Drops the named fields (tables of the family that lack them).
void RemoveFields(std::vector<TFieldDef> &fields, const QStringList &names);
// The six hours amounts: AmtWorkHour, AmtLateHour, AmtEarlyHour,
// AmtEarlyLMHour, AmtLateLMHour, AmtOTHour.
const QStringList &SummaryHoursFields();
// The leave fields FillLeaveSums writes, in its order (other, sick,
// business, vacation, all).
const QStringList &SummaryLeaveFields();
// The thirteen amounts summed from the stored summary rows.
const QStringList &SummedAmountFields();
// The hours texts of the row being edited: "h:mm" in hours-and-minutes
// mode, else two decimals; empty for an empty amount.
void SetSummaryHoursTexts(TDataSet &row, bool hourMinute);
// memName (Thai, cut to 20 characters) and memENName from the names.
void SetSummaryNames(TDataSet &row, const QString &firstTH, const QString &lastTH, const QString &firstEN, const QString &lastEN);

// The queries the working-day count reads: adsCalenDar (GB_CALENDAR by
// "DateST"/"DateSP") and adsHoliday (HR_EMPTIMEBILL by "DateST"/"DateSP",
// "WorkingFlag" and "EmpID").
void AddWorkingDayQueries(TVLMReportDM &module, TVLMADODataset *&calendar, TVLMADODataset *&nonWorking);
// The employee's working days of the range: the calendar days from the
// later of the start date and the range's first day to its last, less the
// employee's days marked not working; never below 0.
int CountWorkingDays(TVLMADODataset *calendar, TVLMADODataset *nonWorking, const QVariant &empId, TDateTime startDate,
                     TDateTime first, TDateTime last);
