#pragma once
// Placing one day's punches into the twelve places of its time card:
// spacing of same-kind repeats, typed and untyped punches, automatic ends
// of the shift, and the twelve-place limit.

#include "timebill/engine/shiftplan.h"

namespace kronivo::engine {

// What the walk made of one punch: 0 In, 1 Out, 2 no place (taken beyond
// the twelfth place, or refused).
inline constexpr int kPlaceIn = 0;
inline constexpr int kPlaceOut = 1;
inline constexpr int kPlaceNone = 2;

struct PlacingOptions {
    bool skipProcessed = true;
    bool mark = true;   // Processed := 1 and StoredFlag := place on every walked punch
    int bookmarkPk = 0; // the punch whose place is reported in PlacingResult::storedFlag
};

struct PlacingResult {
    bool refused = false; // the last walked punch was not taken
    int storedFlag = -1;  // the place of the bookmarked punch
    int bookmarkRefused = false;
};

// Places the punches (sorted by WorkTime; any range) whose time lies in the
// card's logical day into the card, adding to what it holds, and marks the
// walked punches. Sets IsValid.
PlacingResult placeDayPunches(DayCard &card, std::vector<Punch> &punches, const ShiftPlan &shift, const PlacingOptions &options);

} // namespace kronivo::engine
