#pragma once
// HR_EMPTIMEBILL, the time cards: the statements of the reports and the
// engine, and the engine's writes and reads of its day cards
// (TimeBillStore).

#include "dataset/connection/database.h"
#include "timeobject/records/enginerecords.h"
#include "timeobject/rows/datarow.h"
#include "timeobject/stores/statementcache.h"
#include "timeobject/stores/storestatement.h"

#include <span>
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

// How many cards of one employee with first <= WorkDate <= last.
const QString &CountTimeCardsQuery();
// The same with the employee given as SQL text (a column of the caller's
// statement), binding first and last: a count inside another statement.
QString CountTimeCardsOfQuery(const QString &employee);

// The engine's day cards, written inside the caller's transaction (stored
// cards, those with a key, updated; new ones inserted) and read, on the
// cache of prepared statements the caller's other stores share, each
// failure's text in its errorString(). How the writes go depends on the
// dialect: SQLite, whose statements cost no round trip, runs one prepared
// statement a row; PostgreSQL takes the rows as sets, one statement for the
// updates and one for the inserts, or COPY when nobody reads the new keys.
class TimeBillStore {
public:
    explicit TimeBillStore(StatementCache &statements);

    // New cards take their keys.
    bool save(std::span<engine::DayCard> cards);
    // For a caller that drops the cards after the save: the new cards'
    // keys are not read back, which spares the server numbering the rows
    // for it.
    bool saveKeyless(std::span<const engine::DayCard> cards);

    // The employee's cards with first <= WorkDate <= last (days), by date,
    // appended to `cards`.
    bool load(int empId, engine::Ms first, engine::Ms last, std::vector<engine::DayCard> &cards);
    bool count(int empId, engine::Ms first, engine::Ms last, qint64 &count);

private:
    // Card is DayCard when the keys come back, const DayCard when not.
    template <typename Card>
    bool saveRows(std::span<Card> cards);
    template <typename Card>
    bool saveSet(std::span<Card> cards);
    bool copyIn(const std::vector<const engine::DayCard *> &cards);

    StatementCache &m_statements;
    // Made once: a build reads cards for thousands of employees.
    QString m_rangeSql;
};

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
// How many cards the employees of the pay-period type (HR_EMP.PaymentTypeID)
// hold on the days firstDay to lastDay, whole days; -1 when the database
// refused (its errorString() says why).
int CountPaymentTypeTimeBills(Database &db, int paymentTypeId, TDateTime firstDay, TDateTime lastDay);

} // namespace kronivo
