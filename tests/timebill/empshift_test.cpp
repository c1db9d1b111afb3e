/*
 * Tests how TEmpShift and TEmpShiftDay load a week of day rows built with the shiftfixture helpers
 * (officeWeek, dayRow) and an optional master row. It covers the logical day each punch falls in,
 * times stored relative to 00:00 of their weekday, breaks, the overtime window, auto flags, index
 * errors, copying, and row validation with its Thai messages. Times are compared as TDateTime day
 * fractions, turned into milliseconds or whole minutes first so that floating-point noise does not
 * matter.
 */
#include "shiftfixture.h"
#include "timebill/shifts/empshift.h"
#include "timeobject/values/timemodelerror.h"
#include "timeobject/values/timeunits.h"

#include <QtCore/QDate>
#include <gtest/gtest.h>

using namespace shiftfixture;
using kronivo::ColumnType;

namespace {

// The integer division truncates toward zero, so the +6 ms on an overtime bound is dropped. A
// 22:00 In on a row with offset -1 comes out as -120.
qint64 minutesOf(TDateTime days)
{
    return zu::toMilliseconds(days) / 60000;
}
TDateTime dateTimeAt(int y, int m, int d, int hh, int mm = 0)
{
    return zu::encodeDateTime(y, m, d, hh, mm);
}

// 2024-01-01 is a Monday.
const QDate kMonday(2024, 1, 1);

TEST(EmpShift, LogicalDayIsHalfOpenAndPlacesNightPunches)
{
    TEmpShift shift;
    ASSERT_TRUE(shift.LoadFromDatasets(officeWeek(), nullptr));
    const TDateTime monday = zu::fromQDate(kMonday);
    EXPECT_EQ(shift.GetLogicalDayStart(monday), dateTimeAt(2024, 1, 1, 6));
    // GetLogicalDayEnd is the last millisecond inside the day, while GetLogicalDayStop (below) is
    // the first millisecond outside it.
    EXPECT_EQ(shift.GetLogicalDayEnd(monday), zu::encodeDateTime(2024, 1, 2, 5, 59, 59, 999));

    struct Case {
        const char *name;
        TDateTime punch;
        int weekDay;
        QDate workDate;
    } cases[] = {
        {"Tuesday 02:00 belongs to Monday", dateTimeAt(2024, 1, 2, 2), 1, kMonday},
        {"exactly at Tuesday's start is Tuesday", dateTimeAt(2024, 1, 2, 6), 2, QDate(2024, 1, 2)},
        {"one ms before is still Monday", dateTimeAt(2024, 1, 2, 6) - 1.0 / zu::kMsPerDay, 1, kMonday},
        {"Monday 05:00 wraps to the Sunday before", dateTimeAt(2024, 1, 1, 5), 7, QDate(2023, 12, 31)},
    };
    // Each punch must lie in the half-open range [start, stop) of the work date it was given. For
    // example, Tuesday 02:00 falls in Monday 06:00 to Tuesday 06:00.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shift.GetLogicalWeekDay(c.punch), c.weekDay);
        const TDateTime workDate = shift.GetWorkDate(c.punch);
        EXPECT_EQ(zu::toQDate(workDate), c.workDate);
        EXPECT_LE(shift.GetLogicalDayStart(workDate), c.punch);
        EXPECT_LT(c.punch, shift.GetLogicalDayStop(workDate));
    }
}

