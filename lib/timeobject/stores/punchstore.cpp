#include "timeobject/stores/punchstore.h"

#include "dataset/writes/columnarrays.h"
#include "timeobject/stores/timelogstore.h"

#include <algorithm>
#include <map>

namespace kronivo {

using engine::Punch;

namespace {

// StoredFlag holds NULL until the engine decides.
QVariant storedFlagValue(PunchStored flag)
{
    return isDecided(flag) ? QVariant(codeOf(flag)) : QVariant();
}

} // namespace

PunchStore::PunchStore(StatementCache &statements)
    : m_statements(statements)
{}

bool PunchStore::insert(Punch &punch, const QString &source, int sourceId)
{
    QSqlQuery &q = m_statements.prepare(InsertPunchStatement());
    q.addBindValue(sourceId);
    q.addBindValue(punch.deviceCode);
    q.addBindValue(source);
    q.addBindValue(punch.cancelled ? 1 : 0);
    q.addBindValue(m_statements.bindTime(punch.workTime));
    q.addBindValue(punch.processed ? 1 : 0);
    q.addBindValue(punch.inOutNull ? QVariant() : QVariant(codeOf(punch.inOutFlag)));
    q.addBindValue(storedFlagValue(punch.storedFlag));
    if (!m_statements.run(q) || !q.next())
        return false;
    punch.pk = q.value(0).toInt();
    return true;
}

bool PunchStore::saveMarks(std::span<const Punch> punches)
{
    // A punch the reset alone changed keeps its stored flag as it is (it
    // may hold a value the engine reads as undecided).
    std::vector<int> unprocessed;
    for (const Punch &p : punches)
        if (p.reset && !p.marked)
            unprocessed.push_back(p.pk);
    if (!unprocessed.empty() && !saveUnprocessed(unprocessed))
        return false;
    if (!m_statements.writesSets())
        return saveMarkGroups(punches);
    std::vector<const Punch *> marked;
    for (const Punch &p : punches)
        if (p.marked)
            marked.push_back(&p);
    std::sort(marked.begin(), marked.end(), [](const Punch *a, const Punch *b) { return a->pk < b->pk; });
    ColumnArrays rows(PunchMarkColumns());
    for (const Punch *p : marked) {
        rows.append(0, p->pk);
        rows.append(1, p->processed ? 1 : 0);
        rows.append(2, storedFlagValue(p->storedFlag));
        rows.endRow();
    }
    return rows.rowCount() == 0 || m_statements.runUpdateByKey(PunchMarksSetStatement(), rows);
}

bool PunchStore::saveMarkGroups(std::span<const Punch> punches)
{
    // A period's punches take a handful of different marks: one statement
    // for many keys of a mark costs a fraction of a statement a punch,
    // most of whose time goes to binding its values. The key list is
    // filled up with its last key, so that one prepared statement serves.
    constexpr int kKeys = kPunchMarkKeys;
    std::map<std::pair<bool, int>, std::vector<int>> groups;
    for (const Punch &p : punches)
        if (p.marked)
            groups[{p.processed, std::max(codeOf(p.storedFlag), -1)}].push_back(p.pk);
    QSqlQuery &q = m_statements.prepare(PunchMarksStatement());
    for (const auto &[mark, keys] : groups) {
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

bool PunchStore::saveUnprocessed(std::vector<int> &keys)
{
    std::sort(keys.begin(), keys.end());
    if (m_statements.writesSets())
        return m_statements.execute(PunchesUnprocessedSetStatement(), {StatementCache::keyArray(keys)});
    QSqlQuery &q = m_statements.prepare(PunchesUnprocessedStatement());
    for (size_t first = 0; first < keys.size(); first += kPunchMarkKeys) {
        for (size_t i = first; i < first + kPunchMarkKeys; ++i)
            q.addBindValue(keys[std::min(i, keys.size() - 1)]);
        if (!m_statements.run(q))
            return false;
    }
    return true;
}

} // namespace kronivo
