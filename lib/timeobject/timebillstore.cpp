/*
 * Serves HR_EMPTIMEBILL, the time card rows. It holds the SQL texts of the report and screen
 * datasets, each with a WHERE (1=1) that always holds, and some ending in an ORDER BY whose list
 * the caller appends. It also reads and writes one employee's cards through RowStore as
 * MemoryRows. SaveTimeBillRows writes them back inside one TransactionScope, inserting keyless
 * rows and updating the rest by PK_EMPTIMEBILLID. The absence update runs at once, while the
 * delete is handed out as an SqlStatement for the caller to run. Dates are always bound through
 * the store's bindDate.
 */
#include "timeobject/timebillstore.h"

#include "dataset/transaction.h"
#include "timeobject/daystatus.h"
#include "timeobject/rowstore.h"
#include "zu/zufail.h"

namespace kronivo {

namespace {
// A reference to kTimeBillTable, so every statement here names the one table.
const QString &kTable = kTimeBillTable;
// A NULL in this column marks a row that was never stored: SaveTimeBillRows inserts such rows and
// matches updates on it for the others.
const QString kKey = QStringLiteral("PK_EMPTIMEBILLID");
} // namespace

QString TimeCardsByDateQuery()
{
    return QStringLiteral("SELECT * FROM HR_EMPTIMEBILL WHERE (1=1) ORDER BY WorkDate");
}

QString DayStatusesQuery()
{
    // No ORDER BY, so the rows come in whatever order the database returns them.
    return QStringLiteral("SELECT WorkingFlag, Workdate, PK_EmpTimeBillID, SpecWorkFlag, EMPID FROM HR_EMPTIMEBILL WHERE (1=1)");
}

QString AbsenceReportCardsQuery()
{
    // The LEFT OUTER JOIN keeps a card whose EMPID matches no employee, with every EM column NULL.
    return QStringLiteral("SELECT ET.*, EM.EMPCode AS EMPCode, EM.DeviceCode AS EDVCode, EM.FirstNameTH AS EFName, "
                          "EM.LastNameTH AS ELName, EM.TitleTH AS ETitle, EM.ShiftID AS ShiftID, EM.CPosition AS EPos, "
                          "EM.PaymentTypeID AS PaymentTypeID, EM.TimeBillRuleID AS ERuleID, EM.DomainID AS DomainID, "
                          "EM.FirstNameEN, EM.LastNameEN "
                          "FROM HR_EMPTIMEBILL ET LEFT OUTER JOIN HR_EMP EM ON ET.EMPID = EM.PK_EMPID "
                          "WHERE (1=1) ORDER BY EM.EMPCode, ET.WorkDate");
}

QString LateReportCardsQuery()
{
    return QStringLiteral("SELECT ET.*, EM.EMPCode, EM.FirstNameTH AS FName, EM.LastNameTH AS LName, EM.DeviceCode AS DvCode, "
                          "EM.ShiftID, EM.CPosition AS EPos, EM.TitleTH AS EMtitle, EM.DomainID AS DoMainID "
                          "FROM HR_EMPTIMEBILL ET LEFT OUTER JOIN HR_EMP EM ON ET.EMPID = EM.PK_EMPID "
                          "WHERE (1=1) ORDER BY EM.EMPCode, ET.WorkDate");
}

QString OvertimeReportCardsQuery()
{
    return QStringLiteral("SELECT ET.*, EM.EMPCode, EM.DeviceCode AS EDVCode, EM.FirstNameTH AS EFName, "
                          "EM.LastNameTH AS ELName, EM.TitleTH AS ETitle, EM.ShiftID AS ESHIFID, EM.CPosition AS EPos, "
                          "EM.PaymentTypeID, EM.TimeBillRuleID AS ERuleID, EM.DomainID AS DoMainID, EM.ShiftID "
                          "FROM HR_EMPTIMEBILL ET LEFT OUTER JOIN HR_EMP EM ON ET.EMPID = EM.PK_EMPID "
                          "WHERE (1=1) ORDER BY EM.EMPCode, ET.WorkDate");
}

QString EmployeesWithCardsQuery()
{
    // Joined the other way round from the report queries: every employee appears, once per card,
    // or once with the E1 columns NULL when they have none.
    return QStringLiteral(
        "SELECT E1.*, EM.PaymentTypeID, EM.EMPCode AS EmpCode, EM.DeviceCode AS DVCode, EM.FirstNameTH AS FName, "
        "EM.TitleTH AS TName, EM.LastNameTH AS LName, EM.ShiftID, EM.DomainID, EM.FirstNameEN, EM.LastNameEN, "
        "EM.MiddleNameEN, EM.DomainFullname "
        "FROM HR_EMP EM LEFT OUTER JOIN HR_EMPTIMEBILL E1 ON EM.PK_EMPID = E1.EMPID "
        "WHERE (1=1) ORDER BY EM.ShiftID, EM.EMPCode");
}

QString DailyReportCardsQuery(const QString &order)
{
    // `order` is pasted in as SQL text, not bound, so it must be a valid ORDER BY list. The INNER
    // JOIN drops cards whose EmpID matches no employee.
    return QStringLiteral("SELECT EM.EmpCode, EM.TitleTH, EM.FirstNameTH, EM.LastNameTH, TB.SpecWorkFlag, TB.In1, TB.Out1, "
                          "TB.Out2, TB.Out3, TB.Out4, TB.Out5, TB.Out6 "
                          "FROM HR_EMPTIMEBILL TB INNER JOIN HR_EMP EM ON TB.EmpID = EM.PK_EmpID WHERE (1=1) ORDER BY ")
           + order;
}

QString DayPunchReportCardsQuery(const QString &order)
{
    // `order` is pasted as SQL text. Employees without cards still appear with HG NULL, and those
    // whose ShiftID matches no shift get a NULL SHIFTNAME.
    return QStringLiteral("SELECT HG.*, HM.EMPCode, HM.FirstNameTH AS FName, HM.TitleTH, HM.LastNameTH AS LName, HM.LastNameEN, "
                          "HM.MiddleNameEN, HM.FirstNameEN, HM.TitleEN, HM.CPosition, HM.ShiftID, HM.DomainID, HS.SHIFTNAME "
                          "FROM HR_EMP HM LEFT OUTER JOIN HR_EMPTIMEBILL HG ON HM.PK_EmpID = HG.EMPID "
                          "LEFT OUTER JOIN HR_EMPSHIFT HS ON HS.PK_EMPSHIFTID = HM.ShiftID "
                          "WHERE (1=1) ORDER BY ")
           + order;
}

QString TimeCardsByEmployeeQuery()
{
    return QStringLiteral("SELECT * FROM HR_EMPTIMEBILL WHERE (1=1) ORDER BY EMPID, WORKDATE");
}

bool LoadTimeBillRows(Database &db, int empId, TDateTime first, TDateTime last, MemoryRows &rows, QString *error)
{
    RowStore store(db);
    // Both ends are cut to their date part and compared inclusively, so a `last` of the 15th at
    // 17:00 still takes the card of the 15th.
    const bool ok = store.select(kTable, QStringLiteral("EMPID = ? and WorkDate >= ? and WorkDate <= ?"),
                                 {empId, store.bindDate(zu::datePart(first)), store.bindDate(zu::datePart(last))},
                                 QStringLiteral("WorkDate"), rows);
    // *error is set only when the caller passed somewhere to put it.
    if (!ok && error)
        *error = store.errorString();
    return ok;
}

MemoryRow NewTimeBillRow(Database &db)
{
    return RowStore(db).blankRow(kTable);
}

bool SaveTimeBillRows(Database &db, MemoryRows &rows, QString *error)
{
    RowStore store(db);
    TransactionScope transaction(db.sql());
    bool ok = transaction.isActive();
    // Indexes of the rows inserted so far, so that a failure can take their new keys off again.
    std::vector<size_t> inserted;
    // The loop stops at the first failed write; later rows are left untouched.
    for (size_t i = 0; ok && i < rows.size(); ++i) {
        MemoryRow &row = rows[i];
        if (rowIsNull(row, kKey)) {
            ok = store.insert(kTable, row);
            inserted.push_back(i);
        } else {
            ok = store.update(kTable, row, {kKey});
        }
    }
    // Commit runs only when every row was written. If the transaction never began, ok is false
    // from the start and no row is tried.
    if (ok)
        ok = transaction.commit();
    // Rolled back: the keys handed out in this call no longer exist.
    if (!ok)
        for (size_t i : inserted)
            rows[i].set(kKey, ColumnType::Integer, QVariant(), true);
    // Prefers the store's text. When the store has none, as when beginning or committing failed,
    // the transaction's text is used.
    if (!ok && error)
        *error = store.errorString().isEmpty() ? transaction.errorString() : store.errorString();
    return ok;
}

bool MarkUnsummarisedDaysAbsent(Database &db, int empId, TDateTime from, TDateTime before, QString *error)
{
    // Used only for bindDate.
    const RowStore store(db);
    // Only working-kind days whose status is NotSummarised or Unknown change. The range is
    // half-open: from <= WorkDate < before, with the bounds bound as given, not cut to dates.
    const QSqlQuery q = db.query(QStringLiteral("UPDATE HR_EMPTIMEBILL SET SpecWorkFlag = ? WHERE EmpID = ? AND WorkingFlag = ? "
                                                "AND (SpecWorkFlag = ? OR SpecWorkFlag = ?) AND WorkDate >= ? AND WorkDate < ?"),
                                 {codeOf(DayStatus::Absence), empId, codeOf(DayKind::Working), codeOf(DayStatus::NotSummarised),
                                  codeOf(DayStatus::Unknown), store.bindDate(from), store.bindDate(before)});
    // zu::fail gets the database's text only when the update did not run, and its result is
    // returned.
    return q.isActive() || zu::fail(error, db.errorString());
}

SqlStatement DeleteTimeBillRowsStatement(Database &db, const EmployeeFilter &who, TDateTime first, TDateTime last)
{
    const RowStore store(db);
    // who.condition follows EMPID. For example, One(7) gives "EMPID = ?", with 7 bound first, then
    // first and last, matching the placeholders' order. Both ends are inclusive and not cut to
    // dates. The statement is returned, not run.
    return {QStringLiteral("DELETE FROM HR_EMPTIMEBILL WHERE EMPID %1 AND WorkDate >= ? AND WorkDate <= ?").arg(who.condition),
            {who.value, store.bindDate(first), store.bindDate(last)}};
}

bool DeleteEmployeeTimeBills(const QSqlDatabase &connection, int empId, QString *error)
{
    // Runs on the caller's QSqlDatabase connection rather than on a Database.
    return DeleteRowsWhereEqual(connection, kTable, QStringLiteral("EmpID"), empId, error);
}

int CountTimeBillRows(Database &db)
{
    return RowStore(db).count(kTable);
}

} // namespace kronivo
