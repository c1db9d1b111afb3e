#pragma once
// Loading and computing many employee-periods at once, one reading
// connection per thread, each as the period reset would leave it but
// without changing anything; the caller then resets and writes each
// employee in one transaction, after checking its fingerprint, so a punch
// stored meanwhile is never overwritten by a stale result.

#include "timebill/engine/internal/periodbuild.h"
#include "timebill/engine/internal/periodstore.h"
#include "timeobject/attendance/editlogitem.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace kronivo::engine {

struct PreparedWork {
    PeriodWork work; // employee and period set by the caller
    std::unique_ptr<TVLMEditLogList> log;
    PeriodStore::Fingerprint print; // of the rows as stored before the reset
    bool hasShift = false;
    // The period has no copy of the shift: the reset leaves the employee
    // alone and the build tops up what is stored.
    bool resetSkipped = false;
    bool done = false;
    QString error;
};

// Everything of the period but its shift, already in work.shift; the
// stored cards unless !withCards, the punch window's punches unless
// !withPunches (a single punch reads its day's alone).
bool loadPeriodRows(PeriodStore &store, PeriodWork &work, TVLMEditLogList &log, Ms now, const LeaveTypes &types, bool withCards,
                    bool withPunches, QString *error);

// Everything of the period but the snapshot, which must exist already so
// that the punch window follows the period's own shift.
bool loadPeriodWork(PeriodStore &store, PeriodWork &work, TVLMEditLogList &log, Ms now, const LeaveTypes &types, QString *error);

// Loads and builds every work in memory as the period reset leaves it: no
// cards, the current shift, and the punches of the old copy's days not yet
// processed; on up to `threads` reading connections of their own, in order,
// while the caller writes the works already prepared. threads <= 1 or an
// empty connection text prepares on `store` alone, when waited for. A work
// a thread could not prepare (its connection failed) is left not done.
//
// On PostgreSQL, where the caller writes while the threads read, the
// writer's statements are what the build waits for, and readers beyond
// those that keep ahead of it only take processor time from it and from
// each other (on a busy machine of eight cores, eight readers made the
// build a third slower than two did). So the threads start few there, and
// one more comes each time the writer has to wait for a work after the
// first. SQLite, written after everybody is computed, reads on all of them
// from the start.
class WorkPreparation {
public:
    WorkPreparation(PeriodStore &store, const QString &connectionText, int threads, std::vector<PreparedWork> &works, Ms now,
                    const LeaveTypes &types, bool importBeforeStart);
    ~WorkPreparation();
    WorkPreparation(const WorkPreparation &) = delete;
    WorkPreparation &operator=(const WorkPreparation &) = delete;

    // Returns once works[0, end) are prepared.
    void waitFor(size_t end);
    // Reading threads started so far.
    int threadCount() const { return int(m_pool.size()); }

private:
    void addReader();
    void prepareNext(PeriodStore *store);

    PeriodStore &m_store;
    std::vector<PreparedWork> &m_works;
    Ms m_now;
    LeaveTypes m_types;
    bool m_importBeforeStart;
    QString m_connectionText;
    int m_maxThreads = 0;
    bool m_waitedBefore = false;
    std::atomic<size_t> m_next{0};
    std::mutex m_mutex;
    std::condition_variable m_prepared;
    std::vector<char> m_finished; // by work, under m_mutex
    std::vector<std::thread> m_pool;
};

// Saves a built work (inside the caller's transaction); its new cards are
// written without taking their keys.
bool writeWork(PeriodStore &store, PeriodWork &work, QString *error);
// A work that cannot be written after all (its employee lost the shift
// meanwhile): only the punches its reset made unprocessed; no cards.
bool writeResetPunches(PeriodStore &store, PeriodWork &work, QString *error);

} // namespace kronivo::engine
