/*
 * Assembles one employee-period in memory from rows already loaded. createMissingCards fills the
 * date range with cards. buildPeriod computes the leave amounts, places punches into each card,
 * finishes each card, and then summarises them all. rebuildDay and replayPlacedDay redo a single
 * card. Every finish goes through finishDayWithLog. It applies whole-day leave and calculates the
 * day, then replays the edit-log entries of that date; if any applied, it applies the leave and
 * calculates again.
 */
#include "timebill/engine/internal/periodbuild.h"

#include "timebill/engine/internal/daycalculation.h"
#include "timebill/engine/internal/editlogreplay.h"
#include "timebill/engine/internal/leavehours.h"
#include "timeobject/attendance/editlogitem.h"

#include <algorithm>

namespace kronivo::engine {

Span punchWindow(const ShiftPlan &shift, const PayPeriod &period)
{
    // The window runs from the logical start of the first date to the logical stop of the last, so
    // it follows the shift's logical days rather than calendar midnights.
    return {shift.logicalStart(period.beginDate), shift.logicalStop(period.endDate)};
}

Ms todayWorkDate(const ShiftPlan &shift, Ms now)
{
    return shift.workDate(dateOf(now));
}

const Leave *leaveOn(const std::vector<Leave> &leave, Ms date)
{
    // The first leave found on the date wins; any other leave on the same date is ignored here.
    for (const Leave &l : leave)
        if (l.leaveDate == dateOf(date))
            return &l;
    return nullptr;
}

DayContext contextFor(const PeriodWork &work, const DayCard &card)
{
    return DayContext{work.shift, work.employee, work.leaveTypes, leaveOn(work.leave, card.workDate), work.today};
}

void createMissingCards(PeriodWork &work)
{
    std::vector<DayCard> all;
    // The count is inclusive: a period from the 1st to the 30th reserves 30 cards.
    all.reserve(size_t((work.period.endDate - work.period.beginDate) / kMsPerDay + 1));
    auto existing = work.cards.begin();
    for (Ms d = work.period.beginDate; d <= work.period.endDate; d += kMsPerDay) {
        // This is a merge, so work.cards must be sorted by work date. Cards dated before the
        // current day are carried over unchanged, including cards before the period and a second
        // card on an earlier date.
        while (existing != work.cards.end() && existing->workDate < d)
            all.push_back(std::move(*existing++));
        if (existing != work.cards.end() && existing->workDate == d) {
            all.push_back(std::move(*existing++));
            continue;
        }
        DayCard &card = all.emplace_back();
        card.empId = work.employee.id;
        card.workDate = d;
        // A new card is Off on a holiday or on a weekday the shift does not work.
        card.workingFlag = work.holidays.count(d) || work.shift.dayOf(d).notWorking ? DayKind::Off : DayKind::Working;
        // The start date is compared by day. With no start date, no day counts as before it.
        const bool beforeStart = work.employee.startDate != kNoTime && d < dateOf(work.employee.startDate);
        card.specWorkFlag = beforeStart ? DayStatus::NotEmployed : DayStatus::NotSummarised;
        card.isValid = true;
    }
    while (existing != work.cards.end())
        all.push_back(std::move(*existing++));
    work.cards = std::move(all);
}

namespace {

void finishDayWithLog(const PeriodWork &work, DayCard &card, const TVLMEditLogList *log)
{
    const DayContext context = contextFor(work, card);
    if (context.leave)
        applyLeaveToCard(card, *context.leave, work.leaveTypes, work.shift);
    calcDay(card, context);
    if (!log)
        return;
    bool edited = false;
    for (int i = 0; i < log->Count(); ++i) {
        const TVLMEditLogItem &item = log->GetItem(i);
        // Entries match on the date part of their logical date. They are applied in log order,
        // which loadPeriodRows sorted for replay.
        if (toMs(zu::datePart(item.LogicalDate)) == card.workDate) {
            applyEditLogItem(card, item);
            edited = true;
        }
    }
    if (!edited)
        return;
    // A whole-day leave empties the day whenever its corrections were made:
    // replayed times would stand beside the leave as incomplete punches.
    if (context.leave)
        applyLeaveToCard(card, *context.leave, work.leaveTypes, work.shift);
    calcDay(card, context);
}

} // namespace

void finishDay(PeriodWork &work, DayCard &card)
{
    finishDayWithLog(work, card, work.editLog);
}

void replayPlacedDay(const PeriodWork &work, DayCard &card, const TVLMEditLogList *log, bool placePunches)
{
    // Old places and excess are cleared first, so nothing from the previous placing survives the
    // replay.
    card.clearPlaces();
    card.tmExcess = kNoTime;
    if (placePunches) {
        // Punches not yet processed wait for the next build, which places
        // them; taken here they would be placed twice.
        std::vector<Punch> placed;
        for (const Punch &punch : work.punches)
            if (punch.processed)
                placed.push_back(punch);
        placeDayPunches(card, placed, work.shift, PlacingOptions{false, false, 0});
    }
    finishDayWithLog(work, card, log);
}

void computeLeaveAmounts(PeriodWork &work)
{
    for (Leave &l : work.leave)
        calcLeaveAmount(l, work.leaveTypes, work.shift);
}

void buildPeriod(PeriodWork &work, bool importBeforeStart)
{
    // Leave amounts are computed before any day is finished and before the summary.
    computeLeaveAmounts(work);
    const PlacingOptions options{true, true, 0};
    for (DayCard &card : work.cards) {
        const bool beforeStart = work.employee.startDate != kNoTime && dateOf(work.employee.startDate) > card.workDate;
        // Days before the start date get no punches unless importBeforeStart, but they are still
        // finished.
        if (!beforeStart || importBeforeStart)
            placeDayPunches(card, work.punches, work.shift, options);
        finishDay(work, card);
    }
    // The summary is made only after every card is finished.
    work.summary = summarizeCards(work.cards, work.leave, work.shift);
}

PlacingResult rebuildDay(PeriodWork &work, DayCard &card, int bookmarkPk)
{
    card.clearPlaces();
    card.tmExcess = kNoTime;
    // The placing result is returned to the caller unchanged; the card is finished after placing.
    const PlacingResult result = placeDayPunches(card, work.punches, work.shift, PlacingOptions{false, true, bookmarkPk});
    finishDay(work, card);
    return result;
}

} // namespace kronivo::engine
