#include "timebill/engine/timebillautobuild.h"

#include "timebill/engine/buildlock.h"
#include "timebill/engine/internal/deferredsync.h"
#include "timebill/engine/internal/parallelbuild.h"
#include "timebill/engine/internal/periodstore.h"
#include "timebill/stores/payschedulestore.h"

#include <algorithm>
#include <map>
#include <optional>
#include <thread>

using namespace kronivo;
using namespace kronivo::engine;

namespace {

QString dateText(Ms date)
{
    return zu::toQDate(fromMs(date)).toString(Qt::ISODate);
}

// The terminal's In/Out intent of the punches is kept: clearing it would
// turn every typed punch into "other" for the rebuild.
const TimeBillResetOptions kRebuildReset{true, false, true, true, false};

void addCounts(TimeBillBuildCounts &to, const TimeBillBuildCounts &from)
{
    to.employees += from.employees;
    to.periods += from.periods;
    to.days += from.days;
    to.punchesPlaced += from.punchesPlaced;
    to.threads = std::max(to.threads, from.threads);
    to.hoursWorked += from.hoursWorked;
    to.hoursOT += from.hoursOT;
    for (const auto &[s, n] : from.statuses)
        to.statuses[s] += n;
}

// The rows of a commit batch written as sets, one statement a table.
struct BatchRows {
    std::vector<DayCard> cards;
    std::vector<Punch> punches;
    std::vector<Leave> leave;
    std::vector<std::pair<int, const std::vector<SummaryItem> *>> summaries;
};

// The rows of the works that stand (current) and have a shift; of those
// whose copy of the shift is gone (not in withShift) only the reset's
// punch marks.
void gatherRows(std::vector<PreparedWork> &works, size_t first, size_t last, const std::vector<bool> &current,
                const std::set<int> &withShift, BatchRows &rows)
{
    for (size_t i = first; i < last; ++i) {
        PeriodWork &work = works[i].work;
        if (!current[i - first] || !works[i].hasShift)
            continue;
        if (!withShift.count(work.employee.id)) {
            work.cards.clear();
            for (Punch &p : work.punches)
                p.marked = false; // only the reset's marks are written
            rows.punches.insert(rows.punches.end(), work.punches.begin(), work.punches.end());
            continue;
        }
        rows.cards.insert(rows.cards.end(), work.cards.begin(), work.cards.end());
        rows.punches.insert(rows.punches.end(), work.punches.begin(), work.punches.end());
        rows.leave.insert(rows.leave.end(), work.leave.begin(), work.leave.end());
        rows.summaries.emplace_back(work.employee.id, &work.summary);
    }
}

} // namespace

TdmTimeBillAutoBuild::TdmTimeBillAutoBuild(TdmBasicTimeBillMain &engine, QTextStream &log)
    : m_engine(engine)
    , m_log(log)
{}

bool TdmTimeBillAutoBuild::fail(const QString &text)
{
    m_error = text;
    return false;
}

int TdmTimeBillAutoBuild::loadFound(int id, const QString &error, PayPeriod &period)
{
    if (id < 0)
        m_error = error;
    if (id <= 0)
        return id;
    bool found = false;
    if (!m_engine.Store().periods().byId(id, period, &found)) {
        m_error = m_engine.Store().errorString();
        return -1;
    }
    return found ? id : 0;
}

int TdmTimeBillAutoBuild::FindCurrentPeriod(int typeId, TDateTime &begin, TDateTime &end, int &year, int &scheduleNo)
{
    PayPeriod period;
    PeriodStore &store = m_engine.Store();
    bool found = false;
    if (!store.periods().ofDate(typeId, toMs(begin), period, &found)) {
        m_error = store.errorString();
        return -1;
    }
    if (!found)
        return 0;
    begin = fromMs(period.beginDate);
    end = fromMs(period.endDate);
    year = period.yearOf;
    scheduleNo = period.scheduleNo;
    return period.id;
}

int TdmTimeBillAutoBuild::FindPreviousPeriod(int typeId, TDateTime &begin, TDateTime &end, int year, int scheduleNo)
{
    PayPeriod period;
    QString error;
    int id = loadFound(FindLastPaySchedule(m_engine.Db(), typeId, year, scheduleNo, &error), error, period);
    if (id == 0)
        id = loadFound(FindLastPaySchedule(m_engine.Db(), typeId, year - 1, std::nullopt, &error), error, period);
    if (id <= 0)
        return id;
    begin = fromMs(period.beginDate);
    end = fromMs(period.endDate);
    return id;
}

