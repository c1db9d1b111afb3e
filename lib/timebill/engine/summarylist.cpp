#include "timebill/engine/summarylist.h"

#include "timebill/engine/timebillsummary.h"
#include "zu/zuclassbuilder.h"

const TZuClass &TVLMSummaryBaseList::staticClass()
{
    static const TZuClass cls =
        TZuClassBuilder<TVLMSummaryBaseList>(QStringLiteral("TVLMSummaryBaseList"), TVLMList::staticClass()).build();
    return cls;
}

template <class Step>
void TVLMSummaryBaseList::forEachItem(Step step)
{
    for (int i = 0; i < GetCount(); ++i)
        if (TVLMSummaryBaseItem *item = GetItem(i))
            step(*item);
}

void TVLMSummaryBaseList::ClearAll()
{
    forEachItem([](TVLMSummaryBaseItem &item) { item.ClearAmounts(); });
}

void TVLMSummaryBaseList::CalculateAll()
{
    forEachItem([](TVLMSummaryBaseItem &item) { item.Calculate(); });
}

void TVLMSummaryBaseList::FinishAll()
{
    forEachItem([](TVLMSummaryBaseItem &item) { item.Finish(); });
}

const TZuClass &TVLMSummaryList::staticClass()
{
    static const TZuClass cls =
        TZuClassBuilder<TVLMSummaryList>(QStringLiteral("TVLMSummaryList"), TVLMSummaryBaseList::staticClass()).build();
    return cls;
}

TVLMTimeBillSummary *TVLMSummaryList::Summary() const
{
    return dynamic_cast<TVLMTimeBillSummary *>(Owner());
}

TVLMTimeBillSummary *TVLMSummaryList::SummaryOf(const TVLMPersistent &line)
{
    const auto *list = dynamic_cast<const TVLMSummaryList *>(line.Owner());
    return list ? list->Summary() : nullptr;
}
