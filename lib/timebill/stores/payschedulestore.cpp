/*
 * Reads and writes pay-period types (HR_PAYRLMSCHTYPE) and pay periods (HR_PAYRLMSCHEDULE):
 * statement texts for the shared datasets, key and name lists, loaders and writes. Writes to
 * stored rows are optimistic: the caller passes the row as it read it, and RowStore's updateAsRead
 * or removeAsRead reports ChangedMeanwhile when the stored row no longer matches. Multi-step
 * writes run in one TransactionScope and commit only at the end, with uses and overlaps checked
 * inside it. Failures come back as *error text or as a PayScheduleProblem with a kind.
 * PayScheduleStore reads periods for the engine through a shared StatementCache.
 */
#include "timebill/stores/payschedulestore.h"

#include "dataset/schema/sqlvalue.h"
#include "dataset/writes/transaction.h"
#include "timebill/stores/keynames.h"
#include "timebill/stores/periodshiftstore.h"
#include "timeobject/stores/attnsumstore.h"
#include "timeobject/stores/employeestore.h"
#include "timeobject/stores/rowstore.h"
#include "timeobject/stores/timebillstore.h"
#include "zu/objects/zufail.h"

namespace kronivo {

namespace {
// The key columns are read back after inserts and name the columns by which rows as read are
// matched.
const QString &kTypeTable = kScheduleTypeTable;
const QString kTypeKey = QStringLiteral("PK_SCHTypeID");
const QString &kPeriodTable = kPayScheduleTable;
const QString kPeriodKey = QStringLiteral("PK_PayRLMScheduleID");

using zu::fail;

// Inserts the periods inside the caller's transaction; their keys come back.
bool insertAll(RowStore &store, TVLMPayScheduleList &list)
{
    // Each item is inserted in list order and gets its new key at once, so after a failure midway
    // the earlier items carry keys the uncommitted transaction will not keep; callers then call
    // forgetKeys.
    for (int i = 0; i < list.Count(); ++i) {
        MemoryRow row = store.blankRow(kPeriodTable);
        list.GetItem(i).SaveToDataset(row);
        if (!store.insert(kPeriodTable, row))
            return false;
        list.GetItem(i).PK_PayRLMScheduleID = int(readInteger(row, kPeriodKey));
    }
    return true;
}

void forgetKeys(TVLMPayScheduleList &list)
{
    for (int i = 0; i < list.Count(); ++i)
        list.GetItem(i).PK_PayRLMScheduleID = 0; // rolled back
}

PayScheduleProblem &problemOf(PayScheduleProblem *problem, PayScheduleProblem &none)
{
    // A null problem is replaced by the caller's local none; either is reset, so no field of an
    // earlier call survives.
    PayScheduleProblem &result = problem ? *problem : none;
    result = {};
    return result;
}

bool refuse(PayScheduleProblem &problem, PayScheduleProblem::Kind kind, const QString &error)
{
    // Returns false so every failure path can be written as return refuse(...).
    problem.kind = kind;
    problem.error = error;
    return false;
}

bool sameValue(const QVariant &a, const QVariant &b)
{
    // Two nulls are equal and a null never equals a non-null, so NULL against 0 or an empty string
    // counts as a change, whatever == says for them.
    return a.isNull() == b.isNull() && (a.isNull() || a == b);
}

// The columns in which `edited` differs from `before`, with the edited
// values: what an editor changed. Both are compared as each writes itself,
// so a column held otherwise than it is stored (a NULL description held as
// empty, a rule text written anew) is not written unless it was changed.
template <class Item>
MemoryRow editedColumns(const RowStore &store, const QString &table, const Item &before, const Item &edited)
{
    MemoryRow was = store.blankRow(table);
    MemoryRow now = store.blankRow(table);
    before.SaveToDataset(was);
    edited.SaveToDataset(now);
    MemoryRow changed;
    // Only columns whose written values differ are copied, with their type. Example: an edit that
    // moves only EndDate yields a row holding EndDate alone, and no other column is overwritten.
    for (int i = 0; i < now.columnCount(); ++i)
        if (!sameValue(now.columnValue(i), was.columnValue(i)))
            changed.set(now.columnName(i), now.columnType(i), now.columnValue(i));
    return changed;
}

PayScheduleRecord recordOf(const DataRow &row)
{
    TVLMPayScheduleItem period;
    period.LoadFromDataset(row);
    return {.ScheduleID = period.PK_PayRLMScheduleID,
            .PaymentSchTypeID = period.PaymentSchTypeID,
            .ScheduleNo = period.ScheduleNo,
            .YearOf = period.YearOf,
            .BeginDate = period.GetBeginDate(),
            .EndDate = period.GetEndDate()};
}

bool datesInOrder(const TVLMPayScheduleItem &period)
{
    // Only the date parts are compared: an end earlier in the day than the begin on the same day
    // passes, and an end one day before the begin fails.
    return zu::datePart(period.GetEndDate()) >= zu::datePart(period.GetBeginDate());
}

// Refuses (Overlap, naming the first) when a stored period of the period's
// type, of its year when asked, other than itself shares a day with it.
bool overlapsNone(RowStore &store, const TVLMPayScheduleItem &period, bool sameYearOnly, PayScheduleProblem &problem)
{
    // Two periods share a day when the other begins before the day after this one ends and ends on
    // or after this one's first day. Example: this period runs from the 1st to the 15th; another
    // from the 16th fails BeginDate < 16th, while one from the 10th to the 20th overlaps.
    // Comparing with the next day also catches a stored BeginDate with a time on the 15th. The key
    // condition keeps a stored period from matching itself.
    QString where = QStringLiteral("PaymentSchTypeID = ? and PK_PayRLMScheduleID <> ? and BeginDate < ? and EndDate >= ?");
    QVariantList values = {period.PaymentSchTypeID, period.PK_PayRLMScheduleID,
                           store.bindDate(zu::datePart(period.GetEndDate()) + 1),
                           store.bindDate(zu::datePart(period.GetBeginDate()))};
    if (sameYearOnly) {
        where += QStringLiteral(" and YearOf = ?");
        values << period.YearOf;
    }
    MemoryRows others;
    // Ordered by BeginDate, so the problem names the earliest overlapping period.
    if (!store.select(kPeriodTable, where, values, QStringLiteral("BeginDate"), others))
        return refuse(problem, PayScheduleProblem::Failed, store.errorString());
    if (others.empty())
        return true;
    problem.period = recordOf(others.front());
    return refuse(
        problem, PayScheduleProblem::Overlap,
        QStringLiteral("The period overlaps period %1 of %2").arg(problem.period.ScheduleNo).arg(problem.period.YearOf));
}

// Checks the uses inside the caller's transaction and deletes the periods,
// each while it is as read, when none is used.
bool deleteUnused(Database &db, RowStore &store, const MemoryRows &asRead, PayScheduleProblem &problem)
{
    QList<int> ids;
    // Keys come from the rows as read, so uses are counted for the periods the caller saw.
    for (const MemoryRow &row : asRead)
        ids << int(readInteger(row, kPeriodKey));
    if (!FindPayScheduleUses(db, ids, problem.uses, &problem.error))
        return refuse(problem, PayScheduleProblem::Failed, problem.error);
    // One used period refuses the whole batch before anything is removed; problem.uses lists each
    // used one.
    if (!problem.uses.empty())
        return refuse(problem, PayScheduleProblem::InUse,
                      QStringLiteral("%1 pay period(s) are still referred to").arg(problem.uses.size()));
    for (const MemoryRow &row : asRead)
        switch (store.removeAsRead(kPeriodTable, row, {kPeriodKey})) {
        case RowStore::AsRead::Written: break;
        case RowStore::AsRead::ChangedMeanwhile:
            problem.period = recordOf(row);
            return refuse(problem, PayScheduleProblem::ChangedMeanwhile, store.errorString());
        case RowStore::AsRead::Failed: return refuse(problem, PayScheduleProblem::Failed, store.errorString());
        }
    return true;
}
} // namespace

QString ScheduleTypesQuery()
{
    return QStringLiteral("SELECT * FROM HR_PAYRLMSCHTYPE WHERE (1=1) ORDER BY PK_SCHTypeID");
}

QString AllScheduleTypesQuery()
{
    return QStringLiteral("SELECT *\nFROM HR_PAYRLMSCHTYPE");
}

QString AllPaySchedulesQuery()
{
    return QStringLiteral("SELECT *\nFROM HR_PAYRLMSCHEDULE");
}

QString PaySchedulesByNumberQuery()
{
    return QStringLiteral("SELECT * FROM HR_PAYRLMSCHEDULE WHERE (1=1) ORDER BY ScheduleNo");
}

QString PaySchedulesByPaymentDateQuery()
{
    return QStringLiteral("SELECT * FROM HR_PAYRLMSCHEDULE WHERE (1=1) ORDER BY PaymentDate");
}

QString TypesWithPaySchedulesQuery()
{
    // The left join keeps types that have no period yet, with their period columns NULL.
    return QStringLiteral("SELECT * FROM HR_PAYRLMSCHTYPE LEFT OUTER JOIN HR_PAYRLMSCHEDULE "
                          "ON HR_PAYRLMSCHTYPE.PK_SCHTypeID = HR_PAYRLMSCHEDULE.PaymentSchTypeID "
                          "WHERE (1=1) ORDER BY PaymentDate");
}

QList<QPair<int, QString>> LoadScheduleTypeNames(Database &db)
{
    QList<QPair<int, QString>> names;
    // The query's failure is discarded; a refused statement yields an empty list.
    LoadScheduleTypeNames(db, names);
    return names;
}

QList<int> LoadScheduleYears(Database &db)
{
    QList<int> years;
    QSqlQuery q = db.query(QStringLiteral("SELECT DISTINCT YearOf FROM HR_PAYRLMSCHEDULE ORDER BY YearOf"));
    // An inactive query has no rows, so a refused statement also yields an empty list.
    while (q.next())
        years << q.value(0).toInt();
    return years;
}

int FindLastBegunPaySchedule(Database &db, int typeId, int year, TDateTime moment)
{
    const RowStore store(db);
    // The latest begin on or before the moment comes first; the result is 0 when no period has
    // begun and also when the query fails.
    QSqlQuery q = db.query(QStringLiteral("SELECT PK_PayRLMScheduleID FROM HR_PAYRLMSCHEDULE WHERE "
                                          "PaymentSchTypeID = ? AND YearOf = ? AND BeginDate <= ? ORDER BY BeginDate DESC"),
                           {typeId, year, store.bindDate(moment)});
    return q.next() ? q.value(0).toInt() : 0;
}

bool LoadPayScheduleHeading(Database &db, int scheduleId, PayScheduleHeading &heading)
{
    heading = {};
    QSqlQuery q = db.query(QStringLiteral("SELECT s.MonthOf, s.PaymentDate, t.SchTypeName FROM HR_PAYRLMSCHEDULE s "
                                          "LEFT JOIN HR_PAYRLMSCHTYPE t ON t.PK_SCHTypeID = s.PaymentSchTypeID "
                                          "WHERE s.PK_PayRLMScheduleID = ?"),
                           {scheduleId});
    // False when the period does not exist or the query fails; the left join still loads a period
    // whose type is missing, with an empty TypeName.
    if (!q.next())
        return false;
    heading.MonthOf = q.value(0).toInt();
    heading.PaymentDate = fromSqlValue(q.value(1), ColumnType::DateTime);
    heading.TypeName = q.value(2).toString();
    return true;
}

bool LoadScheduleType(Database &db, int typeId, TVLMScheduleTypeItem &type, QString *error, MemoryRow *asRead)
{
    RowStore store(db);
    MemoryRows rows;
    if (!store.select(kTypeTable, kTypeKey + QStringLiteral(" = ?"), {typeId}, QString(), rows))
        return fail(error, store.errorString());
    if (rows.empty())
        return fail(error, QStringLiteral("Pay-period type %1 not found").arg(typeId));
    // This copy is what UpdateScheduleType and DeleteScheduleType later compare with the stored
    // row.
    if (asRead)
        *asRead = rows.front();
    return type.LoadFromDataset(rows.front());
}

bool SaveScheduleType(Database &db, TVLMScheduleTypeItem &type, QString *error)
{
    // Only a new type (key 0 or less) is inserted; a stored one must go through UpdateScheduleType
    // with its row as read.
    if (type.PK_SCHTypeID > 0)
        return fail(error,
                    QStringLiteral("Pay-period type %1 is stored: it is written over its row as read").arg(type.PK_SCHTypeID));
    RowStore store(db);
    MemoryRow row = store.blankRow(kTypeTable);
    type.SaveToDataset(row);
    if (!store.insert(kTypeTable, row))
        return fail(error, store.errorString());
    type.PK_SCHTypeID = int(readInteger(row, kTypeKey));
    return true;
}

bool UpdateScheduleType(Database &db, const DataRow &asRead, const TVLMScheduleTypeItem &shown,
                        const TVLMScheduleTypeItem &edited, QString *error, bool *changedMeanwhile)
{
    if (changedMeanwhile)
        *changedMeanwhile = false;
    RowStore store(db);
    // Writes only the columns changed between shown and edited, and only while the stored row
    // still matches asRead, so another desk's edit is reported, not overwritten.
    switch (store.updateAsRead(kTypeTable, asRead, editedColumns(store, kTypeTable, shown, edited), {kTypeKey})) {
    case RowStore::AsRead::Written: return true;
    case RowStore::AsRead::ChangedMeanwhile:
        if (changedMeanwhile)
            *changedMeanwhile = true;
        break;
    case RowStore::AsRead::Failed: break;
    }
    // Both ChangedMeanwhile and Failed end here with the store's text; changedMeanwhile tells them
    // apart.
    return fail(error, store.errorString());
}

bool DeleteScheduleType(Database &db, const DataRow &asRead, QString *error, ScheduleTypeUse *uses, bool *changedMeanwhile)
{
    if (uses)
        *uses = {};
    if (changedMeanwhile)
        *changedMeanwhile = false;
    RowStore store(db);
    TransactionScope transaction(db.sql());
    if (!transaction.isActive())
        return fail(error, transaction.errorString());
    // Counted inside the transaction that deletes: a period or an employee
    // given the type before it began keeps it.
    const int typeId = int(readInteger(asRead, kTypeKey));
    ScheduleTypeUse found;
    found.Periods = CountPaySchedulesOfType(db, typeId);
    found.Employees = CountEmployeesOfPaymentType(db, typeId);
    // A negative count is taken as a failed query.
    if (found.Periods < 0 || found.Employees < 0)
        return fail(error, db.errorString());
    if (found.InUse()) {
        if (uses)
            *uses = found;
        return fail(error, QStringLiteral("Pay-period type %1 is used by %2 pay period(s) and %3 employee(s)")
                               .arg(typeId)
                               .arg(found.Periods)
                               .arg(found.Employees));
    }
    switch (store.removeAsRead(kTypeTable, asRead, {kTypeKey})) {
    case RowStore::AsRead::Written: break;
    case RowStore::AsRead::ChangedMeanwhile:
        if (changedMeanwhile)
            *changedMeanwhile = true;
        return fail(error, store.errorString());
    case RowStore::AsRead::Failed: return fail(error, store.errorString());
    }
    // Nothing is deleted unless the commit succeeds.
    return transaction.commit() || fail(error, transaction.errorString());
}

bool LoadPaySchedules(Database &db, int typeId, int year, TVLMPayScheduleList &list, QString *error, MemoryRows *asRead)
{
    RowStore store(db);
    MemoryRows rows;
    // A refused select returns before list is touched; rows come ordered by ScheduleNo.
    if (!store.select(kPeriodTable, QStringLiteral("PaymentSchTypeID = ? and YearOf = ?"), {typeId, year},
                      QStringLiteral("ScheduleNo"), rows))
        return fail(error, store.errorString());
    list.Clear();
    list.Year = year;
    for (const MemoryRow &row : rows)
        if (!list.AddNew()->LoadFromDataset(row))
            return fail(error, QStringLiteral("Pay period without BeginDate or EndDate"));
    if (asRead)
        *asRead = std::move(rows);
    return true;
}

bool InsertPaySchedules(Database &db, TVLMPayScheduleList &list, QString *error)
{
    RowStore store(db);
    TransactionScope transaction(db.sql());
    if (!transaction.isActive())
        return fail(error, transaction.errorString());
    // All periods or none: a failed insert or commit leaves no keys on the items.
    if (!insertAll(store, list)) {
        forgetKeys(list);
        return fail(error, store.errorString());
    }
    if (!transaction.commit()) {
        forgetKeys(list);
        return fail(error, transaction.errorString());
    }
    return true;
}

bool FindPayScheduleUses(Database &db, const QList<int> &scheduleIds, std::vector<PayScheduleUse> &uses, QString *error)
{
    uses.clear();
    RowStore store(db);
    for (int id : scheduleIds) {
        MemoryRows rows;
        if (!store.select(kPeriodTable, kPeriodKey + QStringLiteral(" = ?"), {id}, QString(), rows))
            return fail(error, store.errorString());
        // An id with no stored row is skipped, not reported.
        if (rows.empty())
            continue;
        PayScheduleUse use;
        // Fills the PayScheduleRecord part of use from the stored row; the counts follow.
        static_cast<PayScheduleRecord &>(use) = recordOf(rows.front());
        // The cards of the type's employees inside the period's days belong to it.
        use.TimeCards = CountPaymentTypeTimeBills(db, use.PaymentSchTypeID, use.BeginDate, use.EndDate);
        use.Summaries = CountPeriodAttnSums(db, id);
        use.ShiftCopies = CountPeriodShifts(db, id);
        if (use.TimeCards < 0 || use.Summaries < 0 || use.ShiftCopies < 0)
            return fail(error, db.errorString());
        // Only periods that InUse reports are listed, so an empty uses lets every period go.
        if (use.InUse())
            uses.push_back(use);
    }
    return true;
}

bool UpdatePaySchedule(Database &db, const DataRow &asRead, const TVLMPayScheduleItem &edited, PayScheduleProblem *problem)
{
    PayScheduleProblem none;
    PayScheduleProblem &result = problemOf(problem, none);
    const QString endsBeforeBegin = QStringLiteral("The period ends before it begins");
    // Checked before the transaction opens, so dates out of order are refused without touching the
    // database.
    if (!datesInOrder(edited))
        return refuse(result, PayScheduleProblem::EndBeforeBegin, endsBeforeBegin);
    RowStore store(db);
    TransactionScope transaction(db.sql());
    if (!transaction.isActive())
        return refuse(result, PayScheduleProblem::Failed, transaction.errorString());
    TVLMPayScheduleItem read;
    read.LoadFromDataset(asRead);
    MemoryRow changed = editedColumns(store, kPeriodTable, read, edited);
    // A payment date moved takes its weekday along.
    if (edited.PaymentDate != read.PaymentDate)
        changed.set(QStringLiteral("DayOf"), ColumnType::Integer, TVLMPayScheduleItem::WeekdayOf(edited.PaymentDate));
    // ChangedMeanwhile names the period as the caller read it.
    switch (store.updateAsRead(kPeriodTable, asRead, changed, {kPeriodKey})) {
    case RowStore::AsRead::Written: break;
    case RowStore::AsRead::ChangedMeanwhile:
        result.period = recordOf(asRead);
        return refuse(result, PayScheduleProblem::ChangedMeanwhile, store.errorString());
    case RowStore::AsRead::Failed: return refuse(result, PayScheduleProblem::Failed, store.errorString());
    }
    // The period as stored with this change, another desk's changes of its
    // other columns kept: its dates must hold as a whole.
    MemoryRows stored;
    if (!store.select(kPeriodTable, kPeriodKey + QStringLiteral(" = ?"), {readInteger(asRead, kPeriodKey)}, QString(), stored))
        return refuse(result, PayScheduleProblem::Failed, store.errorString());
    if (stored.empty())
        return refuse(result, PayScheduleProblem::Failed, QStringLiteral("The pay period is gone"));
    TVLMPayScheduleItem period;
    period.LoadFromDataset(stored.front());
    // Checked again on the stored row. Example: this edit moves EndDate to the 10th while another
    // desk moved BeginDate to the 12th; each edit alone is in order, together they are not.
    if (!datesInOrder(period))
        return refuse(result, PayScheduleProblem::EndBeforeBegin, endsBeforeBegin);
    // Overlaps are sought across every year of the type, not only the period's own year.
    if (!overlapsNone(store, period, false, result))
        return false;
    return transaction.commit() || refuse(result, PayScheduleProblem::Failed, transaction.errorString());
}

bool DeletePaySchedules(Database &db, const MemoryRows &asRead, PayScheduleProblem *problem)
{
    PayScheduleProblem none;
    PayScheduleProblem &result = problemOf(problem, none);
    RowStore store(db);
    TransactionScope transaction(db.sql());
    if (!transaction.isActive())
        return refuse(result, PayScheduleProblem::Failed, transaction.errorString());
    if (!deleteUnused(db, store, asRead, result))
        return false;
    return transaction.commit() || refuse(result, PayScheduleProblem::Failed, transaction.errorString());
}

bool ReplacePaySchedules(Database &db, const MemoryRows &deleteAsRead, TVLMPayScheduleList &inserts, PayScheduleProblem *problem)
{
    PayScheduleProblem none;
    PayScheduleProblem &result = problemOf(problem, none);
    RowStore store(db);
    TransactionScope transaction(db.sql());
    if (!transaction.isActive())
        return refuse(result, PayScheduleProblem::Failed, transaction.errorString());
    // Deletions come first, so the periods being replaced are not counted as overlaps of the new
    // ones; the overlap check that follows looks only within each new period's YearOf.
    if (!deleteUnused(db, store, deleteAsRead, result))
        return false;
    // What the caller deletes is what overlaps the new periods as it read
    // them; any overlap left came meanwhile.
    for (int i = 0; i < inserts.Count(); ++i)
        if (!overlapsNone(store, inserts.GetItem(i), true, result))
            return false;
    if (!insertAll(store, inserts)) {
        forgetKeys(inserts);
        return refuse(result, PayScheduleProblem::Failed, store.errorString());
    }
    if (!transaction.commit()) {
        forgetKeys(inserts);
        return refuse(result, PayScheduleProblem::Failed, transaction.errorString());
    }
    return true;
}

bool LoadScheduleTypeNames(Database &db, QList<QPair<int, QString>> &names, QString *error)
{
    return LoadKeyNames(db, QStringLiteral("SELECT PK_SCHTypeID, SchTypeName FROM HR_PAYRLMSCHTYPE ORDER BY PK_SCHTypeID"), names,
                        error);
}

int FindLastPaySchedule(Database &db, int typeId, int year, std::optional<int> belowNumber, QString *error)
{
    // With belowNumber, the highest number below it: periods 1 to 12 and belowNumber 5 give the
    // key of period 4. Without it, the highest number of the year. The year is bound before the
    // type.
    QSqlQuery q = belowNumber ? db.query(QStringLiteral("SELECT PK_PayRLMScheduleID FROM HR_PAYRLMSCHEDULE WHERE YearOf = ? AND "
                                                        "PaymentSchTypeID = ? AND ScheduleNo < ? ORDER BY ScheduleNo DESC"),
                                         {year, typeId, *belowNumber})
                              : db.query(QStringLiteral("SELECT PK_PayRLMScheduleID FROM HR_PAYRLMSCHEDULE WHERE YearOf = ? AND "
                                                        "PaymentSchTypeID = ? ORDER BY ScheduleNo DESC"),
                                         {year, typeId});
    if (!q.isActive()) {
        fail(error, db.errorString());
        return -1;
    }
    // -1 when the database refused, 0 when no period matches.
    return q.next() ? q.value(0).toInt() : 0;
}

bool FindScheduleTypeKey(Database &db, const QString &name, QVariant &key, QString *error)
{
    // The first type with exactly that name; key stays NULL when none has it.
    return FindKeyByName(db, QStringLiteral("SELECT PK_SCHTypeID FROM HR_PAYRLMSCHTYPE WHERE SchTypeName = ?"), name, key, error);
}

int CountScheduleTypes(Database &db)
{
    return RowStore(db).count(kTypeTable);
}

int CountPaySchedules(Database &db)
{
    return RowStore(db).count(kPeriodTable);
}

int CountPaySchedulesOfType(Database &db, int typeId)
{
    return RowStore(db).count(kPeriodTable, QStringLiteral("PaymentSchTypeID = ?"), {typeId});
}

bool LoadPayScheduleRowsByEnd(Database &db, MemoryRows &rows, QString *error)
{
    RowStore store(db);
    // Every period, ordered by EndDate.
    return store.select(kPeriodTable, {}, {}, QStringLiteral("EndDate"), rows) || fail(error, store.errorString());
}

namespace {

// payPeriodOf reads these columns by index, so this order and its reads must change together.
const QString kEnginePeriodColumns = QStringLiteral(
    "PK_PayRLMScheduleID, PaymentSchTypeID, YearOf, ScheduleNo, BeginDate, EndDate");

// A row of kEnginePeriodColumns.
engine::PayPeriod payPeriodOf(const QSqlQuery &q, const StatementCache &statements)
{
    engine::PayPeriod p;
    p.id = intOf(q.value(0));
    p.typeId = intOf(q.value(1));
    p.yearOf = intOf(q.value(2));
    p.scheduleNo = intOf(q.value(3));
    p.beginDate = engine::dateOf(statements.readTime(q.value(4)));
    p.endDate = engine::dateOf(statements.readTime(q.value(5)));
    return p;
}

} // namespace

// Holds a reference, so the StatementCache must outlive the store.
PayScheduleStore::PayScheduleStore(StatementCache &statements)
    : m_statements(statements)
{}

bool PayScheduleStore::byId(int scheduleId, engine::PayPeriod &period, bool *found)
{
    // A function-local static: the text is built once and the same string reaches the cache on
    // every call.
    static const QString sql =
        QStringLiteral("SELECT %1 FROM HR_PAYRLMSCHEDULE WHERE PK_PayRLMScheduleID = ?").arg(kEnginePeriodColumns);
    return m_statements.selectOne(sql, {scheduleId}, found, [&](const QSqlQuery &q) { period = payPeriodOf(q, m_statements); });
}

bool PayScheduleStore::ofDate(int typeId, engine::Ms date, engine::PayPeriod &period, bool *found)
{
    // BeginDate <= the date's end and EndDate >= its start: stored dates may carry a time.
    static const QString sql = QStringLiteral("SELECT %1 FROM HR_PAYRLMSCHEDULE WHERE PaymentSchTypeID = ? AND BeginDate <= ? "
                                              "AND EndDate >= ? ORDER BY BeginDate")
                                   .arg(kEnginePeriodColumns);
    // Example: any moment on day D binds D's last millisecond against BeginDate and D's start
    // against EndDate, so a period covering any part of D matches, ordered by BeginDate.
    return m_statements.selectOne(sql,
                                  {typeId, m_statements.bindTime(engine::dateOf(date) + engine::kMsPerDay - 1),
                                   m_statements.bindTime(engine::dateOf(date))},
                                  found, [&](const QSqlQuery &q) { period = payPeriodOf(q, m_statements); });
}

bool PayScheduleStore::inRange(int typeId, int year, engine::Ms rangeBegin, engine::Ms rangeEnd,
                               std::vector<engine::PayPeriod> &periods)
{
    // Only periods lying wholly inside the range match; rows are appended to periods, which is not
    // cleared here.
    static const QString sql = QStringLiteral("SELECT %1 FROM HR_PAYRLMSCHEDULE WHERE PaymentSchTypeID = ? AND YearOf = ? "
                                              "AND BeginDate >= ? AND EndDate <= ? ORDER BY ScheduleNo, BeginDate")
                                   .arg(kEnginePeriodColumns);
    return m_statements.select(sql, {typeId, year, m_statements.bindTime(rangeBegin), m_statements.bindTime(rangeEnd)},
                               [&](const QSqlQuery &q) { periods.push_back(payPeriodOf(q, m_statements)); });
}

} // namespace kronivo
