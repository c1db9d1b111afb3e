/*
 * Works out what a leave takes from a shift day, and what the day still expects of the person
 * around it. The status comes from the leave type's flag and the leave's period kind. By that
 * status, leaveHours takes one of three things: the whole net schedule, its overlap with the
 * leave's time range, or one half from halfDaySpans. leaveAmountDay then turns those hours into a
 * fraction of a day. expectedSpans gives the part of the schedule the leave leaves over, which is
 * the part late and early marking is measured against.
 */
#include "timebill/engine/internal/leavehours.h"

#include "timebill/engine/internal/spanmath.h"
#include "timeobject/values/timeunits.h"

namespace kronivo::engine {

DayStatus statusOfLeave(const Leave &leave, const LeaveTypes &types)
{
    return statusOfLeaveKinds(types.specialFlagOf(leave.leaveTypeId), leave.periodType);
}

Spans breaksPerPeriod(const ShiftPlan &shift, Ms date)
{
    const ShiftDayPlan &day = shift.dayOf(date);
    Spans spans;
    for (const ShiftPeriodPlan &p : day.periods) {
        if (!p.complete())
            continue;
        // Periods without both ends are skipped. A complete period without a complete break still
        // pushes an empty span, so the list keeps one entry per complete period. Break offsets are
        // added to the date's midnight.
        spans.push_back(p.breakSpan.complete() ? Span{dateOf(date) + p.breakSpan.start, dateOf(date) + p.breakSpan.stop}
                                               : Span{});
    }
    return spans;
}

Spans halfDaySpans(const Spans &scheduled, const Spans &breaks, bool morning)
{
    const int n = int(scheduled.size());
    Spans half;
    if (n == 0)
        return half;
    // With n = 3, middle is 1: the morning takes periods 0–1 and the afternoon 1–2, with period 1
    // cut in both. With n = 2, the morning takes period 0 and the afternoon period 1, neither cut.
    const int middle = n / 2;
    const bool split = n % 2 == 1;
    const int first = morning ? 0 : middle;
    const int last = morning ? (split ? middle : middle - 1) : n - 1;
    for (int i = first; i <= last; ++i) {
        Span s = scheduled[size_t(i)];
        if (split && i == middle) {
            // A breaks list shorter than the schedule counts as no break for that period.
            const Span b = size_t(i) < breaks.size() ? breaks[size_t(i)] : Span{};
            if (b.complete()) {
                if (morning)
                    s.stop = b.start;
                else
                    s.start = b.stop;
            } else {
                // No usable break, so the middle period is split at its midpoint: 08:00–12:00
                // splits at 10:00.
                const Ms mid = s.start + (s.stop - s.start) / 2;
                (morning ? s.stop : s.start) = mid;
            }
        }
        half.push_back(s);
    }
    return half;
}

Spans leaveWindow(const Leave &leave, Ms date)
{
    // If either end is missing, there is no window at all.
    if (leave.beginTime == kNoTime || leave.endTime == kNoTime)
        return {};
    Ms stop = dateOf(date) + leave.endTime;
    const Ms start = dateOf(date) + leave.beginTime;
    if (stop < start)
        stop += kMsPerDay; // a range that passes midnight
    return {{start, stop}};
}

Spans expectedSpans(const ShiftPlan &shift, Ms date, DayStatus s, const Leave *leave, bool *expectNothing)
{
    *expectNothing = false;
    // A whole day away, or a day off worked: nothing is late or early.
    if (isWholeDayStatus(s) || s == DayStatus::OvertimeDay) {
        *expectNothing = true;
        return {};
    }
    const Spans scheduled = shift.scheduled(date);
    if (isPartOfDayStatus(s))
        return leave ? subtract(scheduled, leaveWindow(*leave, date)) : scheduled;
    // Half a day away: the other half is expected.
    if (isMorningStatus(s))
        return halfDaySpans(scheduled, breaksPerPeriod(shift, date), false);
    if (isAfternoonStatus(s))
        return halfDaySpans(scheduled, breaksPerPeriod(shift, date), true);
    return scheduled;
}

double leaveHours(const Leave &leave, const LeaveTypes &types, const ShiftPlan &shift)
{
    const Ms date = leave.leaveDate;
    const Spans scheduled = shift.scheduled(date);
    const Spans breaks = shift.breaks(date);
    // Hours of a span list through hoursViaDays; every branch below converts the same way.
    const auto hours = [](const Spans &spans) { return hoursViaDays(totalMs(spans), 4); };
    const DayStatus s = statusOfLeave(leave, types);
    if (isWholeDayStatus(s))
        return hours(subtract(scheduled, breaks));
    if (isPartOfDayStatus(s))
        return hours(intersect(subtract(scheduled, breaks), leaveWindow(leave, date)));
    if (isMorningStatus(s))
        return hours(subtract(halfDaySpans(scheduled, breaksPerPeriod(shift, date), true), breaks));
    if (isAfternoonStatus(s))
        return hours(subtract(halfDaySpans(scheduled, breaksPerPeriod(shift, date), false), breaks));
    // Any other status counts no leave hours.
    return 0;
}

double leaveAmountDay(const Leave &leave, double hours, const ShiftPlan &shift)
{
    switch (leave.periodType) {
    case lpWholeDay: return 1;
    case lpMorning:
    case lpAfternoon: return 0.5;
    case lpTimeRange: {
        const Ms date = leave.leaveDate;
        // This is the net length of the whole day. For example, 2 leave hours against an 8-hour
        // net day gives 0.25.
        const Ms net = totalMs(subtract(shift.scheduled(date), shift.breaks(date)));
        // An empty schedule returns 0 before any division; a zero net day is guarded below as
        // well.
        if (shift.scheduled(date).empty())
            return 0;
        const double dayHours = hoursDirect(net, 4);
        return dayHours > 0 ? hours / dayHours : 0;
    }
    default: return 0;
    }
}

void calcLeaveAmount(Leave &leave, const LeaveTypes &types, const ShiftPlan &shift)
{
    // A non-working weekday zeroes both values, whatever the leave's status.
    if (shift.dayOf(leave.leaveDate).notWorking) {
        leave.amount = 0;
        leave.amountDay = 0;
        return;
    }
    leave.amount = leaveHours(leave, types, shift);
    // The day fraction is derived from the hours just stored, so this must come second.
    leave.amountDay = leaveAmountDay(leave, leave.amount, shift);
}

} // namespace kronivo::engine
