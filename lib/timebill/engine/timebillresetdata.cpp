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
    // Each statement writes a table of its own, so the store may send them
    // together.
    std::vector<std::pair<QString, QVariantList>> statements;
    if (options.clearTimeBill) {
        statements.emplace_back(QStringLiteral("DELETE FROM HR_EMPTIMEBILL WHERE EMPID = ? AND WorkDate >= ? AND WorkDate <= ?"),
                                QVariantList{employee.id, begin, end});
        statements.emplace_back(QStringLiteral("DELETE FROM HR_EMPATTNSUM WHERE EmpID = ? AND ScheduleID = ?"),
                                QVariantList{employee.id, period.id});
    }
    if (options.deleteLeave)
        statements.emplace_back(QStringLiteral("DELETE FROM HR_EMPLEAVE WHERE EMPID = ? AND LeaveDate >= ? AND LeaveDate <= ?"),
                                QVariantList{employee.id, begin, end});
    if (options.deleteShiftRef) {
        statements.emplace_back(QStringLiteral("DELETE FROM HR_EMPSHIFTREF WHERE EMPID = ? AND SCHEDULEID = ?"),
                                QVariantList{employee.id, period.id});
        statements.emplace_back(QStringLiteral("DELETE FROM HR_EMPSHIFTREFMASTER WHERE EmpID = ? AND ScheduleID = ?"),
                                QVariantList{employee.id, period.id});
    }
    // One update of the punches for both marks; rows already as wanted are
    // left alone (a rebuild would otherwise rewrite every punch twice).
    QStringList assignments, changes;
    if (options.resetProcessed) {
        assignments << QStringLiteral("Processed = 0");
        changes << QStringLiteral("Processed IS NULL OR Processed <> 0");
    }
    if (options.clearInOutFlag) {
        assignments << QStringLiteral("InOutFlag = NULL");
        changes << QStringLiteral("InOutFlag IS NOT NULL");
    }
    if (!assignments.isEmpty())
        statements.emplace_back(QStringLiteral("UPDATE HR_EMPTIMELOG SET %1 WHERE EMPDeviceCode = ? AND WorkTime >= ? AND "
                                               "WorkTime <= ? AND (%2)")
                                    .arg(assignments.join(QStringLiteral(", ")), changes.join(QStringLiteral(" OR "))),
                                QVariantList{employee.deviceCode, m_store.bindTime(plan.logicalStart(period.beginDate)),
                                             m_store.bindTime(plan.logicalEnd(period.endDate))});
    if (!m_store.executeTogether(statements)) {
        m_error = m_store.errorString();
        return false;
    }
    return true;
}
