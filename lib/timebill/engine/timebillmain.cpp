/*
 * Implements the engine's services on top of a PeriodStore. The read wrappers pass each call to
 * the store and copy the store's error text on failure. Builds lock one employee and write the
 * period in one transaction. Saves lay a window's edits over cards read fresh under the lock.
 * Every failing path goes through fail, which keeps the message in m_error and returns false, so
 * callers read ErrorString() after a false result. m_updateCounter is raised around builds and
 * saves so that LogFieldEdit records nothing while the engine itself is writing.
 */
#include "timebill/engine/timebillmain.h"

#include "dataset/rows/databaseerror.h"
#include "timebill/engine/engineclock.h"
#include "timebill/engine/internal/daycalculation.h"
#include "timebill/engine/internal/parallelbuild.h"
#include "timebill/engine/internal/periodstore.h"
#include "timeobject/stores/editlogstore.h"
#include "timeobject/values/timeunits.h"
#include "zu/values/zudatetime.h"

#include <QtCore/QScopeGuard>

#include <algorithm>
#include <malloc.h>
#include <mutex>
#include <set>

using namespace kronivo;
using namespace kronivo::engine;

// Folds one built period into the running totals: one period, one day per card, each card counted
// under its specWorkFlag, and its work and overtime hours summed.
void TimeBillBuildCounts::Add(const PeriodWork &work)
{
    ++periods;
    days += int(work.cards.size());
    for (const DayCard &card : work.cards) {
        ++statuses[card.specWorkFlag];
        hoursWorked += card.totalWork;
        hoursOT += card.totalOT;
    }
    // A punch counts as placed only when it is marked and its stored flag passes isPairEnd.
    for (const Punch &p : work.punches)
        punchesPlaced += p.marked && isPairEnd(p.storedFlag) ? 1 : 0;
}

namespace {

// SQLite gives every insert that reads its key back (a RETURNING clause)
// inside a transaction a statement journal of 64 KiB, allocated and freed
// row by row. When that block is the top of the heap, the C library hands
// the memory back to the system on every free and asks for it again on the
// next row, which made writing a build's cards several times slower than
// computing them. Keeping a megabyte at the top of the heap ends that.
void keepHeapTopForStatementJournals()
{
    // The flag is function-static, so the padding is set once per process however many engines are
    // constructed, and on whatever threads.
    static std::once_flag once;
    std::call_once(once, [] { mallopt(M_TOP_PAD, 1 << 20); });
}

} // namespace

TdmBasicTimeBillMain::TdmBasicTimeBillMain(Database &db)
    : m_db(db)
    , m_store(std::make_unique<PeriodStore>(db))
{
    keepHeapTopForStatementJournals();
}

// Defined here rather than in the header because PeriodStore is only forward-declared there, and
// the unique_ptr needs the complete type to delete it.
TdmBasicTimeBillMain::~TdmBasicTimeBillMain() = default;

// Each read wrapper below follows the same shape: true on success; on failure the store's
// errorString() is copied into m_error and false is returned. A row that does not exist is
// reported through *found, not as a failure.
bool TdmBasicTimeBillMain::LoadEmployee(int empId, Employee &employee, bool *found)
{
    return m_store->employees().byId(empId, employee, found) || fail(m_store->errorString());
}

bool TdmBasicTimeBillMain::LoadPayPeriod(int scheduleId, PayPeriod &period, bool *found)
{
    return m_store->periods().byId(scheduleId, period, found) || fail(m_store->errorString());
}

bool TdmBasicTimeBillMain::LoadEmployeeByDevice(const QString &deviceCode, Employee &employee, bool *found)
{
    return m_store->employees().byDevice(deviceCode, employee, found) || fail(m_store->errorString());
}

bool TdmBasicTimeBillMain::FindPeriodOfDate(int typeId, Ms date, PayPeriod &period, bool *found)
{
    return m_store->periods().ofDate(typeId, date, period, found) || fail(m_store->errorString());
}

