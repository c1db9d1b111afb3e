/*
 * Builds the terminal's employee list and single-employee lookup on the caller's connection, both
 * from the shared terminal employees query. The lookup is filtered on PK_EMPID through a WHERE
 * item named EMPID.
 */
#include "doorpost/punchroad/identification/gatelogdata.h"

#include "timeobject/stores/employeestore.h"

TdmGatelogData::TdmGatelogData(const QSqlDatabase &connection)
    : m_employees(connection)
    , m_fingerprints(connection)
    , m_employee(connection)
{
    m_employees.setCommandText(kronivo::TerminalEmployeesQuery());
    m_employees.IsReadOnly = true;
    m_employee.setCommandText(kronivo::TerminalEmployeesQuery());
    m_employee.IsReadOnly = true;
    TWHEREItem &id = m_employee.WHEREItems().AddItem(QStringLiteral("PK_EMPID"), 0);
    id.SetItemName(QStringLiteral("EMPID"));
    id.SetFieldName(QStringLiteral("PK_EMPID"));
}

TVLMADODataset &TdmGatelogData::EmployeeById(int empId)
{
    // Closing first makes the next open rerun the query with the new key.
    m_employee.close();
    m_employee.WHEREItems().FindItem(QStringLiteral("EMPID"))->SetActiveValue(empId);
    return m_employee;
}
