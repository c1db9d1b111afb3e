#pragma once
// The period summary of one employee as the engine stores it: the eleven
// figures (occurrences, hours, days) of TVLMTimeBillSummary's lines, as
// HR_EMPATTNSUM rows to write (SummaryItem, timeobject/records).

#include "timebill/engine/shiftplan.h"

namespace kronivo::engine {

inline constexpr int kSummaryTypes = 11;

// Sums the cards (each cut to whole minutes first) into the eleven items.
std::vector<SummaryItem> summarizeCards(const std::vector<DayCard> &cards, const std::vector<Leave> &leave,
                                        const ShiftPlan &shift, bool english = false);

// A card with every time and total cut to whole minutes.
DayCard cutToMinutes(const DayCard &card);

} // namespace kronivo::engine