bool TdmBasicTimeBillMain::LoadPunches(const QString &deviceCode, Ms from, Ms to, std::vector<Punch> &punches)
{
    return m_store->punches().load(deviceCode, from, to, punches) || fail(m_store->errorString());
}

bool TdmBasicTimeBillMain::LoadShiftPlan(const Employee &employee, int scheduleId, ShiftPlan &plan, bool *found)
{
    return m_store->loadShiftPlan(employee, scheduleId, plan, found) || fail(m_store->errorString());
}

bool TdmBasicTimeBillMain::LoadCards(int empId, Ms first, Ms last, std::vector<DayCard> &cards)
{
    return m_store->cards().load(empId, first, last, cards) || fail(m_store->errorString());
}

bool TdmBasicTimeBillMain::LoadLeave(int empId, Ms first, Ms last, std::vector<Leave> &leave)
{
    return m_store->leave().load(empId, first, last, leave) || fail(m_store->errorString());
}

bool TdmBasicTimeBillMain::LoadEditLog(int empId, Ms first, Ms last, TVLMEditLogList &log)
{
    return m_store->editLog().load(empId, first, last, log) || fail(m_store->errorString());
}

// Returns nothing, so any error from finishing the reads is not reported through m_error.
void TdmBasicTimeBillMain::FinishReads()
{
    m_store->finishAll();
}

bool TdmBasicTimeBillMain::LockEmployee(int empId)
{
    return m_store->lockEmployee(empId) || fail(m_store->errorString());
}

// Holds PeriodStore::Transaction behind a pointer so that the header need not include
// periodstore.h; the transaction is constructed with the Unit, and isActive reports whether it
// began.
struct TdmBasicTimeBillMain::Transaction::Unit {
    explicit Unit(PeriodStore &store)
        : tx(store)
    {}
    PeriodStore::Transaction tx;
};

TdmBasicTimeBillMain::Transaction::Transaction(TdmBasicTimeBillMain &engine)
    : m_engine(engine)
    , m_unit(std::make_unique<Unit>(*engine.m_store))
{}

TdmBasicTimeBillMain::Transaction::~Transaction() = default;

bool TdmBasicTimeBillMain::Transaction::isActive() const
{
    return m_unit->tx.isActive();
}

// Unlike isActive and commit, a lock failure is also recorded in the engine's m_error, so callers
// may read either ErrorString() or errorString().
bool TdmBasicTimeBillMain::Transaction::lockEmployee(int empId)
{
    return m_unit->tx.lockEmployee(empId) || m_engine.fail(m_unit->tx.errorString());
}

bool TdmBasicTimeBillMain::Transaction::commit()
{
    return m_unit->tx.commit();
}

QString TdmBasicTimeBillMain::Transaction::errorString() const
{
    return m_unit->tx.errorString();
}

// Uses the same contextFor(work, card) that writeSavedCards uses, so a card recalculated in a
// window comes out as a save would compute it.
void TdmBasicTimeBillMain::RecalculateCard(const PeriodWork &work, DayCard &card) const
{
    calcDay(card, contextFor(work, card));
}

void TdmBasicTimeBillMain::ComputeLeaveAmounts(PeriodWork &work) const
{
    computeLeaveAmounts(work);
}

// Now() looks for a clock in this order: a time fixed here, then a fixed time from the
// environment, then the system clock.
void TdmBasicTimeBillMain::SetNow(TDateTime now)
{
    m_now = toMs(now);
}

Ms TdmBasicTimeBillMain::Now() const
{
    if (m_now)
        return *m_now;
    if (const auto fixed = fixedTimeFromEnvironment(nullptr))
        return *fixed;
    return systemNow();
}

// Always returns false, so callers can write `return fail(text);` or `ok || fail(text)`.
bool TdmBasicTimeBillMain::fail(const QString &text)
{
    m_error = text;
    return false;
}

