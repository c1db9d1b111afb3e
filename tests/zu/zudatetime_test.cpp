/*
 * Tests how TDateTime values turn into storage text and back. It checks parsing of each accepted
 * form and rejection of the others, round trips at millisecond precision, agreement with Qt's
 * formatting over the whole year range, and how negative values split into day and time. A value
 * counts days from 1899-12-30, and its fraction is the time of day.
 */
#include "zu/values/zudatetime.h"

#include <gtest/gtest.h>

namespace {

// expected is nullopt for text the parser must refuse.
struct TextCase {
    const char *name;
    const char *text;
    std::optional<TDateTime> expected;
};

// The fraction may have one to six digits and counts as part of a second, so .25 and .250000 both
// give 250 ms. A fraction right after the minutes gives 500 ms for .5. Spaces around the text are
// trimmed. Trailing text, hour 25, second 60 and a day that does not exist are refused.
TEST(ZuDateTime, ParsesEveryStorageForm)
{
    const TDateTime noonish = zu::encodeDateTime(2024, 2, 29, 13, 5, 7, 250);
    const TextCase cases[] = {
        {"full with ms", "2024-02-29 13:05:07.250", noonish},
        {"iso T", "2024-02-29T13:05:07.250", noonish},
        {"short fraction", "2024-02-29 13:05:07.25", noonish},
        {"micro fraction", "2024-02-29 13:05:07.250000", noonish},
        {"date only", "2024-02-29", zu::encodeDate(2024, 2, 29)},
        {"minutes only", "2024-02-29 13:05", zu::encodeDateTime(2024, 2, 29, 13, 5)},
        {"before epoch", "1899-12-29 06:00:00.000", -1.0 + 0.25},
        {"garbage", "29/02/2024", std::nullopt},
        {"empty", "", std::nullopt},
        {"bad time", "2024-02-29 25:00", std::nullopt},
        {"no such day", "2025-02-29 10:00:00.000", std::nullopt},
        {"second 60", "2024-02-29 23:59:60", std::nullopt},
        {"minutes and a fraction", "2024-02-29 13:05.5", zu::encodeDateTime(2024, 2, 29, 13, 5, 0, 500)},
        {"padded", "  2024-02-29 13:05:07.250 ", noonish},
        {"trailing text", "2024-02-29 13:05:07Z", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto parsed = zu::parseStorageText(QString::fromLatin1(c.text));
        ASSERT_EQ(parsed.has_value(), c.expected.has_value());
        if (parsed) {
            EXPECT_DOUBLE_EQ(*parsed, *c.expected);
        }
    }
}

TEST(ZuDateTime, StorageTextRoundTripsEveryMillisecondValue)
{
    // Covers zero, both ends of the first day, one millisecond before the epoch, one millisecond
    // after day -1 begins, and a large positive value.
    for (qint64 ms :
         {qint64(0), qint64(1), qint64(86399999), qint64(-1), qint64(-86400000 + 1), qint64(45000) * 86400000 + 12345678}) {
        const TDateTime v = zu::fromMilliseconds(ms);
        const auto back = zu::parseStorageText(zu::toStorageText(v));
        ASSERT_TRUE(back.has_value()) << ms;
        EXPECT_EQ(zu::toMilliseconds(*back), ms);
    }
}

TEST(ZuDateTime, StorageTextIsTheQtFormOfTheValue)
{
    // From the first day of year 1 to the last of 9999, times of day with
    // and without milliseconds, either side of the epoch and of a leap day.
    const QString pattern = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");
    for (const QDate date : {QDate(1, 1, 1), QDate(1899, 12, 29), QDate(1899, 12, 30), QDate(1970, 1, 1), QDate(2024, 2, 29),
                             QDate(2025, 12, 31), QDate(9999, 12, 31)}) {
        for (qint64 ms :
             {qint64(0), qint64(1), qint64(999), qint64(61001), qint64(12 * 3600000 + 34 * 60000 + 56789), qint64(86399999)}) {
            // Adding a millisecond offset to a date's value gives that time on that day, also for
            // dates whose whole part is negative.
            const TDateTime v = zu::fromQDate(date) + zu::fromMilliseconds(ms);
            EXPECT_EQ(zu::toStorageText(v), zu::toQDateTime(v).toString(pattern)) << date.toString().toStdString() << ' ' << ms;
        }
    }
}

TEST(ZuDateTime, NegativeValuesSplitIntoDayAndTimeOfDay)
{
    // -0.75 is 1899-12-29 06:00: values are linear in time (a night shift
    // bound at 22:00 with a day offset of -1 is -1 + 22/24), and the time of
    // day stays in [0, 1).
    EXPECT_DOUBLE_EQ(zu::datePart(-0.75), -1.0);
    EXPECT_DOUBLE_EQ(zu::timePart(-0.75), 0.25);
    EXPECT_EQ(zu::toStorageText(-0.75), QStringLiteral("1899-12-29 06:00:00.000"));
}

TEST(ZuDateTime, SnapRemovesBinaryNoise)
{
    // An error far below a millisecond is rounded away, so the snapped value compares exactly
    // equal.
    const TDateTime noisy = zu::encodeTime(8, 30) + 1e-12;
    EXPECT_EQ(zu::snapToMillisecond(noisy), zu::encodeTime(8, 30));
}

} // namespace
