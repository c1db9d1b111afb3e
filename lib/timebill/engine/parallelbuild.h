#pragma once
// Loading and computing many employee-periods at once, one reading
// connection per thread; the caller writes the results one employee at a
// time and checks each against its fingerprint first, so a punch stored
// meanwhile is never overwritten by a stale result.

#include "timebill/engine/periodbuild.h"
#include "timebill/engine/periodstore.h"
#include "timeobject/editlogitem.h"

#include <memory>

namespace kronivo::engine {

struct PreparedWork {
    PeriodWork work;                       // employee and period set by the caller
    std::unique_ptr<TVLMEditLogList> log;
    PeriodStore::Fingerprint print;
    bool hasShift = false;
    bool done = false;
    QString error;
};

// Everything of the period but the snapshot, which must exist already so
// that the punch window follows the period's own shift.
bool loadPeriodWork(PeriodStore &store, PeriodWork &work, TVLMEditLogList &log, Ms now, const LeaveTypes &types,
                    QString *error);

// Loads and builds every work in memory; threads <= 1 or an empty
// connection text runs on `store` alone.
void prepareWorks(PeriodStore &store, const QString &connectionText, int threads, std::vector<PreparedWork> &works, Ms now,
                  const LeaveTypes &types, bool importBeforeStart);

// Saves a built work (inside the caller's transaction).
bool writeWork(PeriodStore &store, const PeriodWork &work, QString *error);

} // namespace kronivo::engine
