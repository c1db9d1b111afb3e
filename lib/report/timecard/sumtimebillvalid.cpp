/*
 * Counts days by their card's validity on top of the base summary item: each day adds an amount of
 * 1 when Mode is 2, when Mode is 0 and the card is valid, or when Mode is 1 and the card is not.
 */
#include "report/timecard/sumtimebillvalid.h"

#include "timebill/engine/summaryday.h"
#include "zu/objects/zuclassbuilder.h"

const ClassInfo &TVLMSumTimeBillValid::staticClass()
{
    static const ClassInfo cls =
        ClassBuilder<TVLMSumTimeBillValid>(QStringLiteral("TVLMSumTimeBillValid"), TVLMSumTimeBillItem::staticClass()).build();
    return cls;
}

void TVLMSumTimeBillValid::CalculateDay(const kronivo::engine::SummaryDay &day)
{
    TVLMSumTimeBillItem::CalculateDay(day);
    const bool valid = day.card().isValid;
    if (Mode == 2 || (Mode == 0 && valid) || (Mode == 1 && !valid))
        AddAmounts(1, 0, 0);
}
