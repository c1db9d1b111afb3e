/*
 * Holds the SQL texts for the time-card table, plus TimeBillStore, which saves and loads the
 * engine's DayCards through a shared StatementCache. The save method depends on the dialect.
 * SQLite runs one prepared statement per card: an update by key, or an insert trimmed to the pairs
 * the card uses. PostgreSQL gathers cards into column arrays; it runs one set update and one set
 * insert that answers the new keys, or COPYs the cards in when no keys are wanted back. load()
 * reads one employee's cards over a date range, selecting times the fast way and parsing the body
 * through readCardBody. Free functions delete, count and mark unsummarised days absent.
 */
#include "timeobject/stores/timebillstore.h"

#include "dataset/schema/sqlvalue.h"
#include "dataset/writes/columnarrays.h"
#include "dataset/writes/pgcopy.h"
#include "timeobject/attendance/daystatus.h"
#include "timeobject/stores/cardbody.h"
#include "timeobject/stores/rowstore.h"
#include "zu/objects/zufail.h"

#include <array>
#include <type_traits>

namespace kronivo {

namespace {
const QString &kCardTable = kTimeBillTable;
const QString kCardKey = QStringLiteral("PK_EMPTIMEBILLID");
constexpr int kTimeCardPairs = 6;
// The statement shapes and the 4 * kTimeCardPairs offsets below assume six pairs; this check ties
// that number to DayCard's own.
static_assert(engine::DayCard::kPairs == kTimeCardPairs, "a card's pairs as its table holds them");
} // namespace

using engine::DayCard;
using engine::Slot;

QString TimeCardsByDateQuery()
{
    return QStringLiteral("SELECT * FROM HR_EMPTIMEBILL WHERE (1=1) ORDER BY WorkDate");
}

QString DayStatusesQuery()
{
    return QStringLiteral("SELECT WorkingFlag, Workdate, PK_EmpTimeBillID, SpecWorkFlag, EMPID FROM HR_EMPTIMEBILL WHERE (1=1)");
}

QString AbsenceReportCardsQuery()
{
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
    return QStringLiteral(
        "SELECT E1.*, EM.PaymentTypeID, EM.EMPCode AS EmpCode, EM.DeviceCode AS DVCode, EM.FirstNameTH AS FName, "
        "EM.TitleTH AS TName, EM.LastNameTH AS LName, EM.ShiftID, EM.DomainID, EM.FirstNameEN, EM.LastNameEN, "
        "EM.MiddleNameEN, EM.DomainFullname "
        "FROM HR_EMP EM LEFT OUTER JOIN HR_EMPTIMEBILL E1 ON EM.PK_EMPID = E1.EMPID "
        "WHERE (1=1) ORDER BY EM.ShiftID, EM.EMPCode");
}

QString DailyReportCardsQuery(const QString &order)
{
    // order is appended unchanged after ORDER BY.
    return QStringLiteral("SELECT EM.EmpCode, EM.TitleTH, EM.FirstNameTH, EM.LastNameTH, TB.SpecWorkFlag, TB.In1, TB.Out1, "
                          "TB.Out2, TB.Out3, TB.Out4, TB.Out5, TB.Out6 "
                          "FROM HR_EMPTIMEBILL TB INNER JOIN HR_EMP EM ON TB.EmpID = EM.PK_EmpID WHERE (1=1) ORDER BY ")
           + order;
}

QString DayPunchReportCardsQuery(const QString &order)
{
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

const QString &CountTimeCardsQuery()
{
    // Built once from the general form with "?" as the employee, so the employee, first date and
    // last date are all bound.
    static const QString sql = CountTimeCardsOfQuery(QStringLiteral("?"));
    return sql;
}

QString CountTimeCardsOfQuery(const QString &employee)
{
    // employee is placed into the text as it stands, either "?" or any other SQL expression.
    return QStringLiteral("SELECT COUNT(*) FROM HR_EMPTIMEBILL WHERE EMPID = %1 AND WorkDate >= ? AND WorkDate <= ?")
        .arg(employee);
}

namespace {

// The statements TimeBillStore runs. A card's body is every column but
// its key, employee and date: TimeCardBodyColumns, the pairs last, four
// columns a pair (In, Out and their flags).
const QStringList &TimeCardBodyColumns()
{
    // The list is built once by walking a default card with a binder that returns NULL. Only the
    // names are kept, so the list follows forEachCardBodyColumn's order, with the pairs last.
    static const QStringList names = [] {
        QStringList list;
        forEachCardBodyColumn(
            engine::DayCard{}, [](engine::Ms) { return QVariant(); },
            [&list](const char *name, const QVariant &) { list << QString::fromLatin1(name); });
        return list;
    }();
    return names;
}

// The cards of one employee with first <= WorkDate <= last, by date: the
// key, EMPID, WorkDate, the body (times as FastTimeColumn). Binds the
// employee, first and last.
QString TimeCardsOfRangeQuery(SqlDialect dialect)
{
    // The body in the order it is written, its times read the fast way.
    const TableDef *def = mainSchema().table(kCardTable);
    // Key, EMPID and WorkDate come first; load() reads the body starting at index 3.
    QStringList columns{kCardKey, QStringLiteral("EMPID"), FastTimeColumn(dialect, QStringLiteral("WorkDate"))};
    for (const QString &name : TimeCardBodyColumns()) {
        const ColumnDef *column = def ? def->column(name) : nullptr;
        // Only columns the catalogue types as DateTime are wrapped by FastTimeColumn; a column
        // missing from the catalogue is selected plainly.
        columns << (column && column->type == ColumnType::DateTime ? FastTimeColumn(dialect, name) : name);
    }
    return QStringLiteral("SELECT %1 FROM HR_EMPTIMEBILL WHERE EMPID = ? AND WorkDate >= ? AND WorkDate <= ? ORDER BY WorkDate")
        .arg(columns.join(QStringLiteral(", ")));
}

// Whether a card inserted without its trailing empty pairs has them NULL.
bool TimeCardPairsNullByDefault()
{
    static const bool nullByDefault = [] {
        const TableDef *def = mainSchema().table(kCardTable);
        const QStringList &body = TimeCardBodyColumns();
        // The last 4 * 6 = 24 body names are the pair columns. For example, with 30 body names the
        // loop checks indexes 6 to 29.
        for (qsizetype i = body.size() - 4 * kTimeCardPairs; i < body.size(); ++i) {
            const ColumnDef *column = def ? def->column(body[i]) : nullptr;
            // If any pair column is missing or has a default, trimming could store something other
            // than NULL. In that case every insert keeps all six pairs.
            if (!column || !column->defaultValue.isNull())
                return false;
        }
        return true;
    }();
    return nullByDefault;
}

// A new card: EMPID, WorkDate and the body up to `pairs` pairs; with
// keyBack it answers the new key.
const QString &InsertTimeCardStatement(int pairs, bool keyBack)
{
    static const auto sqls = [] {
        // Fourteen texts: for n from 0 to 6 pairs, index 2n is the plain insert and 2n + 1 adds
        // RETURNING the key.
        std::array<QString, 2 * (kTimeCardPairs + 1)> list;
        const QStringList &body = TimeCardBodyColumns();
        const qsizetype fixed = body.size() - 4 * kTimeCardPairs;
        for (int n = 0; n <= kTimeCardPairs; ++n) {
            const QStringList names = QStringList{QStringLiteral("EMPID"), QStringLiteral("WorkDate")}
                                      + body.mid(0, fixed + 4 * n);
            const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                    .arg(kCardTable, names.join(QStringLiteral(", ")),
                                         QStringList(names.size(), QStringLiteral("?")).join(u','));
            list[size_t(2 * n)] = sql;
            list[size_t(2 * n + 1)] = sql + QStringLiteral(" RETURNING ") + kCardKey;
        }
        return list;
    }();
    // pairs must lie between 0 and 6. For example, 2 pairs with keyBack gives index 5.
    return sqls[size_t(2 * pairs + (keyBack ? 1 : 0))];
}

// The body, then the key.
const QString &UpdateTimeCardStatement()
{
    static const QString sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                                   .arg(kCardTable, TimeCardBodyColumns().join(QStringLiteral(" = ?, ")), kCardKey);
    return sql;
}

// The set forms (PostgreSQL only): new cards as rows of
// TimeCardInsertColumns (EMPID, WorkDate, the body) after
// InsertTimeCardsSetLeadingValues, answering their keys in row order (or,
// when nobody reads the keys, copied in under TimeCardInsertColumnNames);
// stored cards as rows of the key and the body.
const QStringList &TimeCardInsertColumnNames()
{
    static const QStringList names = QStringList{QStringLiteral("EMPID"), QStringLiteral("WorkDate")} + TimeCardBodyColumns();
    return names;
}

const QVector<const ColumnDef *> &TimeCardInsertColumns()
{
    static const auto columns = CatalogueColumns(kCardTable, TimeCardInsertColumnNames());
    return columns;
}

const QVector<const ColumnDef *> &TimeCardUpdateColumns()
{
    static const auto columns = CatalogueColumns(kCardTable, QStringList{kCardKey} + TimeCardBodyColumns());
    return columns;
}

const QString &InsertTimeCardsSetStatement()
{
    static const QString sql = ColumnArrays(TimeCardInsertColumns()).insertReturningKeysSql(kCardTable, kCardKey);
    return sql;
}

QVariantList InsertTimeCardsSetLeadingValues()
{
    // These values are bound ahead of the column arrays, as runSet's leading values.
    return ColumnArrays::keyBindings(kCardTable, kCardKey);
}

const QString &UpdateTimeCardsSetStatement()
{
    static const QString sql = ColumnArrays(TimeCardUpdateColumns()).updateSql(kCardTable, 1);
    return sql;
}

} // namespace

bool MarkUnsummarisedDaysAbsent(Database &db, int empId, TDateTime before, std::vector<TDateTime> &marked, QString *error)
{
    const RowStore store(db);
    // Working days dated before `before` whose status is NotSummarised or Unknown become Absence.
    // RETURNING hands back each changed date in the same statement.
    QSqlQuery q = db.query(QStringLiteral("UPDATE HR_EMPTIMEBILL SET SpecWorkFlag = ? WHERE EmpID = ? AND WorkingFlag = ? "
                                          "AND (SpecWorkFlag = ? OR SpecWorkFlag = ?) AND WorkDate < ? RETURNING WorkDate"),
                           {codeOf(DayStatus::Absence), empId, codeOf(DayKind::Working), codeOf(DayStatus::NotSummarised),
                            codeOf(DayStatus::Unknown), store.bindDate(before)});
    // A query that is not active was refused, and the database's error text is passed to zu::fail.
    if (!q.isActive())
        return zu::fail(error, db.errorString());
    // marked is cleared only after success, so a failure leaves the caller's vector as it was.
    marked.clear();
    while (q.next())
        marked.push_back(fromSqlValue(q.value(0), ColumnType::DateTime).toDouble());
    return true;
}

SqlStatement DeleteTimeBillRowsStatement(Database &db, const EmployeeFilter &who, TDateTime first, TDateTime last)
{
    const RowStore store(db);
    // who.condition follows EMPID. Its single value binds first, then the inclusive first and last
    // dates.
    return {QStringLiteral("DELETE FROM HR_EMPTIMEBILL WHERE EMPID %1 AND WorkDate >= ? AND WorkDate <= ?").arg(who.condition),
            {who.value, store.bindDate(first), store.bindDate(last)}};
}

bool DeleteEmployeeTimeBills(const QSqlDatabase &connection, int empId, QString *error)
{
    return DeleteRowsWhereEqual(connection, kCardTable, QStringLiteral("EmpID"), empId, error);
}

int CountTimeBillRows(Database &db)
{
    // Counts every card, or gives -1 when the database refuses.
    return RowStore(db).count(kCardTable);
}

int CountPaymentTypeTimeBills(Database &db, int paymentTypeId, TDateTime firstDay, TDateTime lastDay)
{
    // Cards are kept by date: a stored time of day must not take one out.
    RowStore store(db);
    // For example, firstDay 10.75 and lastDay 20.3 give WorkDate >= 10 and WorkDate < 21, so a
    // card dated day 20 with any stored time still counts.
    return store.count(kCardTable,
                       QStringLiteral("EMPID in (select PK_EMPID from HR_EMP where PaymentTypeID = ?) and WorkDate >= ? "
                                      "and WorkDate < ?"),
                       {paymentTypeId, store.bindDate(zu::datePart(firstDay)), store.bindDate(zu::datePart(lastDay) + 1)});
}

namespace {

// Pairs of a card up to the last with anything in it.
int usedPairs(const DayCard &c)
{
    // Scans from pair six downwards and stops at the first pair that has a time or a flag. With
    // only pair one filled the result is 1; an empty card gives 0.
    int pairs = DayCard::kPairs;
    for (; pairs > 0; --pairs) {
        const Slot &in = c.in(pairs - 1), &out = c.out(pairs - 1);
        if (in.filled() || out.filled() || !in.flags.isEmpty() || !out.flags.isEmpty())
            break;
    }
    return pairs;
}

} // namespace

TimeBillStore::TimeBillStore(StatementCache &statements)
    : m_statements(statements)
    , m_rangeSql(TimeCardsOfRangeQuery(statements.db().dialect()))
{}

bool TimeBillStore::save(std::span<DayCard> cards)
{
    // Cards here are mutable, so new ones get their keys written back; saveKeyless takes const
    // cards and leaves the keys unread.
    return m_statements.writesSets() ? saveSet(cards) : saveRows(cards);
}

bool TimeBillStore::saveKeyless(std::span<const DayCard> cards)
{
    return m_statements.writesSets() ? saveSet(cards) : saveRows(cards);
}

template <typename Card>
bool TimeBillStore::saveRows(std::span<Card> cards)
{
    // The Card type decides the behaviour: non-const cards receive their new keys, const cards
    // never do.
    constexpr bool keysBack = !std::is_const_v<Card>;
    const auto bindTime = [this](engine::Ms time) { return m_statements.bindTime(time); };
    // A new card is inserted without its trailing empty pairs, which are
    // NULL all the same: most days fill one pair of six, and binding a
    // value is most of what an insert costs here. One statement for each
    // number of pairs, with and without the key back.
    static const bool trim = TimeCardPairsNullByDefault();
    constexpr size_t kShapes = 2 * (DayCard::kPairs + 1);
    // Looked up once a save, not once a card (the texts are long and alike).
    std::array<QSqlQuery *, kShapes> inserts{};
    QSqlQuery *update = nullptr;
    for (Card &c : cards) {
        // A non-zero pk is a stored card. Every body column is bound, then the key, in the order
        // UpdateTimeCardStatement expects.
        if (c.pk != 0) {
            QSqlQuery &q = update ? *update : *(update = &m_statements.prepare(UpdateTimeCardStatement()));
            forEachCardBodyColumn(c, bindTime, [&q](const char *, const QVariant &v) { q.addBindValue(v); });
            q.addBindValue(c.pk);
            if (!m_statements.run(q))
                return false;
            continue;
        }
        const int pairs = trim ? usedPairs(c) : DayCard::kPairs;
        // For example, two used pairs with keysBack gives shape 5, the same index
        // InsertTimeCardStatement uses.
        const size_t shape = size_t(2 * pairs + (keysBack ? 1 : 0));
        QSqlQuery &q = inserts[shape] ? *inserts[shape]
                                      : *(inserts[shape] = &m_statements.prepare(InsertTimeCardStatement(pairs, keysBack)));
        q.addBindValue(c.empId);
        q.addBindValue(bindTime(c.workDate));
        forEachCardBodyColumn(
            c, bindTime, [&q](const char *, const QVariant &v) { q.addBindValue(v); }, pairs);
        if (!m_statements.run(q))
            return false;
        if constexpr (keysBack) {
            // RETURNING answers one row. stepToEnd reads the answer to its end before the
            // statement runs again, and its error goes into the cache's text.
            if (!q.next())
                return m_statements.fail(QStringLiteral("%1: no key for the row inserted").arg(kTimeBillTable));
            const int key = q.value(0).toInt();
            if (!stepToEnd(q, &m_statements.error()))
                return false;
            // pk is set only once the answer has been read cleanly, so a failed card keeps 0.
            c.pk = key;
        }
    }
    return true;
}

template <typename Card>
bool TimeBillStore::saveSet(std::span<Card> cards)
{
    constexpr bool keysBack = !std::is_const_v<Card>;
    const auto bindTime = [this](engine::Ms time) { return m_statements.bindTime(time); };
    ColumnArrays inserts(TimeCardInsertColumns()), updates(TimeCardUpdateColumns());
    std::vector<Card *> inserted;
    for (Card &c : cards) {
        // New cards are listed in input order. Keyless saves skip the arrays because copyIn writes
        // those cards from this list.
        if (c.pk == 0)
            inserted.push_back(&c);
        if (c.pk == 0 && !keysBack)
            continue; // copied below
        // Insert rows hold EMPID, WorkDate and the body; update rows hold the key and the body,
        // the same order as TimeCardInsertColumns and TimeCardUpdateColumns.
        ColumnArrays &rows = c.pk == 0 ? inserts : updates;
        qsizetype column = 0;
        if (c.pk == 0) {
            rows.append(column++, c.empId);
            rows.append(column++, bindTime(c.workDate));
        } else {
            rows.append(column++, c.pk);
        }
        forEachCardBodyColumn(c, bindTime, [&](const char *, const QVariant &v) { rows.append(column++, v); });
        rows.endRow();
    }
    // Updates run first, and a failure stops before anything is inserted.
    if (updates.rowCount() > 0 && !m_statements.runSet(UpdateTimeCardsSetStatement(), updates))
        return false;
    if (inserted.empty())
        return true;
    if constexpr (!keysBack) {
        return copyIn(inserted);
    } else {
        QSqlQuery *keys = m_statements.runSet(InsertTimeCardsSetStatement(), inserts, InsertTimeCardsSetLeadingValues());
        if (!keys)
            return false;
        // Keys come back in row order, so they match `inserted`, which was filled in the same
        // order as the insert arrays.
        for (DayCard *c : inserted) {
            if (!keys->next())
                return m_statements.fail(QStringLiteral("%1: fewer keys than rows inserted").arg(kTimeBillTable));
            c->pk = keys->value(0).toInt();
        }
        // Frees the answer now rather than at the statement's next run.
        keys->finish();
        return true;
    }
}

bool TimeBillStore::copyIn(const std::vector<const DayCard *> &cards)
{
    // Rows whose keys nobody reads go in by COPY, PostgreSQL's fastest way
    // in: no statement to plan, no arrays to take apart.
    const QStringList &names = TimeCardInsertColumnNames();
    const auto &columns = TimeCardInsertColumns();
    const auto bindTime = [this](engine::Ms time) { return m_statements.bindTime(time); };
    m_statements.finishAll(); // COPY needs the link to itself
    pg::CopyIn copy(m_statements.db().sql());
    if (!copy.begin(kTimeBillTable, names))
        return m_statements.fail(copy.errorString());
    for (const DayCard *c : cards) {
        qsizetype column = 0;
        // The counter walks TimeCardInsertColumns alongside `names`, so each value is encoded by
        // its catalogue type.
        const auto add = [&](const char *, const QVariant &v) { copy.addBound(v, columns[column++]->type); };
        add(nullptr, c->empId);
        add(nullptr, bindTime(c->workDate));
        forEachCardBodyColumn(*c, bindTime, add);
        if (!copy.endRow())
            return m_statements.fail(copy.errorString());
    }
    // A failure to end the COPY is recorded like a failed row.
    return copy.end() || m_statements.fail(copy.errorString());
}

bool TimeBillStore::load(int empId, engine::Ms first, engine::Ms last, std::vector<DayCard> &cards)
{
    // The key, EMPID and WorkDate, then the body as TimeCardsOfRangeQuery lists it.
    constexpr int kBody = 3;
    const auto readTime = [this](const QVariant &value) { return m_statements.readTime(value); };
    // The range runs from the start of first's day to one millisecond before the day after last's.
    // If last's day starts at D, the upper bound is D + 86,399,999, so every time on that day is
    // included.
    return m_statements.select(m_rangeSql,
                               {empId, m_statements.bindTime(engine::dateOf(first)),
                                m_statements.bindTime(engine::dateOf(last) + engine::kMsPerDay - 1)},
                               [&](const QSqlQuery &q) {
                                   // Cards are appended; anything already in the vector is kept.
                                   DayCard &card = cards.emplace_back();
                                   card.pk = intOf(q.value(0));
                                   card.empId = intOf(q.value(1));
                                   // dateOf removes any time part, so each card carries its bare
                                   // date.
                                   card.workDate = engine::dateOf(readTime(q.value(2)));
                                   readCardBody(
                                       card, [&q](int column) { return q.value(kBody + column); }, readTime);
                               });
}

bool TimeBillStore::count(int empId, engine::Ms first, engine::Ms last, qint64 &count)
{
    bool found = false;
    // Returns false when the statement fails or answers no row; otherwise count holds COUNT(*).
    return m_statements.selectOne(CountTimeCardsQuery(),
                                  {empId, m_statements.bindTime(engine::dateOf(first)),
                                   m_statements.bindTime(engine::dateOf(last) + engine::kMsPerDay - 1)},
                                  &found, [&count](const QSqlQuery &q) { count = q.value(0).toLongLong(); })
           && found;
}

} // namespace kronivo
