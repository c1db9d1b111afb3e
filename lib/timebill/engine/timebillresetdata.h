#pragma once
// The period reset: removes what the engine built for chosen employees in
// one pay period, so the period can be built again from the punches.

#include "timebill/engine/timebillmain.h"
#include "timeobject/stores/storestatement.h"
#include "timeobject/stores/timelogstore.h"

#include <functional>
#include <map>

struct TimeBillResetOptions {
    bool clearTimeBill = true;   // time card rows and the period summary
    bool deleteLeave = false;    // the period's leave records
    bool deleteShiftRef = true;  // the period's copy of the shift
    bool resetProcessed = true;  // punches taken again by the next import
    bool clearInOutFlag = false; // the terminal's In/Out intent of the punches
};

class TdmTimeBillResetData {
public:
    // On the engine's statements and in its transaction.
    explicit TdmTimeBillResetData(TdmBasicTimeBillMain &engine);

    // Employees whose PaymentTypeID is the type (inactive ones included).
    bool OpenEmployees(int typeId, std::vector<kronivo::engine::Employee> &employees);
    // The period's copy of the employee's shift; false without one.
    bool LoadShiftRef(int scheduleId, const kronivo::engine::Employee &employee, kronivo::engine::ShiftPlan &plan, bool *found);
    // Runs the statements of the options for one employee inside the
    // caller's transaction. Punches are matched by device code over the
    // logical days of the period's shift copy; *skipped when it has none.
    // The punches of `built` are left to the caller, a rebuild that writes
    // them, reset, with its own marks (so each punch is written once).
    bool ResetEmployee(const kronivo::engine::Employee &employee, const kronivo::engine::PayPeriod &period,
                       const TimeBillResetOptions &options, bool *skipped, const kronivo::engine::Span *built = nullptr);
    // ResetEmployee for many employees in one statement (on a store that
    // writes sets), each by its copy in `copies`; those without one are
    // skipped. `built`: the windows left to the caller, by employee key.
    bool ResetEmployees(const std::vector<kronivo::engine::Employee> &employees, const kronivo::engine::PayPeriod &period,
                        const TimeBillResetOptions &options, const std::map<int, kronivo::engine::ShiftPlan> &copies,
                        const std::map<int, kronivo::engine::Span> &built = {});
    QString ErrorString() const { return m_error; }

private:
    // The statements of the options for the employees `who`; `punches`
    // adds those of the punches, for the marks to reset, if any.
    using Statements = std::vector<kronivo::SqlStatement>;
    Statements statementsFor(const TimeBillResetOptions &options, const kronivo::engine::PayPeriod &period,
                             const kronivo::EmployeeFilter &who,
                             const std::function<void(kronivo::PunchMarkReset, Statements &)> &punches);
    bool run(const Statements &statements);

    kronivo::engine::PeriodStore &m_store;
    QString m_error;
};
