#pragma once
// What an employee leaves behind in the attendance tables, removed with
// them: every row of theirs in one call, in the caller's transaction.

#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

namespace kronivo {

struct EmployeeRowsToRemove {
    bool punches = true;   // HR_EMPTIMELOG, by the device code
    bool timeCards = true; // the cards, their corrections, the period shift copies, summaries and leave
};

// Removes the employee's rows `what` names on the connection, so inside the
// transaction the caller holds on it; false with *error ("<table>: <the
// database's text>") at the first table that refused. A null device code
// (the employee has none) names no punches.
bool DeleteEmployeeRows(const QSqlDatabase &connection, int empId, const QString &deviceCode, EmployeeRowsToRemove what,
                        QString *error = nullptr);

} // namespace kronivo
