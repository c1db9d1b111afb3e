#include "timebill/engine/sumtimebillitems.h"

#include "timebill/engine/spanmath.h"
#include "timebill/engine/timebillsummary.h"
#include "timeobject/timeunits.h"
#include "zu/zuclassbuilder.h"

#include <algorithm>

using namespace kronivo::engine;
using kronivo::DaysToUnits;
using kronivo::tuHours;

namespace {

constexpr int kHourDigits = 4;
// LeaveCalcType: how a leave record's day counts.
constexpr int kCountsAsLeave = 0;
constexpr int kCountsAsFieldWork = 1;
constexpr int kCountsAsRegularWork = 2;

template <class T, class Base>
const TZuClass &classOf(const char *name)
{
    static const TZuClass cls = TZuClassBuilder<T>(QString::fromLatin1(name), Base::staticClass()).build();
    return cls;
}

double hoursOf(double hours) { return DaysToUnits(tuHours, kHourDigits, hours / 24.0); }
double hoursOfMs(Ms ms) { return DaysToUnits(tuHours, kHourDigits, double(ms) / double(kMsPerDay)); }
bool isHalfOrRangeLeave(int s) { return s >= status::kLeaveRange && s <= status::kLeaveAfternoon; }
bool within(Ms t, Ms from, Ms to) { return t >= from && t <= to; }

enum class Side { In, Out };

// Calls count(slot, scheduled span, all scheduled spans) for every In (or
// Out) carrying the letter whose pair has a scheduled span of the same
// index. The spans are asked for only when some slot carries the letter.
template <class Count>
void forEachLetteredSlot(const TVLMTimeBillSummary &summary, Side side, char16_t letter, Count count)
{
    const DayCard &card = summary.WorkRecord();
    const auto slotOf = [&](int pair) -> const Slot & { return side == Side::In ? card.in(pair) : card.out(pair); };
    bool any = false;
    for (int i = 0; i < DayCard::kPairs && !any; ++i)
        any = slotOf(i).filled() && slotOf(i).flags.contains(letter);
    if (!any)
        return;
    const Spans &expected = summary.WorkRecordExpected();
    for (size_t i = 0; i < expected.size() && i < size_t(DayCard::kPairs); ++i) {
        const Slot &slot = slotOf(int(i));
        if (slot.filled() && slot.flags.contains(letter))
            count(slot, expected[i], expected);
    }
}

// The work record's leave when the line accepts the day's status and the
// leave counts as calcType.
const Leave *acceptedLeave(const TVLMTimeBillSummary *summary, const TVLMSumTimeBillItem &line, int calcType)
{
    if (!summary || !line.Accepts(summary->WorkRecord().specWorkFlag))
        return nullptr;
    const Leave *leave = summary->WorkRecordLeave();
    return leave && leave->calcType == calcType ? leave : nullptr;
}

} // namespace

const TZuClass &TVLMSumWorkReg::staticClass() { return classOf<TVLMSumWorkReg, TVLMSumTimeBillItem>("TVLMSumWorkReg"); }

void TVLMSumWorkReg::Calculate()
{
    const TVLMTimeBillSummary *summary = Source();
    if (!summary)
        return;
    const DayCard &card = summary->WorkRecord();
    const int s = card.specWorkFlag;
    const Leave *leave = summary->WorkRecordLeave();
    if (s == status::kPresent)
        AddAmounts(1, hoursOf(card.totalRegular), 1);
    else if (leave && card.totalRegular > 0
             && (isHalfOrRangeLeave(s) || (status::isFieldWork(s) && leave->calcType == kCountsAsRegularWork)))
        AddAmounts(1, hoursOf(card.totalRegular), summary->WorkRecordLeaveDays());
}

const TZuClass &TVLMSumWorkTotal::staticClass()
{
    return classOf<TVLMSumWorkTotal, TVLMSumTimeBillItem>("TVLMSumWorkTotal");
}

void TVLMSumWorkTotal::Calculate()
{
    const TVLMTimeBillSummary *summary = Source();
    if (!summary)
        return;
    const DayCard &card = summary->WorkRecord();
    const int s = card.specWorkFlag;
    if (s == status::kPresent || s == status::kWorkOnDayOff)
        AddAmounts(1, hoursOf(card.totalWork), 1);
    else if ((isHalfOrRangeLeave(s) || status::isFieldWork(s)) && summary->WorkRecordLeave() && card.totalWork > 0)
        AddAmounts(1, hoursOf(card.totalWork), summary->WorkRecordLeaveDays());
}

const TZuClass &TVLMSumLate::staticClass() { return classOf<TVLMSumLate, TVLMSumTimeBillItem>("TVLMSumLate"); }

void TVLMSumLate::Calculate()
{
    if (const TVLMTimeBillSummary *summary = Source())
        forEachLetteredSlot(*summary, Side::In, u'L', [this](const Slot &in, const Span &scheduled, const Spans &) {
            AddAmounts(1, hoursOfMs(std::max<Ms>(0, in.time - scheduled.start)), 1);
        });
}

const TZuClass &TVLMSumEarly::staticClass() { return classOf<TVLMSumEarly, TVLMSumTimeBillItem>("TVLMSumEarly"); }

