/*
 * Writes the engine's leave amounts to HR_EMPLEAVE on the shared statement cache. When the cache
 * writes sets, it runs one update by key over column arrays holding every record. Otherwise it
 * runs one prepared update per record and stops at the first refusal.
 */
#include "timeobject/stores/leaveamountstore.h"

#include "dataset/writes/columnarrays.h"
#include "timeobject/stores/leavestore.h"

#include <algorithm>
#include <vector>

namespace kronivo {

using engine::Leave;

LeaveAmountStore::LeaveAmountStore(StatementCache &statements)
    : m_statements(statements)
{}

bool LeaveAmountStore::save(std::span<const Leave> leave)
{
    if (m_statements.writesSets()) {
        std::vector<const Leave *> sorted;
        for (const Leave &l : leave)
            sorted.push_back(&l);
        // The set's rows follow key order, not the order of the span.
        std::sort(sorted.begin(), sorted.end(), [](const Leave *a, const Leave *b) { return a->pk < b->pk; });
        ColumnArrays rows(LeaveAmountColumns());
        for (const Leave *l : sorted) {
            rows.append(0, l->pk);
            rows.append(1, l->amount);
            rows.append(2, l->amountDay);
            rows.endRow();
        }
        // An empty span builds no rows and succeeds without running any statement.
        return rows.rowCount() == 0 || m_statements.runUpdateByKey(LeaveAmountsSetStatement(), rows);
    }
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

} // namespace kronivo