bool TdmBasicTimeBillMain::leaveTypes(LeaveTypes &types)
{
    return m_store->loadLeaveTypes(types) || fail(m_store->errorString());
}

// Leave types are read before the period, because loadPeriodWork needs them along with Now().
// Errors from loadPeriodWork arrive through the local string, not through the store.
bool TdmBasicTimeBillMain::loadWork(PeriodWork &work, TVLMEditLogList &log)
{
    LeaveTypes types;
    QString error;
    if (!leaveTypes(types))
        return false;
    if (!loadPeriodWork(*m_store, work, log, Now(), types, &error))
        return fail(error);
    return true;
}

// Clears m_error, then opens its own transaction and takes the employee lock before anything is
// read. On a build failure it returns without committing.
bool TdmBasicTimeBillMain::BuildEmployeePeriod(const Employee &employee, const PayPeriod &period, bool importBeforeStart,
                                               TimeBillBuildCounts *counts, BuildSteps steps)
{
    m_error.clear();
    PeriodStore::Transaction tx(*m_store);
    if (!tx.isActive() || !tx.lockEmployee(employee.id))
        return fail(tx.errorString());
    PeriodWork work;
    if (!BuildInTransaction(employee, period, importBeforeStart, work, steps))
        return false;
    if (!tx.commit())
        return fail(tx.errorString());
    // Counts are added only after the commit succeeds, and not for a period with no cards, such as
    // one skipped for lack of a shift.
    if (counts && !work.cards.empty())
        counts->Add(work);
    return true;
}

bool TdmBasicTimeBillMain::BuildInTransaction(const Employee &employee, const PayPeriod &period, bool importBeforeStart,
                                              PeriodWork &work, BuildSteps steps)
{
    // The scope guard lowers the counter on every return path, so early failures cannot leave
    // LogFieldEdit silenced.
    ++m_updateCounter;
    const auto lower = qScopeGuard([this] { --m_updateCounter; });
    bool hasShift = false;
    if (!m_store->ensureShiftSnapshot(employee, period, &hasShift))
        return fail(m_store->errorString());
    // Returns success with work left empty, so BuildEmployeePeriod skips adding counts for this
    // period.
    if (!hasShift)
        return true; // no shift, no snapshot: nothing can be built
    work.employee = employee;
    work.period = period;
    TVLMEditLogList log;
    if (!loadWork(work, log))
        return false;
    // The log is still loaded; only the pointer is dropped, so buildPeriod and the phase check
    // below see no corrections.
    if (!m_replayEditLog)
        work.editLog = nullptr;
    phaseBegins(BuildPhase::Rows);
    createMissingCards(work);
    // The Rows step writes only the cards created in memory; no punches, leave amounts or summary
    // are touched.
    if (steps == BuildSteps::Rows) {
        if (!m_store->cards().save(work.cards))
            return fail(m_store->errorString());
        return true;
    }
    // The punches, the leave and the corrections are placed in one pass over
    // the days; the phases are told in the order they take effect.
    phaseBegins(BuildPhase::Punches);
    if (work.editLog && work.editLog->Count() > 0)
        phaseBegins(BuildPhase::EditLog);
    buildPeriod(work, importBeforeStart);
    // Cleared so that the work the caller keeps holds no edit-log pointer once the build returns.
    work.editLog = nullptr;
    // Short-circuits: the first failing save stops the rest, and the caller's transaction is left
    // uncommitted.
    if (!m_store->cards().save(work.cards) || !m_store->punches().saveMarks(work.punches)
        || !m_store->leave().saveAmounts(work.leave))
        return fail(m_store->errorString());
    // BuildSteps::Punches stops here, so the stored summary is left as it was.
    if (steps == BuildSteps::Everything) {
        phaseBegins(BuildPhase::Summary);
        if (!m_store->summaries().replace(employee.id, period.id, work.summary))
            return fail(m_store->errorString());
    }
    return true;
}

