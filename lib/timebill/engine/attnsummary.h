#pragma once
// The period summary of one employee as the engine stores it: the eleven
// figures (occurrences, hours, days) of TVLMTimeBillSummary's lines, as
// HR_EMPATTNSUM rows to write.

#include "timebill/engine/shiftplan.h"

namespace kronivo::engine {

struct SummaryItem {
    int typeId = 0;
    QString description; // Thai
    QString descriptionEN;
    double amountTime = 0, amountHour = 0, amountDay = 0;
    bool operator==(const SummaryItem &) const = default;
};

inline constexpr int kSummaryTypes = 11;

// Sums the cards (each cut to whole minutes first) into the eleven items.
std::vector<SummaryItem> summarizeCards(const std::vector<DayCard> &cards, const std::vector<Leave> &leave,
                                        const ShiftPlan &shift, bool english = false);

// A card with every time and total cut to whole minutes.
DayCard cutToMinutes(const DayCard &card);

} // namespace kronivo::engine
