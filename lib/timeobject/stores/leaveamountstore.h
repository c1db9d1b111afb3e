#pragma once
// HR_EMPLEAVE's amounts (LeaveAmount, LeaveAmountDay) as the engine works
// them out for the leave of a period, written inside the caller's
// transaction: a statement a record on SQLite, one set on PostgreSQL.

#include "timeobject/records/enginerecords.h"
#include "timeobject/stores/statementcache.h"

#include <span>

namespace kronivo {

class LeaveAmountStore {
public:
    explicit LeaveAmountStore(StatementCache &statements);

    bool save(std::span<const engine::Leave> leave);

private:
    StatementCache &m_statements;
};

} // namespace kronivo
