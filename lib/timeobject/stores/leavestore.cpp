/*
 * Reads and writes leave records and leave types. The functions for windows and reports each build
 * a RowStore on the Database. They save and delete through its as-read update and delete, which
 * compare the editor's row as read with the stored one. The query functions only return SQL text
 * for datasets to run. LeaveStore works on the engine's records over the shared StatementCache,
 * and writesSets() chooses between one set update and one statement per record. The amounts are
 * left out of the editors' comparisons, because every build writes them again.
 */
#include "timeobject/stores/leavestore.h"

#include "dataset/writes/columnarrays.h"

#include "timeobject/stores/rowstore.h"
#include "zu/objects/zufail.h"

#include <algorithm>

namespace kronivo {

using engine::Leave;

namespace {
// The key columns of the two tables, used in where clauses and as the key lists of the as-read
// writes.
const QString kLeaveKey = QStringLiteral("PK_EMPLeaveID");
const QString kLeaveTypeKey = QStringLiteral("PK_EMPLeaveTypeID");

} // namespace

QString LeaveTypesQuery()
{
    return QStringLiteral("select * from HR_EMPLEAVETYPE");
}

QString LeaveTypesByKeyQuery()
{
    return QStringLiteral("select * from HR_EMPLEAVETYPE where (1=1)\r\norder by PK_EmpLeaveTypeID");
}

QString LeaveWithTypesQuery()
{
    return QStringLiteral("SELECT EL.*, ELT.* FROM HR_EMPLEAVE EL LEFT OUTER JOIN HR_EMPLEAVETYPE ELT "
                          "ON EL.LeaveTypeID = ELT.PK_EmpLeaveTypeID WHERE (1=1) ORDER BY EL.LeaveDate, EL.PK_EMPLeaveID");
}

QString EmployeesWithLeaveQuery()
{
    return QStringLiteral("SELECT EM.PK_EMPID AS EmpID, EM.EMPCode, EM.TitleTH, EM.FirstNameTH, EM.LastNameTH, EM.DomainID, "
                          "EM.ShiftID, LV.PK_EMPLeaveID, LV.LeaveTypeID, LV.LeaveDate, LV.LeavePeriodType, LV.LeaveBeginTime, "
                          "LV.LeaveEndTime, LV.LeaveAmount, LV.LeaveAmountDay, LV.LeaveDesc "
                          "FROM HR_EMP EM LEFT OUTER JOIN HR_EMPLEAVE LV ON EM.PK_EMPID = LV.EMPID "
                          "WHERE (1=1) ORDER BY EM.EMPCode, LV.LeaveDate");
}

// Reads through the RowStore's prepared select, then fills the collection from the rows.
bool LoadLeaveTimes(Database &db, int empId, TDateTime first, TDateTime last, TVLMLeaveTimes &leaves, QString *error,
                    MemoryRows *rowsAsRead)
{
    // The bounds are whole days: first on day d and last on day e give d <= LeaveDate < e+1, so a
    // record on day e at 15:00 is still read.
    RowStore store(db);
    MemoryRows rows;
    // The whole last day: LeaveDate may carry a time of day.
    if (!store.select(kLeaveTable, QStringLiteral("EMPID = ? and LeaveDate >= ? and LeaveDate < ?"),
                      {empId, store.bindDate(zu::datePart(first)), store.bindDate(zu::datePart(last) + 1)},
                      QStringLiteral("LeaveDate, PK_EMPLeaveID"), rows)) {
        if (error)
            *error = store.errorString();
        return false;
    }
    // Cleared only after the select succeeded, so a refused read leaves the caller's list as it
    // was.
    leaves.Clear();
    // An empty result skips LoadFromDataset and counts as loaded, leaving the list cleared.
    const bool loaded = rows.empty() || leaves.LoadFromDataset(rows, error);
    // rowsAsRead receives the rows only when the load succeeded; otherwise it is emptied, so it
    // never holds rows the list failed to take.
    if (rowsAsRead)
        *rowsAsRead = loaded ? std::move(rows) : MemoryRows();
    return loaded;
}

bool LoadLeaveRecord(Database &db, int leaveId, TVLMLeaveTime &leave, bool *found, QString *error)
{
    RowStore store(db);
    MemoryRows rows;
    // *found is set only after the select succeeds; a refused select leaves it untouched.
    if (!store.select(kLeaveTable, kLeaveKey + QStringLiteral(" = ?"), {leaveId}, QString(), rows))
        return zu::fail(error, store.errorString());
    *found = !rows.empty();
    // The record is loaded from the first row read.
    return rows.empty() || leave.LoadFromDataset(rows.front(), error);
}

// Types are read ordered by key.
bool LoadLeaveTypes(Database &db, TVLMLeaveTypeItems &types, QString *error)
{
    RowStore store(db);
    MemoryRows rows;
    if (!store.select(QStringLiteral("HR_EMPLEAVETYPE"), QString(), {}, QStringLiteral("PK_EMPLeaveTypeID"), rows)) {
        if (error)
            *error = store.errorString();
        return false;
    }
    // types is not cleared here, so an empty table returns true and leaves it as it was.
    return rows.empty() || types.LoadFromDataset(rows);
}

// A key above zero chooses the as-read update. A key of zero or a missing key (readInteger's
// default 0) chooses insert, which writes the new key back into type.
RowStore::AsRead SaveLeaveType(Database &db, const DataRow &read, MemoryRow &type, QString *error)
{
    const QString &key = kLeaveTypeKey;
    RowStore store(db);
    RowStore::AsRead outcome = RowStore::AsRead::Written;
    if (readInteger(type, key, 0) > 0)
        outcome = store.updateAsRead(kLeaveTypeTable, read, type, {key});
    else if (!store.insert(kLeaveTypeTable, type))
        outcome = RowStore::AsRead::Failed;
    // Only Failed fills *error; ChangedMeanwhile and Written leave it alone.
    if (outcome == RowStore::AsRead::Failed)
        zu::fail(error, store.errorString());
    return outcome;
}

// Every column of read is compared, as removeAsRead does for each column the row holds.
RowStore::AsRead DeleteLeaveType(Database &db, const DataRow &read, QString *error)
{
    RowStore store(db);
    const RowStore::AsRead outcome = store.removeAsRead(kLeaveTypeTable, read, {kLeaveTypeKey});
    if (outcome == RowStore::AsRead::Failed)
        zu::fail(error, store.errorString());
    return outcome;
}

// The filter's condition text follows EMPID and its value is bound first, then the two bounds.
// Both bounds are inclusive and keep their time of day, unlike the day bounds of LoadLeaveTimes.
SqlStatement DeleteLeaveStatement(Database &db, const EmployeeFilter &who, TDateTime first, TDateTime last)
{
    const RowStore store(db);
    return {QStringLiteral("DELETE FROM HR_EMPLEAVE WHERE EMPID %1 AND LeaveDate >= ? AND LeaveDate <= ?").arg(who.condition),
            {who.value, store.bindDate(first), store.bindDate(last)}};
}

namespace {
// Worked out from the other columns and the shift, and written again by
// every build: never what an editor changed.
bool isLeaveAmount(const QString &column)
{
    // Compared without regard to case, however the row spells the names.
    return column.compare(QLatin1String("LeaveAmount"), Qt::CaseInsensitive) == 0
           || column.compare(QLatin1String("LeaveAmountDay"), Qt::CaseInsensitive) == 0;
}

// The row's columns but the amounts.
MemoryRow enteredColumns(const DataRow &row)
{
    // Each column keeps the type and value the row holds.
    MemoryRow entered;
    for (int i = 0; i < row.columnCount(); ++i)
        if (!isLeaveAmount(row.columnName(i)))
            entered.set(row.columnName(i), row.columnType(i), row.columnValue(i));
    return entered;
}

// A record of the leave editors as its row stores it: the date without a
// time of day, the times of a leave of a time range only.
MemoryRow leaveRecordRow(const RowStore &store, const TVLMLeaveTime &leave)
{
    // Starts from every catalogue column as NULL; any column not written below stays NULL, and
    // insert leaves out auto-increment columns.
    MemoryRow row = store.blankRow(kLeaveTable);
    writeValue(row, QStringLiteral("EMPID"), leave.EmpID);
    writeValue(row, QStringLiteral("LeaveTypeID"), leave.LeaveTypeID);
    writeValue(row, QStringLiteral("LeaveCode"), leave.LeaveCode);
    // Only the date is stored; any time of day on LeaveDate is dropped.
    writeDateTime(row, QStringLiteral("LeaveDate"), zu::datePart(leave.LeaveDate));
    writeValue(row, QStringLiteral("LeavePeriodType"), leave.LeavePeriodType);
    // For any other period type, both times are written NULL.
    if (leave.LeavePeriodType == lpTimeRange) {
        writeDateTime(row, QStringLiteral("LeaveBeginTime"), leave.LeaveBeginTime);
        writeDateTime(row, QStringLiteral("LeaveEndTime"), leave.LeaveEndTime);
    } else {
        writeNull(row, QStringLiteral("LeaveBeginTime"));
        writeNull(row, QStringLiteral("LeaveEndTime"));
    }
    writeValue(row, QStringLiteral("LeaveAmount"), leave.LeaveAmount);
    writeValue(row, QStringLiteral("LeaveAmountDay"), leave.LeaveAmountDay);
    writeValue(row, QStringLiteral("LeaveDesc"), leave.LeaveDesc);
    writeValue(row, QStringLiteral("SpecialFlag"), leave.SpecialFlag);
    writeValue(row, QStringLiteral("LeaveCalcType"), leave.LeaveCalcType);
    return row;
}
} // namespace

// Has three paths. With read, it runs an as-read update of the entered columns, with the amounts
// stripped from both sides so they are neither written nor compared. Without read, a record that
// has a key is refused. Otherwise the row, amounts included, is inserted and its new key copied
// back.
RowStore::AsRead SaveLeaveRecord(Database &db, TVLMLeaveTime &leave, const DataRow *read, QString *error)
{
    RowStore store(db);
    MemoryRow row = leaveRecordRow(store, leave);
    if (read) {
        const RowStore::AsRead written = store.updateAsRead(kLeaveTable, enteredColumns(*read), enteredColumns(row), {kLeaveKey});
        // Unlike SaveLeaveType, ChangedMeanwhile also fills *error, with the store's text that the
        // row could not be located.
        if (written != RowStore::AsRead::Written)
            zu::fail(error, store.errorString());
        return written;
    }
    if (leave.PK_EmpLeaveID > 0) {
        zu::fail(error, QStringLiteral("Leave record %1 is written only as it was read").arg(leave.PK_EmpLeaveID));
        return RowStore::AsRead::Failed;
    }
    if (!store.insert(kLeaveTable, row)) {
        zu::fail(error, store.errorString());
        return RowStore::AsRead::Failed;
    }
    // The key is the one insert copied into row from its returning clause, narrowed to int.
    leave.PK_EmpLeaveID = int(readInteger(row, kLeaveKey));
    return RowStore::AsRead::Written;
}

RowStore::AsRead DeleteLeaveRecord(Database &db, const DataRow &read, QString *error)
{
    RowStore store(db);
    // The amounts are stripped before comparing; the key stays among the compared columns and is
    // also given as the key list.
    const RowStore::AsRead removed = store.removeAsRead(kLeaveTable, enteredColumns(read), {kLeaveKey});
    if (removed != RowStore::AsRead::Written)
        zu::fail(error, store.errorString());
    return removed;
}

// A plain delete by EMPID, with no as-read check.
bool DeleteEmployeeLeave(const QSqlDatabase &connection, int empId, QString *error)
{
    return DeleteRowsWhereEqual(connection, kLeaveTable, QStringLiteral("EMPID"), empId, error);
}

int CountLeave(Database &db)
{
    // count gives -1 when the table is not in the catalogue or the database refused.
    return RowStore(db).count(kLeaveTable);
}

int CountLeaveTypes(Database &db)
{
    return RowStore(db).count(kLeaveTypeTable);
}

namespace {

// The statements LeaveStore runs.
// The leave of one employee with first <= LeaveDate <= last, by date and
// key: the key, EMPID, LeaveTypeID, LeaveDate, LeavePeriodType,
// LeaveBeginTime, LeaveEndTime, LeaveAmount, LeaveAmountDay and
// LeaveCalcType. Binds the employee, first and last.
const QString &LeaveOfRangeQuery()
{
    static const QString sql = QStringLiteral(
        "SELECT PK_EMPLeaveID, EMPID, LeaveTypeID, LeaveDate, LeavePeriodType, LeaveBeginTime, LeaveEndTime, LeaveAmount, "
        "LeaveAmountDay, LeaveCalcType FROM HR_EMPLEAVE WHERE EMPID = ? AND LeaveDate >= ? AND LeaveDate <= ? ORDER BY "
        "LeaveDate, PK_EMPLeaveID");
    return sql;
}

// LeaveAmount and LeaveAmountDay, then the key.
const QString &LeaveAmountStatement()
{
    // Built once, on first use.
    static const QString sql =
        QStringLiteral("UPDATE %1 SET LeaveAmount = ?, LeaveAmountDay = ? WHERE PK_EMPLeaveID = ?").arg(kLeaveTable);
    return sql;
}

// The same for rows of (key, LeaveAmount, LeaveAmountDay) (PostgreSQL
// only), bound as ColumnArrays::updateByKeySql wants them.
const QVector<const ColumnDef *> &LeaveAmountColumns()
{
    // The order of the three names fixes the array positions 0, 1 and 2 that saveAmounts appends
    // to.
    static const auto columns = CatalogueColumns(
        kLeaveTable, {QStringLiteral("PK_EMPLeaveID"), QStringLiteral("LeaveAmount"), QStringLiteral("LeaveAmountDay")});
    return columns;
}

const QString &LeaveAmountsSetStatement()
{
    // Built from the same column list, so the statement's columns line up with the arrays.
    static const QString sql = ColumnArrays(LeaveAmountColumns()).updateByKeySql(kLeaveTable);
    return sql;
}

} // namespace

LeaveStore::LeaveStore(StatementCache &statements)
    : m_statements(statements)
{}

// Works the same way as LeaveAmountStore::save. With sets, the records are sorted by key into one
// update by key, and an empty span runs nothing. Otherwise one prepared update per record,
// stopping at the first refusal.
bool LeaveStore::saveAmounts(std::span<const Leave> leave)
{
    if (m_statements.writesSets()) {
        std::vector<const Leave *> sorted;
        for (const Leave &l : leave)
            sorted.push_back(&l);
        std::sort(sorted.begin(), sorted.end(), [](const Leave *a, const Leave *b) { return a->pk < b->pk; });
        ColumnArrays rows(LeaveAmountColumns());
        for (const Leave *l : sorted) {
            rows.append(0, l->pk);
            rows.append(1, l->amount);
            rows.append(2, l->amountDay);
            rows.endRow();
        }
        return rows.rowCount() == 0 || m_statements.runUpdateByKey(LeaveAmountsSetStatement(), rows);
    }
    // Binds in the statement's order: the two amounts, then the key.
    QSqlQuery &q = m_statements.prepare(LeaveAmountStatement());
    for (const Leave &l : leave) {
        q.addBindValue(l.amount);
        q.addBindValue(l.amountDay);
        q.addBindValue(l.pk);
        if (!m_statements.run(q))
            return false;
    }
    return true;
}

// The upper bound is the last millisecond of last's day. With first and last on the same day d,
// the range is d 00:00:00.000 to d 23:59:59.999, which reads every record of that day.
bool LeaveStore::load(int empId, engine::Ms first, engine::Ms last, std::vector<Leave> &leave)
{
    return m_statements.select(LeaveOfRangeQuery(),
                               {empId, m_statements.bindTime(engine::dateOf(first)),
                                m_statements.bindTime(engine::dateOf(last) + engine::kMsPerDay - 1)},
                               [&](const QSqlQuery &q) {
                                   // Appended: the vector is not cleared, so records from earlier
                                   // calls stay in it.
                                   Leave &l = leave.emplace_back();
                                   l.pk = intOf(q.value(0));
                                   l.empId = intOf(q.value(1));
                                   l.leaveTypeId = intOf(q.value(2));
                                   // Only the day of LeaveDate is kept.
                                   l.leaveDate = engine::dateOf(m_statements.readTime(q.value(3)));
                                   l.periodType = intOf(q.value(4));
                                   const engine::Ms begin = m_statements.readTime(q.value(5)),
                                                    end = m_statements.readTime(q.value(6));
                                   // Begin and end become milliseconds from the start of their own
                                   // day; a stored 09:30 gives 9.5 × 3,600,000 = 34,200,000. A
                                   // time read as kNoTime stays kNoTime.
                                   l.beginTime = begin == engine::kNoTime ? engine::kNoTime : begin - engine::dateOf(begin);
                                   l.endTime = end == engine::kNoTime ? engine::kNoTime : end - engine::dateOf(end);
                                   l.amount = q.value(7).toDouble();
                                   l.amountDay = q.value(8).toDouble();
                                   l.calcType = intOf(q.value(9));
                               });
}

bool LeaveStore::loadTypes(engine::LeaveTypes &types)
{
    // Cleared first, so after a successful read the list holds only this read's types.
    types.specialFlags.clear();
    return m_statements.select(
        QStringLiteral("SELECT PK_EMPLeaveTypeID, SpecialFlag FROM HR_EMPLEAVETYPE"), {},
        [&types](const QSqlQuery &q) { types.specialFlags.emplace_back(intOf(q.value(0)), intOf(q.value(1))); });
}

} // namespace kronivo
