#pragma once
// HR_EMP: the employees, with what hangs on them. The statements on the
// table live here, each named by what it lists; the screens and reports
// run them through their datasets and queries. Those with a (1=1)
// condition are for datasets whose where items narrow them.

#include <QtCore/QString>

namespace kronivo {

// The table, for datasets that write back to it.
inline const QString kEmployeeTable = QStringLiteral("HR_EMP");

// The codes alone, by code.
QString EmployeeCodesQuery();
// Every column, by code.
QString EmployeesByCodeQuery();
// The employee list: the listed columns with the shift's name
// (ShiftName), by shift name, then code; EM is the employee, EF the shift.
QString EmployeeListQuery();
// Every column, by shift, then code.
QString EmployeesByShiftQuery();
// The terminal's employees: the columns its screen shows and the photo.
QString TerminalEmployeesQuery();
// The employees of the time card report, by code.
QString TimeCardReportEmployeesQuery();
// The employees of the period summary, in the caller's order (column
// names of the table, written by the caller).
QString PeriodSummaryEmployeesQuery(const QString &order);
// The employees of the summary report, by shift, then code backwards.
QString SummaryReportEmployeesQuery();
// The employees of the pay-period choice grid, by department, then code.
QString ScheduleChoiceEmployeesQuery();
// Key, code, title and Thai names of every employee, by code; no condition.
QString EmployeeChoicesQuery();
// Key, Thai and English names and shift of every employee, by shift, then
// first name; no condition.
QString EmployeesByShiftAndNameQuery();
// Every employee, by code, with the time card of one day (its columns
// NULL when the employee has none). Binds the day's first moment and the
// next day's.
QString EmployeesWithDayCardQuery();
// Key, code and device code of every employee, with a (1=1) condition.
QString EmployeeDeviceCodesQuery();

} // namespace kronivo
