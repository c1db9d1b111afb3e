// The amounts a leave record gets when it is posted, by the shift of its
// date's pay period, on both databases.

#include "scenarios/companyfixture.h"
#include "timebill/engine/timebillmain.h"

namespace {

using namespace kronivo;
using namespace kronivo::engine;
using namespace enginescenario;

class LeavePosting : public CompanyDatabaseTest {};

// Employee 1 works the day shift 08:00-17:00 with an hour's break from
// 12:00, Saturday and Sunday off.
TEST_P(LeavePosting, ALeaveGetsItsHoursAndDaysFromTheShiftOfItsDate)
{
    const struct {
        const char *name;
        int empId;
        const char *date;
        int periodType;
        const char *begin, *end;
        double hours, days;
    } cases[] = {
        {"a whole day", 1, "2025-01-08", lpWholeDay, nullptr, nullptr, 7.9992, 1},
        {"a morning", 1, "2025-01-09", lpMorning, nullptr, nullptr, 4.0008, 0.5},
        {"14:00 to 16:00", 1, "2025-01-10", lpTimeRange, "14:00", "16:00", 1.9992, 0.2499},
        {"a Saturday off", 1, "2025-01-11", lpWholeDay, nullptr, nullptr, 0, 0},
        {"a day of no period yet: the current shift", 1, "2026-06-01", lpWholeDay, nullptr, nullptr, 7.9992, 1},
        {"nobody", 999, "2025-01-08", lpWholeDay, nullptr, nullptr, 0, 0},
    };
    TdmTimeBillMain engine(db());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TVLMLeaveTime leave;
        leave.EmpID = c.empId;
        leave.LeaveTypeID = 1;
        leave.LeaveDate = parseTime(QString::fromLatin1(c.date));
        leave.LeavePeriodType = c.periodType;
        leave.LeaveAmount = leave.LeaveAmountDay = 99; // whatever the record held before
        if (c.begin) {
            leave.LeaveBeginTime = zu::timePart(parseTime(QStringLiteral("1899-12-30 %1").arg(QLatin1String(c.begin))));
            leave.LeaveEndTime = zu::timePart(parseTime(QStringLiteral("1899-12-30 %1").arg(QLatin1String(c.end))));
        }
        ASSERT_TRUE(engine.CalcLeaveAmount(leave)) << engine.ErrorString().toStdString();
        EXPECT_NEAR(leave.LeaveAmount, c.hours, 1e-9);
        EXPECT_NEAR(leave.LeaveAmountDay, c.days, 1e-9);
    }
}

KRONIVO_INSTANTIATE_BACKENDS(LeavePosting);

} // namespace