// Monday's row starts at 20:00 with offset -1, so its logical day begins Sunday 20:00. 2024-01-07
// is that Sunday: 20:00 and 21:00 go to Monday the 8th, and 19:00 stays on Sunday.
TEST(EmpShift, SundayEveningBelongsToAMondayThatStartsTheDayBefore)
{
    TEmpShift shift;
    kronivo::MemoryRows rows = officeWeek();
    rows[0] = dayRow(1, "20:00", -1, {{"22:00", "06:00"}});
    // Sunday's row starts at 00:00 and has no periods, so Monday's early start ends Sunday's
    // logical day.
    rows[6] = dayRow(7, "00:00", 0, {}, 6, true);
    ASSERT_TRUE(shift.LoadFromDatasets(rows, nullptr));
    struct Case {
        TDateTime punch;
        int weekDay;
        QDate workDate;
    } cases[] = {
        {dateTimeAt(2024, 1, 7, 21), 1, QDate(2024, 1, 8)},
        {dateTimeAt(2024, 1, 7, 20), 1, QDate(2024, 1, 8)},
        {dateTimeAt(2024, 1, 7, 19), 7, QDate(2024, 1, 7)},
        {dateTimeAt(2024, 1, 8, 5), 1, QDate(2024, 1, 8)},
    };
    for (const auto &c : cases) {
        // The cases carry no names, so the punch's storage text identifies a failing case.
        SCOPED_TRACE(zu::toStorageText(c.punch).toStdString());
        EXPECT_EQ(shift.GetLogicalWeekDay(c.punch), c.weekDay);
        EXPECT_EQ(zu::toQDate(shift.GetWorkDate(c.punch)), c.workDate);
    }
}

// The minutes are counted from 00:00 of the row's weekday. With offset -1, 22:00 is -120 and a
// break at 00:30 is 30. A bound at 00:00 loads as -1440, the midnight before, not 0. With offset
// 0, 22:00-06:00 spans 1320 to 1800, and an Out at 00:00 is 1440.
TEST(EmpShift, NightRowsLoadRelativeToTheirWeekday)
{
    struct Case {
        const char *name;
        kronivo::MemoryRow row;
        qint64 in, out; // minutes from 00:00 of the weekday
        std::optional<qint64> pause;
        double hours;
    } cases[] = {
        {"offset -1, break before midnight", dayRow(1, "20:00", -1, {{"22:00", "06:00", "23:00", 30}}), -120, 360, -60, 8},
        {"offset -1, break after midnight", dayRow(1, "20:00", -1, {{"22:00", "06:00", "00:30", 30}}), -120, 360, 30, 8},
        {"offset -1, bound at 00:00 is a time", dayRow(1, "20:00", -1, {{"00:00", "08:00"}}), -1440, -960, std::nullopt, 8},
        {"22:00-06:00 with a break at 02:00", dayRow(1, "06:00", 0, {{"22:00", "06:00", "02:00", 60}}), 1320, 1800, 1560, 8},
        {"18:00-00:00", dayRow(1, "06:00", 0, {{"18:00", "00:00"}}), 1080, 1440, std::nullopt, 6},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A day with no owning shift can still load a row; a failed load reports its reason
        // through error.
        TEmpShiftDay day(nullptr);
        QString error;
        ASSERT_TRUE(day.LoadDayRow(c.row, &error)) << error.toStdString();
        const TShiftPeriod &p = day.GetPeriod(0);
        ASSERT_FALSE(p.In().IsEmpty());
        EXPECT_EQ(minutesOf(p.In().GetTime()), c.in);
        EXPECT_EQ(minutesOf(p.Out().GetTime()), c.out);
        if (c.pause) {
            ASSERT_TRUE(p.HasBreak());
            EXPECT_EQ(minutesOf(p.BreakTime().GetTime()), *c.pause);
        } else {
            EXPECT_FALSE(p.HasBreak());
        }
        // TotalTime measures In to Out without taking the break off: 22:00-06:00 with a 30-minute
        // break still gives 8 hours.
        EXPECT_DOUBLE_EQ(day.TotalTime(kronivo::tuHours, 4), c.hours);
        EXPECT_EQ(day.CountCompletePeriods(), 1);
    }
}

