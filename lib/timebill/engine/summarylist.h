#pragma once
// Lists of summary lines, stepped together: cleared, fed every record, then
// finished, each line in list order.

#include "dataset/objects/vlmlist.h"
#include "timebill/engine/summarybaseitem.h"

class TVLMSummaryBaseList : public TypedList<TVLMSummaryBaseItem, TVLMList> {
public:
    explicit TVLMSummaryBaseList(TZuPersistent *owner = nullptr, const ClassInfo *itemClass = nullptr)
        : TypedList(owner, itemClass)
    {}
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    void ClearAll();
    void CalculateAll(const kronivo::engine::SummaryDay &day);
    void CalculateAll(const kronivo::engine::Leave &leave);
    void FinishAll();

private:
    template <class Step>
    void forEachItem(Step step);
};

// The lines of one TVLMTimeBillSummary.
class TVLMSummaryList : public TVLMSummaryBaseList {
public:
    explicit TVLMSummaryList(TZuPersistent *owner = nullptr, const ClassInfo *itemClass = nullptr)
        : TVLMSummaryBaseList(owner, itemClass)
    {}
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }
};
