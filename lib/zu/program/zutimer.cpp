/*
 * Wraps a QTimer so that Enabled and Interval are stored apart. apply() restarts or stops the
 * QTimer after each change that actually alters one of them. Each tick calls the single handler,
 * then emits timeout.
 */
#include "zu/program/zutimer.h"

#include <QtCore/QPointer>

#include <algorithm>

namespace kronivo {

Timer::Timer(QObject *parent)
    : Timer(1000, true, parent)
{}

Timer::Timer(int intervalMs, bool enabled, QObject *parent)
    : QObject(parent)
    , m_interval(std::max(0, intervalMs))
    , m_enabled(enabled)
{
    connect(&m_timer, &QTimer::timeout, this, &Timer::tick);
    apply();
}

void Timer::SetInterval(int ms)
{
    ms = std::max(0, ms);
    if (ms == m_interval)
        return;
    m_interval = ms;
    apply();
}

void Timer::SetEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    apply();
}

void Timer::apply()
{
    if (m_enabled && m_interval > 0)
        m_timer.start(m_interval);
    else
        m_timer.stop();
}

void Timer::tick()
{
    // A handler may free the timer's owner, and the timer with it.
    const QPointer<Timer> alive(this);
    // The handler is copied before the call, so it may replace or clear itself through SetOnTimer
    // while it runs.
    if (const std::function<void()> handler = m_onTimer)
        handler();
    if (alive)
        emit timeout();
}

} // namespace kronivo
