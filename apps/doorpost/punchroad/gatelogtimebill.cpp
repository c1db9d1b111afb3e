/*
 * These are the terminal's own uses of the time-bill engine: marking unsummarised earlier days
 * absent, and loading one day's punches for display. Both end their reads with FinishReads.
 */
#include "doorpost/punchroad/gatelogtimebill.h"

#include "timeobject/timebillstore.h"
#include "timeobject/timeunits.h"

using namespace kronivo::engine;

bool GatelogTimeBillMain::MarkEarlierDaysAbsent(int empId, TDateTime workDate)
{
    FinishReads();
    QString error;
    // workDate is cut to its midnight before the engine is called, and fail is reached only when
    // marking returns false, carrying the engine's error text.
    return kronivo::MarkUnsummarisedDaysAbsent(m_db, empId, fromMs(dateOf(toMs(workDate))), &error) || fail(error);
}

bool GatelogTimeBillMain::LoadDayPunches(const QString &deviceCode, TDateTime workDate, std::vector<Punch> &punches)
{
    punches.clear();
    const Ms date = dateOf(toMs(workDate));
    Employee employee;
    bool found = false, hasPeriod = false, hasShift = false;
    PayPeriod period;
    ShiftPlan shift;
    if (!LoadEmployeeByDevice(deviceCode, employee, &found)
        || (found && !FindPeriodOfDate(employee.paymentTypeId, date, period, &hasPeriod))
        || (found && !LoadShiftPlan(employee, hasPeriod ? period.id : 0, shift, &hasShift)))
        return false;
    // When no employee is found, the period and shift lookups are skipped and the window falls
    // back to the calendar day: a workDate at 14:30 gives midnight to the next midnight. A missing
    // period passes period id 0 to the shift lookup.
    const Ms from = hasShift ? shift.logicalStart(date) : date;
    const Ms to = hasShift ? shift.logicalStop(date) : date + kMsPerDay;
    if (!LoadPunches(deviceCode, from, to, punches))
        return false;
    FinishReads();
    return true;
}
