/*
 * Runs one day's calculation as a fixed sequence of steps. Separately, it overwrites a card with a
 * whole-day leave.
 */
#include "timebill/engine/internal/daycalculation.h"

#include "timebill/engine/internal/calcdaystatus.h"
#include "timebill/engine/internal/daytotals.h"
#include "timebill/engine/internal/lateearlymarking.h"
#include "timebill/engine/internal/leavehours.h"
#include "timebill/engine/internal/overtimemarking.h"

namespace kronivo::engine {

void calcDay(DayCard &card, const DayContext &context)
{
    // This step comes first because the late/early marking and the totals both read the
    // specWorkFlag set here.
    calcDayStatus(card, context);
    // Overtime spans are marked only for employees who are allowed overtime.
    if (context.employee.allowOT)
        markOTSpans(card, context);
    markLateEarly(card, context);
    calcDayTotals(card, context);
}

void applyLeaveToCard(DayCard &card, const Leave &leave, const LeaveTypes &types, const ShiftPlan &shift)
{
    const DayStatus s = statusOfLeave(leave, types);
    // Leave that covers part of a day leaves the card untouched.
    if (!isWholeDayStatus(s))
        return;
    card.specWorkFlag = s;
    // All places are cleared before the schedule is copied in, so no punch survives.
    card.clearPlaces();
    if (isFieldWorkStatus(s)) {
        const Spans scheduled = shift.scheduled(card.workDate);
        // At most kPairs scheduled spans are copied, and any extra ones are dropped.
        for (size_t i = 0; i < scheduled.size() && i < size_t(DayCard::kPairs); ++i) {
            card.in(int(i)).time = scheduled[i].start;
            card.out(int(i)).time = scheduled[i].stop;
        }
    }
    card.isValid = card.consistent();
}

} // namespace kronivo::engine
