#include "zu/values/zuhours.h"

#include "zu/values/zudatetime.h"

#include <cmath>

namespace kronivo {

using zu::kMsPerHour;
using zu::kMsPerMinute;

namespace {
// Hours are worked on as whole milliseconds so that 7.1 hours is 7:06, not
// the 7:05 that the binary fraction 0.0999… would give.
QString formatHours(double hours, bool roundMinutes)
{
    if (!std::isfinite(hours))
        return QString();
    qint64 ms = std::llround(std::fabs(hours) * double(kMsPerHour));
    qint64 whole = ms / kMsPerHour;
    const qint64 rest = ms % kMsPerHour;
    qint64 minutes = rest / kMsPerMinute;
    if (roundMinutes) {
        const qint64 remainder = rest % kMsPerMinute;
        if (remainder * 2 > kMsPerMinute || (remainder * 2 == kMsPerMinute && minutes % 2 == 1))
            ++minutes;
        if (minutes == 60) {
            minutes = 0;
            ++whole;
        }
    }
    const bool negative = hours < 0 && (whole > 0 || minutes > 0);
    return QStringLiteral("%1%2:%3")
        .arg(negative ? QStringLiteral("-") : QString())
        .arg(whole)
        .arg(minutes, 2, 10, QLatin1Char('0'));
}
} // namespace

QString FormatHoursHMM(double hours)
{
    return formatHours(hours, false);
}

QString FormatHoursHMMRounded(double hours)
{
    return formatHours(hours, true);
}

} // namespace kronivo
