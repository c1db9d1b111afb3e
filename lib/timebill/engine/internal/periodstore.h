#pragma once
// Reading and writing the engine's tables for one employee-period with a
// few set-based statements: one query per table to load, prepared
// statements to write (rows as sets on PostgreSQL), all writes of a save in
// the caller's transaction. The statements that write come from the
// tables' stores; this binds the engine's structs to them, in the order
// each store names, and prepares each once.

#include "dataset/columnarrays.h"
#include "dataset/database.h"
#include "timebill/engine/attnsummary.h"
#include "timebill/engine/shiftplan.h"
#include "timeobject/editlogitem.h"
#include "timeobject/rowstore.h"

#include <QtCore/QHash>
#include <QtSql/QSqlQuery>

#include <map>
#include <set>

namespace kronivo::engine {

class PeriodStore {
public:
    explicit PeriodStore(Database &db);

    Database &db() { return m_db; }
    QString errorString() const { return m_error; }

    // Time values bound the way the dialect stores them.
    QVariant bindTime(Ms time) const;

    bool loadEmployee(int empId, Employee &employee, bool *found);
    bool loadEmployeeByDevice(const QString &deviceCode, Employee &employee, bool *found);
    bool loadEmployeesOfType(int typeId, std::vector<Employee> &employees);
    bool loadPeriod(int scheduleId, PayPeriod &period, bool *found);
    // The period of a type that holds the date, if any.
    bool findPeriodOfDate(int typeId, Ms date, PayPeriod &period, bool *found);
    // Periods of a type and year with range.begin <= BeginDate and EndDate <= range.end.
    bool loadPeriodsInRange(int typeId, int year, Ms rangeBegin, Ms rangeEnd, std::vector<PayPeriod> &periods);
    bool loadLeaveTypes(LeaveTypes &types);
    bool loadHolidays(Ms first, Ms last, std::set<Ms> &holidays);

    // The period's copy of the employee's shift; made from the current
    // shift when missing. *found false when the employee has no shift.
    bool ensureShiftSnapshot(const Employee &employee, const PayPeriod &period, bool *found);
    // The snapshot, or the current shift when the period has none yet.
    bool loadShiftPlan(const Employee &employee, int scheduleId, ShiftPlan &plan, bool *found);
    // The period's copy alone; *found false when the period has none.
    bool loadShiftCopy(const Employee &employee, int scheduleId, ShiftPlan &plan, bool *found);
    // The employee's current shift; *found false when it has none.
    bool loadCurrentShift(const Employee &employee, ShiftPlan &plan, bool *found);

    bool loadCards(int empId, Ms first, Ms last, std::vector<DayCard> &cards);
    bool countCards(int empId, Ms first, Ms last, qint64 &count);
    // Punches with from <= WorkTime < to, oldest first.
    bool loadPunches(const QString &deviceCode, Ms from, Ms to, std::vector<Punch> &punches);
    bool loadLeave(int empId, Ms first, Ms last, std::vector<Leave> &leave);
    bool loadEditLog(int empId, Ms first, Ms last, TVLMEditLogList &log);

    // What a build's result depends on that other writers may change while
    // it computes: the punches of the window and the stored cards.
    struct Fingerprint {
        qint64 punches = 0, lastPunch = 0, cards = 0;
        bool operator==(const Fingerprint &) const = default;
    };
    bool fingerprint(const Employee &employee, const PayPeriod &period, Span window, Fingerprint &print);

    // Many employees of one period at once, for the build's commit batches
    // on PostgreSQL (sets only: SQLite has no arrays and needs none).
    // Whether this store writes rows as sets.
    bool writesSets() const;
    bool lockEmployees(const std::vector<int> &empIds);
    // prints[i] of employees[i] with windows[i].
    bool fingerprints(const std::vector<Employee> &employees, const PayPeriod &period, const std::vector<Span> &windows,
                      std::vector<Fingerprint> &prints);
    // The period's shift copies of the employees that have one.
    bool loadShiftCopies(const std::vector<Employee> &employees, int scheduleId, std::map<int, ShiftPlan> &copies);
    // ensureShiftSnapshot for each; *withShift gets those that have a copy
    // now (the others have no shift).
    bool ensureShiftSnapshots(const std::vector<Employee> &employees, const PayPeriod &period, std::set<int> &withShift);
    // replaceSummary for each employee, its items by key.
    bool replaceSummaries(int scheduleId, const std::vector<std::pair<int, const std::vector<SummaryItem> *>> &items);
    // An array of keys bound as one value ("= ANY(CAST(? AS INTEGER[]))").
    static QVariant keyArray(const std::vector<int> &keys);

