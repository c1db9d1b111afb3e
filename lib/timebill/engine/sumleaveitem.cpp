#include "timebill/engine/sumleaveitem.h"

#include "timebill/engine/timebillsummary.h"
#include "zu/zuclassbuilder.h"

#include <algorithm>

using namespace kronivo::engine;

namespace {
// Field work and regular work are leave records too, but not leave.
constexpr int kLeaveCalcType = 0;
} // namespace

const TZuClass &TVLMSumLeaveItem::staticClass()
{
    static const TZuClass cls = TZuClassBuilder<TVLMSumLeaveItem>(QStringLiteral("TVLMSumLeaveItem"),
                                                                  TVLMSummaryBaseItem::staticClass())
                                    .property(QStringLiteral("LeaveTypeID"), &TVLMSumLeaveItem::LeaveTypeID)
                                    .build();
    return cls;
}

void TVLMSumLeaveItem::Calculate()
{
    const TVLMTimeBillSummary *summary = TVLMSummaryList::SummaryOf(*this);
    const Leave *leave = summary ? summary->CurrentLeave() : nullptr;
    if (leave && leave->calcType == kLeaveCalcType && Takes(*leave))
        AddAmounts(1, leave->amount, leave->amountDay);
}

bool TVLMSumLeaveItem::Takes(const Leave &leave) const
{
    return LeaveTypeID == kAllLeaveTypeID || leave.leaveTypeId == LeaveTypeID;
}

const TZuClass &TVLMSumLeaveOther::staticClass()
{
    static const TZuClass cls = TZuClassBuilder<TVLMSumLeaveOther>(QStringLiteral("TVLMSumLeaveOther"),
                                                                   TVLMSumLeaveItem::staticClass())
                                    .build();
    return cls;
}

bool TVLMSumLeaveOther::Takes(const Leave &leave) const
{
    return std::none_of(ListedTypeIDs.begin(), ListedTypeIDs.end(),
                        [&](quint8 id) { return leave.leaveTypeId == int(id); });
}
