#pragma once
// HR_EMPTIMEBILL written from the engine's day cards, inside the caller's
// transaction: stored cards (a key) updated, new ones inserted. How depends
// on the dialect: SQLite, whose statements cost no round trip, runs one
// prepared statement a row; PostgreSQL takes the rows as sets, one
// statement for the updates and one for the inserts, or COPY when nobody
// reads the new keys.

#include "timeobject/records/enginerecords.h"
#include "timeobject/stores/statementcache.h"

#include <span>
#include <vector>

namespace kronivo {

class CardStore {
public:
    explicit CardStore(StatementCache &statements);

    // New cards take their keys.
    bool save(std::span<engine::DayCard> cards);
    // For a caller that drops the cards after the save: the new cards'
    // keys are not read back, which spares the server numbering the rows
    // for it.
    bool saveKeyless(std::span<const engine::DayCard> cards);

private:
    // Card is DayCard when the keys come back, const DayCard when not.
    template <typename Card>
    bool saveRows(std::span<Card> cards);
    template <typename Card>
    bool saveSet(std::span<Card> cards);
    bool copyIn(const std::vector<const engine::DayCard *> &cards);

    StatementCache &m_statements;
};

} // namespace kronivo
