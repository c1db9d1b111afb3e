/*
 * Tests the pay-schedule model on in-memory rows, with no database. TVLMDayDef turns one rule into
 * a date for a month and year. TVLMSchDayDefItem holds a pay-day rule and an end-day rule and
 * writes them as one "V|P,...|S,...|" text. TVLMScheduleTypeItem loads a type and its rules from a
 * row, either from its SchDef text columns or from the older column layout. TVLMPayScheduleList
 * generates a year's periods from such a type. Dates are compared as QDate so that failures print
 * readable values.
 */
#include "timebill/payperiods/payschedule.h"

#include <QtCore/QDate>
#include <gtest/gtest.h>

using kronivo::ColumnType;
using kronivo::MemoryRow;

namespace {

// Converts a TDateTime to a QDate so that a failed comparison prints a date rather than a day
// count.
QDate dateOf(TDateTime value)
{
    return zu::toQDate(value);
}

// The type key is fixed at 7, which every generated period must carry as PaymentSchTypeID; each
// text goes into SchDef1, SchDef2, and so on, in order.
MemoryRow typeRow(int schType, int specDateType, std::initializer_list<const char *> defs)
{
    MemoryRow row;
    row.set("PK_SCHTypeID", ColumnType::Integer, 7)
        .set("SchTypeName", ColumnType::Text, "type")
        .set("SchType", ColumnType::Integer, schType)
        .set("SchSpecDateType", ColumnType::Integer, specDateType);
    int i = 1;
    for (const char *def : defs)
        row.set(QStringLiteral("SchDef%1").arg(i++), ColumnType::Text, QString::fromLatin1(def));
    return row;
}

TEST(DayDef, RuleDatesFollowTheCalendar)
{
    struct Case {
        const char *name;
        TVLMDayDef rule;
        int month, year;
        bool moveWeekend;
        QDate expected;
    } cases[] = {
        {"day 31 in April", {TVLMDayDef::defDayOfMonth, 31, 1, 0, 0}, 4, 2024, false, QDate(2024, 4, 30)},
        {"day 29 in a leap February", {TVLMDayDef::defDayOfMonth, 31, 1, 0, 0}, 2, 2024, false, QDate(2024, 2, 29)},
        {"last Friday (weeks 5)", {TVLMDayDef::defNthWeekday, 5, 5, 0, 0}, 5, 2024, false, QDate(2024, 5, 31)},
        {"second Monday", {TVLMDayDef::defNthWeekday, 1, 2, 0, 0}, 5, 2024, false, QDate(2024, 5, 13)},
        {"Sunday moves back to Friday", {TVLMDayDef::defDayOfMonth, 25, 1, 0, 0}, 2, 2024, true, QDate(2024, 2, 23)},
        {"Saturday moves forward to Monday", {TVLMDayDef::defDayOfMonth, 25, 1, 1, 0}, 5, 2024, true, QDate(2024, 5, 27)},
        {"next month's 25th rolls the year", {TVLMDayDef::defDayOfMonth, 25, 1, 0, 1}, 12, 2024, true, QDate(2025, 1, 24)},
        {"previous month", {TVLMDayDef::defDayOfMonth, 10, 1, 0, -1}, 1, 2024, false, QDate(2023, 12, 10)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Worked cases: April has 30 days, so day 31 lands on the 30th. 25 February 2024 is a
        // Sunday and moves back to Friday the 23rd. 25 May 2024 is a Saturday, and with the fourth
        // value 1 it moves forward to Monday the 27th. December with the fifth value +1 rolls over
        // to 25 January 2025, a Saturday, which moves back to Friday the 24th.
        EXPECT_EQ(dateOf(c.rule.GetDate(c.month, c.year, c.moveWeekend)), c.expected);
    }
    TVLMDayDef bad;
    bad.DefType = 3;
    // DefType 3 is none of the rule kinds, and GetDate answers -1.0 instead of a date.
    EXPECT_EQ(bad.GetDate(1, 2024, false), -1.0);
}

TEST(DayDef, RuleTextRoundTripAndOddPieces)
{
    TVLMSchDayDefItem item;
    item.GetPayDayDef() = {TVLMDayDef::defDayOfMonth, 25, 1, 0, 1};
    item.GetEndDayDef() = {TVLMDayDef::defDayOfMonth, 31, 1, 0, -1};
    // In each piece the offset is written as two digits (01) or as -1. It sits between the third
    // value and the fourth, which is written last.
    EXPECT_EQ(item.ToColumnText(), QStringLiteral("V|P,1,25,1,01,0|S,1,31,1,-1,0|"));

    TVLMSchDayDefItem back;
    back.FromText(item.ToColumnText());
    EXPECT_EQ(back.GetPayDayDef().Day, 25);
    EXPECT_EQ(back.GetPayDayDef().OffSet, 1);
    EXPECT_EQ(back.GetEndDayDef().OffSet, -1);

    TVLMSchDayDefItem shortPiece; // a 10-character P piece keeps the defaults
    shortPiece.FromText(QStringLiteral("V|P,1,25,1,01|S,1,15,1,00,0|"));
    // The P piece fails on its own while the S piece beside it still loads, so each piece is read
    // independently.
    EXPECT_EQ(shortPiece.GetPayDayDef().Day, 31);
    EXPECT_EQ(shortPiece.GetEndDayDef().Day, 15);
}

TEST(ScheduleType, LoadsKindFromTheRowNotTheText)
{
    TVLMScheduleTypeItem type;
    // The row's SchSpecDateType 0 decides the kind, so both rules become defNthWeekday even though
    // their text says 1.
    type.LoadFromDataset(typeRow(1, 0, {"V|P,1,05,2,01,0|S,1,03,2,00,0|", "V|P,1,05,4,01,0|S,1,05,9,00,0|"}));
    ASSERT_EQ(type.Rules().Count(), 2);
    EXPECT_EQ(type.Rules().GetItem(0).GetPayDayDef().DefType, TVLMDayDef::defNthWeekday);
    EXPECT_EQ(type.Rules().GetItem(1).GetEndDayDef().DefType, TVLMDayDef::defNthWeekday);
    // The Weeks value comes from the third field of the S piece, "05,9".
    EXPECT_EQ(type.Rules().GetItem(1).GetEndDayDef().Weeks, 9);

    // The row offers four SchDef columns for two rules; after the save, the stale fourth column is
    // NULL, and the text carries the row's kind 0.
    MemoryRow saved = typeRow(1, 0, {"x", "x", "x", "stale"});
    type.SaveToDataset(saved);
    EXPECT_TRUE(kronivo::rowIsNull(saved, "SchDef4"));
    EXPECT_EQ(kronivo::readText(saved, "SchDef2"), QStringLiteral("V|P,0,05,4,01,0|S,0,05,9,00,0|"));
}

TEST(ScheduleType, OlderColumnLayoutInvertsTheWeekendSense)
{
    MemoryRow row;
    row.set("SchSubType", ColumnType::Integer, 2)
        .set("IsDateName", ColumnType::Integer, 0)
        .set("SchDate", ColumnType::Integer, 15)
        .set("SchDateSecond", ColumnType::Integer, 31)
        .set("SchOffSet", ColumnType::Integer, 0)
        .set("SchOffSetSecond", ColumnType::Integer, 1)
        .set("ShiftIfDayOff", ColumnType::Integer, 0);
    TVLMScheduleTypeItem type;
    // With this set, LoadFromDataset reads SchSubType, SchDate and the related columns instead of
    // any SchDef text.
    type.SetUseSubTypeColumns(true);
    type.LoadFromDataset(row);
    EXPECT_EQ(type.SchType, TVLMScheduleTypeItem::schTwiceMonthly);
    EXPECT_EQ(type.SchSpecDateType, TVLMDayDef::defDayOfMonth);
    ASSERT_EQ(type.Rules().Count(), 2);
    EXPECT_EQ(type.Rules().GetItem(1).GetPayDayDef().Day, 31);
    EXPECT_EQ(type.Rules().GetItem(1).GetPayDayDef().OffSet, 1);
    // A ShiftIfDayOff column of 0 reads back as 1 on the pay-day rule, while the end-day rule
    // keeps 0.
    EXPECT_EQ(type.Rules().GetItem(0).GetPayDayDef().ShiftIfDayOff, 1);
    EXPECT_EQ(type.Rules().GetItem(0).GetEndDayDef().ShiftIfDayOff, 0);
}

// index is a position in the generated list, while scheduleNo is the number the list gives that
// period.
struct PeriodExpectation {
    int index;
    int scheduleNo;
    QDate begin, end, payment;
    int monthOf;
};

TEST(PaySchedule, GenerationCases)
{
    struct Case {
        const char *name;
        int schType, specDateType;
        std::initializer_list<const char *> defs;
        int first, last;
        int count;
        std::vector<PeriodExpectation> periods;
    } cases[] = {
        {"monthly, paid the 25th of the next month",
         0,
         1,
         {"V|P,1,25,1,01,0|S,1,31,1,00,0|"},
         0,
         0,
         12,
         {{1, 2, QDate(2024, 2, 1), QDate(2024, 2, 29), QDate(2024, 3, 25), 2},
          {0, 1, QDate(2024, 1, 1), QDate(2024, 1, 31), QDate(2024, 2, 23), 1}}},
        {"twice monthly, 15th and end",
         1,
         1,
         {"V|P,1,15,1,00,0|S,1,15,1,00,0|", "V|P,1,31,1,00,0|S,1,31,1,00,0|"},
         0,
         0,
         24,
         {{0, 1, QDate(2024, 1, 1), QDate(2024, 1, 15), QDate(2024, 1, 15), 1},
          {1, 2, QDate(2024, 1, 16), QDate(2024, 1, 31), QDate(2024, 1, 31), 1},
          {23, 24, QDate(2024, 12, 16), QDate(2024, 12, 31), QDate(2024, 12, 31), 12}}},
        {"weekly: 52 periods in 13 months",
         2,
         1,
         {"V|P,1,07,1,00,0|S,1,07,1,00,0|", "V|P,1,14,1,00,0|S,1,14,1,00,0|", "V|P,1,21,1,00,0|S,1,21,1,00,0|",
          "V|P,1,28,1,00,0|S,1,28,1,00,0|"},
         0,
         0,
         52,
         {{51, 52, QDate(2025, 1, 22), QDate(2025, 1, 28), QDate(2025, 1, 28), 13},
          {0, 1, QDate(2023, 12, 29), QDate(2024, 1, 7), QDate(2024, 1, 5), 1}}},
        {"range in mid-month still yields whole months",
         1,
         1,
         {"V|P,1,15,1,00,0|S,1,15,1,00,0|", "V|P,1,31,1,00,0|S,1,31,1,00,0|"},
         4,
         5,
         3,
         {{0, 4, QDate(2024, 2, 16), QDate(2024, 2, 29), QDate(2024, 2, 29), 2},
          {2, 6, QDate(2024, 3, 16), QDate(2024, 3, 31), QDate(2024, 3, 29), 3}}},
        {"last Friday rules by weekday kind",
         0,
         0,
         {"V|P,0,05,5,00,0|S,0,05,5,00,0|"},
         1,
         2,
         2,
         {{1, 2, QDate(2024, 1, 27), QDate(2024, 2, 23), QDate(2024, 2, 23), 2}}},
        {"unknown type generates nothing", 5, 1, {}, 0, 0, 0, {}},
    };
    // Worked cases: the monthly January period is paid on 23 February because the 25th is a
    // Sunday. The weekly type makes 52 periods, and the last one falls in month 13 while YearOf
    // stays 2024. The range 4 to 5 still yields the whole of February's second half through March,
    // so 3 periods numbered 4 to 6. A type of 5 succeeds with no periods.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TVLMScheduleTypeItem type;
        type.LoadFromDataset(typeRow(c.schType, c.specDateType, c.defs));
        TVLMPayScheduleList list;
        ASSERT_TRUE(list.GeneratePaySchedules(&type, 2024, c.first, c.last));
        ASSERT_EQ(list.Count(), c.count);
        for (const auto &p : c.periods) {
            SCOPED_TRACE(p.index);
            const TVLMPayScheduleItem &item = list.GetItem(p.index);
            EXPECT_EQ(item.ScheduleNo, p.scheduleNo);
            EXPECT_EQ(dateOf(item.GetBeginDate()), p.begin);
            EXPECT_EQ(dateOf(item.GetEndDate()), p.end);
            EXPECT_EQ(dateOf(item.PaymentDate), p.payment);
            // DayOf follows Qt's numbering, Monday 1 through Sunday 7, of the payment date.
            EXPECT_EQ(item.DayOf, p.payment.dayOfWeek());
            EXPECT_EQ(item.MonthOf, p.monthOf);
            EXPECT_EQ(item.YearOf, 2024);
            EXPECT_EQ(item.PaymentSchTypeID, 7);
        }
    }
    // A null type is refused with false.
    EXPECT_FALSE(TVLMPayScheduleList().GeneratePaySchedules(nullptr, 2024, 0, 0));
}

TEST(PaySchedule, BrokenRuleStopsWithFalseAndKeepsWhatWasMade)
{
    TVLMScheduleTypeItem type;
    // The end-day piece asks for day 00, which breaks the only rule.
    type.LoadFromDataset(typeRow(0, 1, {"V|P,1,25,1,00,0|S,1,00,1,00,0|"}));
    TVLMPayScheduleList list;
    EXPECT_FALSE(list.GeneratePaySchedules(&type, 2024, 0, 0));
    // The first rule fails, so nothing has been added when false comes back.
    EXPECT_EQ(list.Count(), 0);
}

TEST(PaySchedule, SelectionAndRowRoundTrip)
{
    TVLMScheduleTypeItem type;
    type.LoadFromDataset(typeRow(0, 1, {"V|P,1,25,1,01,0|S,1,31,1,00,0|"}));
    TVLMPayScheduleList list;
    ASSERT_TRUE(list.GeneratePaySchedules(&type, 2024, 0, 0));
    EXPECT_FALSE(list.HasSelected());
    list.GetItem(3).Selected = 1;
    TVLMPayScheduleList picked;
    // The address check below shows that CopySelected here puts the very item into the new list,
    // not a copy of it.
    ASSERT_TRUE(picked.CopySelected(&list, true));
    ASSERT_EQ(picked.Count(), 1);
    EXPECT_EQ(&picked.GetItem(0), &list.GetItem(3));

    // Every column starts out NULL with its type set, so the values read back can only come from
    // SaveToDataset.
    MemoryRow row;
    for (const char *name :
         {"ScheduleNo", "PaymentSchTypeID", "IsEndTask", "DayOf", "MonthOf", "YearOf", "IsEndMonth", "IsCalSS"})
        row.set(name, ColumnType::Integer, QVariant());
    for (const char *name : {"PaymentDate", "BeginDate", "EndDate"})
        row.set(name, ColumnType::DateTime, QVariant());
    list.GetItem(1).SaveToDataset(row);
    TVLMPayScheduleItem back;
    ASSERT_TRUE(back.LoadFromDataset(row));
    EXPECT_EQ(dateOf(back.GetEndDate()), QDate(2024, 2, 29));
    EXPECT_EQ(dateOf(back.PaymentDate), QDate(2024, 3, 25));
    // February's period is paid on Monday 25 March 2024, hence a DayOf of 1.
    EXPECT_EQ(back.DayOf, 1);
}

} // namespace
