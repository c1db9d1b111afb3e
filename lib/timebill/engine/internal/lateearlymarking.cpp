#include "timebill/engine/internal/lateearlymarking.h"

#include "timebill/engine/internal/leavehours.h"
#include "timeobject/values/timeunits.h"

namespace kronivo::engine {

namespace {

// Setting a letter clears the other late/early letters of the value;
// a failed test removes only its own letter.
void setLetter(Slot &slot, const QString &letter, bool holds)
{
    if (holds) {
        RemoveFlagLetters(slot.flags, flags::kLateEarlyGroup);
        AddFlagLetters(slot.flags, letter);
    } else {
        RemoveFlagLetters(slot.flags, letter);
    }
}

} // namespace

void markLateEarly(DayCard &card, const DayContext &context)
{
    const ShiftPlan &shift = context.shift;
    const Ms w = card.workDate;
    const ShiftDayPlan &day = shift.dayOf(w);
    if (day.lastCompleteIndex() < 0)
        return;
    const DayStatus s = card.specWorkFlag;
    bool expectNothing = false;
    const Spans expected = expectedSpans(shift, w, s, context.leave, &expectNothing);
    // A whole day away: nothing is late or early, the allowance letters go.
    const int count = expectNothing ? 1 : int(expected.size());
    const int last = expectNothing ? day.lastCompleteIndex() : count - 1;
    for (int i = 0; i < count && i < DayCard::kPairs; ++i) {
        Slot &in = card.in(i);
        Slot &out = card.out(i);
        if (!expectNothing) {
            const Span &span = expected[size_t(i)];
            if (in.filled())
                setLetter(in, flags::kLate, span.start < in.time);
            if (out.filled())
                setLetter(out, flags::kEarly, span.stop > out.time);
        }
        // No late allowance on a day whose morning is away, no early one on
        // a day whose afternoon is: the allowance letters go.
        if (i == 0) {
            const bool away = expectNothing || isMorningStatus(s);
            const bool none = away || shift.lateAllowMin == 0;
            if (!none || away) {
                bool inside = false;
                if (!none && in.filled() && !day.periods.empty() && day.periods.front().complete()) {
                    const Ms start = dateOf(w) + day.periods.front().in;
                    inside = start < in.time && in.time < start + shift.lateAllowMin * kMsPerMinute;
                }
                setLetter(in, flags::kLateAllowed, inside);
            }
        }
        if (i == last) {
            const bool away = expectNothing || isAfternoonStatus(s);
            const bool none = away || shift.earlyAllowMin == 0;
            if (!none || away) {
                bool inside = false;
                if (!none && out.filled()) {
                    const Ms end = expected[size_t(i)].stop;
                    inside = end - shift.earlyAllowMin * kMsPerMinute < out.time && out.time < end;
                }
                setLetter(out, flags::kEarlyAllowed, inside);
            }
        }
    }
}

} // namespace kronivo::engine
