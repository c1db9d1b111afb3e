/*
 * Reads each employee-period through a PeriodStore, builds it in memory, and saves the built
 * result. prepareWorks passes every PreparedWork to prepareOne, either one after another on the
 * given store or from a pool of threads, each with its own connection. prepareOne loads through
 * loadPeriodWork, records a fingerprint of what was read, then fills in missing cards and builds
 * the period. writeWork is called afterwards, once per work, to store the result.
 */
#include "timebill/engine/parallelbuild.h"

#include <atomic>
#include <thread>

namespace kronivo::engine {

// Fails with the store's error text, or a no-shift message, at the first load that fails, and
// error must not be null. On success work.editLog points at log, so log must stay alive as long as
// work is used.
bool loadPeriodWork(PeriodStore &store, PeriodWork &work, TVLMEditLogList &log, Ms now, const LeaveTypes &types,
                    QString *error)
{
    const auto fail = [&](const QString &text) {
        *error = text;
        return false;
    };
    bool found = false;
    // The shift is loaded first because both the punch window and today's work date are derived
    // from it.
    if (!store.loadShiftPlan(work.employee, work.period.id, work.shift, &found))
        return fail(store.errorString());
    if (!found)
        return fail(QStringLiteral("Employee %1 has no shift").arg(work.employee.code));
    const Span window = punchWindow(work.shift, work.period);
    work.today = todayWorkDate(work.shift, now);
    work.leaveTypes = types;
    // Cleared before loading so the log holds only this period's edits, even when the same list is
    // reused.
    log.Clear();
    if (!store.loadHolidays(work.period.beginDate, work.period.endDate, work.holidays)
        || !store.loadCards(work.employee.id, work.period.beginDate, work.period.endDate, work.cards)
        || !store.loadPunches(work.employee.deviceCode, window.start, window.stop, work.punches)
        || !store.loadLeave(work.employee.id, work.period.beginDate, work.period.endDate, work.leave)
        || !store.loadEditLog(work.employee.id, work.period.beginDate, work.period.endDate, log))
        return fail(store.errorString());
    log.SortForReplay();
    work.editLog = &log;
    return true;
}

namespace {

void prepareOne(PeriodStore &store, PreparedWork &item, Ms now, const LeaveTypes &types, bool importBeforeStart)
{
    // The edit log sits on the heap behind item.log, so the pointer stored in item.work stays
    // valid when the vector of items moves its elements.
    item.log = std::make_unique<TVLMEditLogList>();
    item.hasShift = true;
    if (!loadPeriodWork(store, item.work, *item.log, now, types, &item.error))
        return;
    store.finishAll();
    // The fingerprint is taken before createMissingCards and buildPeriod, so it describes what the
    // store held, not what the build added.
    item.print.cards = qint64(item.work.cards.size());
    item.print.punches = qint64(item.work.punches.size());
    for (const Punch &p : item.work.punches)
        item.print.lastPunch = std::max<qint64>(item.print.lastPunch, p.pk);
    createMissingCards(item.work);
    buildPeriod(item.work, importBeforeStart);
    item.done = true;
}

} // namespace

void prepareWorks(PeriodStore &store, const QString &connectionText, int threads, std::vector<PreparedWork> &works, Ms now,
                  const LeaveTypes &types, bool importBeforeStart)
{
    // Runs on the given store alone when there is one thread, no connection text or fewer than two
    // works.
    if (threads <= 1 || connectionText.isEmpty() || works.size() < 2) {
        for (PreparedWork &item : works)
            prepareOne(store, item, now, types, importBeforeStart);
        return;
    }
    std::atomic<size_t> next{0};
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
        pool.emplace_back([&] {
            Database db = Database::open(connectionText);
            if (!db.isOpen()) // the items stay not done and are built on the main connection
                return;
            PeriodStore own(db);
            // The atomic increment gives each index to exactly one thread. A thread whose
            // connection failed takes none, so the other threads pick up its share. With 3 threads
            // and 5 works, fetches 0 to 4 are built and fetches 5, 6 and 7 end the loops.
            for (size_t i = next++; i < works.size(); i = next++)
                prepareOne(own, works[i], now, types, importBeforeStart);
        });
    }
    for (std::thread &thread : pool)
        thread.join();
}

bool writeWork(PeriodStore &store, const PeriodWork &work, QString *error)
{
    std::vector<DayCard> cards = work.cards;
    // The chain stops at the first save that fails, and the error is read from the store at that
    // point.
    if (store.saveCards(cards) && store.savePunchMarks(work.punches) && store.saveLeaveAmounts(work.leave)
        && store.replaceSummary(work.employee.id, work.period.id, work.summary))
        return true;
    *error = store.errorString();
    return false;
}

} // namespace kronivo::engine
