#pragma once
// The unit of work of the engine's saves on one employee-period: the
// employee lock, the one cache of prepared statements, the caller's own
// statements and finishing the reads before a commit. It hands out the
// stores of the tables (timeobject/stores, timebill), which read and write
// the rows on that cache in the caller's transaction. What a build over
// many employees reads again and again (the current shifts, the holidays
// by range, the leave types) it keeps only while that build runs
// (KeptReads): the shift window, the holiday calendar and the leave types
// of any desk may change them between two builds of one engine.

#include "dataset/connection/database.h"
#include "dataset/writes/savetransaction.h"
#include "dataset/writes/transaction.h"
#include "timebill/engine/attnsummary.h"
#include "timebill/engine/shiftplan.h"
#include "timebill/stores/payschedulestore.h"
#include "timeobject/attendance/editlogitem.h"
#include "timeobject/stores/attnsumstore.h"
#include "timeobject/stores/calendarstore.h"
#include "timeobject/stores/editlogstore.h"
#include "timeobject/stores/employeestore.h"
#include "timeobject/stores/leavestore.h"
#include "timeobject/stores/rowstore.h"
#include "timeobject/stores/statementcache.h"
#include "timeobject/stores/timebillstore.h"
#include "timeobject/stores/timelogstore.h"

#include <QtCore/QHash>
#include <QtSql/QSqlQuery>

#include <map>
#include <optional>
#include <set>

namespace kronivo::engine {

class PeriodStore {
public:
    explicit PeriodStore(Database &db);

    Database &db() { return m_db; }
    QString errorString() const { return m_statements.errorString(); }

    // Time values bound the way the dialect stores them.
    QVariant bindTime(Ms time) const { return m_statements.bindTime(time); }

    // The stores of the tables, each failure's text in errorString().
    TimeBillStore &cards() { return m_cards; }
    TimeLogStore &punches() { return m_punches; }
    LeaveStore &leave() { return m_leave; }
    AttnSumStore &summaries() { return m_summaries; }
    EmployeeStore &employees() { return m_employees; }
    PayScheduleStore &periods() { return m_periods; }
    EditLogStore &editLog() { return m_editLog; }

    // Keeps what the store reads again and again (the current shifts, the
    // holidays by range, the leave types) from its first read until the
    // last KeptReads of the store ends, when it is forgotten: one build
    // over many employees reads each once. With none open every read goes
    // to the database, so a build, a save or a punch works with what is
    // stored when it runs.
    class KeptReads {
    public:
        explicit KeptReads(PeriodStore &store);
        ~KeptReads();
        KeptReads(const KeptReads &) = delete;
        KeptReads &operator=(const KeptReads &) = delete;

    private:
        PeriodStore &m_store;
    };

    // The holidays with first <= date <= last.
    bool loadHolidays(Ms first, Ms last, std::set<Ms> &holidays);
    // Every leave type's kind (leave or field work).
    bool loadLeaveTypes(LeaveTypes &types);

    // The period's copy of the employee's shift; made from the current
    // shift when missing (*made). *found false when the employee has no
    // shift.
    bool ensureShiftSnapshot(const Employee &employee, const PayPeriod &period, bool *found, bool *made = nullptr);
    // The snapshot, or the current shift when the period has none yet.
    bool loadShiftPlan(const Employee &employee, int scheduleId, ShiftPlan &plan, bool *found);
    // The period's copy alone; *found false when the period has none.
    bool loadShiftCopy(const Employee &employee, int scheduleId, ShiftPlan &plan, bool *found);
    // The employee's current shift; *found false when it has none.
    bool loadCurrentShift(const Employee &employee, ShiftPlan &plan, bool *found);
    // The live shift as stored now, whatever is kept: for a writer that
    // checks what was computed from a shift read earlier.
    bool readCurrentShift(int shiftId, ShiftPlan &plan, bool *found);

    using Fingerprint = TimeLogStore::Fingerprint;

    // Many employees of one period at once, for the build's commit batches
    // on PostgreSQL (sets only: SQLite has no arrays and needs none).
    // Whether the stores write rows as sets.
    bool writesSets() const { return m_statements.writesSets(); }
    bool lockEmployees(const std::vector<int> &empIds);
    // The period's shift copies of the employees that have one.
    bool loadShiftCopies(const std::vector<Employee> &employees, int scheduleId, std::map<int, ShiftPlan> &copies);
    // ensureShiftSnapshot for each; *withShift gets those that have a copy
    // now (the others have no shift).
    bool ensureShiftSnapshots(const std::vector<Employee> &employees, const PayPeriod &period, std::set<int> &withShift);
    // An array of keys bound as one value ("= ANY(CAST(? AS INTEGER[]))").
    static QVariant keyArray(const std::vector<int> &keys) { return StatementCache::keyArray(keys); }

    // Runs a write statement of the caller's with its values, prepared once
    // in the cache the stores share (a reset runs the same few statements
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
    void finishAll() { m_statements.finishAll(); }
    // Serialises writers of one employee until the transaction ends.
    bool lockEmployee(int empId);

    // One unit of work on the store's connection, ended with its scope:
    // the reads are finished before it begins (no read may hold an old
    // snapshot when the write lock is asked for), before it commits, and
    // before it rolls back when given up. Every writer of the engine's
    // tables runs in one.
    class Transaction {
    public:
        // Own: a transaction of its own, which on SQLite takes the write
        // lock at once. JoinedBySaves: a save's transaction, which the
        // edit log's own save joins (and which is joined when the caller
        // already holds one).
        enum class Kind { Own, JoinedBySaves };
        explicit Transaction(PeriodStore &store, Kind kind = Kind::Own);
        ~Transaction();
        Transaction(const Transaction &) = delete;
        Transaction &operator=(const Transaction &) = delete;

        // False, with errorString(), when the database refused to begin.
        bool isActive() const { return m_active; }
        // The employee's lock, the first write of the transaction.
        bool lockEmployee(int empId);
        bool commit();
        QString errorString() const { return m_error; }

    private:
        bool fail(const QString &text);

        PeriodStore &m_store;
        std::optional<TransactionScope> m_own;
        std::optional<SaveTransaction> m_save;
        bool m_active = false;
        QString m_error;
    };

private:
    bool fail(const QString &text) { return m_statements.fail(text); }
    QSqlQuery &prepare(const QString &statement) { return m_statements.prepare(statement); }
    bool run(QSqlQuery &query) { return m_statements.run(query); }

    Database &m_db;
    StatementCache m_statements;
    TimeBillStore m_cards;
    TimeLogStore m_punches;
    LeaveStore m_leave;
    AttnSumStore m_summaries;
    EmployeeStore m_employees;
    PayScheduleStore m_periods;
    CalendarStore m_calendar;
    // The edit logs and the build's batch read of shift copies go through
    // the table files, their statements prepared once here too.
    RowStore m_rows;
    EditLogStore m_editLog;
    // What a build keeps while KeptReads are open (m_keptReads of them):
    // the current shifts by key, the holidays by range, the leave types.
    int m_keptReads = 0;
    QHash<int, ShiftPlan> m_currentShifts;
    QHash<QPair<Ms, Ms>, std::set<Ms>> m_holidays;
    std::optional<LeaveTypes> m_leaveTypes;
};

} // namespace kronivo::engine