// Works in two passes: it first lists employees and periods for every type, then builds them. For
// example, types with 4 and 6 employees give total 10, and onEmployee sees done run from 0 to 9.
// Each employee-period commits on its own, so a failure midway keeps what was already built.
bool TdmBasicTimeBillMain::CreateAllTimeBill(const QList<int> &typeIds, bool importBeforeStart, TDateTime rangeBegin,
                                             TDateTime rangeEnd, int year, TimeBillBuildCounts *counts,
                                             const EmployeeProgress &onEmployee)
{
    // One build: the shifts, holidays and leave types it reads are read
    // once for all its employees, and forgotten when it ends.
    const PeriodStore::KeptReads keep(*m_store);
    // Everyone is listed first, so that progress can say how far it is.
    std::vector<std::pair<std::vector<Employee>, std::vector<PayPeriod>>> work;
    int total = 0;
    for (int typeId : typeIds) {
        std::vector<Employee> employees;
        if (!m_store->employees().ofType(typeId, employees))
            return fail(m_store->errorString());
        std::vector<PayPeriod> periods;
        if (!m_store->periods().inRange(typeId, year, toMs(rangeBegin), toMs(rangeEnd), periods))
            return fail(m_store->errorString());
        total += int(employees.size());
        work.emplace_back(std::move(employees), std::move(periods));
    }
    int done = 0;
    for (const auto &[employees, periods] : work) {
        for (const Employee &employee : employees) {
            if (onEmployee && !onEmployee(done, total, employee))
                return fail(QStringLiteral("stopped by the operator after %1 of %2 employee(s)").arg(done).arg(total));
            for (const PayPeriod &period : periods)
                if (!BuildEmployeePeriod(employee, period, importBeforeStart, counts))
                    return fail(QStringLiteral("%1 (employee %2, period %3)").arg(m_error, employee.code).arg(period.id));
            // An employee with no periods in range is not counted.
            if (counts && !periods.empty())
                ++counts->employees;
            ++done;
        }
    }
    return true;
}

// Reads without a transaction or lock. The cards made by createMissingCards exist only in memory
// until SavePeriod writes them.
bool TdmBasicTimeBillMain::LoadPeriod(int empId, int scheduleId, PeriodWork &work, TVLMEditLogList &loadedLog)
{
    bool found = false;
    if (!m_store->employees().byId(empId, work.employee, &found))
        return fail(m_store->errorString());
    if (!found)
        return fail(QStringLiteral("Employee %1 not found").arg(empId));
    if (!m_store->periods().byId(scheduleId, work.period, &found))
        return fail(m_store->errorString());
    if (!found)
        return fail(QStringLiteral("Pay period %1 not found").arg(scheduleId));
    if (!loadWork(work, loadedLog))
        return false;
    createMissingCards(work);
    return true;
}

namespace {

// Returns DayCard* or const DayCard* to match the vector's constness. The search is linear,
// returns the first card with that date, or nullptr if there is none.
template <typename Cards>
auto dayCardOn(Cards &cards, Ms date) -> decltype(&cards.front())
{
    const auto it = std::find_if(cards.begin(), cards.end(), [date](const DayCard &card) { return card.workDate == date; });
    return it == cards.end() ? nullptr : &*it;
}

// The days a window changed: those with a pending correction, and those
// whose card is no longer as it was read (leave applied to it).
std::set<Ms> changedDays(const std::vector<DayCard> &cards, const std::vector<DayCard> &asRead, const TVLMEditLogList &pending)
{
    std::set<Ms> days;
    // Only the date part of LogicalDate is used, so a correction at any hour marks its whole day.
    for (int i = 0; i < pending.Count(); ++i)
        days.insert(toMs(zu::datePart(pending.GetItem(i).LogicalDate)));
    for (const DayCard &card : cards) {
        const DayCard *read = dayCardOn(asRead, card.workDate);
        // A card with no counterpart in asRead also counts as changed.
        if (!read || !(*read == card))
            days.insert(card.workDate);
    }
    return days;
}

} // namespace

