// The days the demonstration's unattended build runs on: one for every pay
// period holding punches, the one the punches stop in on its last punch's day.
#include "dbprep/builddays.h"
#include "dbprep/preparation.h"
#include "timeobject/attendance/timelogrecord.h"
#include "timeobject/stores/timelogstore.h"
#include "zu/values/zudatetime.h"

#include "support/prepareddatabase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kronivo;
using kronivo::test::PreparedBackendTest;

namespace {

class BuildDaysTest : public PreparedBackendTest {
protected:
    // As run-demo reads them from kronivo-db build-days.
    std::vector<std::string> buildDays()
    {
        QList<QDate> days;
        QString error;
        EXPECT_TRUE(dbprep::punchedPeriodEnds(db(), &days, &error)) << error.toStdString();
        std::vector<std::string> texts;
        for (const QDate &day : days)
            texts.push_back(day.toString(Qt::ISODate).toStdString());
        return texts;
    }
    void punchAt(QDate day, int hour)
    {
        TVLMTimeLogRecord punch;
        punch.SetEmpDeviceCode(QStringLiteral("1001"));
        punch.SetSource(QStringLiteral("doorpost-1"));
        punch.SetWorkTime(zu::encodeDateTime(day.year(), day.month(), day.day()) + zu::encodeTime(hour, 0, 0));
        QString error;
        ASSERT_TRUE(InsertTimeLog(db(), punch, &error)) << error.toStdString();
    }
};

TEST_P(BuildDaysTest, EveryPunchedPeriodOnItsLastDayOrOnTheLastPunchsDay)
{
    ASSERT_NO_FATAL_FAILURE(prepare(dbprep::DatabaseKind::Demo));
    // Both pay-period types: semi-monthly periods end on the 15th and the
    // month's end, monthly ones on the month's end. The night shift's last
    // outs fall on 1 April: April's periods are built on that day.
    std::vector<std::string> days = {"2025-01-15", "2025-01-31", "2025-02-15", "2025-02-28",
                                     "2025-03-15", "2025-03-31", "2025-04-01"};
    EXPECT_EQ(buildDays(), days);

    // A later punch leaves May, which holds none, alone; April is now past.
    ASSERT_NO_FATAL_FAILURE(punchAt(QDate(2025, 6, 20), 9));
    days.back() = "2025-04-15";
    days.insert(days.end(), {"2025-04-30", "2025-06-20"});
    EXPECT_EQ(buildDays(), days);
}

TEST_P(BuildDaysTest, NoneWithoutPunchesOrOutsideEveryPeriod)
{
    ASSERT_NO_FATAL_FAILURE(prepare(dbprep::DatabaseKind::Initial));
    EXPECT_TRUE(buildDays().empty());
    // The initial database has no pay periods yet (ledgerdesk generates them).
    ASSERT_NO_FATAL_FAILURE(punchAt(QDate(2025, 3, 3), 8));
    EXPECT_TRUE(buildDays().empty());
}

KRONIVO_INSTANTIATE_BACKENDS(BuildDaysTest);

} // namespace
