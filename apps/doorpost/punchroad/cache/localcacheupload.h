#pragma once
// TdmTimeLocalCacheUploadMan: hands the cached punches to the main database,
// a chunk per tick, oldest first.
//
// The pending ids are read once and walked in steps of the chunk size (a
// chunk covers the ids from where the last one stopped to n rows further,
// both ends included); the list is read afresh only when the walk reached
// its end, so punches cached meanwhile join at the next round. Each punch of
// a chunk is stored as a live one would be; what the main database took or
// refused is marked uploaded, the rest stays pending. The upload is
// idempotent: a punch the main database already holds (same device code,
// moment and source: one whose upload went through but whose mark did not,
// or whose live store went through unseen) is marked, not stored again.
// One whose upload missed its deadline and landed afterwards counts as
// stored by the upload, not as a duplicate.
//
// With a limit a tick uploads one chunk. Without one (the upload limit
// unticked) a tick goes through the whole pending list, in batches of
// kBatchRows, and asks to be called again at once (TickResult::more) until
// the list is done, so that a backlog drains within one interval.
//
// A call never holds the user-interface thread much past its time budget
// (each statement is waited for only up to a deadline, see
// TGatelogDataStorage):
// once the budget is spent the walk stops and the next call goes on from
// the first punch not handled. When the main database is away the call
// stops at once and the next tick tries the same punch again.

#include <QtCore/QElapsedTimer>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QVector>

class TdmKRVLocalCache;
class TGatelogDataStorage;

class TdmTimeLocalCacheUploadMan {
public:
    static constexpr int kTickBudgetMs = 80;
    // Rows read from the cache at a time when there is no limit.
    static constexpr int kBatchRows = 100;

    void SetCache(TdmKRVLocalCache *cache) { m_cache = cache; }
    void SetStorage(TGatelogDataStorage *storage) { m_storage = storage; }
    int ChunkSize() const { return m_chunkSize; }
    // Below 1 counts as 1: the walk always advances.
    void SetChunkSize(int size);
    // false: every pending punch at each tick, in batches.
    bool Limited() const { return m_limited; }
    void SetLimited(bool limited) { m_limited = limited; }
    void SetTickBudgetMs(int ms) { m_budgetMs = ms; }

    // The next chunk's first and last id; false when nothing is pending.
    bool NextRange(int &first, int &last);

    struct TickResult {
        int stored = 0;     // taken by the main database
        int refused = 0;    // refused by it (a duplicate): marked too
        int duplicates = 0; // already there: marked, not stored again
        int pending = 0;    // left pending by this tick
        QString error;      // why the tick stopped early, if it did
        bool more = false;  // no limit: the pending list is not done, call again
    };
    TickResult UploadChunk();

private:
    // How one chunk of the walk ended: at its end, with the budget spent
    // (the walk goes on from the first punch not handled), or with the main
    // database away or the cache unreadable.
    enum class RangeEnd { Done, OutOfTime, Away };
    RangeEnd uploadRange(int first, int last, const QElapsedTimer &clock, TickResult &tick);
    bool nextRange(int size, int &first, int &last);

    TdmKRVLocalCache *m_cache = nullptr;
    TGatelogDataStorage *m_storage = nullptr;
    int m_chunkSize = 1;
    bool m_limited = true;
    int m_budgetMs = kTickBudgetMs;
    QVector<int> m_ids;
    int m_position = 0; // index into m_ids of the next chunk's first id
    // Cached punches whose store missed its deadline and may still land.
    QSet<int> m_sentLate;
};
