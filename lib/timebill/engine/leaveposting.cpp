/*
 * Works out leave amounts and saves leave changes together with the time cards they touch.
 * CalcLeaveAmount reads the employee, the pay period of the leave date and a shift plan, then
 * hands them to calcLeaveAmount. SaveLeave writes the record in a save transaction under the
 * employee's lock, gathering the affected days. It then has remakeLeaveDays rebuild those days,
 * period by period. A period held in a window goes through saveWindowChanges, and a period already
 * built has its stored cards rebuilt. A held period is marked stored only after the commit.
 */
#include "timebill/engine/timebillmain.h"

#include "dataset/rows/databaseerror.h"
#include "timebill/engine/internal/leavehours.h"
#include "timebill/engine/internal/periodbuild.h"
#include "timebill/engine/internal/periodstore.h"
#include "timeobject/stores/leavestore.h"

#include <QtCore/QScopeGuard>

#include <algorithm>
#include <map>

using namespace kronivo;
using namespace kronivo::engine;

bool TdmBasicTimeBillMain::CalcLeaveAmount(TVLMLeaveTime &leave)
{
    // Zeroed first, so an unknown employee or one without a shift returns true with zero amounts.
    leave.LeaveAmount = 0;
    leave.LeaveAmountDay = 0;
    Employee employee;
    bool found = false;
    if (!m_store->employees().byId(leave.EmpID, employee, &found))
        return fail(m_store->errorString());
    if (!found)
        return true;
    const Ms date = toMs(zu::datePart(leave.LeaveDate));
    PayPeriod period;
    bool inPeriod = false;
    // Without a pay-period type, inPeriod stays false and the current shift is used.
    if (employee.paymentTypeId > 0 && !m_store->periods().ofDate(employee.paymentTypeId, date, period, &inPeriod))
        return fail(m_store->errorString());
    ShiftPlan shift;
    bool hasShift = false;
    if (!(inPeriod ? m_store->loadShiftPlan(employee, period.id, shift, &hasShift)
                   : m_store->loadCurrentShift(employee, shift, &hasShift)))
        return fail(m_store->errorString());
    LeaveTypes types;
    if (!hasShift)
        return true;
    if (!leaveTypes(types))
        return false;

    Leave posted;
    posted.empId = leave.EmpID;
    posted.leaveTypeId = leave.LeaveTypeID;
    posted.leaveDate = date;
    posted.periodType = leave.LeavePeriodType;
    posted.calcType = leave.LeaveCalcType;
    // Only a time-range leave takes its begin and end, and only their time of day.
    if (leave.LeavePeriodType == lpTimeRange) {
        posted.beginTime = toMs(zu::timePart(leave.LeaveBeginTime));
        posted.endTime = toMs(zu::timePart(leave.LeaveEndTime));
    }
    calcLeaveAmount(posted, types, shift);
    leave.LeaveAmount = posted.amount;
    leave.LeaveAmountDay = posted.amountDay;
    return true;
}

void TdmBasicTimeBillMain::RebuildCardForLeave(const PeriodWork &work, DayCard &card, const TVLMEditLogList *log,
                                               bool importBeforeStart) const
{
    // A card before the employee's start date gets false for replayPlacedDay's last argument
    // unless importBeforeStart is set.
    const bool beforeStart = work.employee.startDate != kNoTime && dateOf(work.employee.startDate) > card.workDate;
    replayPlacedDay(work, card, log, !beforeStart || importBeforeStart);
}

namespace {

// The corrections of one day, stored and pending, in the order they were
// made.
TVLMEditLogList correctionsOfDay(Ms day, const TVLMEditLogList &stored, const TVLMEditLogList *pending)
{
    TVLMEditLogList log;
    // Stored corrections come first, then the pending ones; a null pending list is skipped.
    for (const TVLMEditLogList *list : {&stored, pending})
        for (int i = 0; list && i < list->Count(); ++i)
            if (list->GetItem(i).IsOnDate(fromMs(day)))
                log.Add().Assign(list->GetItem(i));
    return log;
}

} // namespace

