/*
 * Marks the punch pairs of a day card that reach into the shift's overtime window with the
 * overtime letter. Before marking, it cuts the gap before that window out of the pair that spans
 * it. markOTSpans picks the window and decides whether to act at all. cutGap rewrites the pairs
 * from a span subtraction.
 */
#include "timebill/engine/internal/overtimemarking.h"

#include "timebill/engine/internal/spanmath.h"
#include "timeobject/values/timeunits.h"

namespace kronivo::engine {

namespace {

bool pairContains(const DayCard &card, int pair, const Span &gap)
{
    const Slot &in = card.in(pair), &out = card.out(pair);
    // The comparisons are strict, so a pair that only touches the gap's ends does not contain it.
    return in.filled() && out.filled() && in.time < gap.start && gap.stop < out.time;
}

// The record less the gap, into its first pairs; a cut that would need a
// seventh pair is not made, so no punch time is ever dropped.
void cutGap(DayCard &card, const Span &gap)
{
    bool inside = false;
    for (int i = 0; i < DayCard::kPairs && !inside; ++i)
        inside = pairContains(card, i, gap);
    if (!inside)
        return;
    const Spans rest = subtract(card.pairSpans(), {gap});
    if (int(rest.size()) > DayCard::kPairs)
        return;
    for (size_t i = 0; i < rest.size(); ++i) {
        // Each rewritten slot gets only its time and an empty string; whatever it held before is
        // replaced.
        card.in(int(i)) = Slot{rest[i].start, QString()};
        card.out(int(i)) = Slot{rest[i].stop, QString()};
    }
}

} // namespace

void markOTSpans(DayCard &card, const DayContext &context)
{
    const ShiftPlan &shift = context.shift;
    const Ms w = card.workDate;
    const ShiftDayPlan &day = shift.dayOf(w);
    if (shift.byTotal || day.notWorking || card.pairSpans().empty() || !card.isValid)
        return;
    Ms first = kNoTime;
    // first ends up as the time of the first In slot that is not kNoTime. It stays kNoTime if
    // there is none.
    for (int i = 0; i < DayCard::kPairs && first == kNoTime; ++i)
        first = card.in(i).time;
    Spans window, gap;
    if (card.workingFlag == DayKind::Off) {
        // On an off day the whole logical day is the window, and no gap is cut.
        window = {{shift.logicalStart(w), shift.logicalStop(w)}};
    } else {
        window = shift.otWindow(w);
        gap = shift.gapBeforeOT(w);
    }
    // Work must begin before the last window span starts; otherwise nothing is marked.
    if (window.empty() || first == kNoTime || !(first < window.back().start))
        return;
    const Spans worked = intersect(card.pairSpans(), window);
    if (worked.empty())
        return;
    if (!gap.empty() && gap.front().stop > gap.front().start)
        cutGap(card, gap.front());
    for (int i = 0; i < DayCard::kPairs; ++i) {
        if (!card.in(i).filled() || !card.out(i).filled())
            continue;
        // Any pair overlapping a worked part of the window gets the letter on both of its slots.
        if (intersect({{card.in(i).time, card.out(i).time}}, worked).empty())
            continue;
        AddFlagLetters(card.in(i).flags, flags::kOvertime);
        AddFlagLetters(card.out(i).flags, flags::kOvertime);
    }
}

} // namespace kronivo::engine
