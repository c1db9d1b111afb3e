/*
 * Builds the SQL text of the HR_EMP statements; nothing here runs a query or touches a connection.
 * Each function returns one fixed string, apart from PeriodSummaryEmployeesQuery, which appends
 * the caller's order. The caller binds parameters and runs the statement.
 */
#include "timeobject/employeestore.h"

namespace kronivo {

QString EmployeeCodesQuery()
{
    return QStringLiteral("SELECT EmpCode FROM HR_EMP WHERE (1=1) ORDER BY EmpCode");
}

QString EmployeesByCodeQuery()
{
    return QStringLiteral("SELECT * FROM HR_EMP WHERE (1=1) ORDER BY EmpCode");
}

QString EmployeeListQuery()
{
    // The LEFT OUTER JOIN keeps employees whose ShiftID matches no HR_EMPSHIFT row; their
    // ShiftName is NULL and they sort wherever the database places NULLs.
    return QStringLiteral("SELECT EF.SHIFTNAME AS ShiftName, EM.PK_EMPID, EM.EMPCode, EM.DeviceCode, EM.FirstNameTH, "
                          "EM.IsAllowOT, EM.TitleTH, EM.TitleEN, EM.FirstNameEN, EM.MiddleNameEN, EM.LastNameEN, "
                          "EM.LastNameTH, EM.CPosition, EM.Age, EM.Gender, EM.Birthdate, EM.Nationality, EM.TaxNo, "
                          "EM.DomainID, EM.IDCardNo, EM.IDIssuedDate, EM.IDExpireDate, EM.Startdate, EM.SSN, "
                          "EM.PaymentTypeID, EM.ShiftID, EM.Comments "
                          "FROM HR_EMP EM LEFT OUTER JOIN HR_EMPSHIFT EF ON EM.ShiftID = EF.PK_EMPSHIFTID "
                          "WHERE (1=1) ORDER BY EF.SHIFTNAME, EM.EMPCode");
}

QString EmployeesByShiftQuery()
{
    return QStringLiteral("SELECT * FROM HR_EMP WHERE (1=1) ORDER BY ShiftID, EmpCode");
}

// No ORDER BY, so rows come in whatever order the database returns them.
QString TerminalEmployeesQuery()
{
    return QStringLiteral("SELECT PK_EMPID, EMPCode, DeviceCode, TitleEN, FirstNameEN, MiddleNameEN, LastNameEN, TitleTH, "
                          "FirstNameTH, LastNameTH, StartDate, Birthdate, PaymentTypeID, ShiftID, Photo FROM HR_EMP WHERE (1=1)");
}

QString TimeCardReportEmployeesQuery()
{
    return QStringLiteral(
        "SELECT PK_EMPID, EMPCode, DeviceCode, FirstNameTH, TitleTH, TitleEN, FirstNameEN, MiddleNameEN, LastNameEN, "
        "LastNameTH, CPosition, Birthdate, Age, Gender, TaxNo, DomainID, DomainPath, DomainFullname, PaymentTypeID, ShiftID, "
        "Photo, Startdate, DivisionID FROM HR_EMP WHERE (1=1) ORDER BY EmpCode");
}

QString PeriodSummaryEmployeesQuery(const QString &order)
{
    // The order text follows ORDER BY verbatim, so an empty order gives a statement that cannot
    // run.
    return QStringLiteral("SELECT PK_EmpID, EmpCode, FirstNameTH, LastNameTH, ShiftID, DomainID, PaymentTypeID, "
                          "Startdate, FirstNameEN, LastNameEN FROM HR_EMP WHERE (1=1) ORDER BY ")
           + order;
}

QString SummaryReportEmployeesQuery()
{
    // DESC applies to EmpCode only; ShiftID still ascends.
    return QStringLiteral("SELECT PK_EmpID, EmpCode, FirstNameTH, LastNameTH, ShiftID, Startdate, DomainID, FirstNameEN, "
                          "LastNameEN FROM HR_EMP WHERE (1=1) ORDER BY ShiftID, EmpCode DESC");
}

QString ScheduleChoiceEmployeesQuery()
{
    return QStringLiteral("SELECT PK_EMPID, EMPCode, TitleTH, FirstNameTH, LastNameTH, TitleEN, FirstNameEN, LastNameEN, "
                          "CPosition, PaymentTypeID, DomainID, WageTypeID, ShiftID FROM HR_EMP WHERE (1=1) "
                          "ORDER BY DomainID, EMPCode");
}

QString EmployeeChoicesQuery()
{
    // No WHERE at all, so no where item can be added to narrow it.
    return QStringLiteral("SELECT PK_EMPID, EMPCode, TitleTH, FirstNameTH, LastNameTH FROM HR_EMP ORDER BY EMPCode");
}

QString EmployeesByShiftAndNameQuery()
{
    // PK_EMPID breaks ties between equal first names within a shift, so the order is fully fixed.
    return QStringLiteral("SELECT PK_EMPID, TitleTH, FirstNameTH, LastNameTH, ShiftID, TitleEN, FirstNameEN, LastNameEN "
                          "FROM HR_EMP ORDER BY ShiftID, FirstNameTH, PK_EMPID");
}

QString EmployeesWithDayCardQuery()
{
    // The day belongs to the join: an employee without a card still shows.
    return QStringLiteral("SELECT e.EMPCode, e.TitleTH, e.FirstNameTH, e.LastNameTH, b.SpecWorkFlag, b.In1, b.Out1, "
                          "b.In2, b.Out2, b.In3, b.Out3, b.TotalWorkTime, b.TotalOT, b.IsValid, b.WorkingFlag "
                          "FROM HR_EMP e LEFT JOIN HR_EMPTIMEBILL b ON b.EMPID = e.PK_EMPID "
                          "AND b.WorkDate >= ? AND b.WorkDate < ? ORDER BY e.EMPCode");
}

QString EmployeeDeviceCodesQuery()
{
    // Unordered, like the terminal list.
    return QStringLiteral("SELECT PK_EMPID, EMPCODE, DEVICECODE FROM HR_EMP WHERE (1=1)");
}

} // namespace kronivo
