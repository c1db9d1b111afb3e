#include "doorpost/punchroad/gatelogtimebill.h"

#include "timeobject/timebillstore.h"
#include "timeobject/timeunits.h"

using namespace kronivo::engine;

bool GatelogTimeBillMain::MarkEarlierDaysAbsent(int empId, TDateTime workDate)
{
    Employee employee;
    bool found = false;
    if (!m_store.loadEmployee(empId, employee, &found))
        return fail(m_store.errorString());
    const Ms date = dateOf(toMs(workDate));
    PayPeriod period;
    bool hasPeriod = false;
    if (!found || !m_store.findPeriodOfDate(employee.paymentTypeId, date, period, &hasPeriod))
        return found ? fail(m_store.errorString()) : true;
    if (!hasPeriod)
        return true;
    m_store.finishAll();
    QString error;
    return kronivo::MarkUnsummarisedDaysAbsent(m_db, empId, fromMs(period.beginDate), fromMs(date), &error) || fail(error);
}

bool GatelogTimeBillMain::LoadDayPunches(const QString &deviceCode, TDateTime workDate, std::vector<Punch> &punches)
{
    punches.clear();
    const Ms date = dateOf(toMs(workDate));
    Employee employee;
    bool found = false, hasPeriod = false, hasShift = false;
    PayPeriod period;
    ShiftPlan shift;
    if (!m_store.loadEmployeeByDevice(deviceCode, employee, &found))
        return fail(m_store.errorString());
    if (found && !m_store.findPeriodOfDate(employee.paymentTypeId, date, period, &hasPeriod))
        return fail(m_store.errorString());
    if (found && !m_store.loadShiftPlan(employee, hasPeriod ? period.id : 0, shift, &hasShift))
        return fail(m_store.errorString());
    const Ms from = hasShift ? shift.logicalStart(date) : date;
    const Ms to = hasShift ? shift.logicalStop(date) : date + kMsPerDay;
    if (!m_store.loadPunches(deviceCode, from, to, punches))
        return fail(m_store.errorString());
    m_store.finishAll();
    return true;
}