bool TdmTimeBillAutoBuild::Execute(Which which, TimeBillBuildCounts *counts)
{
    m_warnings.clear();
    m_refused = false;
    TimeBillBuildLock lock(m_engine.Db());
    if (!lock.TryAcquire()) {
        m_refused = true;
        return fail(lock.ErrorString());
    }
    const Ms today = dateOf(m_engine.Now());
    QList<QPair<int, QString>> typeRows;
    QString error;
    if (!LoadScheduleTypeNames(m_engine.Db(), typeRows, &error))
        return fail(error);

    for (const auto &[typeId, typeName] : typeRows) {
        TDateTime begin = fromMs(today), end = fromMs(today);
        int year = 0, number = 0;
        int id = FindCurrentPeriod(typeId, begin, end, year, number);
        if (id < 0)
            return false;
        const QString type = QStringLiteral("type %1 (%2)").arg(typeId).arg(typeName);
        if (id == 0) {
            // Almost always pay periods not generated yet, or a wrong clock.
            m_warnings << QStringLiteral("no pay period of %1 covers %2; generate its pay periods or check the clock")
                              .arg(type, dateText(today));
            m_log << type << ": no period, skipped\n";
            continue;
        }
        if (which == Which::Previous) {
            id = FindPreviousPeriod(typeId, begin, end, year, number);
            if (id < 0)
                return false;
            if (id == 0) {
                m_warnings << QStringLiteral("%1 has no pay period before the one that covers %2 (number %3 of %4)")
                                  .arg(type, dateText(today))
                                  .arg(number)
                                  .arg(year);
                m_log << type << ": no period before period " << number << "/" << year << ", skipped\n";
                continue;
            }
        }
        PayPeriod period;
        bool found = false;
        if (!m_engine.Store().periods().byId(id, period, &found) || !found)
            return fail(m_engine.Store().errorString());
        m_log << type << ": period " << period.scheduleNo << "/" << period.yearOf << " " << dateText(period.beginDate) << " .. "
              << dateText(period.endDate) << "\n";
        m_log.flush(); // a log watched while the build runs shows where it is
        if (!rebuildPeriod(typeId, period, counts))
            return false;
    }
    m_log.flush();
    // Every commit looked before it wrote; the last may have been followed
    // by a move all the same.
    if (const QString moved = m_engine.Db().movedFileError(); !moved.isEmpty())
        return fail(moved);
    return true;
}

bool TdmTimeBillAutoBuild::rebuildPeriod(int typeId, const PayPeriod &period, TimeBillBuildCounts *counts)
{
    PeriodStore &store = m_engine.Store();
    // The shifts, holidays and leave types this build reads are read once
    // for all its employees, and forgotten when it ends.
    const PeriodStore::KeptReads keep(store);
    TdmTimeBillResetData reset(m_engine);
    std::vector<Employee> employees;
    if (!reset.OpenEmployees(typeId, employees))
        return fail(reset.ErrorString());
    LeaveTypes leaveTypes;
    if (!m_engine.GetLeaveTypes(leaveTypes))
        return fail(m_engine.ErrorString());

    // Everybody is loaded and computed on the reading threads, as the reset
    // will leave them; then each employee is reset and written in the same
    // transaction, so that a build stopped at any moment leaves every
    // employee as before or rebuilt, never reset alone.
    std::vector<PreparedWork> works(employees.size());
    for (size_t i = 0; i < employees.size(); ++i) {
        works[i].work.employee = employees[i];
        works[i].work.period = period;
    }
    const int cap = m_maxThreads > 0 ? std::min(m_maxThreads, kMaxBuildThreads) : kMaxBuildThreads;
    const int threads = std::clamp(int(std::thread::hardware_concurrency()), 1, cap);
    // On PostgreSQL the first commits are written while the threads still
    // compute the later ones (the server does the writing); SQLite writes
    // on this process's own core, and every statement there takes the
    // library's one allocator lock that the reading threads take too, so
    // everybody is computed first there.
    WorkPreparation preparation(store, m_connectionText, threads, works, m_engine.Now(), leaveTypes, true);
    if (!store.writesSets())
        preparation.waitFor(works.size());

    int resetCount = 0;
    TimeBillBuildCounts typeCounts;
    for (size_t first = 0; first < works.size(); first += kEmployeesPerCommit) {
        preparation.waitFor(first + kEmployeesPerCommit);
        if (first == 0 && m_beforeWriting)
            m_beforeWriting();
        const size_t last = std::min(works.size(), first + kEmployeesPerCommit);
        if (!writeBatch(works, first, last, period, reset, &resetCount))
            return false;
        for (size_t i = first; i < last; ++i) {
            if (!works[i].work.cards.empty()) {
                typeCounts.Add(works[i].work);
                ++typeCounts.employees;
            }
        }
    }
    // What the build ran, not its cap: on PostgreSQL the readers start few
    // and grow only while the writer waits, and a type of one employee is
    // computed here alone.
    typeCounts.threads = std::max(1, preparation.threadCount());
    m_log << "  reset " << resetCount << " employee(s), rebuilt " << typeCounts.employees << " employee(s), " << typeCounts.days
          << " day(s), " << typeCounts.punchesPlaced << " punch(es) placed\n";
    m_log.flush();
    if (counts)
        addCounts(*counts, typeCounts);
    return true;
}

