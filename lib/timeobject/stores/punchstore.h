#pragma once
// HR_EMPTIMELOG written from the engine's punches, inside the caller's
// transaction: a new punch, and the marks (Processed, StoredFlag) a build
// leaves on the punches it placed or reset. SQLite takes the marks a
// statement for many keys of one mark; PostgreSQL as one set.

#include "timeobject/records/enginerecords.h"
#include "timeobject/stores/statementcache.h"

#include <span>
#include <vector>

namespace kronivo {

class PunchStore {
public:
    explicit PunchStore(StatementCache &statements);

    // A punch of a source (a terminal's code, and the punch's key there);
    // it takes its new key.
    bool insert(engine::Punch &punch, const QString &source, int sourceId);
    // The marks of the punches marked or reset.
    bool saveMarks(std::span<const engine::Punch> punches);

private:
    bool saveMarkGroups(std::span<const engine::Punch> punches);
    // Processed = 0 for the punches with the keys, their flags left alone.
    bool saveUnprocessed(std::vector<int> &keys);

    StatementCache &m_statements;
};

} // namespace kronivo
