/*
 * Timers sit in a map keyed by id and fire only inside Advance, which keeps running the earliest
 * one due by the end, moving the clock to its time first.
 */
#include "doorpost/outputs/pulseclock.h"

namespace kronivo {

int PulseClock::Start(qint64 ms, std::function<void()> expire)
{
    const int id = m_nextId++;
    m_due[id] = Due{m_now + ms, std::move(expire)};
    return id;
}

void PulseClock::Cancel(int id)
{
    m_due.erase(id);
}

void PulseClock::Advance(qint64 ms)
{
    const qint64 end = m_now + ms;
    for (;;) {
        auto next = m_due.end();
        for (auto it = m_due.begin(); it != m_due.end(); ++it) {
            if (it->second.at <= end && (next == m_due.end() || it->second.at < next->second.at))
                next = it;
        }
        if (next == m_due.end())
            break;
        m_now = next->second.at;
        const std::function<void()> expire = std::move(next->second.expire);
        // Removed before it runs, so an expiry can start or cancel timers, and one it starts that
        // falls due by the end still fires in this Advance.
        m_due.erase(next);
        expire();
    }
    m_now = end;
}

} // namespace kronivo
