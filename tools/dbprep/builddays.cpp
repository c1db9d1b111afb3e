/*
 * Finds the days on which to run the build. It loads pay periods by end, counts the punches within
 * each, and keeps the periods holding any. Each kept period yields its own last day, or the day of
 * the last row loaded from the latest-ending punched period when that comes earlier. The days are
 * kept unique and sorted.
 */
#include "dbprep/builddays.h"

#include "timebill/stores/payschedulestore.h"
#include "timeobject/rows/datarow.h"
#include "timeobject/stores/timelogstore.h"
#include "zu/values/zudatetime.h"

#include <algorithm>
#include <cmath>

namespace kronivo::dbprep {

namespace {

struct PeriodSpan {
    // Floored to whole days, so last + 1 is the start of the day after.
    TDateTime first, last; // whole days
};

} // namespace

bool punchedPeriodEnds(Database &db, QList<QDate> *days, QString *error)
{
    days->clear();
    MemoryRows periods;
    if (!LoadPayScheduleRowsByEnd(db, periods, error))
        return false;
    std::vector<PeriodSpan> punched;
    for (const MemoryRow &period : periods) {
        const PeriodSpan span{std::floor(readDateTime(period, QStringLiteral("BeginDate"))),
                              std::floor(readDateTime(period, QStringLiteral("EndDate")))};
        // Counting up to last + 1 takes in every punch on the whole last day; a period from the
        // 1st to the 15th counts up to the start of the 16th. A negative count is a failure.
        const int punches = CountTimeLogsWithin(db, span.first, span.last + 1, error);
        if (punches < 0)
            return false;
        if (punches > 0)
            punched.push_back(span);
    }
    if (punched.empty())
        return true;
    // A period the punches stop in is built on the day of the last punch, so
    // that its days after it stay to come instead of becoming absences.
    const auto latest = std::max_element(punched.begin(), punched.end(),
                                         [](const PeriodSpan &a, const PeriodSpan &b) { return a.last < b.last; });
    MemoryRows lastPunches;
    // No punches found in a period already counted as punched is treated as a failure, too.
    if (!LoadTimeLogRowsWithin(db, latest->first, latest->last + 1, lastPunches, error) || lastPunches.empty())
        return false;
    const TDateTime lastPunchDay = std::floor(readDateTime(lastPunches.back(), QStringLiteral("WorkTime")));
    for (const PeriodSpan &span : punched) {
        // The smaller day wins: with that punch on the 10th, a period ending on the 15th is taken
        // on the 10th, while one ending on the 5th keeps the 5th.
        const QDate day = zu::toQDate(std::min(span.last, lastPunchDay));
        if (!days->contains(day))
            days->append(day);
    }
    std::sort(days->begin(), days->end());
    return true;
}

} // namespace kronivo::dbprep
