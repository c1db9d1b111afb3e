/*
 * Tests the unit helpers: conversion between days and hours or minutes with optional rounding,
 * flag-letter operations on strings, hour formatting as h:mm, month names, and month-year
 * arithmetic. Each test is a table of cases run under SCOPED_TRACE, so a failure names its case.
 */
#include "timeobject/values/monthyear.h"
#include "timeobject/values/timeunits.h"

#include <gtest/gtest.h>

using namespace kronivo;

namespace {

TEST(TimeUnits, ConvertsAndRoundsAsTheTotalsExpect)
{
    // 0.3437 days is 8.2488 hours, which rounds to 8.25 at two digits. 180 ms is 0.00005 hours, a
    // half at four digits, which rounds up to 0.0001. -2.5 rounds to -2, so a half is pushed away
    // from zero only for positive values.
    struct Case {
        const char *name;
        double got;
        double expected;
    } cases[] = {
        {"hours rounded to two digits", DaysToUnits(tuHours, 2, 0.3437), 8.25},
        {"hours unrounded", DaysToUnits(tuHours, -1, 0.3437), 0.3437 * 24},
        {"unknown unit counts as days", DaysToUnits(7, -1, 0.5), 0.5},
        {"minutes to days", UnitsToDays(tuMinutes, 90), 90.0 / 1440},
        {"decimal half rounds up", RoundToDigits(2.675, 2), 2.68},
        {"half of a four-digit hour (180 ms)", DaysToUnits(tuHours, 4, 180.0 / 86400000), 0.0001},
        {"just under a half stays down", RoundToDigits(2.67499, 2), 2.67},
        {"7.99999 hours at four digits", RoundToDigits(7.99999, 4), 8.0},
        {"negative halves truncate toward zero", RoundToDigits(-2.5, 0), -2.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(c.got, c.expected);
    }
}

TEST(TimeUnits, FlagLetterOperationsKeepTheSetRules)
{
    // SyncFlagLetters looks only at the letters in the second argument: those absent from the
    // model are removed, and those in the model are appended if missing. For example, LE with list
    // EFLV and model FL drops E, keeps L and appends F, giving LF.
    struct Case {
        const char *name;
        QString flags, letters, model, expected;
    } cases[] = {
        {"sync removes and appends", "LE", "EFLV", "FL", "LF"},
        {"letters outside the list untouched", "OB", "LE", "", "OB"},
        {"only the first occurrence goes", "LL", "L", "", "L"},
        {"add appends missing only", "LO", "OL", "OL", "LO"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString flags = c.flags;
        SyncFlagLetters(flags, c.letters, c.model);
        EXPECT_EQ(flags, c.expected);
    }
    // Add appends only O because L is present. Remove then takes out L and ignores V, which is not
    // there.
    QString f = QStringLiteral("L");
    AddFlagLetters(f, QStringLiteral("LO"));
    EXPECT_EQ(f, QStringLiteral("LO"));
    RemoveFlagLetters(f, QStringLiteral("LV"));
    EXPECT_EQ(f, QStringLiteral("O"));
}

TEST(TimeUnits, FormatsHoursAsHoursAndMinutes)
{
    // FormatHoursHMM truncates to the minute, while FormatHoursHMMRounded rounds, with a half
    // minute going to the even minute: 1:30.5 gives 1:30 and 1:31.5 gives 1:32.
    struct Case {
        double hours;
        const char *down, *rounded;
    } cases[] = {
        {7.75, "7:45", "7:45"},
        {7.999, "7:59", "8:00"},
        {7.9999, "7:59", "8:00"},
        {7.1, "7:06", "7:06"}, // the binary 0.0999… must not give 7:05
        {0.0, "0:00", "0:00"},
        {1.0 + 30.5 / 60, "1:30", "1:30"}, // half a minute to the even minute
        {1.0 + 31.5 / 60, "1:31", "1:32"},
        {-1.5, "-1:30", "-1:30"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.hours);
        EXPECT_EQ(FormatHoursHMM(c.hours), QString::fromLatin1(c.down));
        EXPECT_EQ(FormatHoursHMMRounded(c.hours), QString::fromLatin1(c.rounded));
    }
}

TEST(TimeUnits, MonthNamesInBothLanguagesAndNothingElse)
{
    // Month numbers 13 and 0 and the unknown language code 7 all leave the output string
    // untouched.
    QString name = QStringLiteral("unchanged");
    GetMonthName(13, kLangEnglish, name);
    GetMonthName(1, 7, name);
    GetMonthName(0, kLangThai, name);
    EXPECT_EQ(name, QStringLiteral("unchanged"));
    GetMonthName(12, kLangEnglish, name);
    EXPECT_EQ(name, QStringLiteral("December"));
    GetMonthName(2, kLangThai, name);
    EXPECT_EQ(name, QStringLiteral("กุมภาพันธ์"));
}

TEST(TimeUnits, AddMonthsRollsYearsBothWays)
{
    // AddMonths rolls the year in both directions and SubtractMonths must undo it; for example,
    // March 2024 minus 15 months is December 2022.
    struct Case {
        int month, year, n, month2, year2;
    } cases[] = {
        {11, 2005, 3, 2, 2006},   {12, 2005, 12, 12, 2006}, {1, 2024, -1, 12, 2023},
        {3, 2024, -15, 12, 2022}, {6, 2024, 0, 6, 2024},    {1, 2024, 12, 1, 2025},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.month << "/" << c.year << " + " << c.n);
        EXPECT_EQ(AddMonths(MakeMonthYear(c.month, c.year), c.n), MakeMonthYear(c.month2, c.year2));
        EXPECT_EQ(SubtractMonths(MakeMonthYear(c.month2, c.year2), c.n), MakeMonthYear(c.month, c.year));
    }
}

} // namespace
