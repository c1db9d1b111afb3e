/*
 * Deletes an employee's stored rows: the punches, found by device code, when asked, then, when
 * time cards are asked, the time bills, edit log, period shifts, attendance sums and leave, found
 * by employee id.
 */
#include "timebill/employeeremoval.h"

#include "timebill/periodshiftstore.h"
#include "timeobject/attnsumstore.h"
#include "timeobject/editlogstore.h"
#include "timeobject/leavestore.h"
#include "timeobject/timebillstore.h"
#include "timeobject/timelogstore.h"

namespace kronivo {

bool DeleteEmployeeRows(const QSqlDatabase &connection, int empId, const QString &deviceCode, EmployeeRowsToRemove what,
                        QString *error)
{
    // A null device code skips the punches without failing.
    if (what.punches && !deviceCode.isNull() && !DeleteEmployeeTimeLogs(connection, deviceCode, error))
        return false;
    if (!what.timeCards)
        return true;
    // The deletions run in this order and stop at the first that returns false.
    return DeleteEmployeeTimeBills(connection, empId, error) && DeleteEmployeeEditLog(connection, empId, error)
           && DeleteEmployeePeriodShifts(connection, empId, error) && DeleteEmployeeAttnSums(connection, empId, error)
           && DeleteEmployeeLeave(connection, empId, error);
}

} // namespace kronivo
