#pragma once
// The period summary of one employee: eleven figures summed over the
// period's cards (occurrences, hours, days), stored as HR_EMPATTNSUM rows.

#include "timebill/engine/shiftplan.h"

namespace kronivo::engine {

struct SummaryItem {
    int typeId = 0;
    QString description;   // Thai
    QString descriptionEN;
    double amountTime = 0, amountHour = 0, amountDay = 0;
    bool operator==(const SummaryItem &) const = default;
};

inline constexpr int kSummaryTypes = 11;

// Items 1 to 11 with their names; amounts 0.
std::vector<SummaryItem> buildTimeBillSummaryItems(bool english = false);

// Sums the cards (each cut to whole minutes first) into the eleven items.
std::vector<SummaryItem> summarizeCards(const std::vector<DayCard> &cards, const std::vector<Leave> &leave,
                                        const ShiftPlan &shift, const LeaveTypes &types, bool english = false);

// A card with every time and total cut to whole minutes.
DayCard cutToMinutes(const DayCard &card);

} // namespace kronivo::engine
