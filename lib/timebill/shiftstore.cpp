/*
 * Reads, writes and deletes shifts: a header row in the live shift table with one detail row per
 * weekday, plus per-employee, per-schedule copies in HR_EMPSHIFTREFMASTER and HR_EMPSHIFTREF.
 * Loads select the header, then its days ordered by WeekDay, and pass both to
 * TEmpShift::LoadFromDatasets. Saves and deletes run inside a TransactionScope so header and days
 * change together. Copy statements are built once from the schema, listing the columns both tables
 * share.
 */
#include "timebill/shiftstore.h"

#include "dataset/transaction.h"
#include "timebill/keynames.h"
#include "timeobject/rowstore.h"
#include "zu/zufail.h"

#include <set>

namespace kronivo {

namespace {
// Live shift header and its weekday rows; EMPSHIFTID links a day row to its header's
// PK_EMPSHIFTID.
const QString &kShiftTable = kLiveShiftTable;
const QString kShiftKey = QStringLiteral("PK_EMPSHIFTID");
const QString &kDayTable = kLiveShiftDayTable;
const QString kDayKey = QStringLiteral("PK_EMPSHIFTDETAILID");
const QString kDayShift = QStringLiteral("EMPSHIFTID");

using zu::fail;

// Weekdays 1 to 7, each at most once; all seven for a new shift.
bool checkWeekdays(const MemoryRows &days, bool newShift, QString *error)
{
    std::set<qint64> seen;
    for (const MemoryRow &day : days) {
        const qint64 weekDay = readInteger(day, QStringLiteral("WeekDay"), 0);
        // A missing or zero WeekDay reads 0 and fails, as does a second row for the same weekday.
        if (weekDay < 1 || weekDay > TEmpShift::kDaysPerWeek || !seen.insert(weekDay).second)
            return fail(error, QStringLiteral("Weekday %1 is invalid or given twice").arg(weekDay));
    }
    // A new shift needs all seven distinct weekdays; an update may carry fewer rows.
    if (newShift && int(seen.size()) != TEmpShift::kDaysPerWeek)
        return fail(error, QStringLiteral("A new shift needs its seven weekday rows"));
    return true;
}

bool loadInto(RowStore &store, const QString &masterTable, const QString &masterWhere, const QString &detailTable,
              const QString &detailKey, const QString &masterKey, const QVariantList &values, TEmpShift &shift, bool *found,
              QString *error)
{
    // Masters are matched by masterWhere with values bound in order; found is written only when
    // this select succeeds.
    MemoryRows masters;
    if (!store.select(masterTable, masterWhere, values, QString(), masters)) {
        if (error)
            *error = store.errorString();
        return false;
    }
    *found = !masters.empty();
    if (!*found)
        return true;
    MemoryRows days;
    // Only the first master is used when several match; its days are selected through the link
    // column and ordered by WeekDay.
    if (!store.select(detailTable, detailKey + QStringLiteral(" = ?"), {readInteger(masters.front(), masterKey)},
                      QStringLiteral("WeekDay"), days)) {
        if (error)
            *error = store.errorString();
        return false;
    }
    return shift.LoadFromDatasets(days, &masters.front(), error);
}
} // namespace

QString ShiftsQuery()
{
    return QStringLiteral("SELECT * FROM HR_EMPSHIFT WHERE (1=1) ORDER BY PK_EMPSHIFTID");
}

QString ShiftNamesQuery()
{
    return QStringLiteral("SELECT PK_EMPSHIFTID, SHIFTNAME FROM HR_EMPSHIFT");
}

QString ShiftAllowancesQuery()
{
    return QStringLiteral("SELECT PK_EMPSHIFTID, LateTimeAllow, EarlyTimeAllow, SHIFTNAME FROM HR_EMPSHIFT");
}

QString ShiftDaysQuery()
{
    return QStringLiteral("SELECT * FROM HR_EMPSHIFTDETAIL WHERE (1=1) ORDER BY WeekDay");
}

QList<QPair<int, QString>> LoadShiftNames(Database &db)
{
    return LoadKeyNames(db, ShiftNamesQuery() + QStringLiteral(" ORDER BY PK_EMPSHIFTID"));
}

bool LoadShift(Database &db, int shiftId, TEmpShift &shift, QString *error)
{
    RowStore store(db);
    bool found = false;
    // Not found returns false with its own error text, so false alone does not tell a missing
    // shift from a failed read.
    if (!loadInto(store, kShiftTable, kShiftKey + QStringLiteral(" = ?"), kDayTable, kDayShift, kShiftKey, {shiftId}, shift,
                  &found, error))
        return false;
    if (!found && error)
        *error = QStringLiteral("Shift %1 not found").arg(shiftId);
    return found;
}

bool LoadPeriodShift(Database &db, int empId, int scheduleId, TEmpShift &shift, bool *found, QString *error)
{
    RowStore store(db);
    return LoadPeriodShift(store, empId, scheduleId, shift, found, error);
}

bool LoadPeriodShift(RowStore &store, int empId, int scheduleId, TEmpShift &shift, bool *found, QString *error)
{
    // Finding no copy is not an error: the result is true and found, when given, reports false.
    bool any = false;
    const bool ok = loadInto(store, QStringLiteral("HR_EMPSHIFTREFMASTER"), QStringLiteral("EmpID = ? and ScheduleID = ?"),
                             QStringLiteral("HR_EMPSHIFTREF"), QStringLiteral("EmpShiftRefMSID"),
                             QStringLiteral("PK_EMPSHIFTREFMSID"), {empId, scheduleId}, shift, &any, error);
    if (found)
        *found = any;
    return ok;
}

bool LoadPeriodShifts(RowStore &store, const QList<int> &empIds, int scheduleId, std::map<int, TEmpShift> &shifts, QString *error)
{
    if (empIds.isEmpty())
        return true;
    // Builds n comma-joined placeholders, e.g. 3 gives ?,?,?.
    const auto placeholders = [](qsizetype n) { return QStringList(n, QStringLiteral("?")).join(u','); };
    // The schedule goes first to match the placeholder order of the condition below.
    QVariantList values{scheduleId};
    for (int id : empIds)
        values << id;
    MemoryRows masters;
    // One select for every listed employee's copy and one for all their days, rather than a read
    // per employee.
    if (!store.select(QStringLiteral("HR_EMPSHIFTREFMASTER"),
                      QStringLiteral("ScheduleID = ? and EmpID in (%1)").arg(placeholders(empIds.size())), values,
                      QStringLiteral("PK_EMPSHIFTREFMSID"), masters))
        return fail(error, store.errorString());
    if (masters.empty())
        return true;
    QVariantList keys;
    for (const MemoryRow &master : masters)
        keys << readInteger(master, QStringLiteral("PK_EMPSHIFTREFMSID"));
    MemoryRows days;
    if (!store.select(QStringLiteral("HR_EMPSHIFTREF"), QStringLiteral("EmpShiftRefMSID in (%1)").arg(placeholders(keys.size())),
                      keys, QStringLiteral("EmpShiftRefMSID, WeekDay"), days))
        return fail(error, store.errorString());
    // Day rows are moved out of days into groups per master key.
    std::map<qint64, MemoryRows> daysOf;
    for (MemoryRow &day : days)
        daysOf[readInteger(day, QStringLiteral("EmpShiftRefMSID"))].push_back(std::move(day));
    for (const MemoryRow &master : masters) {
        // The first copy of an employee, as the single read takes it.
        const auto [shift, added] = shifts.try_emplace(int(readInteger(master, QStringLiteral("EmpID"))));
        // A master with no days gets an empty group from operator[]; an employee already in
        // shifts, from before this call or an earlier master, is not reloaded. A failed load
        // returns at once, leaving that employee's entry in shifts.
        if (added
            && !shift->second.LoadFromDatasets(daysOf[readInteger(master, QStringLiteral("PK_EMPSHIFTREFMSID"))], &master, error))
            return false;
    }
    return true;
}

bool SaveShift(Database &db, MemoryRow &shift, MemoryRows &days, QString *error)
{
    const int shiftId = int(readInteger(shift, kShiftKey, 0));
    // A key of zero or less marks a new shift; weekdays are checked before the database is
    // touched.
    if (!checkWeekdays(days, shiftId <= 0, error))
        return false;
    RowStore store(db);
    TransactionScope transaction(db.sql());
    if (!transaction.isActive())
        return fail(error, transaction.errorString());
    // Writes go to copies so a failed save leaves the caller's rows as they were.
    MemoryRow writtenShift = shift;
    MemoryRows writtenDays = days;
    bool ok = shiftId > 0 ? store.update(kShiftTable, writtenShift, {kShiftKey}) : store.insert(kShiftTable, writtenShift);
    // The key is read back after the write, so an insert that sets PK_EMPSHIFTID gives every day
    // row its header link.
    const int key = int(readInteger(writtenShift, kShiftKey, 0));
    for (size_t i = 0; ok && i < writtenDays.size(); ++i) {
        MemoryRow &day = writtenDays[i];
        day.set(kDayShift, ColumnType::Integer, key);
        // Day rows with a positive key are updated, the others inserted; the loop stops at the
        // first failed write and the commit is then skipped.
        ok = readInteger(day, kDayKey, 0) > 0 ? store.update(kDayTable, day, {kDayKey}) : store.insert(kDayTable, day);
    }
    if (!ok)
        return fail(error, store.errorString());
    if (!transaction.commit())
        return fail(error, transaction.errorString());
    // The caller's rows take the keys only once the database kept them.
    shift = std::move(writtenShift);
    days = std::move(writtenDays);
    return true;
}

bool CountShiftEmployees(Database &db, int shiftId, int &count, QString *error)
{
    QSqlQuery query = db.query(QStringLiteral("select count(*) from HR_EMP where ShiftID = ?"), {shiftId});
    if (!query.isActive() || !query.next())
        return fail(error, db.errorString());
    count = query.value(0).toInt();
    return true;
}

bool DeleteShift(Database &db, int shiftId, QString *error, int *employees)
{
    // employees is reset first, so it is 0 on every failure except the in-use refusal.
    if (employees)
        *employees = 0;
    TransactionScope transaction(db.sql());
    if (!transaction.isActive())
        return fail(error, transaction.errorString());
    int users = 0;
    // The count runs inside the transaction, before anything is removed.
    if (!CountShiftEmployees(db, shiftId, users, error))
        return false;
    if (users > 0) {
        if (employees)
            *employees = users;
        return fail(error, QStringLiteral("Shift %1 is given to %2 employee(s)").arg(shiftId).arg(users));
    }
    RowStore store(db);
    // Day rows go before the header; the header is removed only if the days were.
    if (!store.remove(kDayTable, kDayShift + QStringLiteral(" = ?"), {shiftId})
        || !store.remove(kShiftTable, kShiftKey + QStringLiteral(" = ?"), {shiftId}))
        return fail(error, store.errorString());
    return transaction.commit() || fail(error, transaction.errorString());
}

std::vector<SqlStatement> DeletePeriodShiftsStatements(const EmployeeFilter &who, int scheduleId)
{
    // who.condition is spliced after EMPID and who.value bound as the first parameter, so the
    // condition must hold exactly one placeholder for the bindings to line up; days are removed
    // before their masters.
    return {{QStringLiteral("DELETE FROM HR_EMPSHIFTREF WHERE EMPID %1 AND SCHEDULEID = ?").arg(who.condition),
             {who.value, scheduleId}},
            {QStringLiteral("DELETE FROM HR_EMPSHIFTREFMASTER WHERE EmpID %1 AND ScheduleID = ?").arg(who.condition),
             {who.value, scheduleId}}};
}

QString ShiftWindowShiftsQuery(bool periodCopies)
{
    return periodCopies ? QStringLiteral("select * from HR_EMPSHIFTREFMASTER where (1=1)")
                        : QStringLiteral("select * from HR_EMPSHIFT where (1=1)");
}

QString ShiftWindowDaysQuery(bool periodCopies)
{
    return periodCopies ? QStringLiteral("select * from HR_EMPSHIFTREF\nwhere (1=1)\norder By WeekDay")
                        : QStringLiteral("select * from HR_EMPSHIFTDETAIL\nwhere (1=1)\norder By WeekDay");
}

bool FindShiftKey(Database &db, const QString &name, QVariant &key, QString *error)
{
    return FindKeyByName(db, QStringLiteral("SELECT PK_EMPSHIFTID FROM HR_EMPSHIFT WHERE SHIFTNAME = ?"), name, key, error);
}

int CountShifts(Database &db)
{
    return RowStore(db).count(kShiftTable);
}

bool DeleteEmployeePeriodShifts(const QSqlDatabase &connection, int empId, QString *error)
{
    return DeleteRowsWhereEqual(connection, kPeriodShiftDayTable, QStringLiteral("EmpID"), empId, error)
           && DeleteRowsWhereEqual(connection, kPeriodShiftTable, QStringLiteral("EmpID"), empId, error);
}

namespace {

// Columns of `from` that `to` also has, except generated keys and `skip`:
// what a period copy takes of the live shift.
QStringList sharedColumns(const QString &from, const QString &to, const QStringList &skip)
{
    // Returns nothing when either table is unknown to the schema; skip is matched
    // case-insensitively.
    QStringList names;
    const TableDef *source = mainSchema().table(from);
    const TableDef *target = mainSchema().table(to);
    if (!source || !target)
        return names;
    for (const ColumnDef &c : source->columns) {
        const ColumnDef *other = target->column(c.name);
        // Auto-increment columns on either side are left out so the database assigns the copy's
        // own keys.
        if (c.autoIncrement || !other || other->autoIncrement || skip.contains(c.name, Qt::CaseInsensitive))
            continue;
        names << c.name;
    }
    return names;
}

QStringList copiedHeaderColumns()
{
    // The copy's EmpID and ScheduleID are bound separately, not taken from the live shift.
    return sharedColumns(kLiveShiftTable, kPeriodShiftTable, {QStringLiteral("EmpID"), QStringLiteral("ScheduleID")});
}

QStringList copiedDayColumns()
{
    return sharedColumns(kLiveShiftDayTable, kPeriodShiftDayTable,
                         {QStringLiteral("EmpShiftRefMSID"), QStringLiteral("SCHEDULEID"), QStringLiteral("EMPID")});
}

} // namespace

const QString &PeriodShiftKeyQuery()
{
    static const QString sql = QStringLiteral(
        "SELECT PK_EMPSHIFTREFMSID FROM HR_EMPSHIFTREFMASTER WHERE EmpID = ? AND ScheduleID = ?");
    return sql;
}

const QString &CopyShiftToPeriodStatement()
{
    // Built once on first call. Parameters in order: employee id, schedule id, live shift id;
    // RETURNING gives the new copy's key.
    static const QString sql = QStringLiteral("INSERT INTO HR_EMPSHIFTREFMASTER (%1, EmpID, ScheduleID) SELECT %1, ?, ? "
                                              "FROM HR_EMPSHIFT WHERE PK_EMPSHIFTID = ? RETURNING PK_EMPSHIFTREFMSID")
                                   .arg(copiedHeaderColumns().join(QStringLiteral(", ")));
    return sql;
}

const QString &CopyShiftDaysToPeriodStatement()
{
    // Parameters in order: the copy's key, schedule id, employee id, live shift id; every day row
    // of that shift is copied.
    static const QString sql = QStringLiteral("INSERT INTO HR_EMPSHIFTREF (%1, EmpShiftRefMSID, SCHEDULEID, EMPID) "
                                              "SELECT %1, ?, ?, ? FROM HR_EMPSHIFTDETAIL WHERE EMPSHIFTID = ?")
                                   .arg(copiedDayColumns().join(QStringLiteral(", ")));
    return sql;
}

const QString &CopyShiftsToPeriodStatement()
{
    static const QString sql = [] {
        // Puts alias before each name: [A, B] with "s." gives "s.A, s.B".
        const auto prefixed = [](const QString &alias, const QStringList &names) {
            return alias + names.join(QStringLiteral(", ") + alias);
        };
        const QStringList header = copiedHeaderColumns();
        const QStringList days = copiedDayColumns();
        // Parameters in order: an employee id array and a shift id array paired by position
        // through unnest, the schedule id four times (existing-copy test, new masters, new days,
        // existing list), then the employee array again. Employees already holding a copy for the
        // schedule are skipped. In PostgreSQL the final select does not see rows its own CTEs
        // inserted, so it lists new copies flagged 1 and earlier ones flagged 0; an employee whose
        // shift id matches no live shift appears in neither.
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

} // namespace kronivo
