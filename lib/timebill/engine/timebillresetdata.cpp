#include "timebill/engine/timebillresetdata.h"

using namespace kronivo;
using namespace kronivo::engine;

bool TdmTimeBillResetData::OpenEmployees(int typeId, std::vector<Employee> &employees)
{
    if (!m_store.loadEmployeesOfType(typeId, employees)) {
        m_error = m_store.errorString();
        return false;
    }
    return true;
}

bool TdmTimeBillResetData::LoadShiftRef(int scheduleId, const Employee &employee, ShiftPlan &plan, bool *found)
{
    if (!m_store.loadShiftCopy(employee, scheduleId, plan, found)) {
        m_error = m_store.errorString();
        return false;
    }
    return true;
}

bool TdmTimeBillResetData::exec(const QString &statement, const QVariantList &values)
{
    if (m_store.execute(statement, values))
        return true;
    m_error = m_store.errorString();
    return false;
}

bool TdmTimeBillResetData::ResetEmployee(const Employee &employee, const PayPeriod &period,
                                         const TTimeBillResetOptions &options, bool *skipped)
{
    ShiftPlan plan;
    bool found = false;
    if (!LoadShiftRef(period.id, employee, plan, &found))
        return false;
    *skipped = !found;
    if (!found)
        return true;
    const QVariant begin = m_store.bindTime(period.beginDate);
    const QVariant end = m_store.bindTime(period.endDate + kMsPerDay - 1);
    const QVariant logicalStart = m_store.bindTime(plan.logicalStart(period.beginDate));
    const QVariant logicalEnd = m_store.bindTime(plan.logicalEnd(period.endDate));
    if (options.clearTimeBill
        && (!exec(QStringLiteral("DELETE FROM HR_EMPTIMEBILL WHERE EMPID = ? AND WorkDate >= ? AND WorkDate <= ?"),
                  {employee.id, begin, end})
            || !exec(QStringLiteral("DELETE FROM HR_EMPATTNSUM WHERE EmpID = ? AND ScheduleID = ?"), {employee.id, period.id})))
        return false;
    if (options.deleteLeave
        && !exec(QStringLiteral("DELETE FROM HR_EMPLEAVE WHERE EMPID = ? AND LeaveDate >= ? AND LeaveDate <= ?"),
                 {employee.id, begin, end}))
        return false;
    if (options.deleteShiftRef
        && (!exec(QStringLiteral("DELETE FROM HR_EMPSHIFTREF WHERE EMPID = ? AND SCHEDULEID = ?"), {employee.id, period.id})
            || !exec(QStringLiteral("DELETE FROM HR_EMPSHIFTREFMASTER WHERE EmpID = ? AND ScheduleID = ?"),
                     {employee.id, period.id})))
        return false;
    if (options.resetProcessed
        && !exec(QStringLiteral("UPDATE HR_EMPTIMELOG SET Processed = 0 WHERE EMPDeviceCode = ? AND WorkTime >= ? AND "
                                "WorkTime <= ?"),
                 {employee.deviceCode, logicalStart, logicalEnd}))
        return false;
    if (options.clearInOutFlag
        && !exec(QStringLiteral("UPDATE HR_EMPTIMELOG SET InOutFlag = NULL WHERE EMPDeviceCode = ? AND WorkTime >= ? AND "
                                "WorkTime <= ?"),
                 {employee.deviceCode, logicalStart, logicalEnd}))
        return false;
    return true;
}
