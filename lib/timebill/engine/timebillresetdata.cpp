/*
 * Resets the data a pay period built for chosen employees. It collects one list of SQL statements
 * from the options: delete time card rows and attendance sums, leave, the period's shift copy, and
 * a punch mark reset. The store then executes the whole list together. The punch reset covers the
 * logical days of each employee's shift copy, minus any window in `built`. ResetEmployee loads the
 * copy itself and sends the windows as rows or as single statements. ResetEmployees takes
 * preloaded copies and always sends all windows as rows of one column array. Store failures are
 * kept as the error string.
 */
#include "timebill/engine/timebillresetdata.h"

#include "timebill/engine/internal/periodstore.h"
#include "timebill/stores/shiftstore.h"
#include "timeobject/stores/attnsumstore.h"
#include "timeobject/stores/leavestore.h"
#include "timeobject/stores/timebillstore.h"
#include "timeobject/stores/timelogstore.h"

using namespace kronivo;
using namespace kronivo::engine;

// m_store is a reference into the engine, so the engine must outlive this object.
TdmTimeBillResetData::TdmTimeBillResetData(TdmBasicTimeBillMain &engine)
    : m_store(engine.Store())
{}

bool TdmTimeBillResetData::OpenEmployees(int typeId, std::vector<Employee> &employees)
{
    if (!m_store.employees().ofType(typeId, employees)) {
        m_error = m_store.errorString();
        return false;
    }
    return true;
}

// False only when the store fails; a period with no shift copy still returns true, with *found
// false.
bool TdmTimeBillResetData::LoadShiftRef(int scheduleId, const Employee &employee, ShiftPlan &plan, bool *found)
{
    if (!m_store.loadShiftCopy(employee, scheduleId, plan, found)) {
        m_error = m_store.errorString();
        return false;
    }
    return true;
}

namespace {

// The times from..to (both included) outside `built` (start included, stop
// not), as from..to pairs.
std::vector<std::pair<Ms, Ms>> outside(Ms from, Ms to, const Span *built)
{
    // Without a built window the whole range is one part.
    if (!built)
        return {{from, to}};
    std::vector<std::pair<Ms, Ms>> parts;
    // Example: from 100, to 500, built 200..300 gives (100,199) and (300,500); built 50..600 gives
    // no parts; built 200..300 with from 100, to 150 gives only (100,150).
    if (from < built->start)
        parts.emplace_back(from, std::min(to, built->start - 1));
    if (to >= built->stop)
        parts.emplace_back(std::max(from, built->stop), to);
    return parts;
}

// The pointer refers into the map and is valid only while the map is alive and unchanged.
const Span *builtOf(const std::map<int, Span> &built, int empId)
{
    const auto window = built.find(empId);
    return window == built.end() ? nullptr : &window->second;
}

} // namespace

bool TdmTimeBillResetData::ResetEmployee(const Employee &employee, const PayPeriod &period, const TimeBillResetOptions &options,
                                         bool *skipped, const Span *built)
{
    ShiftPlan plan;
    bool found = false;
    // On a store failure *skipped is left unset.
    if (!LoadShiftRef(period.id, employee, plan, &found))
        return false;
    *skipped = !found;
    // An employee without a shift copy counts as done; no statement is run for them.
    if (!found)
        return true;
    return run(
        statementsFor(options, period, EmployeeFilter::One(employee.id), [&](PunchMarkReset marks, Statements &statements) {
            // The punch range runs from the logical start of the first period day to the logical
            // end of the last, so a shift past midnight keeps its punches.
            const auto parts = outside(plan.logicalStart(period.beginDate), plan.logicalEnd(period.endDate), built);
            if (parts.size() > 1 && m_store.writesSets()) {
                // Statements sent together write a table each: both parts in one.
                ColumnArrays windows = PunchWindows();
                for (const auto &[from, to] : parts) {
                    windows.append(0, employee.deviceCode);
                    windows.append(1, m_store.bindTime(from));
                    windows.append(2, m_store.bindTime(to));
                    windows.endRow();
                }
                statements.push_back(ResetPunchMarksStatement(marks, windows));
                return;
            }
            // Zero, one or two statements here; none when `built` covers the whole range, while
            // the other option statements still run.
            for (const auto &[from, to] : parts)
                statements.push_back(
                    ResetPunchMarksStatement(m_store.db(), marks, employee.deviceCode, fromMs(from), fromMs(to)));
        }));
}

bool TdmTimeBillResetData::ResetEmployees(const std::vector<Employee> &employees, const PayPeriod &period,
                                          const TimeBillResetOptions &options, const std::map<int, ShiftPlan> &copies,
                                          const std::map<int, Span> &built)
{
    std::vector<int> empIds;
    ColumnArrays windows = PunchWindows();
    for (const Employee &employee : employees) {
        const auto copy = copies.find(employee.id);
        // Employees without a copy are left out of empIds too, so none of their period data is
        // deleted.
        if (copy == copies.end())
            continue;
        empIds.push_back(employee.id);
        // Each employee adds zero to two rows, one per part outside their built window.
        for (const auto &[from, to] : outside(copy->second.logicalStart(period.beginDate),
                                              copy->second.logicalEnd(period.endDate), builtOf(built, employee.id))) {
            windows.append(0, employee.deviceCode);
            windows.append(1, m_store.bindTime(from));
            windows.append(2, m_store.bindTime(to));
            windows.endRow();
        }
    }
    // No employee had a copy, so nothing is executed.
    if (empIds.empty())
        return true;
    return run(statementsFor(options, period, EmployeeFilter::AnyOf(PeriodStore::keyArray(empIds)),
                             [&](PunchMarkReset marks, Statements &statements) {
                                 // The rows are already filled; an empty array means every window
                                 // was built, so no punch statement is added.
                                 if (windows.rowCount() > 0)
                                     statements.push_back(ResetPunchMarksStatement(marks, windows));
                             }));
}

TdmTimeBillResetData::Statements TdmTimeBillResetData::statementsFor(
    const TimeBillResetOptions &options, const PayPeriod &period, const EmployeeFilter &who,
    const std::function<void(PunchMarkReset, Statements &)> &punches)
{
    Database &db = m_store.db();
    const TDateTime begin = fromMs(period.beginDate);
    // The end is endDate plus one day less one millisecond, so deletes by time take in the whole
    // last day.
    const TDateTime end = fromMs(period.endDate + kMsPerDay - 1);
    // Each statement writes a table of its own, so the store may send them
    // together.
    Statements statements;
    // Time card rows are matched by date range, sums by period id.
    if (options.clearTimeBill) {
        statements.push_back(DeleteTimeBillRowsStatement(db, who, begin, end));
        statements.push_back(DeleteAttnSumsStatement(who, period.id));
    }
    if (options.deleteLeave)
        statements.push_back(DeleteLeaveStatement(db, who, begin, end));
    // The shift copy may need several statements; they are moved into the list.
    if (options.deleteShiftRef)
        for (SqlStatement &statement : DeletePeriodShiftsStatements(who, period.id))
            statements.push_back(std::move(statement));
    // One update of the punches for both marks.
    const PunchMarkReset marks{options.resetProcessed, options.clearInOutFlag};
    // Punch statements are added last and only when at least one mark is reset.
    if (marks.any())
        punches(marks, statements);
    return statements;
}

// The list goes to the store in one call; on failure its error text is copied.
bool TdmTimeBillResetData::run(const Statements &statements)
{
    if (!m_store.executeTogether(statements)) {
        m_error = m_store.errorString();
        return false;
    }
    return true;
}
