/*
 * Registers the summary list classes and steps every line of a list in index order, skipping null
 * items. Each step calls one virtual of TVLMSummaryBaseItem, so each line's subclass decides what
 * clearing, adding a day or leave record, and finishing mean.
 */
#include "timebill/engine/summarylist.h"

#include "zu/objects/zuclassbuilder.h"

const ClassInfo &TVLMSummaryBaseList::staticClass()
{
    static const ClassInfo cls =
        ClassBuilder<TVLMSummaryBaseList>(QStringLiteral("TVLMSummaryBaseList"), TVLMList::staticClass()).build();
    return cls;
}

template <class Step>
void TVLMSummaryBaseList::forEachItem(Step step)
{
    // GetCount is read on each pass, so the loop bound follows the list's current count.
    for (int i = 0; i < GetCount(); ++i)
        if (TVLMSummaryBaseItem *item = GetItem(i))
            step(*item);
}

void TVLMSummaryBaseList::ClearAll()
{
    forEachItem([](TVLMSummaryBaseItem &item) { item.ClearAmounts(); });
}

void TVLMSummaryBaseList::CalculateAll(const kronivo::engine::SummaryDay &day)
{
    forEachItem([&day](TVLMSummaryBaseItem &item) { item.CalculateDay(day); });
}

void TVLMSummaryBaseList::CalculateAll(const kronivo::engine::Leave &leave)
{
    forEachItem([&leave](TVLMSummaryBaseItem &item) { item.CalculateLeave(leave); });
}

void TVLMSummaryBaseList::FinishAll()
{
    forEachItem([](TVLMSummaryBaseItem &item) { item.Finish(); });
}

const ClassInfo &TVLMSummaryList::staticClass()
{
    static const ClassInfo cls =
        ClassBuilder<TVLMSummaryList>(QStringLiteral("TVLMSummaryList"), TVLMSummaryBaseList::staticClass()).build();
    return cls;
}
