/*
 * Supplies the engine's current time: either a fixed time read from the environment variable or
 * the system clock, both as engine milliseconds.
 */
#include "timebill/engine/engineclock.h"

#include "zu/values/zudatetime.h"

#include <QtCore/QDateTime>

namespace kronivo::engine {

std::optional<Ms> fixedTimeFromEnvironment(QString *error)
{
    // Surrounding spaces are trimmed, and a blank value counts as unset.
    const QString text = qEnvironmentVariable(kTodayVariable).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // The longer format is tried first; a bare date gives midnight of that day.
    for (const QString &format : {QStringLiteral("yyyy-MM-dd HH:mm"), QStringLiteral("yyyy-MM-dd")}) {
        const QDateTime value = QDateTime::fromString(text, format);
        if (value.isValid())
            return toMs(zu::fromQDateTime(value));
    }
    // error may be null, and nullopt is returned either way, so the error text is the only thing
    // that tells a bad value from an unset one.
    if (error)
        *error = QStringLiteral("%1=\"%2\" is no date (yyyy-MM-dd or yyyy-MM-dd HH:mm)")
                     .arg(QString::fromLatin1(kTodayVariable), text);
    return std::nullopt;
}

Ms systemNow()
{
    return toMs(zu::fromQDateTime(QDateTime::currentDateTime()));
}

} // namespace kronivo::engine
