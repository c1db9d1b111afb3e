#pragma once
// HR_EMP: the employees, with what hangs on them. The statements on the
// table live here, each named by what it lists; the screens and reports
// run them through their datasets and queries. Those with a (1=1)
// condition are for datasets whose where items narrow them.

#include "dataset/connection/database.h"
#include "timeobject/records/enginerecords.h"
#include "timeobject/stores/statementcache.h"

#include <QtCore/QString>

#include <vector>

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
// Key, code and device code of every employee, with a (1=1) condition.
QString EmployeeDeviceCodesQuery();
// The columns of the enrolment window's employee, with a (1=1) condition.
QString EnrolmentEmployeeQuery();
// Thai and English names, code and key of every employee, by code, with a
// (1=1) condition: the enrolment window's employee list.
QString EnrolmentEmployeeListQuery();
// Key, code, title and Thai names, with a (1=1) condition.
QString EmployeeTitleAndNamesQuery();

// Whether an employee's column (a column of the table) holds the value.
// False also when the column is not the table's or the database refused.
bool EmployeeColumnHolds(const QSqlDatabase &connection, const QString &column, const QString &value);
// The keys of the employees with the code, compared without regard to
// case, at most two (enough to tell one from several), by key.
bool FindEmployeeKeysByCode(Database &db, const QString &code, std::vector<int> &keys, QString *error = nullptr);
// The keys of the active employees, by code, then key.
bool LoadActiveEmployeeKeys(Database &db, std::vector<int> &keys, QString *error = nullptr);
// Serialise writers of employees until the transaction ends (a write first
// thing in it: SQLite takes its write lock before anything is read,
// PostgreSQL locks the rows). Binds one key; for the second, an array of
// keys (PostgreSQL only).
const QString &LockEmployeeStatement();
const QString &LockEmployeesStatement();
// The engine's employees, read on the cache of prepared statements the
// caller's other stores share, each failure's text in its errorString().
class EmployeeStore {
public:
    explicit EmployeeStore(StatementCache &statements);

    // *found false when there is no such employee.
    bool byId(int empId, engine::Employee &employee, bool *found);
    // The first by key with the device code.
    bool byDevice(const QString &deviceCode, engine::Employee &employee, bool *found);
    // The employees of a pay-period type, by key, appended.
    bool ofType(int typeId, std::vector<engine::Employee> &employees);

private:
    StatementCache &m_statements;
};

// How many employees there are; -1 when the database refused.
int CountEmployees(Database &db);
// How many employees are given the shift (ShiftID); -1 when the database
// refused.
int CountEmployeesOfShift(Database &db, int shiftId);
// How many employees are paid by the pay-period type (PaymentTypeID); -1
// when the database refused.
int CountEmployeesOfPaymentType(Database &db, int typeId);

} // namespace kronivo