    // Writes (inside the caller's transaction).
    // New cards take their keys, unless !keysBack (a caller that drops the
    // cards after the save spares the server numbering the rows for it).
    bool saveCards(std::vector<DayCard> &cards, bool keysBack = true);
    // The marks of the punches marked or reset.
    bool savePunchMarks(const std::vector<Punch> &punches);
    bool saveLeaveAmounts(const std::vector<Leave> &leave);
    bool replaceSummary(int empId, int scheduleId, const std::vector<SummaryItem> &items);
    bool insertPunch(Punch &punch, const QString &source, int sourceId);
    // Runs a write statement of the caller's with its values, prepared once
    // per store like the store's own (a reset runs the same few statements
    // for every employee; on PostgreSQL a statement prepared afresh costs
    // two more round trips).
    bool execute(const QString &statement, const QVariantList &values);
    // Runs write statements of the caller's in order, their values given
    // one list a statement. PostgreSQL takes them as one statement (each
    // but the last in a WITH clause, all on one snapshot), so they must
    // write different tables and none may need another's rows; SQLite runs
    // them one by one.
    bool executeTogether(const std::vector<std::pair<QString, QVariantList>> &statements);
    // Ends every statement left open by a read, before a commit.
    void finishAll();
    // Serialises writers of one employee until the transaction ends.
    bool lockEmployee(int empId);

private:
    bool fail(const QSqlQuery &query);
    bool fail(const QString &text);
    QSqlQuery &prepare(const QString &statement);
    bool run(QSqlQuery &query);
    // Reads a time column as any statement selects it, FastTimeColumn's
    // storage text digit by digit.
    Ms readTime(const QVariant &value) const;
    // PostgreSQL takes the rows of a save as sets, one statement a table
    // (a round trip per row is what costs there); SQLite, whose statements
    // cost no round trip, runs its prepared statement row by row.
    bool setWrites() const { return writesSets(); }
    // Runs a set statement: `leading` values first, then one array a column.
    QSqlQuery *runSet(const QString &statement, ColumnArrays &rows, const QVariantList &leading = {});
    // Runs a statement of updateByKeySql's with its rows.
    bool runUpdateByKey(const QString &statement, ColumnArrays &rows);
    template <typename Add>
    void forCardBody(const DayCard &card, Add add, int pairs = DayCard::kPairs) const;
    bool saveCardRows(std::vector<DayCard> &cards, bool keysBack);
    bool saveCardSet(std::vector<DayCard> &cards, bool keysBack);
    bool savePunchMarkGroups(const std::vector<Punch> &punches);
    // Processed = 0 for the punches with the keys, their flags left alone.
    bool saveUnprocessed(std::vector<int> &keys);
    bool copyCards(const std::vector<DayCard *> &cards);
    void readCard(const QSqlQuery &q, DayCard &card) const;
    void readEmployee(const QSqlQuery &q, Employee &e) const;
    void readPeriod(const QSqlQuery &q, PayPeriod &p) const;

    Database &m_db;
    // The shift copies and edit logs go through the table files, their
    // statements prepared once here too.
    RowStore m_rows;
    QString m_cardsSql, m_punchesSql;
    // By statement text; a map keeps the queries in place as it grows, so
    // a reference from prepare() stays good while another is prepared.
    std::map<QString, QSqlQuery> m_prepared;
    QSqlQuery m_failed;
    // A build reads the same few shifts and holidays for every employee:
    // the current shifts by key, the holidays by range, and which period
    // copies this store made itself (they equal the current shift).
    QHash<int, ShiftPlan> m_currentShifts;
    QHash<QPair<Ms, Ms>, std::set<Ms>> m_holidays;
    std::set<std::pair<int, int>> m_madeSnapshots;
    QString m_error;
};

} // namespace kronivo::engine
