/*
 * Implements the summary lines that each count one attendance figure per day: regular and total
 * worked hours, late arrivals and early leavings, those within the shift's allowances, absence,
 * overtime, leave and field work. Each CalculateDay adds a count, hours and a day amount for each
 * matching slot or record, with hours converted through hoursOf or hoursOfMs to kSummaryHourDigits
 * places. Slot-based lines go through forEachLetteredSlot and leave-based lines go through
 * acceptedLeave.
 */
#include "timebill/engine/sumtimebillitems.h"

#include "timebill/engine/internal/spanmath.h"
#include "timeobject/values/timeunits.h"
#include "zu/objects/zuclassbuilder.h"

#include <algorithm>

using namespace kronivo;
using namespace kronivo::engine;

namespace {

template <class T, class Base>
const ClassInfo &classOf(const char *name)
{
    // Each T gets its own static, built on that class's first request.
    static const ClassInfo cls = ClassBuilder<T>(QString::fromLatin1(name), Base::staticClass()).build();
    return cls;
}

double hoursOf(double hours)
{
    // The value is taken as hours: 7.5 goes to 0.3125 days and comes back as 7.5 hours at
    // kSummaryHourDigits places.
    return DaysToUnits(tuHours, kSummaryHourDigits, hours / 24.0);
}
double hoursOfMs(Ms ms)
{
    // 90 minutes are 5,400,000 ms, which is 0.0625 of a day, so the result is 1.5 hours.
    return DaysToUnits(tuHours, kSummaryHourDigits, double(ms) / double(kMsPerDay));
}
bool within(Ms t, Ms from, Ms to)
{
    // Both ends are inclusive, so a time exactly on a limit still counts.
    return t >= from && t <= to;
}

enum class Side { In, Out };

// Calls count(slot, expected span, all expected spans) for every In (or
// Out) carrying the letter whose pair has an expected span of the same
// index. A pair that begins once the shift's scheduled day has ended is
// overtime worked on after it and was never due at a time, whatever span a
// part-day leave (which splits the day into more spans than pairs worked)
// lines it up with. The spans are asked for only when some slot carries
// the letter.
template <class Count>
void forEachLetteredSlot(const SummaryDay &day, Side side, const QString &letterText, Count count)
{
    const DayCard &card = day.card();
    // letterText must hold at least one character, and only its first is used.
    const QChar letter = letterText.front();
    const auto slotOf = [&](int pair) -> const Slot & { return side == Side::In ? card.in(pair) : card.out(pair); };
    bool any = false;
    // This first pass lets a day with no lettered slot return before the expected spans are
    // computed.
    for (int i = 0; i < DayCard::kPairs && !any; ++i)
        any = slotOf(i).filled() && slotOf(i).flags.contains(letter);
    if (!any)
        return;
    const Spans &expected = day.expected();
    const Spans scheduled = day.shift().scheduled(card.workDate);
    // Without a scheduled span, no pair is treated as being after the day.
    const Ms dayEnd = scheduled.empty() ? kNoTime : scheduled.back().stop;
    for (size_t i = 0; i < expected.size() && i < size_t(DayCard::kPairs); ++i) {
        const Slot &slot = slotOf(int(i));
        // An Out's pair is dated by its In when one is filled, otherwise by the Out itself. With
        // the schedule ending at 17:00, a pair whose In is at 18:00 is skipped even if it carries
        // the letter.
        const Ms pairStart = card.in(int(i)).filled() ? card.in(int(i)).time : slot.time;
        const bool afterTheDay = dayEnd != kNoTime && pairStart >= dayEnd;
        if (slot.filled() && slot.flags.contains(letter) && !afterTheDay)
            count(slot, expected[i], expected);
    }
}

// The day's leave when the line accepts the day's status and the leave
// counts as calcKind.
const Leave *acceptedLeave(const SummaryDay &day, const TVLMSumTimeBillItem &line, int calcKind)
{
    // The status test runs first, through the virtual Accepts, so a subclass that narrows the
    // statuses drops the day before the leave is looked at.
    if (!line.Accepts(day.card().specWorkFlag))
        return nullptr;
    const Leave *leave = day.leave();
    return leave && leave->calcType == calcKind ? leave : nullptr;
}

} // namespace

