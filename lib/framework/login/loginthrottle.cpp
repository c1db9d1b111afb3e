/*
 * Computes the login back-off: a delay that doubles with each failure up to a cap, and the part of
 * it still due after the last failure.
 */
#include "framework/login/loginthrottle.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSysInfo>

#include <algorithm>

namespace kronivo {

namespace {
constexpr qint64 kFirstDelayMs = 1000;
constexpr qint64 kLongestDelayMs = 15 * 60 * 1000;
} // namespace

qint64 LoginRetryDelayMs(int failures)
{
    if (failures <= 0)
        return 0;
    qint64 delay = kFirstDelayMs;
    // Stops doubling at the cap, so large counts cannot overflow: 3 failures give 4000 ms, and 11
    // or more give the 900000 ms cap.
    for (int n = 1; n < failures && delay < kLongestDelayMs; ++n)
        delay *= 2;
    return std::min(delay, kLongestDelayMs);
}

qint64 LoginWaitMs(const LoginFailures &failures, qint64 nowMs)
{
    const qint64 until = failures.lastFailureMs + LoginRetryDelayMs(failures.count);
    // A clock set back must not lock an account for longer than one delay.
    return std::clamp<qint64>(until - nowMs, 0, LoginRetryDelayMs(failures.count));
}

QString CurrentLoginDesk()
{
    const QString program = QCoreApplication::applicationName();
    return (program.isEmpty() ? QStringLiteral("kronivo") : program) + QLatin1Char('@') + QSysInfo::machineHostName();
}

} // namespace kronivo
