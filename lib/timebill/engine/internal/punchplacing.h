#pragma once
// Placing one day's punches into the twelve places of its time card:
// spacing of same-kind repeats, typed and untyped punches, automatic ends
// of the shift, and the twelve-place limit.

#include "timebill/engine/shiftplan.h"

namespace kronivo::engine {

struct PlacingOptions {
    bool skipProcessed = true;
    // Processed := 1 and StoredFlag := what the walk made of it on every
    // walked punch: In, Out, or Neither (taken beyond the twelfth place, or refused).
    bool mark = true;
    int bookmarkPk = 0; // the punch whose place is reported in PlacingResult::storedFlag
};

struct PlacingResult {
    bool refused = false;                             // the last walked punch was not taken
    PunchStored storedFlag = PunchStored::NoDecision; // what the walk made of the bookmarked punch
    int bookmarkRefused = false;
};

// Places the punches (sorted by WorkTime; any range) whose time lies in the
// card's logical day into the card, adding to what it holds, and marks the
// walked punches. Sets IsValid.
PlacingResult placeDayPunches(DayCard &card, std::vector<Punch> &punches, const ShiftPlan &shift, const PlacingOptions &options);

} // namespace kronivo::engine
