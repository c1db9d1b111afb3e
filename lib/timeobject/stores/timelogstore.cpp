/*
 * Reads, writes and counts the punches of HR_EMPTIMELOG. Free functions give the reports and
 * datasets their statements and run the plain tasks: loading records, inserting one, counting,
 * resetting marks over a window and saving a hand correction. TimeLogStore works through the
 * StatementCache its caller shares: insert and load take their columns from the one kPunchColumns
 * table, so what is written is what is read back. saveMarks writes Processed and StoredFlag either
 * as padded 32-key statements or as one set statement, depending on writesSets(). fingerprint and
 * fingerprints count an employee's punches and cards so that a caller can compare them between
 * runs.
 */
#include "timeobject/stores/timelogstore.h"

#include "timeobject/stores/rowstore.h"
#include "timeobject/stores/timebillstore.h"
#include "zu/objects/zufail.h"

#include <algorithm>
#include <iterator>
#include <map>

namespace kronivo {

namespace {
const QString &kPunchTable = kTimeLogTable;

using zu::fail;

// Answers the first column of the first row as an int, or -1 when there is no row, which is also
// what a refused statement gives, so callers read -1 as a failure.
int countOf(Database &db, const QString &statement, const QVariantList &values = {})
{
    QSqlQuery query = db.query(statement, values);
    return query.next() ? query.value(0).toInt() : -1;
}
// StoredFlag holds NULL until the engine decides.
QVariant storedFlagValue(PunchStored flag)
{
    // Both the single insert and the set form of the marks bind through here, so an undecided flag
    // is always stored as NULL.
    return isDecided(flag) ? QVariant(codeOf(flag)) : QVariant();
}

// The columns of a punch the engine both writes (a new punch, after
// SOURCEID, EMPDeviceCode and Source) and reads back, each with its bound
// value from the punch and its reading into one: the insert and the read
// take their columns from here, so the two cannot part.
struct PunchColumn {
    // Matched literally against "WorkTime" in punchColumnList, so renaming that entry would stop
    // the dialect's time column from being substituted.
    const char *name;
    // Takes the cache so that times are bound in the form the connection's dialect expects.
    QVariant (*value)(const engine::Punch &p, const StatementCache &statements);
    void (*read)(engine::Punch &p, const QVariant &v, const StatementCache &statements);
};
// The order of the entries is the order of the bind values in insert and of the read columns in
// load. InsertTimeLog binds by hand in the same order (Cancelled, WorkTime, Processed, InOutFlag,
// StoredFlag), so it must follow any change here.
const PunchColumn kPunchColumns[] = {
    {"Cancelled", [](const engine::Punch &p, const StatementCache &) { return QVariant(p.cancelled ? 1 : 0); },
     [](engine::Punch &p, const QVariant &v, const StatementCache &) { p.cancelled = intOf(v) == 1; }},
    {"WorkTime", [](const engine::Punch &p, const StatementCache &s) { return s.bindTime(p.workTime); },
     [](engine::Punch &p, const QVariant &v, const StatementCache &s) { p.workTime = s.readTime(v); }},
    {"Processed", [](const engine::Punch &p, const StatementCache &) { return QVariant(p.processed ? 1 : 0); },
     [](engine::Punch &p, const QVariant &v, const StatementCache &) {
         // Only 1 counts as processed. storedUnprocessed tells a stored 0 apart from NULL: NULL
         // leaves both flags false, while 0 sets storedUnprocessed.
         p.processed = intOf(v) == 1;
         p.storedUnprocessed = !v.isNull() && intOf(v) == 0;
     }},
    {"InOutFlag",
     [](const engine::Punch &p, const StatementCache &) { return p.inOutNull ? QVariant() : QVariant(codeOf(p.inOutFlag)); },
     [](engine::Punch &p, const QVariant &v, const StatementCache &) {
         // A NULL flag is remembered in inOutNull and inOutFlag falls back to Other's code, so
         // inOutFlag always holds a value; writing the punch back binds NULL again because of
         // inOutNull.
         p.inOutNull = v.isNull();
         p.inOutFlag = punchInOutOf(intOf(v, codeOf(PunchInOut::Other)));
     }},
    {"StoredFlag", [](const engine::Punch &p, const StatementCache &) { return storedFlagValue(p.storedFlag); },
     [](engine::Punch &p, const QVariant &v, const StatementCache &) {
         // NULL reads as NoDecision, the same value storedFlagValue turns back into NULL.
         p.storedFlag = punchStoredOf(intOf(v, codeOf(PunchStored::NoDecision)));
     }},
};

// The names of kPunchColumns, WorkTime as `workTime` gives it.
QString punchColumnList(const QString &workTime)
{
    // With "WorkTime" this gives "Cancelled, WorkTime, Processed, InOutFlag, StoredFlag".
    QStringList names;
    for (const PunchColumn &column : kPunchColumns)
        names << (qstrcmp(column.name, "WorkTime") == 0 ? workTime : QString::fromLatin1(column.name));
    return names.join(QStringLiteral(", "));
}

// Fixed, so one prepared statement serves every chunk of keys, however many keys there are.
constexpr int kPunchMarkKeys = 32;

// A new punch: SOURCEID, EMPDeviceCode, Source, then kPunchColumns;
// answers the new key.
const QString &InsertPunchStatement()
{
    // Built once on first use. %2 holds one placeholder per kPunchColumns entry, five, so an
    // insert binds 3 + 5 values. IsFromServer is always 0, which is what CountLocalTimeLogs
    // counts.
    static const QString sql =
        QStringLiteral("INSERT INTO HR_EMPTIMELOG (SOURCEID, EMPDeviceCode, Source, %1, UseCodeType, "
                       "IsFromServer) VALUES (?, ?, ?, %2, 0, 0) RETURNING PK_EMPTIMELOGID")
            .arg(punchColumnList(QStringLiteral("WorkTime")),
                 QStringList(qsizetype(std::size(kPunchColumns)), QStringLiteral("?")).join(QStringLiteral(", ")));
    return sql;
}

// The punches of one device code with from <= WorkTime < to, oldest
// first: the key, then kPunchColumns (WorkTime as FastTimeColumn). Binds
// the code, from and to.
QString PunchesOfWindowQuery(SqlDialect dialect)
{
    // Only the selected WorkTime goes through FastTimeColumn; the WHERE compares the plain column.
    // The key breaks ties between punches at the same moment, so the order is stable.
    return QStringLiteral("SELECT PK_EMPTIMELOGID, %1 FROM HR_EMPTIMELOG WHERE EMPDeviceCode = ? AND WorkTime >= ? AND "
                          "WorkTime < ? ORDER BY WorkTime, PK_EMPTIMELOGID")
        .arg(punchColumnList(FastTimeColumn(dialect, QStringLiteral("WorkTime"))));
}

// Processed and StoredFlag, then kPunchMarkKeys keys: one mark for many
// punches (a list of fewer keys is filled up with its last).
const QString &PunchMarksStatement()
{
    // A key repeated in the IN list still matches its row once, which is why padding with the last
    // key is harmless.
    static const QString sql = QStringLiteral(
                                   "UPDATE HR_EMPTIMELOG SET Processed = ?, StoredFlag = ? WHERE PK_EMPTIMELOGID IN (%1)")
                                   .arg(QStringList(kPunchMarkKeys, QStringLiteral("?")).join(u','));
    return sql;
}

// Processed back to 0, the stored flag left alone: kPunchMarkKeys keys, or
// (PostgreSQL only) an array of keys.
const QString &PunchesUnprocessedStatement()
{
    // Padded the same way as PunchMarksStatement.
    static const QString sql = QStringLiteral("UPDATE HR_EMPTIMELOG SET Processed = 0 WHERE PK_EMPTIMELOGID IN (%1)")
                                   .arg(QStringList(kPunchMarkKeys, QStringLiteral("?")).join(u','));
    return sql;
}

const QString &PunchesUnprocessedSetStatement()
{
    // One array parameter holds every key, so a single statement covers any number of punches.
    static const QString sql = QStringLiteral(
        "UPDATE HR_EMPTIMELOG SET Processed = 0 WHERE PK_EMPTIMELOGID = ANY(CAST(? AS INTEGER[]))");
    return sql;
}

// Rows of (key, Processed, StoredFlag) for the set form (PostgreSQL only),
// best in key order, bound as ColumnArrays::updateByKeySql wants them.
const QVector<const ColumnDef *> &PunchMarkColumns()
{
    // The order (key, Processed, StoredFlag) is the one saveMarks appends in, as columns 0, 1 and
    // 2.
    static const auto columns = CatalogueColumns(
        kPunchTable, {QStringLiteral("PK_EMPTIMELOGID"), QStringLiteral("Processed"), QStringLiteral("StoredFlag")});
    return columns;
}

const QString &PunchMarksSetStatement()
{
    // Built from the same column list as the rows, so the statement and its bound arrays agree.
    static const QString sql = ColumnArrays(PunchMarkColumns()).updateByKeySql(kPunchTable);
    return sql;
}

} // namespace

using engine::Punch;

QString DayPunchReportPunchesQuery()
{
    // The inner join on device code leaves out punches whose code belongs to no employee; the left
    // join keeps employees without a shift, with a NULL SHIFTNAME.
    return QStringLiteral("SELECT HG.PK_EMPTIMELOGID, HG.WorkTime, HG.InOutFlag, HG.Processed, HG.Cancelled, "
                          "HG.SOURCEID, HG.EMPDeviceCode, HM.EMPCode, HM.FirstNameTH AS FName, HM.LastNameTH AS LName, "
                          "HM.FirstNameEN, HM.LastNameEN, HM.ShiftID, HM.DomainID, HS.SHIFTNAME "
                          "FROM HR_EMP HM INNER JOIN HR_EMPTIMELOG HG ON HM.DeviceCode = HG.EMPDeviceCode "
                          "LEFT OUTER JOIN HR_EMPSHIFT HS ON HS.PK_EMPSHIFTID = HM.ShiftID "
                          "WHERE (1=1) ORDER BY HM.ShiftID, HM.EMPCode, HG.WorkTime");
}

bool LoadTimeLogs(Database &db, const QString &deviceCode, TDateTime from, TDateTime to, TVLMTimeLogRecords &records,
                  QString *error)
{
    // Cleared before the select, so a failed load leaves no records behind.
    records.Clear();
    RowStore store(db);
    MemoryRows rows;
    // Half-open window, from <= WorkTime < to, with times bound for the store's dialect.
    if (!store.select(kPunchTable, QStringLiteral("EMPDeviceCode = ? and WorkTime >= ? and WorkTime < ?"),
                      {deviceCode, store.bindDate(from), store.bindDate(to)},
                      QStringLiteral("EMPDeviceCode, WorkTime, PK_EMPTIMELOGID"), rows))
        return fail(error, store.errorString());
    for (const MemoryRow &row : rows)
        records.AddNew().LoadFromDataset(row);
    return true;
}

bool InsertTimeLog(Database &db, TVLMTimeLogRecord &record, QString *error)
{
    const RowStore store(db);
    const QVariant inOut = record.GetInOutFlag();
    // The values follow InsertPunchStatement: SOURCEID, device code and Source, then the
    // kPunchColumns order. InOutFlag is passed as a QVariant so that a null value stays NULL.
    QSqlQuery q = db.query(InsertPunchStatement(),
                           {record.GetSourceID(), record.GetEmpDeviceCode(), record.GetSource(), record.GetCancelled() ? 1 : 0,
                            store.bindDate(record.GetWorkTime()), record.GetProcessed() ? 1 : 0, inOut, record.GetStoredFlag()});
    // An inactive query or a missing returned row fails with the database's text.
    if (!q.isActive() || !q.next())
        return fail(error, db.errorString());
    const int key = q.value(0).toInt();
    QString failure;
    // The key is read before the rest of the result is stepped through, and the record only takes
    // it after that succeeds, so a failed insert leaves its PK unchanged.
    if (!stepToEnd(q, &failure))
        return fail(error, failure); // not committed
    record.SetPK(key);
    return true;
}

int CountTimeLogs(Database &db)
{
    return countOf(db, QStringLiteral("SELECT COUNT(*) FROM HR_EMPTIMELOG"));
}

namespace {

// Half-open, shared by the count and the load so that both see the same punches.
const QString kPunchesWithin = QStringLiteral("WorkTime >= ? AND WorkTime < ?");

QVariantList spanValues(const RowStore &store, TDateTime from, TDateTime before)
{
    return {store.bindDate(from), store.bindDate(before)};
}

} // namespace

int CountTimeLogsWithin(Database &db, TDateTime from, TDateTime before, QString *error)
{
    RowStore store(db);
    const int punches = store.count(kTimeLogTable, kPunchesWithin, spanValues(store, from, before));
    // The count is negative on failure, and only then is the error filled.
    if (punches < 0 && error)
        *error = store.errorString();
    return punches;
}

bool LoadTimeLogRowsWithin(Database &db, TDateTime from, TDateTime before, MemoryRows &rows, QString *error)
{
    RowStore store(db);
    // Rows come back ordered by WorkTime; on failure the store's text goes to error through fail.
    return store.select(kTimeLogTable, kPunchesWithin, spanValues(store, from, before), QStringLiteral("WorkTime"), rows)
           || fail(error, store.errorString());
}

int CountLocalTimeLogs(Database &db)
{
    // Every punch InsertPunchStatement writes has IsFromServer = 0, so each of them counts here.
    return countOf(db, QStringLiteral("SELECT COUNT(*) FROM HR_EMPTIMELOG WHERE IsFromServer = 0"));
}

int CountSentTimeLogs(Database &db)
{
    // Counts the key-map entries for the punch table rather than rows of the punch table itself.
    return countOf(db, QStringLiteral("SELECT COUNT(*) FROM VLM_KEYMAP WHERE LOCAL_TAB_NAME = ?"), {kPunchTable});
}

namespace {
// The SET list and the condition that finds the rows it would change.
std::pair<QString, QString> markResetParts(PunchMarkReset marks)
{
    // The condition keeps the update to rows it would change. With processed alone this gives
    // "Processed = 0" and "Processed IS NULL OR Processed <> 0".
    QStringList assignments, changes;
    if (marks.processed) {
        assignments << QStringLiteral("Processed = 0");
        changes << QStringLiteral("Processed IS NULL OR Processed <> 0");
    }
    if (marks.inOutFlag) {
        assignments << QStringLiteral("InOutFlag = NULL");
        changes << QStringLiteral("InOutFlag IS NOT NULL");
    }
    return {assignments.join(QStringLiteral(", ")), changes.join(QStringLiteral(" OR "))};
}
} // namespace

SqlStatement ResetPunchMarksStatement(Database &db, PunchMarkReset marks, const QString &deviceCode, TDateTime from, TDateTime to)
{
    const RowStore store(db);
    const auto [assignments, changes] = markResetParts(marks);
    // Unlike the load windows, the upper bound is inclusive here (WorkTime <= to).
    return {QStringLiteral("UPDATE HR_EMPTIMELOG SET %1 WHERE EMPDeviceCode = ? AND WorkTime >= ? AND WorkTime <= ? AND (%2)")
                .arg(assignments, changes),
            {deviceCode, store.bindDate(from), store.bindDate(to)}};
}

ColumnArrays PunchWindows()
{
    // Built once. WorkTime appears twice so that the arrays give the from and to bounds in the
    // order w(device, from_time, to_time) names them.
    static const auto columns = [] {
        const TableDef *punches = mainSchema().table(kPunchTable);
        return QVector<const ColumnDef *>{punches->column(QStringLiteral("EMPDeviceCode")),
                                          punches->column(QStringLiteral("WorkTime")),
                                          punches->column(QStringLiteral("WorkTime"))};
    }();
    return ColumnArrays(columns);
}

SqlStatement ResetPunchMarksStatement(PunchMarkReset marks, ColumnArrays &windows)
{
    const auto [assignments, changes] = markResetParts(marks);
    // Applies every window in a single statement: unnestSql turns the arrays into rows, and the
    // statement carries the values the windows hold.
    return {QStringLiteral("UPDATE HR_EMPTIMELOG SET %1 FROM %2 AS w(device, from_time, to_time) WHERE EMPDeviceCode = "
                           "w.device AND WorkTime >= w.from_time AND WorkTime <= w.to_time AND (%3)")
                .arg(assignments, windows.unnestSql(), changes),
            windows.takeValues()};
}

QString PunchGridRowsQuery()
{
    // The same half-open window and order as the engine's load.
    return QStringLiteral("SELECT PK_EMPTIMELOGID, EMPDeviceCode, WorkTime, InOutFlag, Source, Cancelled, Processed "
                          "FROM HR_EMPTIMELOG WHERE EMPDeviceCode = ? AND WorkTime >= ? AND WorkTime < ? "
                          "ORDER BY WorkTime, PK_EMPTIMELOGID");
}

namespace {
MemoryRow correctedColumns(const PunchCorrection &punch)
{
    // The read and the corrected copies are built the same way, so updateAsRead compares like
    // columns under the key PK_EMPTIMELOGID.
    MemoryRow row;
    row.set(QStringLiteral("PK_EMPTIMELOGID"), ColumnType::Integer, punch.key)
        .set(QStringLiteral("WorkTime"), ColumnType::DateTime, punch.workTime)
        .set(QStringLiteral("InOutFlag"), ColumnType::Integer, punch.inOutFlag)
        .set(QStringLiteral("Cancelled"), ColumnType::Integer, punch.cancelled)
        .set(QStringLiteral("Processed"), ColumnType::Integer, punch.processed);
    return row;
}
} // namespace

RowStore::AsRead SavePunchCorrection(Database &db, const PunchCorrection &read, const PunchCorrection &corrected, QString *error)
{
    RowStore store(db);
    // The read row is the state the caller saw. Only a Failed outcome fills error; every outcome
    // is returned to the caller.
    const RowStore::AsRead outcome = store.updateAsRead(kPunchTable, correctedColumns(read), correctedColumns(corrected),
                                                        {QStringLiteral("PK_EMPTIMELOGID")});
    if (outcome == RowStore::AsRead::Failed)
        fail(error, store.errorString());
    return outcome;
}

QString ExportPunchesQuery(const QString &selectList)
{
    // IX_HR_EMPTIMELOG_TIME holds this order, whichever way the database reads it.
    return QStringLiteral("SELECT %1 FROM HR_EMPTIMELOG WHERE (1=1) ORDER BY WorkTime, PK_EMPTIMELOGID").arg(selectList);
}

QString TimeLogColumnsQuery()
{
    // The false condition returns no rows, only the table's columns.
    return QStringLiteral("SELECT * FROM HR_EMPTIMELOG WHERE (1=0)");
}

bool DeleteEmployeeTimeLogs(const QSqlDatabase &connection, const QString &deviceCode, QString *error)
{
    return DeleteRowsWhereEqual(connection, kPunchTable, QStringLiteral("EmpDeviceCode"), deviceCode, error);
}

TimeLogStore::TimeLogStore(StatementCache &statements)
    : m_statements(statements)
    , m_windowSql(PunchesOfWindowQuery(statements.db().dialect()))
{}

bool TimeLogStore::insert(Punch &punch, const QString &source, int sourceId)
{
    // The cached prepared statement is reused; the bind order follows InsertPunchStatement.
    QSqlQuery &q = m_statements.prepare(InsertPunchStatement());
    q.addBindValue(sourceId);
    q.addBindValue(punch.deviceCode);
    q.addBindValue(source);
    for (const PunchColumn &column : kPunchColumns)
        q.addBindValue(column.value(punch, m_statements));
    if (!m_statements.run(q) || !q.next())
        return false;
    // The key comes from RETURNING; on a failed run the punch keeps its old pk.
    punch.pk = q.value(0).toInt();
    return true;
}

bool TimeLogStore::saveMarks(std::span<const Punch> punches)
{
    // A punch the reset alone changed keeps its stored flag as it is (it
    // may hold a value the engine reads as undecided).
    std::vector<int> unprocessed;
    // Punches that were only reset go first and only get Processed = 0. A punch that is both reset
    // and marked is left out, because its mark writes Processed anyway.
    for (const Punch &p : punches)
        if (p.reset && !p.marked)
            unprocessed.push_back(p.pk);
    if (!unprocessed.empty() && !saveUnprocessed(unprocessed))
        return false;
    // Without set writes, the marks go through the grouped, padded statements instead.
    if (!m_statements.writesSets())
        return saveMarkGroups(punches);
    std::vector<const Punch *> marked;
    for (const Punch &p : punches)
        if (p.marked)
            marked.push_back(&p);
    // Sorted by key, the order the set form works best in.
    std::sort(marked.begin(), marked.end(), [](const Punch *a, const Punch *b) { return a->pk < b->pk; });
    ColumnArrays rows(PunchMarkColumns());
    for (const Punch *p : marked) {
        rows.append(0, p->pk);
        rows.append(1, p->processed ? 1 : 0);
        rows.append(2, storedFlagValue(p->storedFlag));
        rows.endRow();
    }
    // With no marked punch, nothing runs and the answer is true.
    return rows.rowCount() == 0 || m_statements.runUpdateByKey(PunchMarksSetStatement(), rows);
}

bool TimeLogStore::saveMarkGroups(std::span<const Punch> punches)
{
    // A period's punches take a handful of different marks: one statement
    // for many keys of a mark costs a fraction of a statement a punch,
    // most of whose time goes to binding its values. The key list is
    // filled up with its last key, so that one prepared statement serves.
    constexpr int kKeys = kPunchMarkKeys;
    // Grouped by (processed, stored code); any code below zero becomes -1 and is then written as
    // NULL.
    std::map<std::pair<bool, int>, std::vector<int>> groups;
    for (const Punch &p : punches)
        if (p.marked)
            groups[{p.processed, std::max(codeOf(p.storedFlag), -1)}].push_back(p.pk);
    QSqlQuery &q = m_statements.prepare(PunchMarksStatement());
    for (const auto &[mark, keys] : groups) {
        // For 70 keys the chunks start at 0, 32 and 64; the last one binds keys 64 to 69 and then
        // repeats key 69 twenty-six more times.
        for (size_t first = 0; first < keys.size(); first += kKeys) {
            q.addBindValue(mark.first ? 1 : 0);
            q.addBindValue(mark.second < 0 ? QVariant() : QVariant(mark.second));
            for (size_t i = first; i < first + kKeys; ++i)
                q.addBindValue(keys[std::min(i, keys.size() - 1)]);
            if (!m_statements.run(q))
                return false;
        }
    }
    return true;
}

bool TimeLogStore::saveUnprocessed(std::vector<int> &keys)
{
    // Sorts the caller's vector in place.
    std::sort(keys.begin(), keys.end());
    if (m_statements.writesSets())
        return m_statements.execute(PunchesUnprocessedSetStatement(), {StatementCache::keyArray(keys)});
    QSqlQuery &q = m_statements.prepare(PunchesUnprocessedStatement());
    // Chunks padded with the last key, as in saveMarkGroups.
    for (size_t first = 0; first < keys.size(); first += kPunchMarkKeys) {
        for (size_t i = first; i < first + kPunchMarkKeys; ++i)
            q.addBindValue(keys[std::min(i, keys.size() - 1)]);
        if (!m_statements.run(q))
            return false;
    }
    return true;
}

bool TimeLogStore::load(const QString &deviceCode, engine::Ms from, engine::Ms to, std::vector<Punch> &punches)
{
    // The device code matches exactly: every punch shares the caller's
    // text instead of a copy a row.
    return m_statements.select(m_windowSql, {deviceCode, m_statements.bindTime(from), m_statements.bindTime(to)},
                               [&](const QSqlQuery &q) {
                                   // Appended, so punches already in the vector are kept.
                                   Punch &p = punches.emplace_back();
                                   p.pk = intOf(q.value(0));
                                   p.deviceCode = deviceCode;
                                   int index = 1; // after the key, as PunchesOfWindowQuery lists them
                                   for (const PunchColumn &column : kPunchColumns)
                                       column.read(p, q.value(index++), m_statements);
                               });
}

bool TimeLogStore::fingerprint(const engine::Employee &employee, const engine::PayPeriod &period, engine::Span window,
                               Fingerprint &print)
{
    // Built once. The count subquery sits in the select list, so its three values (the employee
    // id, the period's first and last moments) are bound before the device code and the window.
    static const QString sql = QStringLiteral("SELECT COUNT(*), MAX(PK_EMPTIMELOGID), (%1) FROM HR_EMPTIMELOG WHERE "
                                              "EMPDeviceCode = ? AND WorkTime >= ? AND WorkTime < ?")
                                   .arg(CountTimeCardsQuery());
    bool found = false;
    return m_statements.selectOne(sql,
                                  {employee.id, m_statements.bindTime(engine::dateOf(period.beginDate)),
                                   m_statements.bindTime(engine::dateOf(period.endDate) + engine::kMsPerDay - 1),
                                   employee.deviceCode, m_statements.bindTime(window.start), m_statements.bindTime(window.stop)},
                                  &found,
                                  [&print](const QSqlQuery &q) {
                                      print.punches = q.value(0).toLongLong();
                                      print.lastPunch = q.value(1).toLongLong();
                                      print.cards = q.value(2).toLongLong();
                                  })
           && found;
}

bool TimeLogStore::fingerprints(const std::vector<engine::Employee> &employees, const engine::PayPeriod &period,
                                const std::vector<engine::Span> &windows, std::vector<Fingerprint> &prints)
{
    // EMPID from the card table, then device and WorkTime twice, in the order w(emp, device,
    // from_time, to_time) names them; the ordinality n keeps the answers in the employees' order.
    static const auto columns = CatalogueColumns(kTimeBillTable, {QStringLiteral("EMPID")})
                                + CatalogueColumns(kPunchTable, {QStringLiteral("EMPDeviceCode"), QStringLiteral("WorkTime"),
                                                                 QStringLiteral("WorkTime")});
    // What fingerprint() reads, for every employee in one statement.
    static const QString sql =
        QStringLiteral("SELECT (%1), p.punches, p.lastPunch FROM %2 WITH ORDINALITY AS w(emp, device, from_time, to_time, n) "
                       "CROSS JOIN LATERAL (SELECT COUNT(*) AS punches, MAX(PK_EMPTIMELOGID) AS lastPunch FROM HR_EMPTIMELOG "
                       "WHERE EMPDeviceCode = w.device AND WorkTime >= w.from_time AND WorkTime < w.to_time) p ORDER BY w.n")
            .arg(CountTimeCardsOfQuery(QStringLiteral("w.emp")), ColumnArrays(columns).unnestSql());
    ColumnArrays rows(columns);
    // Indexes windows by the employee's position, so windows must hold at least as many spans as
    // there are employees.
    for (size_t i = 0; i < employees.size(); ++i) {
        rows.append(0, employees[i].id);
        rows.append(1, employees[i].deviceCode);
        rows.append(2, m_statements.bindTime(windows[i].start));
        rows.append(3, m_statements.bindTime(windows[i].stop));
        rows.endRow();
    }
    // Sized before the empty check, so empty input gives empty prints and true without running a
    // statement.
    prints.assign(employees.size(), Fingerprint{});
    if (employees.empty())
        return true;
    // The extra values are the period's first and last moments, bound for the card-count subquery.
    QSqlQuery *q = m_statements.runSet(sql, rows,
                                       {m_statements.bindTime(engine::dateOf(period.beginDate)),
                                        m_statements.bindTime(engine::dateOf(period.endDate) + engine::kMsPerDay - 1)});
    if (!q)
        return false;
    // Each row fills the next print in order; a short result fails with a message naming the
    // table.
    for (Fingerprint &print : prints) {
        if (!q->next())
            return m_statements.fail(QStringLiteral("%1: fewer fingerprints than employees").arg(kPunchTable));
        print.cards = q->value(0).toLongLong();
        print.punches = q->value(1).toLongLong();
        print.lastPunch = q->value(2).toLongLong();
    }
    // Ends the read so that the cached statement is released for its next use.
    q->finish();
    return true;
}

} // namespace kronivo