const ClassInfo &TVLMSumWorkReg::staticClass()
{
    return classOf<TVLMSumWorkReg, TVLMSumTimeBillItem>("TVLMSumWorkReg");
}

void TVLMSumWorkReg::CalculateDay(const SummaryDay &day)
{
    const DayCard &card = day.card();
    const DayStatus s = card.specWorkFlag;
    const Leave *leave = day.leave();
    // A working day counts as a full day. Otherwise a part-day leave, or field work booked as
    // regular work, counts its leave's day amount, and only when some regular hours were worked.
    if (s == DayStatus::Working)
        AddAmounts(1, hoursOf(card.totalRegular), 1);
    else if (leave && card.totalRegular > 0
             && (isPartDayLeaveStatus(s) || (isFieldWorkStatus(s) && leave->calcType == lcRegularWork)))
        AddAmounts(1, hoursOf(card.totalRegular), day.leaveDays());
}

const ClassInfo &TVLMSumWorkTotal::staticClass()
{
    return classOf<TVLMSumWorkTotal, TVLMSumTimeBillItem>("TVLMSumWorkTotal");
}

void TVLMSumWorkTotal::CalculateDay(const SummaryDay &day)
{
    const DayCard &card = day.card();
    const DayStatus s = card.specWorkFlag;
    // Overtime days count as full days here, which TVLMSumWorkReg does not do.
    if (s == DayStatus::Working || s == DayStatus::OvertimeDay)
        AddAmounts(1, hoursOf(card.totalWork), 1);
    else if ((isPartDayLeaveStatus(s) || isFieldWorkStatus(s)) && day.leave() && card.totalWork > 0)
        AddAmounts(1, hoursOf(card.totalWork), day.leaveDays());
}

const ClassInfo &TVLMSumLate::staticClass()
{
    return classOf<TVLMSumLate, TVLMSumTimeBillItem>("TVLMSumLate");
}

void TVLMSumLate::CalculateDay(const SummaryDay &day)
{
    forEachLetteredSlot(day, Side::In, flags::kLate, [this](const Slot &in, const Span &scheduled, const Spans &) {
        // Lateness runs from the start of the expected span and never goes below zero: an In at
        // 08:12 against 08:00 adds 0.2 hours.
        AddAmounts(1, hoursOfMs(std::max<Ms>(0, in.time - scheduled.start)), 1);
    });
}

const ClassInfo &TVLMSumEarly::staticClass()
{
    return classOf<TVLMSumEarly, TVLMSumTimeBillItem>("TVLMSumEarly");
}

void TVLMSumEarly::CalculateDay(const SummaryDay &day)
{
    forEachLetteredSlot(day, Side::Out, flags::kEarly, [this](const Slot &out, const Span &scheduled, const Spans &) {
        // An Out outside the expected span is still counted, with 0 hours and one day.
        const bool inside = within(out.time, scheduled.start, scheduled.stop);
        AddAmounts(1, inside ? hoursOfMs(scheduled.stop - out.time) : 0, 1);
    });
}

const ClassInfo &TVLMSumLateInLimit::staticClass()
{
    return classOf<TVLMSumLateInLimit, TVLMSumTimeBillItem>("TVLMSumLateInLimit");
}

void TVLMSumLateInLimit::CalculateDay(const SummaryDay &day)
{
    const ShiftPlan &shift = day.shift();
    const Ms date = day.card().workDate;
    forEachLetteredSlot(day, Side::In, flags::kLateAllowed, [&](const Slot &in, const Span &, const Spans &) {
        // The allowance runs from the first period's In, whatever the
        // status leaves expected.
        const ShiftDayPlan &day = shift.dayOf(date);
        double hours = 0;
        // An allowance under one minute, or a first period without both ends, gives 0 hours. With
        // 10 minutes allowed and a first In at 08:00, an In at 08:06 adds 0.1 hours, and one at
        // 08:15 is counted with 0 hours.
        if (shift.lateAllowMin >= 1 && !day.periods.empty() && day.periods.front().complete()) {
            const Ms start = dateOf(date) + day.periods.front().in;
            if (within(in.time, start, start + shift.lateAllowMin * kMsPerMinute))
                hours = hoursOfMs(in.time - start);
        }
        AddAmounts(1, hours, 1);
    });
}

