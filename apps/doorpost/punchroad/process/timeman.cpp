/*
 * Keeps the process clock as system time plus an offset in days or, while held, as a fixed moment
 * advanced one millisecond per reading.
 */
#include "doorpost/punchroad/process/timeman.h"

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
    if (m_held)
        return m_heldAt + double(m_readings++) / double(zu::kMsPerDay);
    return systemNow() + m_offset;
}

void TVLMTimeMan::StartAt(TDateTime now)
{
    m_held = false;
    // Computed against the system time now, so the clock keeps running from `now`.
    m_offset = now - systemNow();
}

void TVLMTimeMan::HoldAt(TDateTime now)
{
    m_heldAt = now;
    m_readings = 0;
    m_held = true;
}
