/*
 * Turns a TEmpShift into per-weekday plans of periods, breaks and automatic ends, in milliseconds
 * from midnight, and answers logical-day questions from them. A date's logical day starts at its
 * own weekday's start offset and stops at the next calendar day's start offset, so consecutive
 * logical days meet with no gap or overlap. workDate relies on that to find the one day a time
 * belongs to. The span queries place a weekday's periods onto a concrete date by adding that
 * date's midnight.
 */
#include "timebill/engine/shiftplan.h"

#include "timebill/shifts/empshift.h"
#include "timeobject/values/timeunits.h"
#include "zu/values/zudatetime.h"

namespace kronivo::engine {

int ShiftDayPlan::lastCompleteIndex() const
{
    // Scans from the back, so [complete, missing Out, complete, missing In] gives 2; the result is
    // -1 when no period is complete.
    for (int i = int(periods.size()) - 1; i >= 0; --i)
        if (periods[size_t(i)].complete())
            return i;
    return -1;
}

int ShiftDayPlan::completeCount() const
{
    int n = 0;
    for (const ShiftPeriodPlan &p : periods)
        n += p.complete() ? 1 : 0;
    return n;
}

Ms ShiftPlan::logicalStart(Ms date) const
{
    return dateOf(date) + dayOf(date).startOffset;
}
Ms ShiftPlan::nextDayStart(Ms date) const
{
    return dayOf(dateOf(date) + kMsPerDay).startOffset;
}
Ms ShiftPlan::logicalStop(Ms date) const
{
    // With a Monday offset of 6 h and a Tuesday offset of 4 h, Monday's logical day runs from
    // 06:00 Monday to 04:00 Tuesday, exactly where Tuesday's begins.
    return dateOf(date) + kMsPerDay + nextDayStart(date);
}

Ms ShiftPlan::workDate(Ms time) const
{
    const Ms today = dateOf(time);
    // Only one candidate can match because the logical days tile. At 02:00 Tuesday in the example
    // above, the Tuesday candidate starts at 04:00, so Monday is returned. The calendar date is
    // the fallback when no day within two on either side holds the time.
    for (int shift = -2; shift <= 2; ++shift) {
        const Ms candidate = today + shift * kMsPerDay;
        if (logicalStart(candidate) <= time && time < logicalStop(candidate))
            return candidate;
    }
    return today;
}

Spans ShiftPlan::scheduled(Ms date) const
{
    // The first N periods, N the number of complete periods, as the shift's
    // own rules count them.
    const ShiftDayPlan &day = dayOf(date);
    Spans spans;
    if (day.lastCompleteIndex() < 0)
        return spans;
    const int n = day.completeCount();
    // Only complete periods among the first n indices become spans: with [complete, missing Out,
    // complete], n is 2 and only period 0 is returned.
    for (int i = 0; i < n && i < int(day.periods.size()); ++i) {
        const ShiftPeriodPlan &p = day.periods[size_t(i)];
        if (p.complete())
            spans.push_back({dateOf(date) + p.in, dateOf(date) + p.out});
    }
    return spans;
}

Spans ShiftPlan::breaks(Ms date) const
{
    const ShiftDayPlan &day = dayOf(date);
    Spans spans;
    const int last = day.lastCompleteIndex();
    // Breaks are taken up to the last complete period, whether or not their own period is
    // complete, and only when the break has both ends.
    for (int i = 0; i <= last; ++i) {
        const Span &b = day.periods[size_t(i)].breakSpan;
        if (b.complete())
            spans.push_back({dateOf(date) + b.start, dateOf(date) + b.stop});
    }
    return spans;
}

Spans ShiftPlan::otWindow(Ms date) const
{
    const ShiftDayPlan &day = dayOf(date);
    const int last = day.lastCompleteIndex();
    if (day.notWorking || last < 0)
        return {};
    // With the last complete Out at 17:00, startOT of 30 min and stopOT of 4 h, the window runs
    // from 17:30 to 21:30.
    const Ms start = dateOf(date) + day.periods[size_t(last)].out + startOT;
    return {{start, start + stopOT}};
}

Spans ShiftPlan::gapBeforeOT(Ms date) const
{
    const ShiftDayPlan &day = dayOf(date);
    const int last = day.lastCompleteIndex();
    if (day.notWorking || last < 0)
        return {};
    const Ms out = dateOf(date) + day.periods[size_t(last)].out;
    return {{out, out + startOT}};
}

ShiftPlan planFromShift(TEmpShift &shift)
{
    ShiftPlan plan;
    plan.lateAllowMin = shift.LateTimeAllow;
    plan.earlyAllowMin = shift.EarlyTimeAllow;
    plan.startOT = toMs(UnitsToDays(tuMinutes, shift.GetStartMinOT()));
    plan.stopOT = Ms(shift.StopMinOT) * kMsPerMinute;
    plan.spacing = Ms(shift.IgnoreTimeMin) * kMsPerSecond;
    plan.byTotal = shift.IsCalcByTotal;
    // Weekdays 1 to kDaysPerWeek are filled, and days[0] keeps its default plan.
    for (int wd = 1; wd <= TEmpShift::kDaysPerWeek; ++wd) {
        TEmpShiftDay &day = shift.GetDay(wd);
        ShiftDayPlan &target = plan.days[size_t(wd)];
        target.notWorking = day.IsNotWorkingDay;
        target.startOffset = toMs(day.GetStartOffset());
        for (int i = 0; i < day.GetPeriodCount(); ++i) {
            TShiftPeriod &p = day.GetPeriod(i);
            ShiftPeriodPlan period;
            // An empty In or Out keeps kNoTime, which leaves the period incomplete and keeps it
            // out of the scheduled, overtime and gap queries.
            if (!p.In().IsEmpty())
                period.in = toMs(p.In().GetTime());
            if (!p.Out().IsEmpty())
                period.out = toMs(p.Out().GetTime());
            if (p.HasBreak())
                period.breakSpan = {toMs(p.BreakTime().GetTime()), toMs(p.GetBreakEnd())};
            if (p.In().GetIsAuto() && period.in != kNoTime)
                period.autoIn = period.in;
            if (p.Out().GetIsAuto() && period.out != kNoTime)
                period.autoOut = period.out;
            target.periods.push_back(period);
        }
    }
    return plan;
}

} // namespace kronivo::engine
