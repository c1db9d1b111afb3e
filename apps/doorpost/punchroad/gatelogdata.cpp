/*
 * Sets up the terminal's employee datasets on one connection the caller gives. There is a
 * read-only list of every employee row and a read-only single-employee lookup filtered on
 * PK_EMPID, which EmployeeById rebinds before each open.
 */
#include "doorpost/punchroad/gatelogdata.h"

namespace {

const QString kEmployeeColumns = QStringLiteral(
    "SELECT PK_EMPID, EMPCode, DeviceCode, TitleEN, FirstNameEN, MiddleNameEN, LastNameEN, TitleTH, "
    "FirstNameTH, LastNameTH, StartDate, Birthdate, PaymentTypeID, ShiftID, Photo FROM HR_EMP WHERE (1=1)");

} // namespace

TdmGatelogData::TdmGatelogData(const QSqlDatabase &connection)
    : m_employees(connection)
    , m_fingerprints(connection)
    , m_employee(connection)
{
    m_employees.setCommandText(kEmployeeColumns);
    m_employees.IsReadOnly = true;
    m_employee.setCommandText(kEmployeeColumns);
    m_employee.IsReadOnly = true;
    TWHEREItem &id = m_employee.WHEREItems().AddItem(QStringLiteral("PK_EMPID"), 0);
    id.SetItemName(QStringLiteral("EMPID"));
    id.SetFieldName(QStringLiteral("PK_EMPID"));
}

TVLMADODataset &TdmGatelogData::EmployeeById(int empId)
{
    // Closing first makes the caller's next open run the query again with the new key, instead of
    // keeping the rows of the last one.
    m_employee.close();
    // The item is found by the name EMPID that the constructor gave it, not by its field name, so
    // the two must stay in step.
    m_employee.WHEREItems().FindItem(QStringLiteral("EMPID"))->SetActiveValue(empId);
    return m_employee;
}
