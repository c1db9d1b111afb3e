#include "timeobject/stores/cardstore.h"

#include "dataset/writes/columnarrays.h"
#include "dataset/writes/pgcopy.h"
#include "timeobject/stores/cardbody.h"
#include "timeobject/stores/timebillstore.h"

#include <array>
#include <type_traits>

namespace kronivo {

using engine::DayCard;
using engine::Slot;

namespace {

// Pairs of a card up to the last with anything in it.
int usedPairs(const DayCard &c)
{
    int pairs = DayCard::kPairs;
    for (; pairs > 0; --pairs) {
        const Slot &in = c.in(pairs - 1), &out = c.out(pairs - 1);
        if (in.filled() || out.filled() || !in.flags.isEmpty() || !out.flags.isEmpty())
            break;
    }
    return pairs;
}

} // namespace

CardStore::CardStore(StatementCache &statements)
    : m_statements(statements)
{}

bool CardStore::save(std::span<DayCard> cards)
{
    return m_statements.writesSets() ? saveSet(cards) : saveRows(cards);
}

bool CardStore::saveKeyless(std::span<const DayCard> cards)
{
    return m_statements.writesSets() ? saveSet(cards) : saveRows(cards);
}

template <typename Card>
bool CardStore::saveRows(std::span<Card> cards)
{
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
        if (c.pk != 0) {
            QSqlQuery &q = update ? *update : *(update = &m_statements.prepare(UpdateTimeCardStatement()));
            forEachCardBodyColumn(c, bindTime, [&q](const char *, const QVariant &v) { q.addBindValue(v); });
            q.addBindValue(c.pk);
            if (!m_statements.run(q))
                return false;
            continue;
        }
        const int pairs = trim ? usedPairs(c) : DayCard::kPairs;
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
            if (!q.next())
                return m_statements.fail(QStringLiteral("%1: no key for the row inserted").arg(kTimeBillTable));
            const int key = q.value(0).toInt();
            if (!stepToEnd(q, &m_statements.error()))
                return false;
            c.pk = key;
        }
    }
    return true;
}

template <typename Card>
bool CardStore::saveSet(std::span<Card> cards)
{
    constexpr bool keysBack = !std::is_const_v<Card>;
    const auto bindTime = [this](engine::Ms time) { return m_statements.bindTime(time); };
    ColumnArrays inserts(TimeCardInsertColumns()), updates(TimeCardUpdateColumns());
    std::vector<Card *> inserted;
    for (Card &c : cards) {
        if (c.pk == 0)
            inserted.push_back(&c);
        if (c.pk == 0 && !keysBack)
            continue; // copied below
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
        for (DayCard *c : inserted) {
            if (!keys->next())
                return m_statements.fail(QStringLiteral("%1: fewer keys than rows inserted").arg(kTimeBillTable));
            c->pk = keys->value(0).toInt();
        }
        keys->finish();
        return true;
    }
}

bool CardStore::copyIn(const std::vector<const DayCard *> &cards)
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
        const auto add = [&](const char *, const QVariant &v) { copy.addBound(v, columns[column++]->type); };
        add(nullptr, c->empId);
        add(nullptr, bindTime(c->workDate));
        forEachCardBodyColumn(*c, bindTime, add);
        if (!copy.endRow())
            return m_statements.fail(copy.errorString());
    }
    return copy.end() || m_statements.fail(copy.errorString());
}

} // namespace kronivo
