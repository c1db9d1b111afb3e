/*
 * Computes a card's worked, regular, overtime and field-work hours from its punch pairs and the
 * day's schedule, breaks and OT window. calcDayTotals then stores the four figures on the card.
 */
#include "timebill/engine/internal/daytotals.h"

#include "timebill/engine/internal/spanmath.h"
#include "timeobject/values/timeunits.h"

#include <algorithm>

namespace kronivo::engine {

DayTotals computeDayTotals(const DayCard &card, const ShiftPlan &shift, bool byTotal, bool allowOT)
{
    const Ms w = card.workDate;
    const Spans record = card.pairSpans();
    const Spans scheduled = shift.scheduled(w);
    const Spans breaks = shift.breaks(w);
    DayTotals t;
    if (!byTotal) {
        // In per-span mode, punched time inside the schedule and outside breaks counts as regular
        // hours, or as op hours under a field-work status.
        const double inside = hoursDirect(totalMs(subtract(intersect(record, scheduled), breaks)), 2);
        (isFieldWorkStatus(card.specWorkFlag) ? t.op : t.regular) = inside;
        t.ot = hoursViaDays(totalMs(intersect(record, shift.otWindow(w))), 2);
        // Work is all punched time minus breaks, including time outside the schedule.
        t.work = hoursViaDays(totalMs(subtract(record, breaks)), 2);
    } else if (!intersect(record, scheduled).empty()) {
        const double breakHours = hoursViaDays(totalMs(breaks), 2);
        // A short day with a long break is no negative work.
        t.work = std::max(0.0, RoundToDigits(hoursViaDays(totalMs(record), 2) - breakHours, 2));
        // For example, 9.5 h punched with a 1 h break gives work 8.5; with 8 h scheduled outside
        // breaks, regular is min(8, 8.5) = 8 and ot is 0.5.
        t.regular = std::min(hoursViaDays(totalMs(subtract(scheduled, breaks)), 2), t.work);
        t.ot = std::max(0.0, RoundToDigits(t.work - t.regular, 2));
    }
    // On an overtime day all of the work counts as OT, in either mode.
    if (card.specWorkFlag == DayStatus::OvertimeDay)
        t.ot = t.work;
    // Without OT permission the OT total is always 0, even on an overtime day.
    if (!allowOT)
        t.ot = 0;
    t.work = std::max(0.0, t.work);
    t.regular = std::max(0.0, t.regular);
    return t;
}

void calcDayTotals(DayCard &card, const DayContext &context)
{
    const DayTotals t = computeDayTotals(card, context.shift, context.shift.byTotal, context.employee.allowOT);
    card.totalWork = t.work;
    card.totalRegular = t.regular;
    card.totalOT = t.ot;
    card.totalOp = t.op;
}

} // namespace kronivo::engine
