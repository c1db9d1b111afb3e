#pragma once
// HR_EMPTIMEBILL: the time card rows of one employee and a range of work
// dates, read as rows that day records bind to, and written back in one
// transaction.

#include "dataset/connection/database.h"
#include "timeobject/rows/datarow.h"
#include "timeobject/stores/storestatement.h"

#include <vector>

namespace kronivo {

// The table, for datasets that type their columns by it.
inline const QString kTimeBillTable = QStringLiteral("HR_EMPTIMEBILL");

// Statements of the reports' datasets, each with a (1=1) condition that
// where items narrow. The reports list time cards with their employees'
// columns (EM, or HM with HS the shift in the day punch report) beside the
// card's (ET, E1 or HG).
// Every column of the cards, by date.
QString TimeCardsByDateQuery();
// The kind and status of every day: WorkingFlag, Workdate, the key,
// SpecWorkFlag and EMPID.
QString DayStatusesQuery();
// The cards of the absence report, by employee code and date.
QString AbsenceReportCardsQuery();
// The cards of the late report, by employee code and date.
QString LateReportCardsQuery();
// The cards of the overtime report, by employee code and date.
QString OvertimeReportCardsQuery();
// Every employee with its cards (one row with NULL card columns for an
// employee without any), by shift and code.
QString EmployeesWithCardsQuery();
// The daily report's cards (TB) with their employees' names (EM), in the
// caller's order (columns of TB and EM, written by the caller).
QString DailyReportCardsQuery(const QString &order);
// Every employee with its cards and its shift's name, in the caller's
// order (columns of HM and HG, written by the caller).
QString DayPunchReportCardsQuery(const QString &order);
// Every column of the cards, by employee and date.
QString TimeCardsByEmployeeQuery();

// The engine's statements on the cards (it binds its own values, in the
// order given, and runs them on statements it prepares once). A card's
// body is every column but its key, employee and date:
// TimeCardBodyColumns, the pairs last, four columns a pair (In, Out and
// their flags).
inline constexpr int kTimeCardPairs = 6;
const QStringList &TimeCardBodyColumns();
// The cards of one employee with first <= WorkDate <= last, by date: the
// key, EMPID, WorkDate, the body (times as FastTimeColumn). Binds the
// employee, first and last.
QString TimeCardsOfRangeQuery(SqlDialect dialect);
// How many cards of one employee with first <= WorkDate <= last.
const QString &CountTimeCardsQuery();
// A new card: EMPID, WorkDate and the body up to `pairs` pairs; with
// keyBack it answers the new key. A card inserted without its trailing
// empty pairs has them NULL when TimeCardPairsNullByDefault().
const QString &InsertTimeCardStatement(int pairs, bool keyBack);
bool TimeCardPairsNullByDefault();
// The body, then the key.
const QString &UpdateTimeCardStatement();
// The set forms (PostgreSQL only): new cards as rows of
// TimeCardInsertColumns (EMPID, WorkDate, the body) after
// InsertTimeCardsSetLeadingValues, answering their keys in row order (or,
// when nobody reads the keys, copied in under TimeCardInsertColumnNames);
// stored cards as rows of the key and the body.
const QStringList &TimeCardInsertColumnNames();
const QVector<const ColumnDef *> &TimeCardInsertColumns();
const QString &InsertTimeCardsSetStatement();
QVariantList InsertTimeCardsSetLeadingValues();
const QVector<const ColumnDef *> &TimeCardUpdateColumns();
const QString &UpdateTimeCardsSetStatement();

// Working days of the employee before `before` that were never summarised
// (or hold no status) become absences, whatever pay period holds them: a
// later punch shows nobody came on them. `marked` receives their work
// dates, in no order, so that the summaries holding them can follow.
bool MarkUnsummarisedDaysAbsent(Database &db, int empId, TDateTime before, std::vector<TDateTime> &marked,
                                QString *error = nullptr);
// Deletes the cards of the employees with first <= WorkDate <= last
// (moments), for the caller to run.
SqlStatement DeleteTimeBillRowsStatement(Database &db, const EmployeeFilter &who, TDateTime first, TDateTime last);

// Removes every card of the employee on the connection, so inside the
// transaction the caller holds on it; false with *error when refused.
bool DeleteEmployeeTimeBills(const QSqlDatabase &connection, int empId, QString *error = nullptr);
// How many cards there are; -1 when the database refused.
int CountTimeBillRows(Database &db);

} // namespace kronivo
