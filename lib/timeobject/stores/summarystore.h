#pragma once
// HR_EMPATTNSUM written from the engine's period summaries, inside the
// caller's transaction: an employee's rows of a period replaced by new
// ones. SQLite deletes and inserts row by row; PostgreSQL replaces the rows
// of many employees in one statement.

#include "timeobject/records/enginerecords.h"
#include "timeobject/stores/statementcache.h"

#include <utility>
#include <vector>

namespace kronivo {

class SummaryStore {
public:
    explicit SummaryStore(StatementCache &statements);

    bool replace(int empId, int scheduleId, const std::vector<engine::SummaryItem> &items);
    // replace() for each employee, its items by key (PostgreSQL only).
    bool replaceMany(int scheduleId, const std::vector<std::pair<int, const std::vector<engine::SummaryItem> *>> &items);

private:
    StatementCache &m_statements;
};

} // namespace kronivo
