/*
 * Gives the reports their "now". A value fixed by setReportNow wins, then a fixed time from the
 * environment read through the engine clock, then the system clock.
 */
#include "report/reportclock.h"

#include "timebill/engine/engineclock.h"
#include "zu/values/zudatetime.h"

namespace kronivo::report {

namespace {
// Process-wide; invalid by default, which means nothing is fixed.
QDateTime &fixed()
{
    static QDateTime value;
    return value;
}
} // namespace

QDateTime reportNow()
{
    if (fixed().isValid())
        return fixed();
    if (const auto environment = engine::fixedTimeFromEnvironment(nullptr))
        return zu::toQDateTime(engine::fromMs(*environment));
    return QDateTime::currentDateTime();
}

QDate reportToday()
{
    return reportNow().date();
}

void setReportNow(const QDateTime &now)
{
    fixed() = now;
}

} // namespace kronivo::report
