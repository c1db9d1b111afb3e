/*
 * Writes the per-period shift copies. The columns a copy takes come from comparing the live and
 * period tables in the schema, and the copy statements are built from those columns once.
 * EnsurePeriodShift looks for an existing copy, inserts the header, then uses the header's
 * returned key to insert the weekday rows, all on statements the caller's PrepareStatement hands
 * out. EnsurePeriodShifts does the same for many employees in one PostgreSQL statement. Operator
 * edits and deletions go through RowStore's as-read writes, which refuse when the stored row no
 * longer holds the values read; the remaining calls delete or count by employee and period.
 */
#include "timebill/stores/periodshiftstore.h"

#include "dataset/connection/database.h"
#include "timebill/stores/shiftstore.h"
#include "timeobject/stores/rowstore.h"
#include "zu/objects/zufail.h"

namespace kronivo {

namespace {

const QString kPeriodShiftKey = QStringLiteral("PK_EMPSHIFTREFMSID");
const QString kPeriodShiftDayKey = QStringLiteral("PK_EMPSHIFTREFID");
// The weekday row's column that holds its header's key, PK_EMPSHIFTREFMSID.
const QString kPeriodShiftDayLink = QStringLiteral("EmpShiftRefMSID");
const QString kCopyRefused = QStringLiteral("Can not Create Shift Ref: %1");

// Columns of `from` that `to` also has, except generated keys and `skip`:
// what a period copy takes of the live shift.
QStringList columnsCopiedToPeriod(const QString &from, const QString &to, const QStringList &skip)
{
    QStringList names;
    const TableDef *source = mainSchema().table(from);
    const TableDef *target = mainSchema().table(to);
    // With either table unknown to the schema the list is empty.
    if (!source || !target)
        return names;
    for (const ColumnDef &c : source->columns) {
        const ColumnDef *other = target->column(c.name);
        // Skipped: keys generated on either side, columns the target lacks, and the skip names,
        // matched case-insensitively. For the header, skipping EmpID and ScheduleID leaves them to
        // the insert, which binds them itself.
        if (c.autoIncrement || !other || other->autoIncrement || skip.contains(c.name, Qt::CaseInsensitive))
            continue;
        names << c.name;
    }
    return names;
}

// The key of an employee's copy for a period (binds EmpID, ScheduleID).
const QString &periodShiftKeyQuery()
{
    static const QString sql = QStringLiteral(
        "SELECT PK_EMPSHIFTREFMSID FROM HR_EMPSHIFTREFMASTER WHERE EmpID = ? AND ScheduleID = ?");
    return sql;
}

// A copy of a live shift's header row for an employee and period (binds
// EmpID, ScheduleID, the live shift's key); answers the copy's key, no row
// when the live shift is missing.
const QString &copyShiftToPeriodStatement()
{
    // Both %1 take the same names, as the columns share them in both tables. When no live shift
    // has the key, the SELECT yields no row, so nothing is inserted and RETURNING answers no row.
    static const QString sql = QStringLiteral("INSERT INTO HR_EMPSHIFTREFMASTER (%1, EmpID, ScheduleID) SELECT %1, ?, ? "
                                              "FROM HR_EMPSHIFT WHERE PK_EMPSHIFTID = ? RETURNING PK_EMPSHIFTREFMSID")
                                   .arg(PeriodShiftHeaderColumns().join(QStringLiteral(", ")));
    return sql;
}

// The weekday rows of a copy (binds the copy's key, ScheduleID, EmpID, the
// live shift's key).
const QString &copyShiftDaysToPeriodStatement()
{
    static const QString sql = QStringLiteral("INSERT INTO HR_EMPSHIFTREF (%1, EmpShiftRefMSID, SCHEDULEID, EMPID) "
                                              "SELECT %1, ?, ?, ? FROM HR_EMPSHIFTDETAIL WHERE EMPSHIFTID = ?")
                                   .arg(PeriodShiftDayColumns().join(QStringLiteral(", ")));
    return sql;
}

// Both copies for many employees without one, in one statement, answering
// (EmpID, 1) for each copy made and (EmpID, 0) for each that was there.
// Binds an array of employee keys, an array of their live shifts' keys, the
// period four times and the employees' keys again.
const QString &copyShiftsToPeriodStatement()
{
    // Built on the first call only. prefixed puts the alias before each name: {A, B} with "s."
    // gives "s.A, s.B".
    static const QString sql = [] {
        const auto prefixed = [](const QString &alias, const QStringList &names) {
            return alias + names.join(QStringLiteral(", ") + alias);
        };
        const QStringList header = PeriodShiftHeaderColumns();
        const QStringList days = PeriodShiftDayColumns();
        // wanted pairs employees with shifts by array position and drops those the period already
        // has; masters inserts headers only where the live shift exists; details finds each new
        // header's shift through wanted by EmpID. In PostgreSQL every part of a WITH sees the same
        // snapshot, so the final SELECT on HR_EMPSHIFTREFMASTER finds only copies from before, and
        // no employee is answered twice. An employee without a live shift is not answered at all.
        return QStringLiteral(
                   "WITH kronivo_wanted AS (SELECT * FROM unnest(CAST(? AS INTEGER[]), CAST(? AS INTEGER[])) AS w(kronivo_emp, "
                   "kronivo_shift) WHERE NOT EXISTS (SELECT 1 FROM HR_EMPSHIFTREFMASTER x WHERE x.EmpID = w.kronivo_emp AND "
                   "x.ScheduleID = ?)), "
                   "kronivo_masters AS (INSERT INTO HR_EMPSHIFTREFMASTER (%1, EmpID, ScheduleID) SELECT %2, w.kronivo_emp, ? "
                   "FROM kronivo_wanted w JOIN HR_EMPSHIFT s ON s.PK_EMPSHIFTID = w.kronivo_shift RETURNING "
                   "PK_EMPSHIFTREFMSID, EmpID), "
                   "kronivo_details AS (INSERT INTO HR_EMPSHIFTREF (%3, EmpShiftRefMSID, SCHEDULEID, EMPID) SELECT %4, "
                   "m.PK_EMPSHIFTREFMSID, ?, m.EmpID FROM kronivo_masters m JOIN kronivo_wanted w ON w.kronivo_emp = m.EmpID "
                   "JOIN HR_EMPSHIFTDETAIL d ON d.EMPSHIFTID = w.kronivo_shift) "
                   "SELECT EmpID, 1 FROM kronivo_masters UNION ALL SELECT EmpID, 0 FROM HR_EMPSHIFTREFMASTER WHERE "
                   "ScheduleID = ? AND EmpID = ANY(CAST(? AS INTEGER[]))")
            .arg(header.join(QStringLiteral(", ")), prefixed(QStringLiteral("s."), header), days.join(QStringLiteral(", ")),
                 prefixed(QStringLiteral("d."), days));
    }();
    return sql;
}

bool runPrepared(QSqlQuery &query, const QVariantList &values)
{
    // Positional: the i-th value fills the i-th placeholder.
    for (qsizetype i = 0; i < values.size(); ++i)
        query.bindValue(int(i), values[i]);
    return query.exec();
}

// What a write of a copy's row as read answered, as the window's writes
// answer it.
bool writtenAsRead(const RowStore &store, RowStore::AsRead outcome, QString *error, bool *changedMeanwhile)
{
    // Set on every outcome: false unless the row was changed or deleted meanwhile.
    if (changedMeanwhile)
        *changedMeanwhile = outcome == RowStore::AsRead::ChangedMeanwhile;
    // Only Written succeeds; any other outcome hands the store's errorString to zu::fail.
    return outcome == RowStore::AsRead::Written || zu::fail(error, store.errorString());
}

bool updateCopyRowAsRead(Database &db, const QString &table, const QString &keyColumn, const PeriodShiftRowChange &change,
                         QString *error, bool *changedMeanwhile)
{
    // Copies, so the key can be added. change.read holds only the changed columns, so the as-read
    // check covers just those columns and the key.
    MemoryRow read = change.read;
    MemoryRow changed = change.changed;
    read.set(keyColumn, ColumnType::Integer, change.key);
    changed.set(keyColumn, ColumnType::Integer, change.key);
    RowStore store(db);
    // The key column names the row that updateAsRead writes.
    return writtenAsRead(store, store.updateAsRead(table, read, changed, {keyColumn}), error, changedMeanwhile);
}

} // namespace

QStringList PeriodShiftHeaderColumns()
{
    return columnsCopiedToPeriod(kLiveShiftTable, kPeriodShiftTable, {QStringLiteral("EmpID"), QStringLiteral("ScheduleID")});
}

QStringList PeriodShiftDayColumns()
{
    return columnsCopiedToPeriod(kLiveShiftDayTable, kPeriodShiftDayTable,
                                 {kPeriodShiftDayLink, QStringLiteral("SCHEDULEID"), QStringLiteral("EMPID")});
}

bool EnsurePeriodShift(const PrepareStatement &prepare, int empId, int scheduleId, int shiftId, PeriodShiftCopy &copy,
                       QString *error)
{
    // Checked first, so a later build of the same period keeps the copy it has.
    QSqlQuery &existing = prepare(periodShiftKeyQuery());
    existing.addBindValue(empId);
    existing.addBindValue(scheduleId);
    if (!existing.exec())
        return zu::fail(error, sqlErrorText(existing));
    if (existing.next()) {
        // finish() releases the result so that the prepared statement can be reused for the next
        // employee.
        existing.finish();
        copy = PeriodShiftCopy::Existing;
        return true;
    }
    existing.finish();

    QSqlQuery &master = prepare(copyShiftToPeriodStatement());
    master.addBindValue(empId);
    master.addBindValue(scheduleId);
    master.addBindValue(shiftId);
    if (!master.exec())
        return zu::fail(error, kCopyRefused.arg(sqlErrorText(master)));
    // No row copied: the employee has no shift.
    if (!master.next()) {
        master.finish();
        copy = PeriodShiftCopy::None;
        return true;
    }
    // The key is read before stepToEnd; a failure there is reported as a refused copy.
    const int masterId = master.value(0).toInt();
    if (QString stepError; !stepToEnd(master, &stepError))
        return zu::fail(error, kCopyRefused.arg(stepError));

    QSqlQuery &detail = prepare(copyShiftDaysToPeriodStatement());
    // In the statement's placeholder order: copy key, ScheduleID, EmpID, live shift key.
    detail.addBindValue(masterId);
    detail.addBindValue(scheduleId);
    detail.addBindValue(empId);
    detail.addBindValue(shiftId);
    if (!detail.exec())
        return zu::fail(error, kCopyRefused.arg(sqlErrorText(detail)));
    // Made even when the live shift has no weekday rows, because that insert may add none.
    copy = PeriodShiftCopy::Made;
    return true;
}

bool EnsurePeriodShifts(const PrepareStatement &prepare, const QVariant &empKeys, const QVariant &shiftKeys, int scheduleId,
                        std::vector<std::pair<int, bool>> &copies, QString *error)
{
    QSqlQuery &q = prepare(copyShiftsToPeriodStatement());
    // Seven values, in the statement's order: employees, shifts, the period for the existing-copy
    // check, the header insert, the weekday insert and the final SELECT, then the employees again.
    if (!runPrepared(q, {empKeys, shiftKeys, scheduleId, scheduleId, scheduleId, scheduleId, empKeys}))
        return zu::fail(error, kCopyRefused.arg(sqlErrorText(q)));
    // Appended; rows already in copies stay.
    while (q.next())
        copies.emplace_back(q.value(0).toInt(), q.value(1).toInt() == 1);
    q.finish();
    return true;
}

bool UpdatePeriodShiftHeader(Database &db, const PeriodShiftRowChange &change, QString *error, bool *changedMeanwhile)
{
    return updateCopyRowAsRead(db, kPeriodShiftTable, kPeriodShiftKey, change, error, changedMeanwhile);
}

bool UpdatePeriodShiftDay(Database &db, const PeriodShiftRowChange &change, QString *error, bool *changedMeanwhile)
{
    return updateCopyRowAsRead(db, kPeriodShiftDayTable, kPeriodShiftDayKey, change, error, changedMeanwhile);
}

bool DeletePeriodShiftDay(Database &db, const MemoryRow &read, QString *error, bool *changedMeanwhile)
{
    RowStore store(db);
    return writtenAsRead(store, store.removeAsRead(kPeriodShiftDayTable, read, {kPeriodShiftDayKey}), error, changedMeanwhile);
}

bool DeletePeriodShift(Database &db, const MemoryRow &read, QString *error, bool *changedMeanwhile)
{
    // The header as read first: refused, nothing of the copy is touched.
    RowStore store(db);
    // The weekday rows go only after the header's as-read removal succeeded. They are chosen by
    // the link to the header's key as read, not checked as read.
    return writtenAsRead(store, store.removeAsRead(kPeriodShiftTable, read, {kPeriodShiftKey}), error, changedMeanwhile)
           && DeleteRowsWhereEqual(db.sql(), kPeriodShiftDayTable, kPeriodShiftDayLink, readInteger(read, kPeriodShiftKey),
                                   error);
}

std::vector<SqlStatement> DeletePeriodShiftsStatements(const EmployeeFilter &who, int scheduleId)
{
    // Weekday rows first. who.condition follows the column name; who.value fills its placeholder,
    // ahead of scheduleId.
    return {{QStringLiteral("DELETE FROM HR_EMPSHIFTREF WHERE EMPID %1 AND SCHEDULEID = ?").arg(who.condition),
             {who.value, scheduleId}},
            {QStringLiteral("DELETE FROM HR_EMPSHIFTREFMASTER WHERE EmpID %1 AND ScheduleID = ?").arg(who.condition),
             {who.value, scheduleId}}};
}

bool DeleteEmployeePeriodShifts(const QSqlDatabase &connection, int empId, QString *error)
{
    // The weekday rows go before the headers, and the first refusal stops the deletes.
    return DeleteRowsWhereEqual(connection, kPeriodShiftDayTable, QStringLiteral("EmpID"), empId, error)
           && DeleteRowsWhereEqual(connection, kPeriodShiftTable, QStringLiteral("EmpID"), empId, error);
}

int CountPeriodShifts(Database &db, int scheduleId)
{
    return RowStore(db).count(kPeriodShiftTable, QStringLiteral("ScheduleID = ?"), {scheduleId});
}

} // namespace kronivo
