/*
 * Builds the names under which shift rows are shown to the operator. Each name is a list of parts,
 * either a live shift's code and name or an employee's code and name with a pay period, joined by
 * spaces with the weekday's name added last. A part that is empty, or whose lookup fails, is left
 * out.
 */
#include "ledgerdesk/shifts/shiftrecordname.h"
#include "ledgerdesk/shifts/dmempshift.h"

#include "timebill/stores/payschedulestore.h"
#include "timeobject/stores/employeestore.h"
#include "timeobject/stores/statementcache.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>

using namespace kronivo;

namespace ledgerdesk {

namespace {

QString withWeekday(QStringList parts, int weekDay)
{
    // The day name is taken from TdmEmpShift::DayNameItems; a weekDay of 0 or one that matches no
    // item adds nothing.
    for (const auto &[day, name] : TdmEmpShift::DayNameItems())
        if (day == weekDay)
            parts << name;
    // Empty parts are dropped before joining, so code "1" with an empty name and weekDay 0 gives
    // "1", not "1 ".
    parts.removeAll(QString());
    return parts.join(u' ');
}

QString periodDateText(engine::Ms date)
{
    return zu::toQDateTime(engine::fromMs(date)).toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

QString LiveShiftRecordName(const QVariant &code, const QString &name, int weekDay)
{
    return withWeekday({code.toString().trimmed(), name.trimmed()}, weekDay);
}

QString PeriodCopyRecordName(Database &db, int empId, int scheduleId, int weekDay)
{
    StatementCache statements(db);
    QStringList parts;
    engine::Employee employee;
    bool found = false;
    // The employee's parts are added only when the lookup both succeeds and finds the row; the
    // period text follows the same rule.
    if (EmployeeStore(statements).byId(empId, employee, &found) && found)
        parts << employee.code << employee.fullName;
    engine::PayPeriod period;
    if (PayScheduleStore(statements).byId(scheduleId, period, &found) && found)
        parts << QCoreApplication::translate("ShiftRecordName", "งวดที่ %1/%2 (%3 - %4)")
                     .arg(period.scheduleNo)
                     .arg(period.yearOf)
                     .arg(periodDateText(period.beginDate), periodDateText(period.endDate));
    statements.finishAll();
    return withWeekday(parts, weekDay);
}

} // namespace ledgerdesk
