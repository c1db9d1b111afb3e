#pragma once
// A summary line of the period time card report's conditions: counts the
// days whose punches are complete (mode 0), incomplete (mode 1) or every
// day it is handed (mode 2).

#include "timebill/engine/sumtimebillitem.h"

class TVLMSumTimeBillValid : public TVLMSumTimeBillItem {
public:
    using TVLMSumTimeBillItem::TVLMSumTimeBillItem;
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }
    void CalculateDay(const kronivo::engine::SummaryDay &day) override;

    quint8 Mode = 2;
};
