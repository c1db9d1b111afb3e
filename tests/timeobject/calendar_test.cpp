/*
 * Tests the attendance calendar with gtest. Each test builds a TVLMCalendar, sizes it with
 * SetYears, loads rows made by the holiday helper, then queries by date. The cases cover day
 * counts, lookups outside the range, how holiday flags of various variant types are read, and how
 * repeated SetYears and Reload treat loaded flags.
 */
#include "timeobject/attendance/calendar.h"

#include <gtest/gtest.h>

using kronivo::ColumnType;
using kronivo::MemoryRow;

namespace {

// Builds one row in the column layout LoadFromDataset reads; isHoliday stays a QVariant so tests
// can vary its type.
MemoryRow holiday(int y, int m, int d, const QVariant &isHoliday, const char *name = "holiday")
{
    MemoryRow row;
    row.set("PK_Date", ColumnType::DateTime, zu::encodeDate(y, m, d))
        .set("IsHoliday", ColumnType::Integer, isHoliday)
        .set("Description", ColumnType::Text, QString::fromLatin1(name));
    return row;
}

TEST(Calendar, YearsAndLookups)
{
    TVLMCalendar calendar;
    calendar.SetYears(2004, 2004);
    // 2004 is a leap year, so 2004 alone gives 366 days and 2004–2006 gives 366+365+365 = 1096.
    EXPECT_EQ(calendar.Count(), 366);
    calendar.SetYears(2004, 2006);
    ASSERT_EQ(calendar.Count(), 366 + 365 + 365);
    const TDateTime newYearsEve = zu::encodeDate(2003, 12, 31);
    EXPECT_EQ(calendar.FindItem(newYearsEve), nullptr);
    EXPECT_FALSE(calendar.IsHoliday(newYearsEve));
    // ItemNear clamps out-of-range dates to the first or last day held.
    EXPECT_EQ(calendar.ItemNear(newYearsEve).Date, zu::encodeDate(2004, 1, 1));
    EXPECT_EQ(calendar.ItemNear(zu::encodeDate(2010, 5, 5)).Date, zu::encodeDate(2006, 12, 31));
    // A 23:59 time still finds that day's item, so lookups ignore the time part.
    EXPECT_EQ(calendar.FindItem(zu::encodeDateTime(2005, 3, 1, 23, 59))->Date, zu::encodeDate(2005, 3, 1));
}

TEST(Calendar, HolidayFlagsAreReadByValue)
{
    struct Case {
        const char *name;
        QVariant value;
        bool expected;
    } cases[] = {
        {"integer 1", 1, true},      {"boolean", true, true}, {"64-bit", QVariant::fromValue<qlonglong>(1), true},
        {"text 1", "1", true},       {"integer 0", 0, false}, {"NULL", QVariant(), false},
        {"other non-zero", 2, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TVLMCalendar calendar;
        calendar.SetYears(2005, 2005);
        calendar.LoadFromDataset({holiday(2005, 4, 13, c.value)});
        EXPECT_EQ(calendar.IsHoliday(zu::encodeDateTime(2005, 4, 13, 17, 30)), c.expected);
    }
}

TEST(Calendar, SameYearsKeepFlagsAndReloadDropsDeletedHolidays)
{
    TVLMCalendar calendar;
    calendar.SetYears(2005, 2005);
    // The 2006 row lies outside the loaded years.
    calendar.LoadFromDataset({holiday(2005, 4, 13, 1, "Songkran"), holiday(2005, 12, 5, 1), holiday(2006, 1, 1, 1)});
    calendar.SetYears(2005, 2005);
    EXPECT_TRUE(calendar.IsHoliday(zu::encodeDate(2005, 12, 5)));
    EXPECT_EQ(calendar.FindItem(zu::encodeDate(2005, 4, 13))->Description, QStringLiteral("Songkran"));

    // Reload takes the full current row set, so a date missing from it loses its flag.
    calendar.Reload({holiday(2005, 4, 13, 1)}); // 5 December was deleted from the table
    EXPECT_FALSE(calendar.IsHoliday(zu::encodeDate(2005, 12, 5)));
    EXPECT_TRUE(calendar.IsHoliday(zu::encodeDate(2005, 4, 13)));
}

} // namespace