// On any failure, work and pending are left as they were, so the window can still retry. They are
// replaced and cleared only after the commit.
bool TdmBasicTimeBillMain::SavePeriod(PeriodWork &work, const std::vector<DayCard> &asRead, TVLMEditLogList &pending,
                                      SaveDays days, std::vector<Ms> *changedMeanwhile)
{
    m_error.clear();
    // Cleared first so that dates from an earlier call cannot be mistaken for this call's
    // conflicts.
    if (changedMeanwhile)
        changedMeanwhile->clear();
    ++m_updateCounter;
    const auto lower = qScopeGuard([this] { --m_updateCounter; });
    PeriodWork stored;
    stored.employee = work.employee;
    stored.period = work.period;
    try {
        // A save transaction, so that the edit log's own save joins it.
        PeriodStore::Transaction tx(*m_store, PeriodStore::Transaction::Kind::JoinedBySaves);
        if (!tx.isActive() || !tx.lockEmployee(work.employee.id))
            return fail(tx.errorString());
        if (!saveWindowChanges(stored, work, asRead, pending, days, changedMeanwhile))
            return false;
        if (!tx.commit())
            return fail(tx.errorString());
    } catch (const EDatabaseError &e) {
        return fail(e.message());
    }
    pending.Clear();
    work = std::move(stored);
    return true;
}

bool TdmBasicTimeBillMain::saveWindowChanges(PeriodWork &stored, const PeriodWork &work, const std::vector<DayCard> &asRead,
                                             TVLMEditLogList &pending, SaveDays days, std::vector<Ms> *changedMeanwhile,
                                             const DayRemaking &remake)
{
    // Changed days are taken from the window's own view before the stored cards are read.
    std::set<Ms> changed = changedDays(work.cards, asRead, pending);
    TVLMEditLogList storedLog;
    if (!loadStoredCards(stored, storedLog) || !layChangesOver(stored, work, asRead, changed, changedMeanwhile))
        return false;
    // SavePeriod passes no remake, so this hook runs only for callers that supply one.
    if (remake)
        remake(stored, storedLog, changed);
    return writeSavedCards(stored, changed, days, pending);
}

bool TdmBasicTimeBillMain::loadStoredCards(PeriodWork &stored, TVLMEditLogList &storedLog)
{
    bool hasShift = false;
    if (!m_store->ensureShiftSnapshot(stored.employee, stored.period, &hasShift))
        return fail(m_store->errorString());
    // The cards as stored now, read under the lock: whatever another
    // writer saved since the window read its cards is kept.
    if (!loadWork(stored, storedLog))
        return false;
    stored.editLog = nullptr;
    createMissingCards(stored);
    return true;
}

// Compares each changed day's card as the window read it with the card as stored now. Only when
// both exist and are equal is the stored card replaced by the window's card. All conflicts are
// collected before failing, so *changedMeanwhile names every one. For example, if Tuesday was
// edited in the window but recomputed by another writer, Tuesday is reported and nothing is
// written. Days already overwritten stay only in stored, which SavePeriod discards on false.
bool TdmBasicTimeBillMain::layChangesOver(PeriodWork &stored, const PeriodWork &work, const std::vector<DayCard> &asRead,
                                          const std::set<Ms> &changed, std::vector<Ms> *changedMeanwhile)
{
    std::vector<Ms> conflicts;
    for (const DayCard &mine : work.cards) {
        if (!changed.count(mine.workDate))
            continue;
        const DayCard *read = dayCardOn(asRead, mine.workDate);
        DayCard *now = dayCardOn(stored.cards, mine.workDate);
        if (!read || !now || !(*read == *now)) {
            conflicts.push_back(mine.workDate);
            continue;
        }
        *now = mine;
    }
    if (conflicts.empty())
        return true;
    if (changedMeanwhile)
        *changedMeanwhile = conflicts;
    return fail(QStringLiteral("%1: %2 time card(s) changed by another writer since they were read")
                    .arg(work.employee.code)
                    .arg(conflicts.size()));
}

