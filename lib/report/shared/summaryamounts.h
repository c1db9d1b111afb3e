#pragma once
// Plain routines the report forms and modules share: docking criteria
// forms, captions, conditions and parameters set in bulk, first employees,
// flag letters and day codes as report columns, attendance-summary amounts
// in a report row, and punches as report rows. They keep no state; each
// takes what it works on.

#include "zu/zudatetime.h"

#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <initializer_list>
#include <optional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QWidget;
class TDataSet;
class TVLMADODataset;
class TVLMEmpAttnSumList;
class TVLMReportDM;
class TVLMSummaryBaseList;
class TVLMTimeBillSummary;
class TVLMTimeSpanSet;
class XlsReport;
class TWHEREItem;
class TfrmWISchedule;

// -- docking and captions -------------------------------------------------------

// The form takes the box's font and fills it with a border of 4.
void DockEmployeeDock(QWidget *form, QGroupBox *box);
void DockScheduleDock(QWidget *form, QGroupBox *box);
// Docks a report form's employee dock into its box, and its pay-period
// picker and date-range dock into theirs, laid out by their size hints (a
// hub that gives the form less height scrolls it instead of squeezing the
// pickers); the picker starts on the current year. No date dock: null.
void DockCriteria(QWidget *employees, QGroupBox *employeeBox, TfrmWISchedule *periods, QWidget *dates, QGroupBox *periodBox);
// Mode 0 decimal hours, 1 hours and minutes; empty for any other mode.
QString GetTimeUnitCaption(int mode, bool english);
// The summaries' own wording of the same: "...ทศนิยม" for mode 0, "...ชั่วโมงและนาที" otherwise.
QString TimeStatusCaption(int mode);
// Hours as reports show them: "7:30" in hours-and-minutes mode, else
// "7.50"; empty for a null value.
QString ReportHoursText(const QVariant &hours, bool hourMinute);
// The chosen period's month name and payment date in the edit, or nothing.
void ShowPayPeriodCaption(TDataSet *periods, QLineEdit *edit, const QComboBox *periodCombo);
// Thai weekday names, 1 Monday to 7 Sunday; the name is left as it was for other numbers.
void GetDayName(int isoWeekday, bool full, QString &name);

// -- conditions, parameters, datasets ----------------------------------------------

// A date-time as a condition on a date column of the dataset binds it
// (the database's own form of a date).
QVariant WhereDateValue(const TVLMADODataset *dataSet, TDateTime value);

void ResetDatasets(std::initializer_list<TVLMADODataset *> dataSets);
bool SetWHEREValues(TVLMADODataset *dataSet, const QStringList &itemNames, const QVariantList &values);
bool SetReportParams(TVLMReportDM *module, const QStringList &names, const QVariantList &values);
bool RegisterReportDatasets(TVLMReportDM *module, const QString &reportName, std::initializer_list<TDataSet *> dataSets);
// The layout step every report's Prepare ends with: loads the layout file,
// selects the report (telling the user when the layout has none of that
// name), registers the datasets its data views read under the report's
// name, and lets the module bind them itself (bmCustom).
void UseReportLayout(TVLMReportDM &module, const QString &projectFile, const QString &reportName,
                     std::initializer_list<TDataSet *> dataSets);
void SetFieldValues(TDataSet *dataSet, const QStringList &fieldNames, const QVariantList &values);
// Each integer field named becomes 0.
void ZeroFields(TDataSet *dataSet, const QStringList &fieldNames);
// Opens the dataset when closed; false for none.
bool HasRows(TDataSet *dataSet);
// Arms "DateST" and "DateSP", opens; the record count (0 for no dataset).
int OpenDateRange(TVLMADODataset *dataSet, TDateTime first, TDateTime last);
// Arms "DateST", "DateSP", "WorkingFlag" (1) and "EmpID", opens; the record count.
int OpenWorkingDays(const QVariant &empId, TVLMADODataset *timeCards, TDateTime first, TDateTime last);
// Arms "EmpShiftID", opens; whether it has rows.
bool OpenShiftDetail(const QVariant &shiftId, TVLMADODataset *details);
// Arms "EmpCode" (the codes), "beginWT", "endWT" and, when given, "ShiftID".
bool OpenPunches(const QStringList &codes, const std::optional<QVariant> &shiftId, TVLMADODataset *punches, TDateTime first,
                 TDateTime last);
// PK_EmpShiftId of the first row; null for no dataset.
QVariant GetFirstShiftID(TDataSet *dataSet);

