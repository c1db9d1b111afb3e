#pragma once
// A hand-driven clock for relay pulses: timers started on it run out when
// the clock is advanced past their end, in time order. Tests use it to
// check pulse lengths without waiting; without one, pulses run on real
// timers.

#include <QtCore/QtGlobal>

#include <functional>
#include <map>

namespace kronivo {

class PulseClock {
public:
    qint64 NowMs() const { return m_now; }
    // Calls `expire` once the clock reaches now + ms; answers an id for Cancel.
    int Start(qint64 ms, std::function<void()> expire);
    void Cancel(int id);
    // Moves time on, running every expiry that falls due, in order.
    void Advance(qint64 ms);

private:
    struct Due {
        qint64 at;
        std::function<void()> expire;
    };
    std::map<int, Due> m_due;
    qint64 m_now = 0;
    int m_nextId = 1;
};

} // namespace kronivo