// Reloading the same day with a break length of 0 must clear the earlier break, not keep it.
TEST(EmpShift, ReloadWithoutBreakLengthDropsTheOldBreak)
{
    TEmpShiftDay day(nullptr);
    ASSERT_TRUE(day.LoadFromDataset(dayRow(1, "06:00", 0, {{"08:00", "12:00"}, {"13:00", "17:00", "15:00", 15}})));
    ASSERT_TRUE(day.GetPeriod(1).HasBreak());
    ASSERT_TRUE(day.LoadFromDataset(dayRow(1, "06:00", 0, {{"08:00", "12:00"}, {"13:00", "17:00", "15:00", 0}})));
    EXPECT_FALSE(day.GetPeriod(1).HasBreak());
    EXPECT_TRUE(day.GetPeriod(1).BreakTime().IsEmpty());
}

// A 07:00 break before the 08:00 In is dropped. Period 0's Out and period 1's Out stay at 12:00
// and 17:00.
TEST(EmpShift, BreakBeforeItsInIsDroppedWithoutMovingLaterBounds)
{
    TEmpShiftDay day(nullptr);
    ASSERT_TRUE(day.LoadFromDataset(dayRow(1, "06:00", 0, {{"08:00", "12:00", "07:00", 30}, {"13:00", "17:00"}})));
    EXPECT_FALSE(day.GetPeriod(0).HasBreak());
    EXPECT_EQ(minutesOf(day.GetPeriod(0).Out().GetTime()), 12 * 60);
    EXPECT_EQ(minutesOf(day.GetPeriod(1).Out().GetTime()), 17 * 60);
}

// The master row sets StartMinOT 0 and StopMinOT 120, which puts Monday's window from 17:00 to
// 19:00 after the last Out. Wednesday gets a working row with no periods so that the case with no
// window can be checked.
TEST(EmpShift, OvertimeWindow)
{
    TEmpShift shift;
    kronivo::MemoryRows rows = officeWeek();
    rows[2] = dayRow(3, "06:00", 0, {}); // Wednesday: working day without periods
    kronivo::MemoryRow master;
    master.set("StartMinOT", ColumnType::Integer, 0)
        .set("StopMinOT", ColumnType::Integer, 120)
        .set("IsCalcByTotal", ColumnType::Integer, QVariant::fromValue<qlonglong>(1));
    ASSERT_TRUE(shift.LoadFromDatasets(rows, &master));
    EXPECT_TRUE(shift.GetIsCalcByTotal());
    const auto start = shift.GetDay(1).GetOTStart();
    ASSERT_TRUE(start.has_value());
    EXPECT_EQ(zu::toMilliseconds(*start), zu::toMilliseconds(zu::encodeTime(17, 0)) + 6); // 0.0001 minute
    EXPECT_EQ(zu::toMilliseconds(*shift.GetDay(1).GetOTStop()), zu::toMilliseconds(zu::encodeTime(19, 0)) + 6);
    EXPECT_FALSE(shift.GetDay(6).GetOTStart().has_value()); // day off
    EXPECT_FALSE(shift.GetDay(3).GetOTStart().has_value()); // no complete period: no window in 1899
    EXPECT_FALSE(TEmpShiftDay(nullptr).GetOTStart().has_value());

    // One span per period of Monday is expected, and none of them complete.
    TVLMTimeSpanSet breaks;
    shift.GetDay(1).GetBreakSpans(&breaks);
    EXPECT_EQ(breaks.GetCount(), 2);
    EXPECT_EQ(breaks.CountComplete(), 0);
}