// An ORDER BY term on a time column that puts the rows without a time last,
// the same on every database: "CASE WHEN c IS NULL THEN 1 ELSE 0 END, c".
QString NullsLastOrder(const QString &column);
// The chosen pay period's dates; false (nothing changed) when none is
// chosen, so a report that needs a period refuses instead of taking today.
bool ChosenPayPeriod(const TfrmWISchedule *picker, TDateTime &begin, TDateTime &end);

// The department and shift lookups many reports' layouts read, with their
// connections rdsDomainLP and rdsShiftLP.
void AddDomainShiftLookups(TVLMReportDM &module, TVLMADODataset *&domains, TVLMADODataset *&shifts);
// A date as the reports' parameters show it: "dd/MM/yyyy".
QString ShortDateText(TDateTime date);

// -- first employees (empty when there is none) --------------------------------------

QString GetFirstEmpCode();
QString GetFirstEmpCodeOfPayType(const QVariant &payTypeId);
QString GetFirstEmpCodeOfShift(const QVariant &shiftId);

// -- code lists -------------------------------------------------------------------------

// The text split at commas; parts blank after trimming dropped; the others
// (untrimmed) quoted as SQL texts (an apostrophe doubled) and, with the
// flag, upper-cased; joined with ",".
QString MakeQuotedList(const QString &text, bool upperCase);
// Codes typed or picked as a comma-separated text, each trimmed, blanks
// dropped, upper-cased with the flag: values to bind, never SQL text.
QStringList SplitCodeList(const QString &text, bool upperCase);
// Arms the item to select the employees of the typed code list, compared
// without regard to case (a code is stored as entered; the list is upper-cased).
void SetCodeListItem(TWHEREItem &item, const QString &typedCodes);
// The EmpCode of every row.
QStringList GetEmpCodes(TDataSet *dataSet);

// -- flag letters and day codes -----------------------------------------------------------

// 1 L, 2 E, 3 O, 4 F, 5 V (any case); the last such letter decides; 0 for none.
int FlagLetterCode(const QString &flags);
void ConvertFlagLetters(const QStringList &sourceFields, const QStringList &targetFields, TDataSet *dataSet);
// How many of the named fields contain the text.
int FindTextInFields(const QStringList &fieldNames, const QString &text, TDataSet *dataSet);
// The column (1 to 31) of the date in a window of 31 days starting on the start day.
int DayColumnIndex(int startDay, TDateTime date);
// "D1".."D31" (layout) or "PMDNo1".."PMDNo31" (workbook): the day numbers from the date's day on.
void SetDayNumberParams(TVLMReportDM *module, TDateTime date);
void SetDayNumberExcelParams(XlsReport *report, TDateTime date);
// "sCode1".."sCode31" of the current row := "-".
void ClearDayCodes(TDataSet *rowSet);
// The code of a day: "//" a holiday, "/" a day off (WorkingFlag 1), else the
// letter of its day status; empty when none applies (the column keeps "-").
QString DayCode(const QVariant &specWorkFlag, bool holiday, bool working);
void FillDayCodes(TDataSet *rowSet, TDataSet *timeCards, int startDay);
void FillDayCodesFrom(TDataSet *rowSet, TDataSet *timeCards, TDateTime startDate);

// -- attendance-summary amounts ------------------------------------------------------------

// Each stored summary row writes the fields of its type (the last row of a type wins).
void SetAttnSumAmounts(TDataSet *rowSet, const TVLMEmpAttnSumList &rows);
// All thirteen amount fields, summed over the rows (those of the pay period
// when one is given); false without a list.
bool SumAttnSumAmounts(TDataSet *rowSet, const TVLMEmpAttnSumList *rows, int scheduleId = 0);
bool SumSummaryListAmounts(TDataSet *rowSet, const TVLMSummaryBaseList *items);
// The summary's leave lines by leave type 0..4 into the named fields (days,
// two decimals); false without a summary or when the leave does not sum.
bool FillLeaveSums(TDataSet *rowSet, TVLMTimeBillSummary *summary, const QStringList &fieldNames);

// -- punches as report rows -------------------------------------------------------------------

// A report row from the punch row current in `punches`.
void AppendPunchRow(TDataSet *table, TDataSet *punches, TDateTime first, TDateTime last);
// Fills the row `table` is inserting from one In/Out slot of a time card row.
void AppendSlotPunchRow(const QString &slotField, TDataSet *table, TDataSet *timeCard, TDateTime first, TDateTime last);
// Every source row: a punch row each (fromPunches), or one row per filled In1..In6/Out1..Out6 slot.
void FillPunchRows(TDataSet *source, TDataSet *table, bool fromPunches, TDateTime first, TDateTime last);
// The first span start (first) or the last span end that is not empty; -1 for none.
TDateTime GetEdgeTime(const TVLMTimeSpanSet *spans, bool first);
