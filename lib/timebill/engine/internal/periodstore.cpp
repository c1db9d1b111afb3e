/*
 * Wraps one database connection for the engine. It holds row stores for cards, punches, leave,
 * summaries, employees, periods, the calendar and the edit log, and turns shift copies and current
 * shifts into ShiftPlans. Holidays, leave types and current shifts are cached only while at least
 * one KeptReads object is alive, and the caches are cleared when the last one ends.
 * executeTogether sends several statements as one WITH statement where writesSets() holds.
 * Transaction calls finishAll before it begins, before it commits, and when it is given up.
 */
#include "timebill/engine/internal/periodstore.h"

#include "dataset/rows/databaseerror.h"
#include "timebill/shifts/empshift.h"
#include "timebill/stores/periodshiftstore.h"
#include "timebill/stores/shiftstore.h"

namespace kronivo::engine {

PeriodStore::PeriodStore(Database &db)
    : m_db(db)
    , m_statements(db)
    , m_cards(m_statements)
    , m_punches(m_statements)
    , m_leave(m_statements)
    , m_summaries(m_statements)
    , m_employees(m_statements)
    , m_periods(m_statements)
    , m_calendar(m_statements)
    , m_rows(db)
    , m_editLog(m_statements, m_rows)
{}

bool PeriodStore::execute(const QString &statement, const QVariantList &values)
{
    return m_statements.execute(statement, values);
}

bool PeriodStore::executeTogether(const std::vector<std::pair<QString, QVariantList>> &statements)
{
    if (!writesSets()) {
        // Without set writes, each statement runs alone. The first failure stops the rest, and the
        // statements before it have already run.
        for (const auto &[statement, values] : statements)
            if (!execute(statement, values))
                return false;
        return true;
    }
    if (statements.empty())
        return true;
    // One round trip instead of one a statement.
    QStringList steps;
    QVariantList values;
    // All but the last statement become named WITH steps. Values are joined in statement order to
    // match the placeholders in text order. For A, B, C this gives "WITH kronivo_step0 AS (A),
    // kronivo_step1 AS (B) C", bound with A's, then B's, then C's values.
    for (size_t i = 0; i + 1 < statements.size(); ++i) {
        steps << QStringLiteral("kronivo_step%1 AS (").arg(i) + statements[i].first + u')';
        values += statements[i].second;
    }
    values += statements.back().second;
    const QString &last = statements.back().first;
    // A single statement runs as it is, with no WITH.
    return execute(steps.isEmpty() ? last : QStringLiteral("WITH ") + steps.join(QStringLiteral(", ")) + u' ' + last, values);
}

PeriodStore::KeptReads::KeptReads(PeriodStore &store)
    : m_store(store)
{
    // Nested holders are counted.
    ++m_store.m_keptReads;
}

PeriodStore::KeptReads::~KeptReads()
{
    // Only the last holder to end clears the caches.
    if (--m_store.m_keptReads > 0)
        return;
    m_store.m_currentShifts.clear();
    m_store.m_holidays.clear();
    m_store.m_leaveTypes.reset();
}

bool PeriodStore::loadHolidays(Ms first, Ms last, std::set<Ms> &holidays)
{
    // The cache is keyed by the exact first and last dates, so any other range is read again.
    const auto kept = m_holidays.constFind(qMakePair(first, last));
    if (kept != m_holidays.constEnd()) {
        holidays = *kept;
        return true;
    }
    if (!m_calendar.holidays(first, last, holidays))
        return false;
    // Results are kept only while a holder is alive, so the caches stay empty outside one.
    if (m_keptReads > 0)
        m_holidays.insert(qMakePair(first, last), holidays);
    return true;
}

bool PeriodStore::loadLeaveTypes(LeaveTypes &types)
{
    if (m_leaveTypes) {
        types = *m_leaveTypes;
        return true;
    }
    if (!m_leave.loadTypes(types))
        return false;
    if (m_keptReads > 0)
        m_leaveTypes = types;
    return true;
}

bool PeriodStore::ensureShiftSnapshot(const Employee &employee, const PayPeriod &period, bool *found, bool *made)
{
    PeriodShiftCopy copy = PeriodShiftCopy::None;
    QString error;
    // The callback lets EnsurePeriodShift prepare its statements through this store.
    if (!EnsurePeriodShift([this](const QString &statement) -> QSqlQuery & { return prepare(statement); }, employee.id, period.id,
                           employee.shiftId, copy, &error))
        return fail(error);
    *found = copy != PeriodShiftCopy::None;
    if (made)
        *made = copy == PeriodShiftCopy::Made;
    return true;
}

bool PeriodStore::loadShiftPlan(const Employee &employee, int scheduleId, ShiftPlan &plan, bool *found)
{
    // The period's copy as stored (a desk may have corrected it), else the
    // current shift a copy would be made from.
    bool copy = false;
    if (!loadShiftCopy(employee, scheduleId, plan, &copy))
        return false;
    if (!copy)
        return loadCurrentShift(employee, plan, found);
    *found = true;
    return true;
}

bool PeriodStore::loadShiftCopy(const Employee &employee, int scheduleId, ShiftPlan &plan, bool *found)
{
    TEmpShift shift;
    QString error;
    if (!LoadPeriodShift(m_statements, employee.id, scheduleId, shift, found, &error))
        return fail(error);
    // plan is left untouched when there is no copy.
    if (*found)
        plan = planFromShift(shift);
    return true;
}

bool PeriodStore::loadCurrentShift(const Employee &employee, ShiftPlan &plan, bool *found)
{
    const auto kept = m_currentShifts.constFind(employee.shiftId);
    if (kept != m_currentShifts.constEnd()) {
        plan = *kept;
        *found = true;
        return true;
    }
    if (!readCurrentShift(employee.shiftId, plan, found))
        return false;
    // Only found shifts are cached, so a missing shift is read again each time.
    if (*found && m_keptReads > 0)
        m_currentShifts.insert(employee.shiftId, plan);
    return true;
}

bool PeriodStore::readCurrentShift(int shiftId, ShiftPlan &plan, bool *found)
{
    TEmpShift shift;
    QString error;
    if (!LoadShift(m_statements, shiftId, shift, found, &error))
        return fail(error);
    if (*found)
        plan = planFromShift(shift);
    return true;
}

bool PeriodStore::lockEmployees(const std::vector<int> &empIds)
{
    QSqlQuery &q = prepare(LockEmployeesStatement());
    // All ids are bound as one array value of a single statement.
    q.addBindValue(keyArray(empIds));
    return run(q);
}

bool PeriodStore::loadShiftCopies(const std::vector<Employee> &employees, int scheduleId, std::map<int, ShiftPlan> &copies)
{
    QList<int> empIds;
    for (const Employee &e : employees)
        empIds << e.id;
    std::map<int, TEmpShift> shifts;
    QString error;
    if (!LoadPeriodShifts(m_rows, empIds, scheduleId, shifts, &error))
        return fail(error);
    // Employees without a stored copy get no entry; an entry already in copies for an employee is
    // overwritten.
    for (auto &[empId, shift] : shifts)
        copies[empId] = planFromShift(shift);
    return true;
}

bool PeriodStore::ensureShiftSnapshots(const std::vector<Employee> &employees, const PayPeriod &period, std::set<int> &withShift)
{
    // With no employees, nothing is run.
    if (employees.empty())
        return true;
    std::vector<int> empIds, shiftIds;
    for (const Employee &e : employees) {
        empIds.push_back(e.id);
        shiftIds.push_back(e.shiftId);
    }
    std::vector<std::pair<int, bool>> copies;
    QString error;
    if (!EnsurePeriodShifts([this](const QString &statement) -> QSqlQuery & { return prepare(statement); }, keyArray(empIds),
                            keyArray(shiftIds), period.id, copies, &error))
        return fail(error);
    // Only the first member of each pair is used. withShift is added to, never cleared.
    for (const auto &copy : copies)
        withShift.insert(copy.first);
    return true;
}

bool PeriodStore::lockEmployee(int empId)
{
    // A write first thing in the transaction: SQLite takes its write lock
    // before anything is read, PostgreSQL locks the employee's row.
    QSqlQuery &q = prepare(LockEmployeeStatement());
    q.addBindValue(empId);
    return run(q);
}

PeriodStore::Transaction::Transaction(PeriodStore &store, Kind kind)
    : m_store(store)
{
    // Reads still open are finished before the transaction starts.
    m_store.finishAll();
    if (kind == Kind::Own) {
        m_own.emplace(m_store.db().sql());
        // fail returns false, so a transaction that could not begin keeps its error and stays
        // inactive.
        m_active = m_own->isActive() || fail(m_own->errorString());
        return;
    }
    try {
        m_save.emplace(m_store.db().sql());
        m_active = true;
    } catch (const EDatabaseError &e) {
        fail(e.message());
    }
}

PeriodStore::Transaction::~Transaction()
{
    // Given up: rolled back with no read left open.
    if (m_active)
        m_store.finishAll();
}

bool PeriodStore::Transaction::fail(const QString &text)
{
    m_error = text;
    return false;
}

bool PeriodStore::Transaction::lockEmployee(int empId)
{
    return m_store.lockEmployee(empId) || fail(m_store.errorString());
}

bool PeriodStore::Transaction::commit()
{
    // Committing an inactive transaction fails, with the error from its construction if there was
    // one.
    if (!m_active)
        return fail(m_error.isEmpty() ? QStringLiteral("No transaction is active") : m_error);
    m_store.finishAll();
    // The flag is cleared before committing, so the destructor does not call finishAll again, even
    // if the commit fails.
    m_active = false;
    if (m_own)
        return m_own->commit() || fail(m_own->errorString());
    try {
        m_save->commit();
    } catch (const EDatabaseError &e) {
        return fail(e.message());
    }
    return true;
}

} // namespace kronivo::engine
