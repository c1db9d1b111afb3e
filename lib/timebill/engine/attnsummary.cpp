/*
 * Turns day cards into period summary lines. summarizeCards builds a TVLMTimeBillSummary over the
 * shift, the leave and the cards, then fills its item list with the standard lines and runs
 * CalculateTimeBill. It then copies each line's type, descriptions and three amounts into
 * SummaryItem values. cutToMinutes is a separate helper that truncates a card's slot times and
 * hour totals to whole minutes.
 */
#include "timebill/engine/attnsummary.h"

#include "timebill/engine/sumtimebillitem.h"
#include "timebill/engine/timebillsummary.h"

#include <cmath>

namespace kronivo::engine {

namespace {

Ms cutMinute(Ms t)
{
    // Floors to the minute with a non-negative remainder, so times before zero also move down: t =
    // -1 gives ((-1 % 60000) + 60000) % 60000 = 59999 and a result of -60000. kNoTime passes
    // through unchanged.
    return t == kNoTime ? t : t - ((t % kMsPerMinute) + kMsPerMinute) % kMsPerMinute;
}

// Hours held as a whole number of milliseconds first, so 8.30 hours stay
// 8 h 18 min and never lose a minute to binary fractions.
double cutHours(double hours)
{
    const Ms ms = Ms(std::llround(hours * double(kMsPerHour)));
    // For example, 8.309 h rounds to 29,912,400 ms, which is cut to 29,880,000 ms and comes back
    // as 8.30 h.
    return double(cutMinute(ms)) / double(kMsPerHour);
}

} // namespace

DayCard cutToMinutes(const DayCard &card)
{
    // The cut is made on a copy, so the caller's card stays as it is.
    DayCard cut = card;
    for (Slot &slot : cut.places)
        slot.time = cutMinute(slot.time);
    cut.totalWork = cutHours(card.totalWork);
    cut.totalRegular = cutHours(card.totalRegular);
    cut.totalOT = cutHours(card.totalOT);
    cut.totalOp = cutHours(card.totalOp);
    return cut;
}

std::vector<SummaryItem> summarizeCards(const std::vector<DayCard> &cards, const std::vector<Leave> &leave,
                                        const ShiftPlan &shift, bool english)
{
    // The summary gets the addresses of the caller's shift, leave and cards, which all stay alive
    // until this call returns.
    TVLMTimeBillSummary summary(nullptr, nullptr, &shift, &leave, &cards);
    // The lines are created first, and CalculateTimeBill then computes their amounts; english is
    // handed to the line builder.
    BuildTimeBillSummaryItems(&summary.TimeBillItems(), english);
    summary.CalculateTimeBill();
    std::vector<SummaryItem> items;
    items.reserve(size_t(summary.TimeBillItems().GetCount()));
    for (int i = 0; i < summary.TimeBillItems().GetCount(); ++i) {
        // Lines are read back in list order, giving one SummaryItem per line.
        const auto *line = static_cast<const TVLMSumTimeBillItem *>(summary.TimeBillItems().GetItem(i));
        SummaryItem item;
        item.typeId = line->GetATTNTypeID();
        item.description = line->Description;
        item.descriptionEN = line->DescriptionEN;
        // GetAmounts writes the three figures straight into the item's fields.
        line->GetAmounts(item.amountTime, item.amountHour, item.amountDay);
        items.push_back(item);
    }
    return items;
}

} // namespace kronivo::engine
