#pragma once
// Leave summed by leave type: one line per type id, the line of type 4
// taking every leave and the line of type 0 every type but 1 to 4. Only
// records counted as leave (not field or regular work) are summed.

#include "timebill/engine/summarybaseitem.h"
#include "timeobject/records/enginerecords.h"

#include <array>

class TVLMSumLeaveItem : public TVLMSummaryBaseItem {
public:
    explicit TVLMSumLeaveItem(TZuPersistent *owner = nullptr)
        : TVLMSummaryBaseItem(owner)
    {}
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    // Adds the leave record when this line takes it.
    void CalculateLeave(const kronivo::engine::Leave &leave) override;

    quint8 LeaveTypeID = 0;

    // The type whose line takes every leave.
    static constexpr quint8 kAllLeaveTypeID = 4;

protected:
    virtual bool Takes(const kronivo::engine::Leave &leave) const;
};

// The leave of every type without a line of its own.
class TVLMSumLeaveOther : public TVLMSumLeaveItem {
public:
    explicit TVLMSumLeaveOther(TZuPersistent *owner = nullptr)
        : TVLMSumLeaveItem(owner)
    {}
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    std::array<quint8, 4> ListedTypeIDs{1, 2, 3, 4};

protected:
    bool Takes(const kronivo::engine::Leave &leave) const override;
};
