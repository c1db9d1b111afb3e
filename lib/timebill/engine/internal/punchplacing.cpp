/*
 * Walks one logical day's punches in time order and writes the taken ones onto a day card. A Walk
 * carries the count of taken punches, the last end kind and the spacing limit across the day, and
 * acceptPunch decides on each punch with it. A taken punch that still fits in DayCard::kPlaces
 * goes to placePunch, which first fills the shift's automatic ends that fall before it and, after
 * an In, may fill the matching Out automatically. A taken punch past the last place only records
 * the first overflow time in tmExcess. The walked punches may be marked, and one bookmarked
 * punch's outcome is reported back.
 */
#include "timebill/engine/internal/punchplacing.h"

#include <algorithm>

namespace kronivo::engine {

namespace {

// The end of a pair a place of the card holds: In at 2n, Out at 2n+1.
PunchInOut endAt(int place)
{
    // Places alternate from 0, so places 2n and 2n+1 hold the In and Out of the nth pair.
    return place % 2 == 0 ? PunchInOut::In : PunchInOut::Out;
}

// counter is not a place index that findSlot uses; it only measures how far the day has gone
// against DayCard::kPlaces, and is moved up to a place of a typed punch's kind before being
// counted.
struct Walk {
    int counter = 0;
    PunchInOut lastKind = PunchInOut::In;
    Ms nextAllowed = kNoTime; // none before the first punch: it is always taken
};

bool acceptPunch(Walk &walk, const Punch &punch)
{
    const PunchInOut kind = punch.inOutFlag;
    const bool afterSpacing = walk.nextAllowed == kNoTime || punch.workTime > walk.nextAllowed;
    if (isPairEnd(kind)) {
        // A typed punch of the other kind is taken even inside the spacing. Example: with spacing
        // 5 minutes, an In at 8:00 sets nextAllowed to 8:05 and counter to 1; an In at 8:03 is
        // refused, while an Out at 8:03 is taken and counter stays 1, since place 1 is an Out.
        const bool taken = kind != walk.lastKind || afterSpacing;
        if (taken)
            while (endAt(walk.counter) != kind)
                ++walk.counter;
        walk.lastKind = kind;
        return taken;
    }
    // An untyped punch is checked only against the spacing; it counts as the end after the last
    // one, and counter is not aligned for it.
    if (!afterSpacing)
        return false;
    walk.lastKind = otherEnd(walk.lastKind);
    return true;
}

Ms autoTimeOf(const ShiftDayPlan &day, int place)
{
    // Places 0 and 1 read the first shift period, places 2 and 3 the second; autoIn and autoOut
    // are offsets added to the card's workDate.
    const size_t period = size_t(place / 2);
    if (period >= day.periods.size())
        return kNoTime;
    return endAt(place) == PunchInOut::In ? day.periods[period].autoIn : day.periods[period].autoOut;
}

bool fillAutoTime(DayCard &card, const ShiftDayPlan &day, int place, Ms limit)
{
    if (place >= DayCard::kPlaces)
        return false;
    const Ms a = autoTimeOf(day, place);
    Slot &slot = card.places[size_t(place)];
    // An automatic time goes only into an empty place and only when it lies strictly before limit.
    if (a == kNoTime || slot.filled() || card.workDate + a >= limit)
        return false;
    slot.time = card.workDate + a;
    return true;
}

// Automatic ends of the shift whose places are still empty and whose time
// lies before the punch are filled first, so the punch lands after them.
// A typed In keeps the In place it would take: the person's own punch wins
// over the schedule's time, and pairs never overlap.
void fillAutoTimesBefore(DayCard &card, const ShiftDayPlan &day, const Punch &punch)
{
    const bool typed = isPairEnd(punch.inOutFlag);
    for (int place = 0; place < DayCard::kPlaces; ++place) {
        if (card.places[size_t(place)].filled())
            continue;
        // The typed punch takes this place itself, so no automatic time is put there.
        if (typed && endAt(place) == punch.inOutFlag)
            return;
        // Filling stops at the first place that cannot be filled, so an automatic time is never
        // placed after an empty earlier place.
        if (!fillAutoTime(card, day, place, punch.workTime))
            return;
    }
}

int findSlot(const DayCard &card, PunchInOut kind)
{
    if (!isKnownInOut(kind))
        return -1;
    for (int place = 0; place < DayCard::kPlaces; ++place) {
        if (card.places[size_t(place)].filled())
            continue;
        if (!isPairEnd(kind) || endAt(place) == kind)
            return place;
    }
    return -1;
}

PunchStored placePunch(DayCard &card, const ShiftPlan &shift, const ShiftDayPlan &day, const Punch &punch)
{
    fillAutoTimesBefore(card, day, punch);
    const int slot = findSlot(card, punch.inOutFlag);
    if (slot < 0)
        return PunchStored::Neither;
    card.places[size_t(slot)].time = punch.workTime;
    if (endAt(slot) == PunchInOut::Out)
        return PunchStored::Out;
    // After an In, its Out is filled only when the shift's automatic Out lies before the next
    // logical day's start.
    fillAutoTime(card, day, slot + 1, card.workDate + kMsPerDay + shift.nextDayStart(card.workDate));
    return PunchStored::In;
}

} // namespace

PlacingResult placeDayPunches(DayCard &card, std::vector<Punch> &punches, const ShiftPlan &shift, const PlacingOptions &options)
{
    PlacingResult result;
    const Ms from = shift.logicalStart(card.workDate);
    const Ms to = shift.logicalStop(card.workDate);
    const ShiftDayPlan &day = shift.dayOf(card.workDate);
    Walk walk;
    // lower_bound requires the punches sorted by workTime; the loop then stops at the first punch
    // at or after the logical stop.
    auto it = std::lower_bound(punches.begin(), punches.end(), from, [](const Punch &p, Ms t) { return p.workTime < t; });
    for (; it != punches.end() && it->workTime < to; ++it) {
        Punch &punch = *it;
        if (punch.cancelled || (options.skipProcessed && punch.processed))
            continue;
        PunchStored place = PunchStored::Neither;
        if (acceptPunch(walk, punch)) {
            // Past the last place the punch is taken but not placed, so its outcome stays Neither.
            if (walk.counter >= DayCard::kPlaces) {
                if (card.tmExcess == kNoTime)
                    card.tmExcess = punch.workTime;
            } else {
                place = placePunch(card, shift, day, punch);
            }
            // The spacing counts from the last taken punch; a refused punch never moves
            // nextAllowed.
            walk.nextAllowed = punch.workTime + shift.spacing;
            ++walk.counter;
            result.refused = false;
        } else {
            result.refused = true;
        }
        // A bookmarkPk of 0 reports no punch.
        if (punch.pk == options.bookmarkPk && options.bookmarkPk != 0) {
            result.storedFlag = place;
            result.bookmarkRefused = result.refused;
        }
        if (options.mark) {
            punch.processed = true;
            punch.storedFlag = place;
            punch.marked = true;
        }
    }
    card.isValid = card.consistent();
    return result;
}

} // namespace kronivo::engine
