// The daily access window: both ends included, windows past midnight, a
// window of one instant, and the ends keeping only their time of day.
#include "biometrics/stores/accessperiod.h"
#include "biometrics/stores/timeactions.h"

#include <gtest/gtest.h>

namespace {

// Every time falls on the same fixed day, so only the time of day differs between cases.
TDateTime at(int hour, int minute, int second = 0, int ms = 0)
{
    return zu::encodeDateTime(2025, 3, 14, hour, minute, second, ms);
}

TEST(AccessPeriod, AdmitsTimesOfDayInsideTheWindow)
{
    struct Case {
        const char *name;
        TDateTime start, end, when;
        bool expected;
    };
    // An end earlier than the start wraps past midnight: 22:00 to 06:00 admits 23:30, 00:00 and
    // 05:59 but not 12:00. Both ends count to the millisecond, so 06:00:00.001 is refused. A start
    // equal to the end admits only that one instant.
    const Case cases[] = {
        {"past midnight, before it", at(22, 0), at(6, 0), at(23, 30), true},
        {"past midnight, after it", at(22, 0), at(6, 0), at(5, 59), true},
        {"past midnight, midday", at(22, 0), at(6, 0), at(12, 0), false},
        {"past midnight, start", at(22, 0), at(6, 0), at(22, 0), true},
        {"past midnight, end", at(22, 0), at(6, 0), at(6, 0), true},
        {"past midnight, just after the end", at(22, 0), at(6, 0), at(6, 0, 0, 1), false},
        {"past midnight, midnight", at(22, 0), at(6, 0), at(0, 0), true},
        {"day, start", at(8, 0), at(17, 0), at(8, 0), true},
        {"day, end", at(8, 0), at(17, 0), at(17, 0), true},
        {"day, a minute late", at(8, 0), at(17, 0), at(17, 1), false},
        {"day, a millisecond early", at(8, 0), at(17, 0), at(7, 59, 59, 999), false},
        {"one instant, that instant", at(9, 0), at(9, 0), at(9, 0), true},
        {"one instant, a millisecond later", at(9, 0), at(9, 0), at(9, 0, 0, 1), false},
        {"ends given with other dates", zu::encodeDateTime(1899, 12, 30, 8), zu::encodeDateTime(2030, 1, 1, 17), at(12, 0), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TVLMAccessPeriodLimit window;
        window.SetIsLimited(true);
        window.SetPeriodStart(c.start);
        window.SetPeriodEnd(c.end);
        EXPECT_EQ(IsInsideAccessPeriod(window, c.when), c.expected);
        // The same ends are kept while the limit is switched off, to show that the flag alone
        // decides.
        window.SetIsLimited(false);
        EXPECT_TRUE(IsInsideAccessPeriod(window, c.when)) << "an unlimited window admits every time";
    }
}

TEST(AccessPeriod, ActionsCopyTheWindowWithTheirFields)
{
    TVLMTimeActions source;
    source.SetInactive(true);
    source.SetForAttendance(false);
    source.SetAccessControlBits(5);
    source.AccessPeriod().SetIsLimited(true);
    source.AccessPeriod().SetPeriodStart(at(22, 0));
    source.AccessPeriod().SetPeriodEnd(at(6, 0));
    TVLMTimeActions copy;
    // Assign takes its source by pointer and copies the access window along with the other fields.
    copy.Assign(&source);
    EXPECT_TRUE(copy.Inactive());
    EXPECT_FALSE(copy.ForAttendance());
    EXPECT_EQ(copy.AccessControlBits(), 5);
    EXPECT_TRUE(copy.AccessPeriod().IsLimited());
    // The copied start equals the bare time 22:00, without the day that at() gave it.
    EXPECT_EQ(copy.AccessPeriod().PeriodStart(), zu::encodeTime(22, 0));
    // The copied window still wraps past midnight and so still refuses midday.
    EXPECT_FALSE(IsInsideAccessPeriod(copy.AccessPeriod(), at(12, 0)));
}

} // namespace