// IsCalcByTotal is read by its value, not its type: true, 1, a qlonglong 1 and the text "1" count
// as set, while 0, false and a null QVariant do not. Loading with no day rows and only a master
// row still succeeds.
TEST(EmpShift, CalcByTotalIsReadByValue)
{
    struct Case {
        QVariant value;
        bool expected;
    } cases[] = {
        {true, true},   {1, true},          {QVariant::fromValue<qlonglong>(1), true}, {QStringLiteral("1"), true}, {0, false},
        {false, false}, {QVariant(), false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        kronivo::MemoryRow master;
        master.set("IsCalcByTotal", ColumnType::Integer, c.value);
        TEmpShift shift;
        ASSERT_TRUE(shift.LoadFromDatasets({}, &master));
        EXPECT_EQ(shift.GetIsCalcByTotal(), c.expected);
    }
}

TEST(EmpShift, AutoFlagRoundTrip)
{
    TEmpShiftDay day(nullptr);
    day.SetAutoFlag(QStringLiteral("|1O|2IO|"));
    EXPECT_FALSE(day.GetPeriod(0).In().GetIsAuto());
    EXPECT_TRUE(day.GetPeriod(0).Out().GetIsAuto());
    EXPECT_TRUE(day.GetPeriod(1).In().GetIsAuto() && day.GetPeriod(1).Out().GetIsAuto());
    EXPECT_FALSE(day.GetPeriod(2).HasAutoTime());
    EXPECT_EQ(day.GetAutoFlag(), QStringLiteral("|1O|2IO|"));
    day.SetAutoFlag(QString());
    EXPECT_EQ(day.GetAutoFlag(), QStringLiteral("|"));
}

// GetDay(8) and GetPeriod(6) throw TimeModelError, and the message carries the bad index.
TEST(EmpShift, BadIndexesRaiseWithTheirTexts)
{
    TEmpShift shift;
    try {
        shift.GetDay(8);
        FAIL();
    } catch (const kronivo::TimeModelError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Day index out of bound (8)"));
    }
    try {
        shift.GetDay(1).GetPeriod(6);
        FAIL();
    } catch (const kronivo::TimeModelError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Period index out of bound (6)"));
    }
    TEmpShiftDay day(&shift);
    QString error;
    // The day expects three periods, but the row was built with 2 as its count argument. Loading
    // therefore fails on the missing BreakMinCount3 field rather than reading past the row.
    day.SetPeriodCount(3);
    EXPECT_FALSE(day.LoadDayRow(dayRow(1, "06:00", 0, {{"08:00", "12:00"}}, 2), &error));
    EXPECT_EQ(error, QStringLiteral("Field 'BreakMinCount3' not found"));
}

// StartMinOT is given as a Double (30.0) and StopMinOT as an Integer, so both column types are
// read. The copy must carry the 15-minute break, the automatic Out of period 2 and the day start.
TEST(EmpShift, CopyKeepsBreaksAutomaticEndsAndTheOvertimeWindow)
{
    TEmpShift shift;
    kronivo::MemoryRows rows = officeWeek();
    rows[0] = dayRow(1, "06:00", 0, {{"08:00", "12:00", "10:00", 15}, {"13:00", "17:00"}}, 6, false, "|2O|");
    kronivo::MemoryRow master;
    master.set("StartMinOT", ColumnType::Double, 30.0).set("StopMinOT", ColumnType::Integer, 60);
    ASSERT_TRUE(shift.LoadFromDatasets(rows, &master));
    TEmpShift copy;
    copy.Assign(shift);
    const TEmpShiftDay &monday = copy.GetDay(1);
    EXPECT_EQ(monday.GetPeriod(0).GetBreakMinCount(), 15);
    EXPECT_TRUE(monday.GetPeriod(1).Out().GetIsAuto());
    // The 30 minutes after the 17:00 Out give 17:30. minutesOf drops the extra 6 ms.
    EXPECT_EQ(minutesOf(*monday.GetOTStart()), 17 * 60 + 30);
    EXPECT_EQ(copy.GetLogicalDayStart(zu::fromQDate(kMonday)), dateTimeAt(2024, 1, 1, 6));
}

// An empty message means the row is valid. Each message starts with the weekday name, and the Out
// and In checks name the field with its period number.
TEST(ShiftValidation, DayRowMessagesInThai)
{
    struct Case {
        const char *name;
        kronivo::MemoryRow row;
        QString message; // empty: valid
    } cases[] = {
        {"valid office day", dayRow(1, "06:00", 0, {{"08:00", "12:00"}, {"13:00", "17:00"}}), {}},
        {"valid night day", dayRow(2, "20:00", -1, {{"22:00", "02:00", "00:00", 30}, {"02:30", "06:00"}}), {}},
        {"day off passes empty", dayRow(6, "06:00", 0, {}, 6, true), {}},
        {"skipped period", dayRow(1, "06:00", 0, {{"08:00", "12:00"}, {}, {"13:00", "17:00"}}),
         QStringLiteral("วันจันทร์ ลงเวลาข้ามช่วงที่ 2")},
        {"one end only", dayRow(3, "06:00", 0, {{"08:00", "12:00"}, {"13:00", nullptr}}),
         QStringLiteral("วันพุธ การลงเวลา In Out ช่วงที่ 2 ไม่ถูกต้อง")},
        {"no period", dayRow(7, "06:00", 0, {}), QStringLiteral("วันอาทิตย์ ต้องมีการลงเวลาอย่างน้อย 1 ช่วง")},
        {"out before in", dayRow(4, "06:00", 0, {{"08:00", "12:00"}, {"13:00", "12:30"}}),
         QStringLiteral("วันพฤหัส การลงเวลาช่อง Out2ไม่ถูกต้อง")},
        {"in at the day's start", dayRow(5, "08:00", 0, {{"08:00", "12:00"}}), QStringLiteral("วันศุกร์ การลงเวลาช่อง In1ไม่ถูกต้อง")},
        {"break before its in", dayRow(2, "06:00", 0, {{"08:00", "12:00", "07:00", 30}}),
         QStringLiteral("วันอังคาร เวลาพักช่วงที่ 1 ไม่อยู่ในช่วงเวลาทำงาน")},
        {"break running past its out", dayRow(2, "06:00", 0, {{"08:00", "12:00", "11:45", 30}}),
         QStringLiteral("วันอังคาร เวลาพักช่วงที่ 1 ไม่อยู่ในช่วงเวลาทำงาน")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // valid must agree with whether DayRowText is empty, so no valid row ever carries a
        // message.
        const TEmpShift::Validation v = TEmpShift::ValidateDayRow(c.row);
        EXPECT_EQ(v.valid, c.message.isEmpty());
        EXPECT_EQ(v.DayRowText(), c.message);
    }
}

// Every row is validated before anything is loaded. The messages of the failing days are joined in
// weekday order, each prefixed with CRLF, and a failure leaves the shift as it was. An empty set
// of rows is also invalid.
TEST(ShiftValidation, ShiftLoadsOnlyWhenEveryDayPasses)
{
    TEmpShift shift;
    kronivo::MemoryRows rows = officeWeek();
    rows[1] = dayRow(2, "06:00", 0, {{"08:00", nullptr}});
    rows[4] = dayRow(5, "06:00", 0, {});
    const TEmpShift::Validation bad = shift.ValidateAndLoad(rows, nullptr);
    EXPECT_FALSE(bad.valid);
    EXPECT_EQ(bad.ShiftText(), QStringLiteral("\r\nวันอังคาร การลงเวลา In Out ช่วงที่ 1 ไม่ถูกต้อง"
                                              "\r\nวันศุกร์ ต้องมีการลงเวลาอย่างน้อย 1 ช่วง"));
    // The period is still empty, which shows that the valid rows around Tuesday and Friday were
    // not loaded either.
    EXPECT_TRUE(shift.GetDay(1).GetPeriod(0).IsEmpty()); // nothing loaded
    EXPECT_FALSE(shift.ValidateAndLoad({}, nullptr).valid);

    const TEmpShift::Validation good = shift.ValidateAndLoad(officeWeek(), nullptr);
    EXPECT_TRUE(good.valid);
    EXPECT_EQ(minutesOf(shift.GetDay(1).GetPeriod(1).Out().GetTime()), 17 * 60);
}

} // namespace