bool TdmTimeBillAutoBuild::writeBatch(std::vector<PreparedWork> &works, size_t first, size_t last, const PayPeriod &period,
                                      TdmTimeBillResetData &reset, int *resets)
{
    PeriodStore &store = m_engine.Store();
    PeriodStore::Transaction tx(store);
    if (!tx.isActive())
        return fail(tx.errorString());
    int batchResets = 0;
    if (!(store.writesSets() ? writeAsSets(works, first, last, period, reset, &batchResets)
                             : writeOneByOne(works, first, last, period, reset, &batchResets)))
        return false;
    if (!tx.commit())
        return fail(tx.errorString());
    *resets += batchResets;
    return true;
}

bool TdmTimeBillAutoBuild::shiftsUnchanged(const std::vector<PreparedWork> &works, size_t first, size_t last,
                                           std::vector<bool> &unchanged)
{
    PeriodStore &store = m_engine.Store();
    std::map<int, std::optional<ShiftPlan>> storedNow; // by shift key
    unchanged.assign(last - first, true);
    for (size_t i = first; i < last; ++i) {
        const PreparedWork &item = works[i];
        if (!item.done)
            continue;
        auto stored = storedNow.find(item.work.employee.shiftId);
        if (stored == storedNow.end()) {
            ShiftPlan plan;
            bool found = false;
            if (!store.readCurrentShift(item.work.employee.shiftId, plan, &found))
                return fail(store.errorString());
            stored = storedNow.emplace(item.work.employee.shiftId, found ? std::optional(plan) : std::nullopt).first;
        }
        unchanged[i - first] = stored->second.has_value() == item.hasShift
                               && (!item.hasShift || *stored->second == item.work.shift);
    }
    return true;
}

bool TdmTimeBillAutoBuild::writeOneByOne(std::vector<PreparedWork> &works, size_t first, size_t last, const PayPeriod &period,
                                         TdmTimeBillResetData &reset, int *resets)
{
    PeriodStore &store = m_engine.Store();
    // SQLite: the transaction holds the write lock, so the shifts read now
    // are those the copies below are made from.
    std::vector<bool> sameShift;
    if (!shiftsUnchanged(works, first, last, sameShift))
        return false;
    for (size_t i = first; i < last; ++i) {
        PreparedWork &item = works[i];
        const Employee &employee = item.work.employee;
        const auto failed = [&](const QString &error) {
            return fail(QStringLiteral("%1 (employee %2)").arg(error, employee.code));
        };
        if (!store.lockEmployee(employee.id))
            return failed(store.errorString());
        // Unchanged since it was loaded: the prepared result stands.
        PeriodStore::Fingerprint now;
        bool current = item.done && sameShift[i - first]
                       && (!item.hasShift
                           || (store.punches().fingerprint(employee, period, punchWindow(item.work.shift, period), now)
                               && now == item.print));
        // The prepared work holds the window's punches as the reset leaves
        // them: they are written once, with the build.
        const Span window = punchWindow(item.work.shift, period);
        const bool writesPunches = current && item.hasShift && !item.resetSkipped;
        bool skipped = false;
        if (!reset.ResetEmployee(employee, period, kRebuildReset, &skipped, writesPunches ? &window : nullptr))
            return failed(reset.ErrorString());
        *resets += skipped ? 0 : 1;
        current = current && skipped == item.resetSkipped;
        QString error;
        if (current && item.hasShift) {
            bool hasShift = false;
            if (!store.ensureShiftSnapshot(employee, period, &hasShift))
                return failed(store.errorString());
            if (hasShift && !writeWork(store, item.work, &error))
                return failed(error);
            if (!hasShift && !writeResetPunches(store, item.work, &error))
                return failed(error);
        } else if (!current && !buildAgain(item, period)) {
            return failed(m_engine.ErrorString());
        }
    }
    return true;
}

