#pragma once
// A timer as the suite's windows and modules use it: switched on and off
// with Enabled, ticking every Interval milliseconds, where an interval of
// 0 means off (never a busy timer that fires at every turn of the event
// loop). Changing the interval of a running timer restarts its count.
// Ticks arrive on the thread that owns the timer.

#include <QtCore/QObject>
#include <QtCore/QTimer>

#include <functional>

namespace kronivo {

class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject *parent = nullptr);
    Timer(int intervalMs, bool enabled, QObject *parent = nullptr);

    int Interval() const { return m_interval; }
    // Negative intervals count as 0.
    void SetInterval(int ms);
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Whether ticks come: enabled with an interval above 0.
    bool IsRunning() const { return m_timer.isActive(); }

    // The tick handler (one; the signal is there for more).
    void SetOnTimer(std::function<void()> handler) { m_onTimer = std::move(handler); }

signals:
    void timeout();

private:
    void apply();
    void tick();

    QTimer m_timer;
    std::function<void()> m_onTimer;
    int m_interval = 1000;
    bool m_enabled = true;
};

} // namespace kronivo
