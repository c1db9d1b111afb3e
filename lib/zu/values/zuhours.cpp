/*
 * Turns decimal hours into whole minutes and "h:mm" text by working on the absolute value in whole
 * milliseconds and putting the sign back at the end; anything that is not a finite number gives 0
 * minutes or empty text.
 */
#include "zu/values/zuhours.h"

#include "zu/values/zudatetime.h"

#include <cmath>

namespace kronivo {

using zu::kMsPerHour;
using zu::kMsPerMinute;

namespace {
// Hours are worked on as whole milliseconds so that 7.1 hours is 7:06, not
// the 7:05 that the binary fraction 0.0999… would give.
qint64 wholeMilliseconds(double hours)
{
    return std::llround(std::fabs(hours) * double(kMsPerHour));
}

QString clockText(bool negative, qint64 minutes)
{
    // The minus sign shows only when there are minutes, so -0.001 hours is "0:00"; 450 minutes are
    // "7:30".
    return QStringLiteral("%1%2:%3")
        .arg(negative && minutes > 0 ? QStringLiteral("-") : QString())
        .arg(minutes / 60)
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}
} // namespace

qint64 NearestMinutes(double hours)
{
    if (!std::isfinite(hours))
        return 0;
    const qint64 ms = wholeMilliseconds(hours);
    qint64 minutes = ms / kMsPerMinute;
    const qint64 remainder = ms % kMsPerMinute;
    // Halves go to the even minute: 2.5 minutes stay 2, and 3.5 become 4. As another example,
    // 1.9992 hours are 7197120 ms, which is 119 minutes with 57120 ms over, so the result is 120.
    if (remainder * 2 > kMsPerMinute || (remainder * 2 == kMsPerMinute && minutes % 2 == 1))
        ++minutes;
    return hours < 0 ? -minutes : minutes;
}

QString FormatHoursHMM(double hours)
{
    if (!std::isfinite(hours))
        return QString();
    return clockText(hours < 0, wholeMilliseconds(hours) / kMsPerMinute);
}

QString FormatHoursHMMRounded(double hours)
{
    if (!std::isfinite(hours))
        return QString();
    const qint64 minutes = NearestMinutes(hours);
    return clockText(minutes < 0, minutes < 0 ? -minutes : minutes);
}

} // namespace kronivo
