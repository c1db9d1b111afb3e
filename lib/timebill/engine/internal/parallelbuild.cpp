#include "timebill/engine/internal/parallelbuild.h"

#include <algorithm>
#include <optional>

namespace kronivo::engine {

namespace {

// Reading threads a build that writes while it reads starts with: two kept
// ahead of the writer on a machine busy with other builds.
constexpr int kFirstReadersBesideWriter = 2;

} // namespace

bool loadPeriodRows(PeriodStore &store, PeriodWork &work, TVLMEditLogList &log, Ms now, const LeaveTypes &types, bool withCards,
                    bool withPunches, QString *error)
{
    const Span window = punchWindow(work.shift, work.period);
    work.today = todayWorkDate(work.shift, now);
    work.leaveTypes = types;
    log.Clear();
    if (!store.loadHolidays(work.period.beginDate, work.period.endDate, work.holidays)
        || (withCards && !store.cards().load(work.employee.id, work.period.beginDate, work.period.endDate, work.cards))
        || (withPunches && !store.punches().load(work.employee.deviceCode, window.start, window.stop, work.punches))
        || !store.leave().load(work.employee.id, work.period.beginDate, work.period.endDate, work.leave)
        || !store.editLog().load(work.employee.id, work.period.beginDate, work.period.endDate, log)) {
        *error = store.errorString();
        return false;
    }
    log.SortForReplay();
    work.editLog = &log;
    return true;
}

namespace {

// The work as the period reset (of the unattended build) leaves it: the
// copy of the shift, the cards and the summary removed, the punches of the
// copy's logical days unprocessed; then the copy made again from the
// current shift.
bool loadWorkAfterReset(PeriodStore &store, PreparedWork &item, Ms now, const LeaveTypes &types)
{
    PeriodWork &work = item.work;
    ShiftPlan copy;
    bool hasCopy = false;
    if (!store.loadShiftCopy(work.employee, work.period.id, copy, &hasCopy)) {
        item.error = store.errorString();
        return false;
    }
    item.resetSkipped = !hasCopy;
    // Either way the build copies the current shift: the reset removes an
    // old copy first.
    if (!store.loadCurrentShift(work.employee, work.shift, &item.hasShift)) {
        item.error = store.errorString();
        return false;
    }
    if (!item.hasShift)
        return true;
    if (!loadPeriodRows(store, work, *item.log, now, types, !hasCopy, true, &item.error))
        return false;
    if (!hasCopy) {
        item.print.cards = qint64(work.cards.size());
        return true;
    }
    if (!store.cards().count(work.employee.id, work.period.beginDate, work.period.endDate, item.print.cards)) {
        item.error = store.errorString();
        return false;
    }
    const Ms resetFrom = copy.logicalStart(work.period.beginDate), resetTo = copy.logicalStop(work.period.endDate);
    // The reset leaves these to the build, which writes each once.
    for (Punch &p : work.punches) {
        if (p.workTime >= resetFrom && p.workTime < resetTo) {
            p.processed = false;
            p.reset = !p.storedUnprocessed;
        }
    }
    return true;
}

void prepareOne(PeriodStore &store, PreparedWork &item, Ms now, const LeaveTypes &types, bool importBeforeStart)
{
    item.log = std::make_unique<TVLMEditLogList>();
    item.hasShift = true;
    if (!loadWorkAfterReset(store, item, now, types))
        return;
    store.finishAll();
    item.print.punches = qint64(item.work.punches.size());
    for (const Punch &p : item.work.punches)
        item.print.lastPunch = std::max<qint64>(item.print.lastPunch, p.pk);
    if (item.hasShift) {
        createMissingCards(item.work);
        buildPeriod(item.work, importBeforeStart);
    }
    item.done = true;
}

// SQLite reads a page into memory from its own allocator, under one lock
// for the whole process, which the reading threads would queue up on; read
// through a mapping of the file, its pages come without it. A connection
// that refuses the mapping reads as before.
bool readByMapping(Database &db)
{
    if (db.dialect() == SqlDialect::SQLite)
        db.exec(QStringLiteral("PRAGMA mmap_size = 1073741824"));
    return true;
}

} // namespace

bool loadPeriodWork(PeriodStore &store, PeriodWork &work, TVLMEditLogList &log, Ms now, const LeaveTypes &types, QString *error)
{
    bool found = false;
    if (!store.loadShiftPlan(work.employee, work.period.id, work.shift, &found)) {
        *error = store.errorString();
        return false;
    }
    if (!found) {
        *error = QStringLiteral("Employee %1 has no shift").arg(work.employee.code);
        return false;
    }
    return loadPeriodRows(store, work, log, now, types, true, true, error);
}

WorkPreparation::WorkPreparation(PeriodStore &store, const QString &connectionText, int threads, std::vector<PreparedWork> &works,
                                 Ms now, const LeaveTypes &types, bool importBeforeStart)
    : m_store(store)
    , m_works(works)
    , m_now(now)
    , m_types(types)
    , m_importBeforeStart(importBeforeStart)
    , m_connectionText(connectionText)
    , m_maxThreads(threads)
    , m_finished(works.size(), 0)
{
    if (threads <= 1 || connectionText.isEmpty() || works.size() < 2)
        return;
    const int first = store.writesSets() ? std::min(threads, kFirstReadersBesideWriter) : threads;
    for (int t = 0; t < first; ++t)
        addReader();
}

void WorkPreparation::addReader()
{
    m_pool.emplace_back([this] {
        Database db = Database::open(m_connectionText);
        std::optional<PeriodStore> own;
        std::optional<PeriodStore::KeptReads> keep; // for the one build this preparation serves
        if (db.isOpen() && readByMapping(db)) {
            own.emplace(db);
            keep.emplace(*own);
        }
        // Without a connection the works are only claimed: not done,
        // the caller builds them on its own.
        while (m_next < m_works.size())
            prepareNext(own ? &*own : nullptr);
    });
}

WorkPreparation::~WorkPreparation()
{
    m_next = m_works.size(); // a caller that stopped early stops the threads too
    for (std::thread &thread : m_pool)
        thread.join();
}

void WorkPreparation::prepareNext(PeriodStore *store)
{
    const size_t i = m_next++;
    if (i >= m_works.size())
        return;
    if (store)
        prepareOne(*store, m_works[i], m_now, m_types, m_importBeforeStart);
    {
        std::lock_guard lock(m_mutex);
        m_finished[i] = 1;
    }
    m_prepared.notify_all();
}

void WorkPreparation::waitFor(size_t end)
{
    end = std::min(end, m_works.size());
    if (m_pool.empty()) {
        while (m_next < end)
            prepareNext(&m_store);
        return;
    }
    std::unique_lock lock(m_mutex);
    const auto prepared = [&] {
        return std::all_of(m_finished.begin(), m_finished.begin() + qsizetype(end), [](char f) { return f != 0; });
    };
    // The first wait is for the threads to start; a later one means the
    // writer caught up with them.
    const bool caughtUp = m_waitedBefore && !prepared() && m_next < m_works.size();
    m_waitedBefore = true;
    if (caughtUp && threadCount() < m_maxThreads) {
        lock.unlock();
        addReader();
        lock.lock();
    }
    m_prepared.wait(lock, prepared);
}

bool writeResetPunches(PeriodStore &store, PeriodWork &work, QString *error)
{
    work.cards.clear();
    for (Punch &p : work.punches)
        p.marked = false;
    if (store.punches().saveMarks(work.punches))
        return true;
    *error = store.errorString();
    return false;
}

bool writeWork(PeriodStore &store, PeriodWork &work, QString *error)
{
    // The cards' new keys are not needed: the work is dropped once written.
    if (store.cards().saveKeyless(work.cards) && store.punches().saveMarks(work.punches) && store.leave().saveAmounts(work.leave)
        && store.summaries().replace(work.employee.id, work.period.id, work.summary))
        return true;
    *error = store.errorString();
    return false;
}

} // namespace kronivo::engine