const ClassInfo &TVLMSumEarlyInLimit::staticClass()
{
    return classOf<TVLMSumEarlyInLimit, TVLMSumTimeBillItem>("TVLMSumEarlyInLimit");
}

void TVLMSumEarlyInLimit::CalculateDay(const SummaryDay &day)
{
    const ShiftPlan &shift = day.shift();
    forEachLetteredSlot(day, Side::Out, flags::kEarlyAllowed, [&](const Slot &out, const Span &, const Spans &expected) {
        // expected is never empty here, because the callback runs only for an index below its
        // size. The allowance is measured back from the end of the last expected span, so with an
        // end of 17:00 and 15 minutes allowed, an Out at 16:50 adds 0.1667 hours.
        const Ms end = expected.back().stop;
        const bool inside = shift.earlyAllowMin != 0 && within(out.time, end - shift.earlyAllowMin * kMsPerMinute, end);
        AddAmounts(1, inside ? hoursOfMs(end - out.time) : 0, 1);
    });
}

const ClassInfo &TVLMSumAbsent::staticClass()
{
    return classOf<TVLMSumAbsent, TVLMSumTimeBillItem>("TVLMSumAbsent");
}

void TVLMSumAbsent::CalculateDay(const SummaryDay &day)
{
    if (day.card().specWorkFlag != DayStatus::Absence)
        return;
    const ShiftPlan &shift = day.shift();
    const Ms date = day.card().workDate;
    // Hours come from the scheduled spans with the breaks subtracted, on the card's work date.
    AddAmounts(1, hoursOfMs(totalMs(subtract(shift.scheduled(date), shift.breaks(date)))), 1);
}

const ClassInfo &TVLMSumOT::staticClass()
{
    return classOf<TVLMSumOT, TVLMSumTimeBillItem>("TVLMSumOT");
}

void TVLMSumOT::CalculateDay(const SummaryDay &day)
{
    if (!day.card().isOTAccept)
        return;
    // The rounded hours must be positive, so a day whose overtime rounds to zero adds no count.
    if (const double hours = hoursOf(day.card().totalOT); hours > 0)
        AddAmounts(1, hours, 1);
}

const ClassInfo &TVLMSumAllOT::staticClass()
{
    return classOf<TVLMSumAllOT, TVLMSumTimeBillItem>("TVLMSumAllOT");
}

void TVLMSumAllOT::CalculateDay(const SummaryDay &day)
{
    // Counts overtime whether or not it was accepted.
    if (const double hours = hoursOf(day.card().totalOT); hours > 0)
        AddAmounts(1, hours, 1);
}

const ClassInfo &TVLMSumLeave::staticClass()
{
    return classOf<TVLMSumLeave, TVLMSumTimeBillItem>("TVLMSumLeave");
}

bool TVLMSumLeave::Accepts(DayStatus status) const
{
    return isLeaveLikeStatus(status);
}

void TVLMSumLeave::CalculateDay(const SummaryDay &day)
{
    // Adds the leave's amount as hours and its day amount from leaveDays.
    if (const Leave *leave = acceptedLeave(day, *this, lcLeave))
        AddAmounts(1, leave->amount, day.leaveDays());
}

const ClassInfo &TVLMSumOperation::staticClass()
{
    return classOf<TVLMSumOperation, TVLMSumTimeBillItem>("TVLMSumOperation");
}

bool TVLMSumOperation::Accepts(DayStatus status) const
{
    return isFieldWorkStatus(status);
}

void TVLMSumOperation::CalculateDay(const SummaryDay &day)
{
    if (const Leave *leave = acceptedLeave(day, *this, lcFieldWork))
        AddAmounts(1, leave->amount, day.leaveDays());
}

const ClassInfo &TVLMSumLeaveFilter::staticClass()
{
    return classOf<TVLMSumLeaveFilter, TVLMSumLeave>("TVLMSumLeaveFilter");
}

const ClassInfo &TVLMSumOperationFilter::staticClass()
{
    return classOf<TVLMSumOperationFilter, TVLMSumOperation>("TVLMSumOperationFilter");
}
