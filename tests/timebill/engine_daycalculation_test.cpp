// The day calculation's worked examples and the faults it must not have.

#include "scenarios/engineplanfixture.h"
#include "timebill/engine/attnsummary.h"
#include "timebill/engine/internal/daycalculation.h"
#include "timebill/engine/internal/leavehours.h"

using namespace enginefixture;
using kronivo::DayKind;
using kronivo::DayStatus;

namespace {

struct DayCase {
    const char *name;
    Rules rules;
    std::vector<std::pair<const char *, const char *>> pairs;
    double regular, work, ot;
    const char *in1Flags;
    int pairsAfter; // complete pairs after the calculation
};

class DayExamples : public ::testing::TestWithParam<DayCase> {};

// Each case is worked out on a Monday card whose pairs take the case's clock times, then worked
// out again from its own result: the second calcDay must leave the row equal, so a step that
// splits a pair or adds letters twice fails here.
TEST_P(DayExamples, GivesTheTotalsAndLetters)
{
    const DayCase &c = GetParam();
    const ShiftPlan plan = dayShift(c.rules);
    Employee employee;
    employee.allowOT = true;
    const LeaveTypes types;
    DayCard day = card(monday(), {});
    for (size_t i = 0; i < c.pairs.size(); ++i) {
        day.in(int(i)).time = at(monday(), c.pairs[i].first);
        day.out(int(i)).time = at(monday(), c.pairs[i].second);
    }
    // Today is set ten days after the card, so the day counts as past.
    const DayContext context{plan, employee, types, nullptr, monday() + 10 * kMsPerDay};
    calcDay(day, context);
    EXPECT_DOUBLE_EQ(day.totalRegular, c.regular);
    EXPECT_DOUBLE_EQ(day.totalWork, c.work);
    EXPECT_DOUBLE_EQ(day.totalOT, c.ot);
    EXPECT_EQ(day.in(0).flags, QString::fromLatin1(c.in1Flags));
    EXPECT_EQ(int(day.pairSpans().size()), c.pairsAfter);
    DayCard again = day;
    calcDay(again, context);
    EXPECT_EQ(again, day) << "a second calculation changes the row";
}

// Traced for OvertimeCutAtTheGap: 07:50 to 19:00 less the 12:00-13:00 break is 10h10, of which
// 17:00-17:30 is the gap, leaving 8.00 regular plus 1.50 overtime, 9.67 worked. For Late, an In
// ten minutes late takes 10/60 off the 8 hours, giving 7.83; the allowance cases lose their
// minutes too (8 - 3/60 = 7.95) but differ only in the letter, "F" at 3 minutes and "L" from 5.
const DayCase kDayCases[] = {
    {"OvertimeCutAtTheGap", {}, {{"07:50", "19:00"}}, 8.00, 9.67, 1.50, "", 2},
    {"ByTotal", {0, 0, 30, 180, 0, true}, {{"07:50", "19:00"}}, 8.00, 10.17, 2.17, "", 1},
    {"OnTime", {5, 5}, {{"08:00", "17:00"}}, 8.00, 8.00, 0, "", 1},
    {"InsideLateAllowance", {5, 5}, {{"08:03", "17:00"}}, 7.95, 7.95, 0, "F", 1},
    {"AtTheEndOfTheAllowance", {5, 5}, {{"08:05", "17:00"}}, 7.92, 7.92, 0, "L", 1},
    {"Late", {5, 5}, {{"08:10", "17:00"}}, 7.83, 7.83, 0, "L", 1},
    // Lunch punched: the gap before overtime lies in the second pair.
    {"LunchPunchedOvertime", {}, {{"08:00", "12:00"}, {"13:00", "19:00"}}, 8.00, 9.50, 1.50, "", 3},
    // A short day with a long break never works negative hours.
    {"ShortDayByTotal", {0, 0, 30, 180, 0, true}, {{"11:30", "12:00"}}, 0, 0, 0, "L", 1},
};
// Each instance is named after its case, so a failure names the day it came from.
INSTANTIATE_TEST_SUITE_P(Engine, DayExamples, ::testing::ValuesIn(kDayCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The single 07:50-19:00 pair is cut at the end of the shift and the gap: its first half ends at
// 17:00 and the second starts at 17:30, and only the second half carries the overtime letter.
TEST(EngineDay, OvertimeCutLettersTheSecondPairOnly)
{
    const ShiftPlan plan = dayShift();
    Employee employee;
    employee.allowOT = true;
    const LeaveTypes types;
    DayCard day = card(monday(), {{"07:50", "19:00"}});
    calcDay(day, DayContext{plan, employee, types, nullptr, monday()});
    EXPECT_EQ(day.out(0).time, at(monday(), "17:00"));
    EXPECT_EQ(day.in(1).time, at(monday(), "17:30"));
    EXPECT_TRUE(day.in(1).flags.contains(u'O') && day.out(1).flags.contains(u'O'));
    EXPECT_FALSE(day.in(0).flags.contains(u'O'));
}

// Overtime after 17:00 would take a seventh pair to split off; the test expects all six pairs to
// keep their punch times unchanged.
TEST(EngineDay, SplitNeedingASeventhPairKeepsEveryPunch)
{
    const ShiftPlan plan = dayShift();
    Employee employee;
    employee.allowOT = true;
    const LeaveTypes types;
    DayCard day = card(
        monday(),
        {{"08:00", "09:00"}, {"09:10", "10:00"}, {"10:10", "11:00"}, {"11:10", "12:00"}, {"13:00", "14:00"}, {"14:10", "19:00"}});
    const DayCard before = day;
    calcDay(day, DayContext{plan, employee, types, nullptr, monday()});
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(day.in(i).time, before.in(i).time);
        EXPECT_EQ(day.out(i).time, before.out(i).time);
    }
}

// One status case: the card's kind of day, whether it has an 08:00-17:00 pair, where today lies,
// whether employment has started, and the leave to pass, if any.
struct StatusCase {
    const char *name;
    DayKind workingFlag;
    bool punched;
    int todayOffsetDays; // today relative to the card's date
    bool notStarted;
    int leaveType; // 0 none, else the leave's LeaveTypeID (1 leave, 2 field work, 9 unknown)
    int leavePeriod;
    DayStatus expected;
};

class DayStatuses : public ::testing::TestWithParam<StatusCase> {};

TEST_P(DayStatuses, FollowTheData)
{
    const StatusCase &c = GetParam();
    const ShiftPlan plan = dayShift();
    Employee employee;
    // A start date the day after the card makes the card fall before employment; otherwise
    // employment began 100 days earlier.
    employee.startDate = c.notStarted ? monday() + kMsPerDay : monday() - 100 * kMsPerDay;
    const LeaveTypes types = leaveTypes();
    Leave leave = leaveOf(c.leavePeriod);
    leave.leaveTypeId = c.leaveType;
    DayCard day = c.punched ? card(monday(), {{"08:00", "17:00"}}) : card(monday(), {});
    day.workingFlag = c.workingFlag;
    // A leave goes into the context only when the case names a leave type, so a zero type means no
    // leave at all.
    const DayContext context{plan, employee, types, c.leaveType ? &leave : nullptr, monday() + c.todayOffsetDays * kMsPerDay};
    calcDay(day, context);
    EXPECT_EQ(day.specWorkFlag, c.expected);
    // The status must stay the same when the already calculated card is worked out again.
    calcDay(day, context);
    EXPECT_EQ(day.specWorkFlag, c.expected) << "the status flips on recalculation";
}

// FutureDay puts today one day before the card, so an unpunched working day is not summarised yet
// rather than counted absent.
const StatusCase kStatusCases[] = {
    {"Present", DayKind::Working, true, 0, false, 0, 0, DayStatus::Working},
    {"AbsentToday", DayKind::Working, false, 0, false, 0, 0, DayStatus::Absence},
    {"FutureDay", DayKind::Working, false, -1, false, 0, 0, DayStatus::NotSummarised},
    {"BeforeStartDate", DayKind::Working, false, 0, true, 0, 0, DayStatus::NotEmployed},
    {"DayOffWorked", DayKind::Off, true, 0, false, 0, 0, DayStatus::OvertimeDay},
    {"DayOff", DayKind::Off, false, 0, false, 0, 0, DayStatus::DayOff},
    {"DayOffWholeLeave", DayKind::Off, false, 0, false, 1, 0, DayStatus::Leave},
    {"DayOffWorkedWithHalfLeave", DayKind::Off, true, 0, false, 1, 2, DayStatus::MorningLeave},
    {"FieldWorkRange", DayKind::Working, true, 0, false, 2, 1, DayStatus::PeriodFieldWork},
    {"UnknownLeaveType", DayKind::Working, false, 0, false, 9, 0, DayStatus::Unknown},
};
INSTANTIATE_TEST_SUITE_P(Engine, DayStatuses, ::testing::ValuesIn(kStatusCases),
                         [](const auto &info) { return std::string(info.param.name); });

struct LeaveCase {
    const char *name;
    int periodType;
    const char *begin, *end;
    double hours, days;
};

class LeaveAmounts : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(LeaveAmounts, MatchThePostedAmounts)
{
    const LeaveCase &c = GetParam();
    // The leave is built from a period type and, for a range, its clock times, then priced against
    // the day shift in hours and days.
    Leave leave = leaveOf(c.periodType, c.begin, c.end);
    calcLeaveAmount(leave, leaveTypes(), dayShift());
    EXPECT_DOUBLE_EQ(leave.amount, c.hours);
    // The day amount is checked only to 1e-4, since it comes from dividing hours.
    EXPECT_NEAR(leave.amountDay, c.days, 1e-4);
}

const LeaveCase kLeaveCases[] = {
    {"WholeDay", 0, nullptr, nullptr, 7.9992, 1},
    {"Morning", 2, nullptr, nullptr, 4.0008, 0.5},
    {"Afternoon", 3, nullptr, nullptr, 4.0008, 0.5},
    {"Range", 1, "14:00", "16:00", 1.9992, 0.2499},
};
INSTANTIATE_TEST_SUITE_P(Engine, LeaveAmounts, ::testing::ValuesIn(kLeaveCases),
                         [](const auto &info) { return std::string(info.param.name); });

// With the morning on leave, the expected span is the afternoon: an In at 13:10 is late against
// 13:00 and gets "L", and an Out at 16:58 is two minutes early, within the allowance, and gets
// "V".
TEST(EngineLeave, MorningLeaveExpectsTheAfternoon)
{
    const ShiftPlan plan = dayShift({5, 5});
    Employee employee;
    const LeaveTypes types = leaveTypes();
    const Leave leave = leaveOf(2);
    DayCard day = card(monday(), {{"13:10", "16:58"}});
    calcDay(day, DayContext{plan, employee, types, &leave, monday()});
    EXPECT_EQ(day.specWorkFlag, DayStatus::MorningLeave);
    EXPECT_TRUE(day.in(0).flags.contains(u'L'));
    EXPECT_TRUE(day.out(0).flags.contains(u'V')) << "early within the allowance of the afternoon's end";
}

// The Out at 14:00 meets the leave's start and takes no letter; earliness is judged only on the
// last expected span, so the 16:57 Out gets "V".
TEST(EngineLeave, TimeRangeLeaveTestsEarlyOnTheLastExpectedSpan)
{
    const ShiftPlan plan = dayShift({5, 5});
    Employee employee;
    const LeaveTypes types = leaveTypes();
    const Leave leave = leaveOf(1, "14:00", "16:00");
    DayCard day = card(monday(), {{"08:00", "14:00"}, {"16:00", "16:57"}});
    calcDay(day, DayContext{plan, employee, types, &leave, monday()});
    EXPECT_EQ(day.specWorkFlag, DayStatus::PeriodLeave);
    EXPECT_TRUE(day.out(0).flags.isEmpty()) << day.out(0).flags.toStdString();
    EXPECT_TRUE(day.out(1).flags.contains(u'V'));
}

// A time-range leave in the afternoon of a day worked on into overtime:
// the card keeps its letters, and the period summary counts no lateness,
// since the shift has one period and its In came on time.
TEST(EngineSummary, OvertimeOnADayWithPartDayLeaveIsNoLateness)
{
    const ShiftPlan plan = dayShift({5, 5});
    Employee employee;
    employee.allowOT = true;
    const LeaveTypes types = leaveTypes();
    const Leave leave = leaveOf(1, "14:00", "16:00");
    DayCard day = card(monday(), {{"08:00", "19:00"}});
    calcDay(day, DayContext{plan, employee, types, &leave, monday()});
    ASSERT_EQ(day.specWorkFlag, DayStatus::PeriodLeave);
    ASSERT_TRUE(day.in(1).flags.contains(u'O')) << "the overtime pair";
    // Item 2 of the summary holds lateness, as a count in amountTime and hours in amountHour.
    const auto items = summarizeCards({day}, {leave}, plan);
    EXPECT_DOUBLE_EQ(items[2].amountTime, 0) << "no Late-In";
    EXPECT_DOUBLE_EQ(items[2].amountHour, 0);
}

TEST(EngineSummary, MinuteCutKeepsDecimalHours)
{
    DayCard day = card(monday(), {});
    day.totalRegular = 8.30;
    day.totalWork = 9.67;
    const DayCard cut = cutToMinutes(day);
    EXPECT_DOUBLE_EQ(cut.totalRegular * 60, 498.0);
    EXPECT_NEAR(cut.totalWork, 9 + 40.0 / 60, 1e-12);
}

// The shift's span runs 22:00 to 06:00 across midnight, so an In at 22:30 the evening before is 30
// minutes late: one late arrival, 0.5 hour.
TEST(EngineSummary, NightShiftLatenessIsMeasuredOnTheRealSpans)
{
    kronivo::MemoryRows rows;
    for (int d = 1; d <= 7; ++d)
        rows.push_back(shiftfixture::dayRow(d, "18:00", -1, {{"22:00", "06:00"}}, 6, d >= 6));
    const ShiftPlan plan = planOf(rows, {10, 0});
    Employee employee;
    const LeaveTypes types;
    DayCard day;
    day.workDate = monday();
    day.in(0).time = monday() - 2 * kMsPerHour + 30 * kMsPerMinute; // 22:30 the evening before
    day.out(0).time = monday() + 6 * kMsPerHour;
    calcDay(day, DayContext{plan, employee, types, nullptr, monday()});
    ASSERT_TRUE(day.in(0).flags.contains(u'L'));
    const auto items = summarizeCards({day}, {}, plan);
    EXPECT_DOUBLE_EQ(items[2].amountTime, 1);
    EXPECT_DOUBLE_EQ(items[2].amountHour, 0.5);
}

} // namespace
