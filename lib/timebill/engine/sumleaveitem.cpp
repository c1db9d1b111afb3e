/*
 * Registers the leave-line classes and decides which leave records each line adds: one to the
 * count, the record's amount to the hours and its day amount to the days. The virtual Takes
 * chooses the records, and TVLMSumLeaveOther replaces it with a test against its own list.
 */
#include "timebill/engine/sumleaveitem.h"

#include "zu/objects/zuclassbuilder.h"

#include <algorithm>

using namespace kronivo::engine;

const ClassInfo &TVLMSumLeaveItem::staticClass()
{
    static const ClassInfo cls = ClassBuilder<TVLMSumLeaveItem>(QStringLiteral("TVLMSumLeaveItem"),
                                                                TVLMSummaryBaseItem::staticClass())
                                     .property(QStringLiteral("LeaveTypeID"), &TVLMSumLeaveItem::LeaveTypeID)
                                     .build();
    return cls;
}

void TVLMSumLeaveItem::CalculateLeave(const Leave &leave)
{
    // Field work and regular work are leave records too, but not leave.
    if (leave.calcType == kronivo::lcLeave && Takes(leave))
        AddAmounts(1, leave.amount, leave.amountDay);
}

bool TVLMSumLeaveItem::Takes(const Leave &leave) const
{
    return LeaveTypeID == kAllLeaveTypeID || leave.leaveTypeId == LeaveTypeID;
}

const ClassInfo &TVLMSumLeaveOther::staticClass()
{
    static const ClassInfo cls =
        ClassBuilder<TVLMSumLeaveOther>(QStringLiteral("TVLMSumLeaveOther"), TVLMSumLeaveItem::staticClass()).build();
    return cls;
}

bool TVLMSumLeaveOther::Takes(const Leave &leave) const
{
    // The line's own LeaveTypeID is not consulted: with the default list, a type 0 or 5 record is
    // taken and a type 3 record is not.
    return std::none_of(ListedTypeIDs.begin(), ListedTypeIDs.end(), [&](quint8 id) { return leave.leaveTypeId == int(id); });
}
