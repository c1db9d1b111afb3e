/*
 * Holds the SQL texts that the screens and reports run on HR_EMP, plus direct lookups and counts.
 * Most free functions take a Database and go through a RowStore or a one-off query, writing
 * failures through zu::fail. The lock statements hold employee rows for the caller's transaction.
 * EmployeeStore serves the engine: it reads a fixed column list through a shared StatementCache
 * and turns each row into an engine::Employee with one decoding helper.
 */
#include "timeobject/stores/employeestore.h"

#include "timeobject/stores/rowstore.h"
#include "zu/objects/zufail.h"

namespace kronivo {

// The (1=1) condition leaves a WHERE clause that further conditions can extend with AND.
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

// order is appended as the whole ORDER BY list, so a caller passing "EmpCode" gets the rows by
// code.
QString PeriodSummaryEmployeesQuery(const QString &order)
{
    return QStringLiteral("SELECT PK_EmpID, EmpCode, FirstNameTH, LastNameTH, ShiftID, DomainID, PaymentTypeID, "
                          "Startdate, FirstNameEN, LastNameEN FROM HR_EMP WHERE (1=1) ORDER BY ")
           + order;
}

QString SummaryReportEmployeesQuery()
{
    return QStringLiteral("SELECT PK_EmpID, EmpCode, FirstNameTH, LastNameTH, ShiftID, Startdate, DomainID, FirstNameEN, "
                          "LastNameEN FROM HR_EMP WHERE (1=1) ORDER BY ShiftID, EmpCode DESC");
}

QString ScheduleChoiceEmployeesQuery()
{
    return QStringLiteral("SELECT PK_EMPID, EMPCode, TitleTH, FirstNameTH, LastNameTH, TitleEN, FirstNameEN, LastNameEN, "
                          "CPosition, PaymentTypeID, DomainID, WageTypeID, ShiftID FROM HR_EMP WHERE (1=1) "
                          "ORDER BY DomainID, EMPCode");
}

// No WHERE clause here or in the next query: every employee, in the stated order.
QString EmployeeChoicesQuery()
{
    return QStringLiteral("SELECT PK_EMPID, EMPCode, TitleTH, FirstNameTH, LastNameTH, TitleEN, FirstNameEN, LastNameEN "
                          "FROM HR_EMP ORDER BY EMPCode");
}

QString EmployeesByShiftAndNameQuery()
{
    return QStringLiteral("SELECT PK_EMPID, TitleTH, FirstNameTH, LastNameTH, ShiftID, TitleEN, FirstNameEN, LastNameEN "
                          "FROM HR_EMP ORDER BY ShiftID, FirstNameTH, PK_EMPID");
}

QString EmployeeDeviceCodesQuery()
{
    return QStringLiteral("SELECT PK_EMPID, EMPCODE, DEVICECODE FROM HR_EMP WHERE (1=1)");
}

QString EnrolmentEmployeeQuery()
{
    return QStringLiteral(
        "SELECT FirstNameEN, IsInactive, IsAllowOT,FirstNameTH, Gender, LastNameEN, LastNameTH, PK_EMPID, Photo, ShiftID, "
        "SSN, Startdate, TaxNo, TitleEN, TitleTH, AddrHome, AddrHomePostcode, AddrHomeProvince, AddrReg, AddrRegPostCode, "
        "AddrRegProvince, Birthdate, CardDist, CardDistID, CardProvID, Comments, CPosition, DomainID, EMPCode, IDCardNo, "
        "IDExpireDate, IDIssuedDate, AcceptKeyInput, AccessPeriodEnd, AccessPeriodStart, PaymentTypeID, DeviceCode, "
        "IsAccessPeriodLimited, DefaultNameLang FROM HR_EMP WHERE (1=1)");
}

QString EnrolmentEmployeeListQuery()
{
    return QStringLiteral("SELECT FIRSTNAMETH, LASTNAMETH, FirstNameEN, LastNameEN, EMPCode, PK_EMPID FROM HR_EMP "
                          "WHERE (1=1) ORDER BY EMPCODE");
}

QString EmployeeTitleAndNamesQuery()
{
    return QStringLiteral("SELECT PK_EMPID, EMPCode, TitleTH, FirstNameTH, LastNameTH FROM HR_EMP WHERE (1=1)");
}

bool EmployeeColumnHolds(const QSqlDatabase &connection, const QString &column, const QString &value)
{
    // The column becomes part of the statement: only the table's own.
    const TableDef *table = mainSchema().table(kEmployeeTable);
    const ColumnDef *def = table ? table->column(column) : nullptr;
    if (!def)
        return false;
    QSqlQuery query(connection);
    query.setForwardOnly(true);
    // %1 appears twice, so the schema's own spelling of the column goes into both the select list
    // and the condition. The value is bound.
    if (!prepareQuery(query, QStringLiteral("SELECT %1 FROM HR_EMP WHERE %1 = ?").arg(def->name)))
        return false;
    query.addBindValue(value);
    // False covers an unknown column, a failed prepare or run, and no matching row alike. One row
    // found is enough for true.
    return query.exec() && query.next();
}

bool FindEmployeeKeysByCode(Database &db, const QString &code, std::vector<int> &keys, QString *error)
{
    // Emptied before the query, so a failure leaves no keys from an earlier call.
    keys.clear();
    // Matches the code without regard to case. LIMIT 2 is enough to tell no match, one match and
    // several matches apart, with the lowest key first.
    QSqlQuery query = db.query(
        QStringLiteral("SELECT PK_EMPID FROM HR_EMP WHERE lower(EMPCode) = lower(?) ORDER BY PK_EMPID LIMIT 2"), {code});
    if (!query.isActive())
        return zu::fail(error, db.errorString());
    while (query.next())
        keys.push_back(query.value(0).toInt());
    return true;
}

bool LoadActiveEmployeeKeys(Database &db, std::vector<int> &keys, QString *error)
{
    keys.clear();
    // A NULL IsInactive counts as active; the key breaks ties between equal codes.
    QSqlQuery query = db.query(QStringLiteral("SELECT PK_EMPID FROM HR_EMP WHERE IsInactive = 0 OR IsInactive IS NULL "
                                              "ORDER BY EMPCode, PK_EMPID"));
    if (!query.isActive())
        return zu::fail(error, db.errorString());
    while (query.next())
        keys.push_back(query.value(0).toInt());
    return true;
}

// Each count opens a RowStore on db for that one call.
int CountEmployees(Database &db)
{
    return RowStore(db).count(kEmployeeTable);
}

int CountEmployeesOfShift(Database &db, int shiftId)
{
    return RowStore(db).count(kEmployeeTable, QStringLiteral("ShiftID = ?"), {shiftId});
}

int CountEmployeesOfPaymentType(Database &db, int typeId)
{
    return RowStore(db).count(kEmployeeTable, QStringLiteral("PaymentTypeID = ?"), {typeId});
}

const QString &LockEmployeeStatement()
{
    // Sets the key to itself, changing nothing, so the update takes the row's lock until the
    // caller's transaction ends and others locking it wait.
    static const QString sql = QStringLiteral("UPDATE HR_EMP SET PK_EMPID = PK_EMPID WHERE PK_EMPID = ?");
    return sql;
}

const QString &LockEmployeesStatement()
{
    // One array parameter carries all the keys, so a single statement locks any number of
    // employees. The CAST and ANY form is PostgreSQL's.
    static const QString sql = QStringLiteral("UPDATE HR_EMP SET PK_EMPID = PK_EMPID WHERE PK_EMPID = ANY(CAST(? AS INTEGER[]))");
    return sql;
}

namespace {

// employeeOf reads these by position, so a column added or moved here must move there too.
const QString kEngineEmployeeColumns = QStringLiteral(
    "PK_EMPID, EMPCode, DeviceCode, TitleTH, FirstNameTH, LastNameTH, PaymentTypeID, ShiftID, IsAllowOT, StartDate");

// A row of kEngineEmployeeColumns.
engine::Employee employeeOf(const QSqlQuery &q, const StatementCache &statements)
{
    engine::Employee e;
    e.id = intOf(q.value(0));
    e.code = q.value(1).toString();
    e.deviceCode = q.value(2).toString();
    // Title and first name join with no space between, then a space and the last name. Trimming
    // drops the edges left by empty parts, so title A, first B and no last name give AB.
    e.fullName = (q.value(3).toString() + q.value(4).toString() + u' ' + q.value(5).toString()).trimmed();
    e.paymentTypeId = intOf(q.value(6));
    e.shiftId = intOf(q.value(7));
    // Only a flag that reads as exactly 1 allows overtime.
    e.allowOT = intOf(q.value(8)) == 1;
    e.startDate = statements.readTime(q.value(9));
    return e;
}

} // namespace

EmployeeStore::EmployeeStore(StatementCache &statements)
    : m_statements(statements)
{}

bool EmployeeStore::byId(int empId, engine::Employee &employee, bool *found)
{
    // Static, so the column list is spliced in once and the same text reaches the cache on every
    // call.
    static const QString sql = QStringLiteral("SELECT %1 FROM HR_EMP WHERE PK_EMPID = ?").arg(kEngineEmployeeColumns);
    return m_statements.selectOne(sql, {empId}, found, [&](const QSqlQuery &q) { employee = employeeOf(q, m_statements); });
}

bool EmployeeStore::byDevice(const QString &deviceCode, engine::Employee &employee, bool *found)
{
    // If several employees hold the code, ordering by key fixes the rows' order.
    static const QString sql =
        QStringLiteral("SELECT %1 FROM HR_EMP WHERE DeviceCode = ? ORDER BY PK_EMPID").arg(kEngineEmployeeColumns);
    return m_statements.selectOne(sql, {deviceCode}, found, [&](const QSqlQuery &q) { employee = employeeOf(q, m_statements); });
}

bool EmployeeStore::ofType(int typeId, std::vector<engine::Employee> &employees)
{
    static const QString sql =
        QStringLiteral("SELECT %1 FROM HR_EMP WHERE PaymentTypeID = ? ORDER BY PK_EMPID").arg(kEngineEmployeeColumns);
    // Appends to employees without clearing it, in key order.
    return m_statements.select(sql, {typeId}, [&](const QSqlQuery &q) { employees.push_back(employeeOf(q, m_statements)); });
}

} // namespace kronivo