void TVLMSumEarly::Calculate()
{
    if (const TVLMTimeBillSummary *summary = Source())
        forEachLetteredSlot(*summary, Side::Out, u'E', [this](const Slot &out, const Span &scheduled, const Spans &) {
            const bool inside = within(out.time, scheduled.start, scheduled.stop);
            AddAmounts(1, inside ? hoursOfMs(scheduled.stop - out.time) : 0, 1);
        });
}

const TZuClass &TVLMSumLateInLimit::staticClass()
{
    return classOf<TVLMSumLateInLimit, TVLMSumTimeBillItem>("TVLMSumLateInLimit");
}

void TVLMSumLateInLimit::Calculate()
{
    const TVLMTimeBillSummary *summary = Source();
    if (!summary)
        return;
    const ShiftPlan &shift = *summary->EmpShift();
    const Ms date = summary->WorkRecord().workDate;
    forEachLetteredSlot(*summary, Side::In, u'F', [&](const Slot &in, const Span &, const Spans &) {
        // The allowance runs from the first period's In, whatever the
        // status leaves expected.
        const ShiftDayPlan &day = shift.dayOf(date);
        double hours = 0;
        if (shift.lateAllowMin >= 1 && !day.periods.empty() && day.periods.front().complete()) {
            const Ms start = dateOf(date) + day.periods.front().in;
            if (within(in.time, start, start + shift.lateAllowMin * kMsPerMinute))
                hours = hoursOfMs(in.time - start);
        }
        AddAmounts(1, hours, 1);
    });
}

const TZuClass &TVLMSumEarlyInLimit::staticClass()
{
    return classOf<TVLMSumEarlyInLimit, TVLMSumTimeBillItem>("TVLMSumEarlyInLimit");
}

void TVLMSumEarlyInLimit::Calculate()
{
    const TVLMTimeBillSummary *summary = Source();
    if (!summary)
        return;
    const ShiftPlan &shift = *summary->EmpShift();
    forEachLetteredSlot(*summary, Side::Out, u'V', [&](const Slot &out, const Span &, const Spans &expected) {
        const Ms end = expected.back().stop;
        const bool inside = shift.earlyAllowMin != 0 && within(out.time, end - shift.earlyAllowMin * kMsPerMinute, end);
        AddAmounts(1, inside ? hoursOfMs(end - out.time) : 0, 1);
    });
}

const TZuClass &TVLMSumAbsent::staticClass() { return classOf<TVLMSumAbsent, TVLMSumTimeBillItem>("TVLMSumAbsent"); }

void TVLMSumAbsent::Calculate()
{
    const TVLMTimeBillSummary *summary = Source();
    if (!summary || summary->WorkRecord().specWorkFlag != status::kAbsent)
        return;
    const ShiftPlan &shift = *summary->EmpShift();
    const Ms date = summary->WorkRecord().workDate;
    AddAmounts(1, hoursOfMs(totalMs(subtract(shift.scheduled(date), shift.breaks(date)))), 1);
}

const TZuClass &TVLMSumOT::staticClass() { return classOf<TVLMSumOT, TVLMSumTimeBillItem>("TVLMSumOT"); }

void TVLMSumOT::Calculate()
{
    const TVLMTimeBillSummary *summary = Source();
    if (!summary || !summary->WorkRecord().isOTAccept)
        return;
    if (const double hours = hoursOf(summary->WorkRecord().totalOT); hours > 0)
        AddAmounts(1, hours, 1);
}

const TZuClass &TVLMSumAllOT::staticClass() { return classOf<TVLMSumAllOT, TVLMSumTimeBillItem>("TVLMSumAllOT"); }

void TVLMSumAllOT::Calculate()
{
    const TVLMTimeBillSummary *summary = Source();
    if (!summary)
        return;
    if (const double hours = hoursOf(summary->WorkRecord().totalOT); hours > 0)
        AddAmounts(1, hours, 1);
}

const TZuClass &TVLMSumLeave::staticClass() { return classOf<TVLMSumLeave, TVLMSumTimeBillItem>("TVLMSumLeave"); }

bool TVLMSumLeave::Accepts(int status) const { return status::isLeaveLike(status); }

void TVLMSumLeave::Calculate()
{
    const TVLMTimeBillSummary *summary = Source();
    if (const Leave *leave = acceptedLeave(summary, *this, kCountsAsLeave))
        AddAmounts(1, leave->amount, summary->WorkRecordLeaveDays());
}

const TZuClass &TVLMSumOperation::staticClass()
{
    return classOf<TVLMSumOperation, TVLMSumTimeBillItem>("TVLMSumOperation");
}

bool TVLMSumOperation::Accepts(int status) const { return status::isFieldWork(status); }

void TVLMSumOperation::Calculate()
{
    const TVLMTimeBillSummary *summary = Source();
    if (const Leave *leave = acceptedLeave(summary, *this, kCountsAsFieldWork))
        AddAmounts(1, leave->amount, summary->WorkRecordLeaveDays());
}

const TZuClass &TVLMSumLeaveFilter::staticClass()
{
    return classOf<TVLMSumLeaveFilter, TVLMSumLeave>("TVLMSumLeaveFilter");
}

const TZuClass &TVLMSumOperationFilter::staticClass()
{
    return classOf<TVLMSumOperationFilter, TVLMSumOperation>("TVLMSumOperationFilter");
}
