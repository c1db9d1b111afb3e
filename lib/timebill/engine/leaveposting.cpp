#include "timebill/engine/internal/leavehours.h"
#include "timebill/engine/internal/periodstore.h"
#include "timebill/engine/timebillmain.h"

using namespace kronivo;
using namespace kronivo::engine;

bool TdmBasicTimeBillMain::CalcLeaveAmount(TVLMLeaveTime &leave)
{
    leave.LeaveAmount = 0;
    leave.LeaveAmountDay = 0;
    Employee employee;
    bool found = false;
    if (!m_store->loadEmployee(leave.EmpID, employee, &found))
        return fail(m_store->errorString());
    if (!found)
        return true;
    const Ms date = toMs(zu::datePart(leave.LeaveDate));
    PayPeriod period;
    bool inPeriod = false;
    if (employee.paymentTypeId > 0 && !m_store->findPeriodOfDate(employee.paymentTypeId, date, period, &inPeriod))
        return fail(m_store->errorString());
    ShiftPlan shift;
    bool hasShift = false;
    if (!(inPeriod ? m_store->loadShiftPlan(employee, period.id, shift, &hasShift)
                   : m_store->loadCurrentShift(employee, shift, &hasShift)))
        return fail(m_store->errorString());
    LeaveTypes types;
    if (!hasShift)
        return true;
    if (!leaveTypes(types))
        return false;

    Leave posted;
    posted.empId = leave.EmpID;
    posted.leaveTypeId = leave.LeaveTypeID;
    posted.leaveDate = date;
    posted.periodType = leave.LeavePeriodType;
    posted.calcType = leave.LeaveCalcType;
    if (leave.LeavePeriodType == lpTimeRange) {
        posted.beginTime = toMs(zu::timePart(leave.LeaveBeginTime));
        posted.endTime = toMs(zu::timePart(leave.LeaveEndTime));
    }
    calcLeaveAmount(posted, types, shift);
    leave.LeaveAmount = posted.amount;
    leave.LeaveAmountDay = posted.amountDay;
    return true;
}
