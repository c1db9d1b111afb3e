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

// One leave-summary item: the leave of one type id (or, for the item of
// id 0, of every type other than 1 to 4), type 4 counting all leave.
struct LeaveSummaryItem {
    int leaveTypeId = 0;
    bool other = false;
    double amountTime = 0, amountHour = 0, amountDay = 0;
    bool operator==(const LeaveSummaryItem &) const = default;
};

inline constexpr int kLeaveSummaryItems = 5;

// Items of the leave type ids 0 to 4, id 0 the one of the other types.
std::vector<LeaveSummaryItem> buildLeaveSummaryItems();

// Sums leave records (only those counted as leave, calcType 0) into the
// items, clearing them first. True at once for no records (the items keep
// their amounts); false for no items.
bool summarizeLeave(const std::vector<Leave> &leave, std::vector<LeaveSummaryItem> &items);

// A card with every time and total cut to whole minutes.
DayCard cutToMinutes(const DayCard &card);

} // namespace kronivo::engine
