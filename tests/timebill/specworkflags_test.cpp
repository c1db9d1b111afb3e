#include "timebill/specworkflags.h"
#include "timeobject/daystatus.h"
#include "timeobject/filterspecworkflag.h"
#include "timeobject/flagmanager.h"

#include <gtest/gtest.h>

namespace {

TEST(SpecWorkFlags, RegistryHoldsCodesOneToThirteenOnly)
{
    const TVLMSpecWorkFlags &registry = GetSpecWorkFlags();
    EXPECT_EQ(registry.GetCount(), 13);
    EXPECT_EQ(registry.FindByCode(255), nullptr);
    EXPECT_EQ(registry.FindByCode(-1), nullptr);
    EXPECT_EQ(registry.FindByCode(0), nullptr);
    struct Case {
        int code;
        const char *letter;
        QString caption;
    } cases[] = {
        {9, "N", QStringLiteral("ยังไม่สรุป")},      {1, "W", QStringLiteral("มาทำงาน")},    {3, "L", QStringLiteral("ลางาน")},
        {6, "L", QStringLiteral("ลาไม่เต็มวัน")},    {8, "L", QStringLiteral("ลาครึ่งวันบ่าย")}, {10, "op", QStringLiteral("ปฏิบัติงาน")},
        {13, "op", QStringLiteral("ปฏิบัติงานบ่าย")}, {4, "OT", QStringLiteral("ล่วงเวลา")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        const TVLMSpecWorkFlag *entry = registry.FindByCode(c.code);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->GetLetter(), QString::fromLatin1(c.letter));
        EXPECT_EQ(entry->GetCaption(), c.caption);
    }
    TVLMSpecWorkFlag unknown;
    unknown.SetCode(42);
    EXPECT_EQ(unknown.GetCaption(), QStringLiteral("ไม่ระบุ"));
    EXPECT_TRUE(unknown.GetLetter().isEmpty());
}

TEST(SpecWorkFlags, GroupsAndFilterList)
{
    using namespace kronivo;
    for (int code : {3, 6, 7, 8})
        EXPECT_TRUE(isLeaveStatus(code) && !isFieldWorkStatus(code)) << code;
    for (int code : {10, 11, 12, 13})
        EXPECT_TRUE(isFieldWorkStatus(code) && isLeaveLikeStatus(code)) << code;
    EXPECT_FALSE(isLeaveLikeStatus(dsWorking));
    EXPECT_TRUE(isMorningStatus(12) && isAfternoonStatus(8) && isPartOfDayStatus(11) && isWholeDayStatus(10));

    TVLMFilterSpecWorkFlagList filter;
    filter.SetCodes({3, 6, 255});
    EXPECT_TRUE(filter.Contains(6));
    EXPECT_TRUE(filter.Contains(255));
    EXPECT_FALSE(filter.Contains(-1)); // a bad leave is never counted
    EXPECT_FALSE(filter.Contains(7));
}

// A status chosen on a card becomes a leave record and back.
TEST(SpecWorkFlags, LeaveStatusesRoundTripThroughTheLeaveKinds)
{
    using namespace kronivo;
    for (int code = dsUnknown; code <= dsDayOff; ++code) {
        SCOPED_TRACE(code);
        const int periodKind = statusToLeavePeriodType(code);
        const int typeKind = statusToLeaveSpecialFlag(code);
        if (isLeaveLikeStatus(code)) {
            EXPECT_EQ(statusOfLeaveKinds(typeKind, periodKind), code);
        } else {
            EXPECT_EQ(periodKind, -1);
            EXPECT_EQ(typeKind, -1);
        }
    }
    EXPECT_EQ(statusOfLeaveKinds(ltFieldWork, lpMorning), dsMorningFieldWork);
    EXPECT_EQ(statusOfLeaveKinds(2, lpWholeDay), dsUnknown) << "a type of neither kind";
    EXPECT_EQ(statusOfLeaveKinds(ltLeave, 4), dsUnknown) << "a period kind out of range";
    EXPECT_EQ(statusOfLeaveKinds(-1, lpWholeDay), dsUnknown) << "a type missing from the table";
}

TEST(FlagManager, MergeTouchesOnlyControlledLetters)
{
    TVLMFlagManager manager;
    manager.SetFlags(QStringLiteral("LB"));
    manager.MergeFlags(QStringLiteral("F"), kronivo::flags::kOperatorControlled);
    EXPECT_EQ(manager.GetFlags(), QStringLiteral("LF"));
}

} // namespace
