/*
 * A single process-wide clock whose Now() is the system time plus an offset in days. The
 * constructor sets the offset from a fixed time in the environment when one is given, and logs the
 * error text when reading it failed.
 */
#include "doorpost/punchroad/timeman.h"

#include "timebill/engine/engineclock.h"

#include <QtCore/QDateTime>

namespace {

TDateTime systemNow()
{
    return zu::fromQDateTime(QDateTime::currentDateTime());
}

} // namespace

TVLMTimeMan &TVLMTimeMan::Instance()
{
    static TVLMTimeMan clock;
    return clock;
}

TVLMTimeMan::TVLMTimeMan()
{
    QString error;
    if (const auto fixed = kronivo::engine::fixedTimeFromEnvironment(&error))
        StartAt(kronivo::engine::fromMs(*fixed));
    else if (!error.isEmpty())
        qWarning("%s", qPrintable(error));
}

TDateTime TVLMTimeMan::Now() const
{
    return systemNow() + m_offset;
}

void TVLMTimeMan::StartAt(TDateTime now)
{
    m_offset = now - systemNow();
}