bool TdmTimeBillAutoBuild::writeAsSets(std::vector<PreparedWork> &works, size_t first, size_t last, const PayPeriod &period,
                                       TdmTimeBillResetData &reset, int *resets)
{
    PeriodStore &store = m_engine.Store();
    const auto failed = [&](const QString &error) {
        return fail(QStringLiteral("%1 (employees %2 to %3)")
                        .arg(error, works[first].work.employee.code, works[last - 1].work.employee.code));
    };
    std::vector<Employee> employees, printed;
    std::vector<int> empIds;
    std::vector<Span> windows;
    for (size_t i = first; i < last; ++i) {
        const PreparedWork &item = works[i];
        employees.push_back(item.work.employee);
        empIds.push_back(item.work.employee.id);
        if (item.done && item.hasShift) {
            printed.push_back(item.work.employee);
            windows.push_back(punchWindow(item.work.shift, period));
        }
    }
    std::vector<PeriodStore::Fingerprint> prints;
    std::map<int, ShiftPlan> copies;
    if (!store.lockEmployees(empIds) || !store.punches().fingerprints(printed, period, windows, prints)
        || !store.loadShiftCopies(employees, period.id, copies))
        return failed(store.errorString());
    std::vector<bool> sameShift;
    if (!shiftsUnchanged(works, first, last, sameShift))
        return failed(m_error);
    // As writeOneByOne decides it, employee by employee.
    std::vector<bool> current(last - first);
    for (size_t i = first, p = 0; i < last; ++i) {
        const PreparedWork &item = works[i];
        const bool hasCopy = copies.count(item.work.employee.id) > 0;
        *resets += hasCopy ? 1 : 0;
        bool unchanged = item.done;
        if (item.done && item.hasShift)
            unchanged = prints[p++] == item.print;
        current[i - first] = unchanged && sameShift[i - first] && hasCopy != item.resetSkipped;
    }
    // The punches of the works that stand are written once, with the build.
    std::map<int, Span> writtenWindows;
    for (size_t i = first; i < last; ++i)
        if (current[i - first] && works[i].hasShift && !works[i].resetSkipped)
            writtenWindows[works[i].work.employee.id] = punchWindow(works[i].work.shift, period);
    if (!reset.ResetEmployees(employees, period, kRebuildReset, copies, writtenWindows))
        return failed(reset.ErrorString());

    std::vector<Employee> built;
    for (size_t i = first; i < last; ++i)
        if (current[i - first] && works[i].hasShift)
            built.push_back(works[i].work.employee);
    std::set<int> withShift;
    if (!store.ensureShiftSnapshots(built, period, withShift))
        return failed(store.errorString());
    BatchRows rows;
    gatherRows(works, first, last, current, withShift, rows);
    // The cards are copies: their new keys are not needed.
    if (!store.cards().saveKeyless(rows.cards) || !store.punches().saveMarks(rows.punches)
        || !store.leave().saveAmounts(rows.leave) || !store.summaries().replaceMany(period.id, rows.summaries))
        return failed(store.errorString());

    // Changed meanwhile, or not loaded: built again under the lock.
    for (size_t i = first; i < last; ++i)
        if (!current[i - first] && !buildAgain(works[i], period))
            return fail(QStringLiteral("%1 (employee %2)").arg(m_engine.ErrorString(), works[i].work.employee.code));
    return true;
}

bool TdmTimeBillAutoBuild::buildAgain(PreparedWork &item, const PayPeriod &period)
{
    PeriodWork fresh;
    if (!m_engine.BuildInTransaction(item.work.employee, period, true, fresh))
        return false;
    item.work = std::move(fresh);
    return true;
}