TdmBasicTimeBillMain::LeaveSaved TdmBasicTimeBillMain::SaveLeave(const LeaveChange &change, bool importBeforeStart,
                                                                 HeldPeriod *held, std::vector<Ms> *changedMeanwhile)
{
    m_error.clear();
    if (changedMeanwhile)
        changedMeanwhile->clear();
    if (held)
        held->stored = false;
    // Either record is enough: edited for a save, read alone for a delete.
    if (!change.read && !change.edited) {
        fail(QStringLiteral("A leave change names no record"));
        return LeaveSaved::Failed;
    }
    // A delete has only the row as read, so the employee key comes from its EMPID column.
    const int empId = change.edited ? change.edited->EmpID : int(readInteger(*change.read, QStringLiteral("EMPID")));
    Employee employee;
    bool found = false;
    if (!m_store->employees().byId(empId, employee, &found)) {
        fail(m_store->errorString());
        return LeaveSaved::Failed;
    }
    // The scope guard lowers the counter again on every return, including the early ones and the
    // catch.
    ++m_updateCounter;
    const auto lower = qScopeGuard([this] { --m_updateCounter; });
    bool heldMade = false;
    try {
        // A save transaction, so that the edit log's own save joins it.
        PeriodStore::Transaction tx(*m_store, PeriodStore::Transaction::Kind::JoinedBySaves);
        // Any early return below leaves tx uncommitted, and the end of its scope gives up
        // everything written in it.
        if (!tx.isActive() || !tx.lockEmployee(empId)) {
            fail(tx.errorString());
            return LeaveSaved::Failed;
        }
        std::set<Ms> days;
        switch (writeLeaveChange(change, days)) {
        case RowStore::AsRead::Written: break;
        case RowStore::AsRead::ChangedMeanwhile: return LeaveSaved::RecordChangedMeanwhile;
        case RowStore::AsRead::Failed: return LeaveSaved::Failed;
        }
        // An employee without a pay-period type has no periods and no cards.
        if (found && employee.paymentTypeId > 0) {
            const LeaveSaved made = remakeLeaveDays(employee, days, importBeforeStart, held, changedMeanwhile, heldMade);
            if (made != LeaveSaved::Stored)
                return made;
        }
        if (!tx.commit()) {
            fail(tx.errorString());
            return LeaveSaved::Failed;
        }
    } catch (const EDatabaseError &e) {
        fail(e.message());
        return LeaveSaved::Failed;
    }
    // The held period's pending corrections are cleared only once the commit has succeeded.
    if (heldMade) {
        held->pending.Clear();
        held->stored = true;
    }
    return LeaveSaved::Stored;
}

TdmBasicTimeBillMain::LeaveSaved TdmBasicTimeBillMain::remakeLeaveDays(const Employee &employee, const std::set<Ms> &days,
                                                                       bool importBeforeStart, HeldPeriod *held,
                                                                       std::vector<Ms> *changedMeanwhile, bool &heldMade)
{
    std::map<int, std::pair<PayPeriod, std::vector<Ms>>> byPeriod;
    for (const Ms day : days) {
        PayPeriod period;
        bool inPeriod = false;
        if (!m_store->periods().ofDate(employee.paymentTypeId, day, period, &inPeriod)) {
            fail(m_store->errorString());
            return LeaveSaved::Failed;
        }
        // Days outside every pay period have no card and are dropped.
        if (inPeriod) {
            byPeriod[period.id].first = period;
            byPeriod[period.id].second.push_back(day);
        }
    }
    for (const auto &[id, periodDays] : byPeriod) {
        const auto &[period, dates] = periodDays;
        // The period open in the caller's window is rebuilt from its held work, so its pending
        // corrections are not lost.
        if (held && held->work.employee.id == employee.id && held->work.period.id == id) {
            std::vector<Ms> conflicts;
            if (!remakeHeldDays(*held, dates, importBeforeStart, conflicts)) {
                // A failure with conflicting days means the stored cards changed since the window
                // read them; without conflicts it is a plain error.
                if (conflicts.empty())
                    return LeaveSaved::Failed;
                if (changedMeanwhile)
                    *changedMeanwhile = conflicts;
                return LeaveSaved::CardsChangedMeanwhile;
            }
            heldMade = true;
        } else if (!remakeStoredDays(employee, period, dates, importBeforeStart)) {
            return LeaveSaved::Failed;
        }
    }
    return LeaveSaved::Stored;
}

