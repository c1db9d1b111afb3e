/*
 * Checks zu::formatDateTime and zu::formatFloat against tables of pattern, value and expected
 * text. In date patterns, m is the month and n the minutes. m right after h, and M right after H,
 * mean minutes instead. Quoted text is copied unchanged. Number patterns cover padding, grouping,
 * rounding, separate sections for negative and zero values, scientific notation and literal text.
 */
#include "zu/values/zuformat.h"

#include <gtest/gtest.h>

namespace {

struct DateCase {
    const char *pattern;
    const char *expected;
};

TEST(ZuFormat, DateTimePatterns)
{
    const TDateTime value = zu::encodeDateTime(2024, 3, 5, 14, 7, 9, 45);
    // value is Tuesday 2024-03-05 at 14:07:09.045. Single letters drop leading zeros, so d/m gives
    // 5/3. am/pm switches to a 12-hour clock, and a/p prints one letter.
    const DateCase cases[] = {
        {"yyyymmddhhnnss", "20240305140709"},
        {"yyyymmdd hhnn", "20240305 1407"},
        {"d/m/yy h:n:s.zzz", "5/3/24 14:7:9.045"},
        {"hh:mm", "14:07"},
        {"HH:MM:SS", "14:07:09"},
        {"mmm mmmm ddd dddd", "Mar March Tue Tuesday"},
        {"h:nn am/pm", "2:07 pm"},
        {"h a/p", "2 p"},
        {"'mm is' mm \"dd\"", "mm is 03 dd"},
        {"yyyy-mm-dd", "2024-03-05"},
    };
    for (const DateCase &c : cases)
        EXPECT_EQ(zu::formatDateTime(QString::fromUtf8(c.pattern), value), QString::fromUtf8(c.expected)) << c.pattern;
    // Hour 0 on a 12-hour clock shows as 12.
    EXPECT_EQ(zu::formatDateTime(u"hh am/pm", zu::encodeDateTime(2024, 3, 5, 0, 30)), QStringLiteral("12 am"));
}

struct MomentCase {
    TDateTime value;
    const char *expected;
};

// Days and times around midnight, a leap day and before the epoch (where a
// value's whole part counts days back and its time still runs forwards).
TEST(ZuFormat, DateTimeEdges)
{
    const MomentCase cases[] = {
        {0, "18991230 000000.000 Sat"},
        {zu::fromMilliseconds(-1), "18991229 235959.999 Fri"},
        {-1.25, "18991228 180000.000 Thu"},
        {zu::encodeDateTime(2024, 2, 29, 23, 59, 59, 999), "20240229 235959.999 Thu"},
        {zu::encodeDate(2024, 3, 1), "20240301 000000.000 Fri"},
    };
    for (const MomentCase &c : cases)
        EXPECT_EQ(zu::formatDateTime(u"yyyymmdd hhnnss.zzz ddd", c.value), QString::fromUtf8(c.expected)) << c.value;
}

struct NumberCase {
    const char *pattern;
    double value;
    const char *expected;
};

// Sections split by ';' are for positive, negative and zero values. The negative section adds no
// sign of its own, so -1.26 prints (1.3). An empty negative section falls back to the first
// section with a minus sign.
TEST(ZuFormat, NumberPatterns)
{
    // An empty pattern gives the shortest general form, with an upper-case E for very large and
    // very small values. 2.005 and 2.675 give 2.00 and 2.67 because their nearest doubles lie just
    // below halfway. -0.2 with no decimals prints an unsigned 0, and '#' prints nothing for 0.
    const NumberCase cases[] = {
        {"", 7, "7"},
        {"", -2.5, "-2.5"},
        {"", 1e20, "1E20"},
        {"", 1.5e-7, "1.5E-7"},
        {"000", 7, "007"},
        {"000", 12345, "12345"},
        {"0", -0.2, "0"},
        {"#", 0, ""},
        {"#.##", 3.1, "3.1"},
        {"0.00", 2.005, "2.00"},
        {"0.00", 2.675, "2.67"},
        {"#,##0", 1234567, "1,234,567"},
        {"#,##0.00", -1234.5, "-1,234.50"},
        {"0.0;(0.0);'zero'", -1.26, "(1.3)"},
        {"0.0;(0.0);'zero'", 0, "zero"},
        {"0.0;;'zero'", -1, "-1.0"},
        {"0.00E+00", 12345, "1.23E+04"},
        {"0.0E-0", 0.00012, "1.2E-4"},
        {"'No.' 0 \"pcs\"", 3, "No. 3 pcs"},
        {"0%", 5, "5%"},
    };
    for (const NumberCase &c : cases)
        EXPECT_EQ(zu::formatFloat(QString::fromUtf8(c.pattern), c.value), QString::fromUtf8(c.expected))
            << c.pattern << " " << c.value;
}

} // namespace
