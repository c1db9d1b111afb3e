/*
 * Loads a shift, a live one or an employee's per-period copy, with one joined statement whose text
 * is built once per dialect and cached, and loads the period copies of several employees with two
 * selects grouped by master key. Saves and deletes of a live shift run inside one transaction. A
 * save writes the header row against the row as read, or inserts it, then gives each weekday row
 * the header's key and inserts it or writes it against its own read row, matched by key. A delete
 * removes the read weekday rows, checks that no unread ones remain, then removes the header. The
 * caller's rows change only after a commit succeeds.
 */
#include "timebill/stores/shiftstore.h"

#include "dataset/writes/transaction.h"
#include "timebill/stores/keynames.h"
#include "timeobject/stores/employeestore.h"
#include "timeobject/stores/rowstore.h"
#include "zu/objects/zufail.h"

#include <algorithm>
#include <optional>
#include <set>

namespace kronivo {

namespace {
const QString &kShiftTable = kLiveShiftTable;
const QString kShiftKey = QStringLiteral("PK_EMPSHIFTID");
const QString &kDayTable = kLiveShiftDayTable;
const QString kDayKey = QStringLiteral("PK_EMPSHIFTDETAILID");
const QString kDayShift = QStringLiteral("EMPSHIFTID");

using zu::fail;

// Weekdays 1 to 7, each at most once; all seven for a new shift.
bool checkWeekdays(const MemoryRows &days, bool newShift, QString *error)
{
    // Duplicates show up as a failed insert into the set, and a row without WeekDay reads as 0 and
    // fails the range test. For rows with WeekDay 1, 2, 2 the third row is refused as weekday 2.
    std::set<qint64> seen;
    for (const MemoryRow &day : days) {
        const qint64 weekDay = readInteger(day, QStringLiteral("WeekDay"), 0);
        if (weekDay < 1 || weekDay > TEmpShift::kDaysPerWeek || !seen.insert(weekDay).second)
            return fail(error, QStringLiteral("Weekday %1 is invalid or given twice").arg(weekDay));
    }
    // Rows that passed the loop are distinct days from 1 to 7, so seven entries mean every weekday
    // is present; a stored shift may come with fewer rows.
    if (newShift && int(seen.size()) != TEmpShift::kDaysPerWeek)
        return fail(error, QStringLiteral("A new shift needs its seven weekday rows"));
    return true;
}

// What a row of a shift read holds, laid out once: the header's columns,
// then the weekday's.
struct ShiftReadLayouts {
    ReadLayout header{kPeriodShiftTable, PeriodShiftHeaderColumns()};
    ReadLayout day{kPeriodShiftDayTable, PeriodShiftDayColumns()};
    // The answer column telling a weekday row from none.
    int weekDay = header.size() + day.indexOf(QStringLiteral("WeekDay"));
};

const ShiftReadLayouts &shiftReadLayouts()
{
    // Built once, on the first call, and shared by every later read.
    static const ShiftReadLayouts layouts;
    return layouts;
}

// The layout's columns as a shift read selects them, after `alias`. On
// PostgreSQL times come as FastTimeColumn's text: a punch reads a time
// for every start, In, Out and break of each weekday, and the driver's
// QDateTime for each costs more than reading all the other columns. SQLite's times come as stored (a
// blob cast costs more there than it saves, and one punch reads in one
// thread).
QString selectedColumns(const ReadLayout &layout, SqlDialect dialect, const QString &alias)
{
    QStringList columns;
    for (int i = 0; i < layout.size(); ++i) {
        const MemoryRow::Column &column = layout.column(i);
        const QString name = alias + column.name;
        // Only DateTime columns on PostgreSQL go through FastTimeColumn; every other column is
        // selected by its aliased name.
        const bool asText = column.type == ColumnType::DateTime && dialect == SqlDialect::PostgreSQL;
        columns << (asText ? FastTimeColumn(dialect, name) : name);
    }
    return columns.join(QStringLiteral(", "));
}

// A shift's header row and its weekday rows in one statement, columns as
// shiftReadLayouts() lays them out, one answer row a weekday (a header
// without weekday rows answers one row, its weekday columns NULL), in no
// order: the model puts each row at its WeekDay.
// Binds the values of `condition`, on the header row `h`.
QString shiftReadStatement(SqlDialect dialect, const QString &headerTable, const QString &dayTable, const QString &dayLink,
                           const QString &headerKey, const QString &condition)
{
    const ShiftReadLayouts &layouts = shiftReadLayouts();
    // The LEFT JOIN keeps a header that has no weekday rows; an inner join would make such a shift
    // read as missing.
    return QStringLiteral("SELECT %1, %2 FROM %3 h LEFT JOIN %4 d ON d.%5 = h.%6 WHERE %7")
        .arg(selectedColumns(layouts.header, dialect, QStringLiteral("h.")),
             selectedColumns(layouts.day, dialect, QStringLiteral("d.")), headerTable, dayTable, dayLink, headerKey, condition);
}

// The statement of each dialect, made once for each caller (each lambda
// is a type of its own, so each caller has its own pair).
template <typename Make>
const QString &byDialect(SqlDialect dialect, Make make)
{
    // Both texts are built on the first call of each instantiation, whichever dialect that call
    // asks for; later calls only pick one of them.
    static const QString sqlite = make(SqlDialect::SQLite), postgres = make(SqlDialect::PostgreSQL);
    return dialect == SqlDialect::PostgreSQL ? postgres : sqlite;
}

bool loadShiftRead(StatementCache &statements, const QString &statement, std::initializer_list<QVariant> values, TEmpShift &shift,
                   bool *found, QString *error)
{
    const ShiftReadLayouts &layouts = shiftReadLayouts();
    std::optional<LaidOutRow> header;
    std::vector<LaidOutRow> days;
    days.reserve(TEmpShift::kDaysPerWeek);
    // A week of rows of many columns each: one answer, not a row at a time.
    const auto row = [&](const QSqlQuery &q) {
        if (!header)
            header.emplace(layouts.header, q, 0);
        if (!q.isNull(layouts.weekDay))
            days.emplace_back(layouts.day, q, layouts.header.size());
    };
    if (!statements.select(statement, values, row, StatementCache::Answer::Whole))
        return fail(error, statements.errorString());
    *found = header.has_value();
    if (!*found)
        return true;
    // Weekday rows load before the header row; a failing weekday row returns false before the
    // header is loaded.
    for (const LaidOutRow &day : days)
        if (!shift.LoadDetailRow(day, error))
            return false;
    shift.LoadMasterRow(*header);
    return true;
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
    // The names query carries no order, so key order is appended here.
    return LoadKeyNames(db, ShiftNamesQuery() + QStringLiteral(" ORDER BY PK_EMPSHIFTID"));
}

bool LoadShift(Database &db, int shiftId, TEmpShift &shift, QString *error)
{
    StatementCache statements(db);
    bool found = false;
    if (!LoadShift(statements, shiftId, shift, &found, error))
        return false;
    // The cached overload returns true for a missing shift; this one turns that into false and
    // writes a message only when error is given.
    if (!found && error)
        *error = QStringLiteral("Shift %1 not found").arg(shiftId);
    return found;
}

bool LoadShift(StatementCache &statements, int shiftId, TEmpShift &shift, bool *found, QString *error)
{
    // The lambda runs only on the first call for each dialect; later calls reuse the cached text.
    const QString &statement = byDialect(statements.db().dialect(), [](SqlDialect dialect) {
        return shiftReadStatement(dialect, kShiftTable, kDayTable, kDayShift, kShiftKey, QStringLiteral("h.PK_EMPSHIFTID = ?"));
    });
    return loadShiftRead(statements, statement, {shiftId}, shift, found, error);
}

bool LoadPeriodShift(Database &db, int empId, int scheduleId, TEmpShift &shift, bool *found, QString *error)
{
    StatementCache statements(db);
    return LoadPeriodShift(statements, empId, scheduleId, shift, found, error);
}

bool LoadPeriodShift(StatementCache &statements, int empId, int scheduleId, TEmpShift &shift, bool *found, QString *error)
{
    const QString &statement = byDialect(statements.db().dialect(), [](SqlDialect dialect) {
        return shiftReadStatement(dialect, kPeriodShiftTable, kPeriodShiftDayTable, QStringLiteral("EmpShiftRefMSID"),
                                  QStringLiteral("PK_EMPSHIFTREFMSID"), QStringLiteral("h.EmpID = ? AND h.ScheduleID = ?"));
    });
    // found may be null here, so the loader writes into a local flag that is copied out only when
    // asked for.
    bool any = false;
    const bool ok = loadShiftRead(statements, statement, {empId, scheduleId}, shift, &any, error);
    if (found)
        *found = any;
    return ok;
}

bool LoadPeriodShifts(RowStore &store, const QList<int> &empIds, int scheduleId, std::map<int, TEmpShift> &shifts, QString *error)
{
    // An empty list returns before any query is built, since the query would otherwise hold an
    // empty IN list.
    if (empIds.isEmpty())
        return true;
    const auto placeholders = [](qsizetype n) { return QStringList(n, QStringLiteral("?")).join(u','); };
    // ScheduleID's value comes first, in the order of the placeholders: for employees 4 and 9 the
    // values are the schedule, 4, 9 and the condition ends in (?,?).
    QVariantList values{scheduleId};
    for (int id : empIds)
        values << id;
    MemoryRows masters;
    // Masters come back ordered by their key, and that order decides which copy of an employee
    // try_emplace keeps below.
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
    // Day rows are grouped by their master's key; they were read sorted by master and weekday, so
    // each group is in weekday order.
    std::map<qint64, MemoryRows> daysOf;
    for (MemoryRow &day : days)
        daysOf[readInteger(day, QStringLiteral("EmpShiftRefMSID"))].push_back(std::move(day));
    for (const MemoryRow &master : masters) {
        // The first copy of an employee, as the single read takes it.
        const auto [shift, added] = shifts.try_emplace(int(readInteger(master, QStringLiteral("EmpID"))));
        if (added
            && !shift->second.LoadFromDatasets(daysOf[readInteger(master, QStringLiteral("PK_EMPSHIFTREFMSID"))], &master, error))
            return false;
    }
    return true;
}

bool SaveShift(Database &db, const ShiftRows &read, ShiftRows &shift, QString *error, ShiftChangedMeanwhile *meanwhile)
{
    // Out values are reset first so that a refusal from an earlier call does not carry over.
    if (meanwhile)
        *meanwhile = {};
    // A missing or non-positive key marks a new shift, which must bring all seven weekday rows.
    const int shiftId = int(readInteger(shift.shift, kShiftKey, 0));
    if (!checkWeekdays(shift.days, shiftId <= 0, error))
        return false;
    RowStore store(db);
    TransactionScope transaction(db.sql());
    if (!transaction.isActive())
        return fail(error, transaction.errorString());
    // Writes go to a copy, so on any failure the caller's rows keep their old keys and values.
    ShiftRows written = shift;
    // Records which row another desk changed and turns every outcome other than Written into a
    // failure carrying the store's message; weekDay 0 stands for the header row.
    const auto wrote = [&](RowStore::AsRead outcome, int weekDay) {
        if (outcome == RowStore::AsRead::ChangedMeanwhile && meanwhile)
            *meanwhile = {true, weekDay};
        return outcome == RowStore::AsRead::Written || fail(error, store.errorString());
    };
    bool ok = true;
    if (shiftId > 0) {
        // The read header must be the same shift, because its columns are what the stored row is
        // compared against.
        if (readInteger(read.shift, kShiftKey, 0) != shiftId)
            return fail(error, QStringLiteral("Shift %1 is saved without the row as read").arg(shiftId));
        ok = wrote(store.updateAsRead(kShiftTable, read.shift, written.shift, {kShiftKey}), 0);
    } else {
        ok = store.insert(kShiftTable, written.shift) || fail(error, store.errorString());
    }
    // For a new shift this is the key the insert wrote back into written.shift; for a stored one
    // it is unchanged.
    const int key = int(readInteger(written.shift, kShiftKey, 0));
    // The loop stops at the first failed write, since ok then turns false.
    for (size_t i = 0; ok && i < written.days.size(); ++i) {
        MemoryRow &day = written.days[i];
        // Every weekday row, new or stored, takes the header's key before it is written.
        day.set(kDayShift, ColumnType::Integer, key);
        const qint64 dayKey = readInteger(day, kDayKey, 0);
        // A weekday row without a key is new and is inserted, since there is no read row to
        // compare it with.
        if (dayKey <= 0) {
            ok = store.insert(kDayTable, day) || fail(error, store.errorString());
            continue;
        }
        // The read row is matched by key, and the update compares the stored row against it.
        const auto asRead = std::find_if(read.days.begin(), read.days.end(),
                                         [dayKey](const MemoryRow &was) { return readInteger(was, kDayKey, 0) == dayKey; });
        if (asRead == read.days.end())
            return fail(error, QStringLiteral("Weekday row %1 is saved without the row as read").arg(dayKey));
        // The weekday named in meanwhile comes from the row as read.
        ok = wrote(store.updateAsRead(kDayTable, *asRead, day, {kDayKey}), int(readInteger(*asRead, QStringLiteral("WeekDay"))));
    }
    // Any failure returns here before commit, so the transaction is never committed.
    if (!ok)
        return false;
    if (!transaction.commit())
        return fail(error, transaction.errorString());
    // The caller's rows take the keys only once the database kept them.
    shift = std::move(written);
    return true;
}

bool DeleteShift(Database &db, const ShiftRows &read, QString *error, int *employees, ShiftChangedMeanwhile *meanwhile)
{
    // Out values are reset so that a caller sees zero employees and no refusal unless this call
    // sets them.
    if (employees)
        *employees = 0;
    if (meanwhile)
        *meanwhile = {};
    const int shiftId = int(readInteger(read.shift, kShiftKey, 0));
    TransactionScope transaction(db.sql());
    if (!transaction.isActive())
        return fail(error, transaction.errorString());
    // The count runs inside the transaction, before anything is removed; a negative count means
    // the query failed.
    const int users = CountEmployeesOfShift(db, shiftId);
    if (users < 0)
        return fail(error, db.errorString());
    if (users > 0) {
        if (employees)
            *employees = users;
        return fail(error, QStringLiteral("Shift %1 is given to %2 employee(s)").arg(shiftId).arg(users));
    }
    RowStore store(db);
    const auto removed = [&](const MemoryRow &row, const QString &table, const QString &key, int weekDay) {
        const RowStore::AsRead outcome = store.removeAsRead(table, row, {key});
        if (outcome == RowStore::AsRead::ChangedMeanwhile && meanwhile)
            *meanwhile = {true, weekDay};
        return outcome == RowStore::AsRead::Written || fail(error, store.errorString());
    };
    // Weekday rows go before the header, each only while it is still stored as read; the first
    // refusal stops the delete.
    for (const MemoryRow &day : read.days)
        if (!removed(day, kDayTable, kDayKey, int(readInteger(day, QStringLiteral("WeekDay")))))
            return false;
    // A weekday row the caller did not read is one it cannot have meant.
    const int unread = store.count(kDayTable, kDayShift + QStringLiteral(" = ?"), {shiftId});
    // A negative count is a failed query and reports the store's error; a positive one marks the
    // shift row as changed meanwhile.
    if (unread != 0) {
        if (unread > 0 && meanwhile)
            *meanwhile = {true, 0};
        return fail(error, unread < 0 ? store.errorString() : QStringLiteral("Shift %1 has weekday rows not read").arg(shiftId));
    }
    // The header row goes last, once no weekday row refers to it.
    if (!removed(read.shift, kShiftTable, kShiftKey, 0))
        return false;
    return transaction.commit() || fail(error, transaction.errorString());
}

QString ShiftWindowShiftsQuery(bool periodCopies)
{
    // True picks the period copies' master table, false the live shift table.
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
    // Counts every row of the live shift table, with no condition.
    return RowStore(db).count(kShiftTable);
}

} // namespace kronivo
