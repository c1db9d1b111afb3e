#include "timebill/engine/timebillresetdata.h"

#include "dataset/columnarrays.h"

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

bool TdmTimeBillResetData::ResetEmployee(const Employee &employee, const PayPeriod &period, const TTimeBillResetOptions &options,
                                         bool *skipped)
{
    ShiftPlan plan;
    bool found = false;
    if (!LoadShiftRef(period.id, employee, plan, &found))
        return false;
    *skipped = !found;
    if (!found)
        return true;
    return run(statementsFor(
        options, period, QStringLiteral("= ?"), employee.id, [&](const QString &assignments, const QString &changes) {
            return std::pair{QStringLiteral("UPDATE HR_EMPTIMELOG SET %1 WHERE EMPDeviceCode = ? AND "
                                            "WorkTime >= ? AND WorkTime <= ? AND (%2)")
                                 .arg(assignments, changes),
                             QVariantList{employee.deviceCode, m_store.bindTime(plan.logicalStart(period.beginDate)),
                                          m_store.bindTime(plan.logicalEnd(period.endDate))}};
        }));
}

bool TdmTimeBillResetData::ResetEmployees(const std::vector<Employee> &employees, const PayPeriod &period,
                                          const TTimeBillResetOptions &options, const std::map<int, ShiftPlan> &copies)
{
    static const auto windowColumns = [] {
        const TableDef *punches = mainSchema().table(QStringLiteral("HR_EMPTIMELOG"));
        return QVector<const ColumnDef *>{punches->column(QStringLiteral("EMPDeviceCode")),
                                          punches->column(QStringLiteral("WorkTime")),
                                          punches->column(QStringLiteral("WorkTime"))};
    }();
    std::vector<int> empIds;
    ColumnArrays windows(windowColumns);
    for (const Employee &employee : employees) {
        const auto copy = copies.find(employee.id);
        if (copy == copies.end())
            continue;
        empIds.push_back(employee.id);
        windows.append(0, employee.deviceCode);
        windows.append(1, m_store.bindTime(copy->second.logicalStart(period.beginDate)));
        windows.append(2, m_store.bindTime(copy->second.logicalEnd(period.endDate)));
        windows.endRow();
    }
    if (empIds.empty())
        return true;
    return run(statementsFor(options, period, QStringLiteral("= ANY(CAST(? AS INTEGER[]))"), PeriodStore::keyArray(empIds),
                             [&](const QString &assignments, const QString &changes) {
                                 return std::pair{QStringLiteral("UPDATE HR_EMPTIMELOG SET %1 FROM %2 AS w(device, from_time, "
                                                                 "to_time) WHERE EMPDeviceCode = w.device AND WorkTime >= "
                                                                 "w.from_time AND WorkTime <= w.to_time AND (%3)")
                                                      .arg(assignments, windows.unnestSql(), changes),
                                                  windows.takeValues()};
                             }));
}

TdmTimeBillResetData::Statements TdmTimeBillResetData::statementsFor(
    const TTimeBillResetOptions &options, const PayPeriod &period, const QString &who, const QVariant &employees,
    const std::function<std::pair<QString, QVariantList>(const QString &, const QString &)> &punches)
{
    const QVariant begin = m_store.bindTime(period.beginDate);
    const QVariant end = m_store.bindTime(period.endDate + kMsPerDay - 1);
    // Each statement writes a table of its own, so the store may send them
    // together.
    Statements statements;
    if (options.clearTimeBill) {
        statements.emplace_back(
            QStringLiteral("DELETE FROM HR_EMPTIMEBILL WHERE EMPID %1 AND WorkDate >= ? AND WorkDate <= ?").arg(who),
            QVariantList{employees, begin, end});
        statements.emplace_back(QStringLiteral("DELETE FROM HR_EMPATTNSUM WHERE EmpID %1 AND ScheduleID = ?").arg(who),
                                QVariantList{employees, period.id});
    }
    if (options.deleteLeave)
        statements.emplace_back(
            QStringLiteral("DELETE FROM HR_EMPLEAVE WHERE EMPID %1 AND LeaveDate >= ? AND LeaveDate <= ?").arg(who),
            QVariantList{employees, begin, end});
    if (options.deleteShiftRef) {
        statements.emplace_back(QStringLiteral("DELETE FROM HR_EMPSHIFTREF WHERE EMPID %1 AND SCHEDULEID = ?").arg(who),
                                QVariantList{employees, period.id});
        statements.emplace_back(QStringLiteral("DELETE FROM HR_EMPSHIFTREFMASTER WHERE EmpID %1 AND ScheduleID = ?").arg(who),
                                QVariantList{employees, period.id});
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
        statements.push_back(punches(assignments.join(QStringLiteral(", ")), changes.join(QStringLiteral(" OR "))));
    return statements;
}

bool TdmTimeBillResetData::run(const Statements &statements)
{
    if (!m_store.executeTogether(statements)) {
        m_error = m_store.errorString();
        return false;
    }
    return true;
}