bool TdmBasicTimeBillMain::remakeHeldDays(HeldPeriod &held, const std::vector<Ms> &days, bool importBeforeStart,
                                          std::vector<Ms> &conflicts)
{
    PeriodWork stored;
    stored.employee = held.work.employee;
    stored.period = held.work.period;
    // The stored work starts with only employee and period. The callback recomputes leave amounts
    // and rebuilds just the listed days, each with that day's stored and pending corrections, and
    // records each day it rebuilds in changed.
    return saveWindowChanges(stored, held.work, held.asRead, held.pending, SaveDays::Changed, &conflicts,
                             [&](PeriodWork &s, const TVLMEditLogList &storedLog, std::set<Ms> &changed) {
                                 computeLeaveAmounts(s);
                                 for (DayCard &card : s.cards) {
                                     if (std::find(days.begin(), days.end(), card.workDate) == days.end())
                                         continue;
                                     const TVLMEditLogList log = correctionsOfDay(card.workDate, storedLog, &held.pending);
                                     RebuildCardForLeave(s, card, &log, importBeforeStart);
                                     changed.insert(card.workDate);
                                 }
                             });
}

RowStore::AsRead TdmBasicTimeBillMain::writeLeaveChange(const LeaveChange &change, std::set<Ms> &days)
{
    // The date as read is kept, so a leave moved to another date rebuilds both its old and its new
    // day.
    if (change.read)
        days.insert(toMs(zu::datePart(readDateTime(*change.read, QStringLiteral("LeaveDate"), 0))));
    QString error;
    const RowStore::AsRead written = change.edited ? SaveLeaveRecord(m_db, *change.edited, change.read, &error)
                                                   : DeleteLeaveRecord(m_db, *change.read, &error);
    if (written != RowStore::AsRead::Written) {
        fail(error);
        return written;
    }
    // A delete leaves no record whose amounts need working out.
    if (!change.edited)
        return written;
    // The record as stored now, another user's columns merged in: its
    // amounts are worked out from that, never from what this window saw.
    TVLMLeaveTime stored;
    bool found = false;
    if (!LoadLeaveRecord(m_db, change.edited->PK_EmpLeaveID, stored, &found, &error)) {
        fail(error);
        return RowStore::AsRead::Failed;
    }
    if (!found) {
        fail(QStringLiteral("Leave record %1 is not stored").arg(change.edited->PK_EmpLeaveID));
        return RowStore::AsRead::Failed;
    }
    // The amounts come from the record as stored, so another user's merged columns count in them.
    if (!CalcLeaveAmount(stored))
        return RowStore::AsRead::Failed;
    Leave amounts;
    amounts.pk = stored.PK_EmpLeaveID;
    amounts.amount = stored.LeaveAmount;
    amounts.amountDay = stored.LeaveAmountDay;
    if (!m_store->leave().saveAmounts({&amounts, 1})) {
        fail(m_store->errorString());
        return RowStore::AsRead::Failed;
    }
    change.edited->LeaveAmount = stored.LeaveAmount;
    change.edited->LeaveAmountDay = stored.LeaveAmountDay;
    // The new date, which may differ from the date as read.
    days.insert(toMs(zu::datePart(stored.LeaveDate)));
    return written;
}

bool TdmBasicTimeBillMain::remakeStoredDays(const Employee &employee, const PayPeriod &period, const std::vector<Ms> &days,
                                            bool importBeforeStart)
{
    qint64 built = 0;
    if (!m_store->cards().count(employee.id, period.beginDate, period.endDate, built))
        return fail(m_store->errorString());
    // A count of zero means the period has no cards yet, so nothing is rebuilt.
    if (built == 0)
        return true; // a period never built is built with its leave as it stands
    PeriodWork work;
    work.employee = employee;
    work.period = period;
    TVLMEditLogList log;
    if (!loadWork(work, log))
        return false;
    computeLeaveAmounts(work);
    std::vector<DayCard> changed;
    for (DayCard &card : work.cards) {
        if (std::find(days.begin(), days.end(), card.workDate) == days.end())
            continue;
        // Only the listed days are rebuilt and saved, but the summary below sums every card of the
        // period.
        RebuildCardForLeave(work, card, &log, importBeforeStart);
        changed.push_back(card);
    }
    // fail records the store's error text and returns false, so either failed write makes the
    // result false.
    work.summary = summarizeCards(work.cards, work.leave, work.shift);
    return (m_store->cards().saveKeyless(changed) && m_store->summaries().replace(employee.id, period.id, work.summary))
           || fail(m_store->errorString());
}
