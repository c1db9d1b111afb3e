// Leave summed by type, and stored summary rows read back.
#include "dataset/rows/memorydata.h"
#include "timebill/engine/empattnsumitem.h"
#include "timebill/engine/sumleaveitem.h"
#include "timebill/engine/timebillsummary.h"

#include <gtest/gtest.h>

using namespace kronivo::engine;

namespace {

// Builds one Leave record with its hours in amount and its days in amountDay; calcType defaults to
// 0, and only the two records given 1 and 2 below have another kind.
Leave leaveOf(int typeId, double hours, double days, int calcType = 0)
{
    Leave l;
    l.leaveTypeId = typeId;
    l.amount = hours;
    l.amountDay = days;
    l.calcType = calcType;
    return l;
}

TEST(LeaveSummary, CountsByTypeWithOthersAndTotal)
{
    const std::vector<Leave> leave = {leaveOf(1, 8, 1),
                                      leaveOf(1, 4, 0.5),
                                      leaveOf(2, 8, 1),
                                      leaveOf(0, 2, 0.25),
                                      leaveOf(7, 8, 1),
                                      leaveOf(4, 8, 1),
                                      leaveOf(1, 8, 1, 1 /* field work */),
                                      leaveOf(3, 8, 1, 2 /* regular work */)};
    // Only the fourth pointer, the leave records, is given, so this summary can sum leave and
    // nothing else.
    TVLMTimeBillSummary summary(nullptr, nullptr, nullptr, &leave, nullptr);
    TVLMSummaryList &items = summary.LeaveItems();
    // Fills the summary's own leave list in place, so CalculateLeave below sums into the same five
    // lines.
    ASSERT_TRUE(BuildLeaveSummaryItems(&items));
    ASSERT_EQ(items.GetCount(), 5);
    // The expected count of 2 for this line shows that CalculateLeave resets each line's count
    // before summing rather than adding to what was there.
    items.GetItem(1)->SetAmountTime(99); // cleared before summing
    ASSERT_TRUE(summary.CalculateLeave());
    struct Expect {
        int id;
        double time, hour, day;
    };
    for (const Expect &e :
         {Expect{0, 2, 10, 1.25}, Expect{1, 2, 12, 1.5}, Expect{2, 1, 8, 1}, Expect{3, 0, 0, 0}, Expect{4, 6, 38, 4.75}}) {
        SCOPED_TRACE(e.id);
        const TVLMSummaryBaseItem &item = *items.GetItem(e.id);
        // The static_cast relies on every line that BuildLeaveSummaryItems makes being a
        // TVLMSumLeaveItem.
        EXPECT_EQ(static_cast<const TVLMSumLeaveItem &>(item).LeaveTypeID, e.id);
        EXPECT_EQ(item.GetAmountTime(), e.time);
        EXPECT_DOUBLE_EQ(item.GetAmountHour(), e.hour);
        EXPECT_DOUBLE_EQ(item.GetAmountDay(), e.day);
    }

    EXPECT_FALSE(BuildLeaveSummaryItems(nullptr));
    items.Clear();
    // With leave records but an empty list, summing fails, while a summary without records
    // succeeds even with no lines.
    EXPECT_FALSE(summary.CalculateLeave()) << "no lines to sum into";
    TVLMTimeBillSummary withoutLeave(nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_TRUE(withoutLeave.CalculateLeave()) << "no leave records: nothing to sum";
}

TEST(StoredSummaryRows, LoadEveryRowAndRefuseAnEmptyDataset)
{
    TVLMEmpAttnSumList list;
    // LoadFromDataset refuses a null dataset, then a closed one, then an open one with no rows.
    EXPECT_FALSE(list.LoadFromDataset(nullptr));
    TVLMMemoryData ds;
    ds.FieldDefs = {
        {QStringLiteral("PK_EMPATTNSUMID"), TFieldType::ftInteger}, {QStringLiteral("EmpID"), TFieldType::ftInteger},
        {QStringLiteral("ATTNTypeID"), TFieldType::ftInteger},      {QStringLiteral("ScheduleID"), TFieldType::ftInteger},
        {QStringLiteral("AmountTime"), TFieldType::ftFloat},        {QStringLiteral("AmountHour"), TFieldType::ftFloat},
        {QStringLiteral("AmountDay"), TFieldType::ftFloat},         {QStringLiteral("isEffective"), TFieldType::ftInteger}};
    EXPECT_FALSE(list.LoadFromDataset(&ds)) << "closed";
    ds.open();
    EXPECT_FALSE(list.LoadFromDataset(&ds)) << "empty";

    TVLMEmpAttnSumItem written;
    written.EmpID = 7;
    written.ATTNTypeID = 8;
    written.ScheduleID = 3;
    written.AmountTime = 2;
    written.AmountHour = 3.5;
    written.AmountDay = 2;
    written.isEffective = 1;
    // Two identical rows are appended, so reading back the second one checks that reading moves
    // past the first.
    for (int i = 0; i < 2; ++i) {
        ds.append();
        written.SaveToDataset(ds);
        ds.post();
    }
    ASSERT_TRUE(list.LoadFromDataset(&ds));
    ASSERT_EQ(list.Count(), 2);
    const TVLMEmpAttnSumItem &read = list.GetItem(1);
    EXPECT_EQ(read.EmpID, 7);
    EXPECT_EQ(read.GetATTNTypeID(), 8);
    EXPECT_EQ(read.ScheduleID, 3);
    EXPECT_DOUBLE_EQ(read.GetAmountHour(), 3.5);
    EXPECT_DOUBLE_EQ(read.GetAmountDay(), 2);
    EXPECT_EQ(read.GetAmountTime(), 2);
    EXPECT_EQ(read.isEffective, 1);
    // Loading the same two rows again still gives two items, so each load empties the list before
    // reading.
    ASSERT_TRUE(list.LoadFromDataset(&ds));
    EXPECT_EQ(list.Count(), 2) << "loading replaces the list";
}

} // namespace
