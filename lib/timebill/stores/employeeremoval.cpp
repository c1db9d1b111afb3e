/*
 * Deletes an employee's attendance rows table by table, stopping at the first failure so *error
 * names that table; deletions already done stay pending in the caller's transaction.
 */
#include "timebill/stores/employeeremoval.h"

#include "timebill/stores/periodshiftstore.h"
#include "timeobject/stores/attnsumstore.h"
#include "timeobject/stores/editlogstore.h"
#include "timeobject/stores/leavestore.h"
#include "timeobject/stores/timebillstore.h"
#include "timeobject/stores/timelogstore.h"

namespace kronivo {

bool DeleteEmployeeRows(const QSqlDatabase &connection, int empId, const QString &deviceCode, EmployeeRowsToRemove what,
                        QString *error)
{
    // Punches are keyed by device code, so a null code skips them without failing.
    if (what.punches && !deviceCode.isNull() && !DeleteEmployeeTimeLogs(connection, deviceCode, error))
        return false;
    if (!what.timeCards)
        return true;
    return DeleteEmployeeTimeBills(connection, empId, error) && DeleteEmployeeEditLog(connection, empId, error)
           && DeleteEmployeePeriodShifts(connection, empId, error) && DeleteEmployeeAttnSums(connection, empId, error)
           && DeleteEmployeeLeave(connection, empId, error);
}

} // namespace kronivo