bool TdmBasicTimeBillMain::writeSavedCards(PeriodWork &stored, const std::set<Ms> &changed, SaveDays days,
                                           TVLMEditLogList &pending)
{
    // Written: the days changed here, the rows still missing, and, when
    // every day is worked out, the days that came out otherwise.
    std::vector<DayCard> written;
    // Records each written card's index in stored.cards, so the keys the save assigns can be
    // copied back.
    std::vector<size_t> writtenAt;
    for (size_t i = 0; i < stored.cards.size(); ++i) {
        DayCard &card = stored.cards[i];
        const bool mine = changed.count(card.workDate) > 0;
        // With SaveDays::Changed, a stored day the window did not change is neither recalculated
        // nor written. With Every, all days are recalculated.
        if (!mine && card.pk != 0 && days == SaveDays::Changed)
            continue;
        const DayCard before = card;
        calcDay(card, contextFor(stored, card));
        // A recalculated day is written when the window changed it, when it has no key yet, or
        // when its result differs. For example, with Every over 14 days, 2 changed and 1 unsaved,
        // at least those 3 are written, plus any day that came out differently.
        if (mine || card.pk == 0 || !(card == before)) {
            written.push_back(card);
            writtenAt.push_back(i);
        }
    }
    QString logError;
    if (!m_store->cards().save(written))
        return fail(m_store->errorString());
    // Copies the keys from the written copies back into stored, so new rows carry their keys in
    // the work SavePeriod hands back.
    for (size_t k = 0; k < written.size(); ++k)
        stored.cards[writtenAt[k]].pk = written[k].pk;
    // The edit log is appended after the cards on the same database, inside the save's
    // transaction.
    if (!AppendEditLog(m_db, pending, &logError))
        return fail(logError);
    // The summary is built from every card of the period, not only the ones written.
    stored.summary = summarizeCards(stored.cards, stored.leave, stored.shift);
    return m_store->summaries().replace(stored.employee.id, stored.period.id, stored.summary) || fail(m_store->errorString());
}

bool TdmBasicTimeBillMain::LogFieldEdit(TVLMEditLogList &pending, const QString &fieldName, const DayCard &card,
                                        bool checkChanged, int editAction, const QVariant &newValue, const QVariant &oldValue,
                                        int userId)
{
    // Nothing is logged while a build or save is running, so changes the engine makes itself never
    // become corrections.
    if (m_updateCounter > 0)
        return false;
    // With checkChanged, a value that is null on both sides, or equal on both sides, is not
    // logged. Null against 0 is still logged, because only one side is null.
    if (checkChanged && newValue.isNull() == oldValue.isNull() && (newValue.isNull() || newValue == oldValue))
        return false;
    TVLMEditLogItem &item = pending.Add();
    item.EmpID = card.empId;
    item.LogicalDate = fromMs(card.workDate);
    item.EditAction = quint8(editAction);
    item.SetFieldname(fieldName);
    item.Oldvalue = oldValue;
    item.Newvalue = newValue;
    // Takes its time from Now(), so a clock fixed by SetNow or the environment applies to the log
    // too.
    item.EditTime = fromMs(Now());
    item.UserID = userId;
    return true;
}

TdmTimeBillMain::TdmTimeBillMain(Database &db)
    : TdmBasicTimeBillMain(db)
{
    // The result is ignored here; a failure shows only in ErrorString().
    OpenLookupTables();
}

// The types read are discarded; only whether the read succeeded is returned.
bool TdmTimeBillMain::OpenLookupTables()
{
    LeaveTypes types;
    return leaveTypes(types);
}
