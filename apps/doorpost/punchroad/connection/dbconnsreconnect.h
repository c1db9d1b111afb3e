#pragma once
// TdmDBConnsReconnect: the timed reconnect the terminal runs when
// DB.AutoReconnect is set. At every tick it looks whether the server ended
// the main connection meanwhile and, when the connection is not working,
// starts connecting it again. A working connection is never closed.

#include "zu/program/zutimer.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>

class TVLMADOConnection;

class TdmDBConnsReconnect : public QObject {
    Q_OBJECT
public:
    enum Step { stStarting = 0, stDone = 1, stFailed = 2 };
    using ProgressEvent = std::function<void(TdmDBConnsReconnect *, int step)>;

    static constexpr int kDefaultIntervalMs = 10000;

    explicit TdmDBConnsReconnect(TVLMADOConnection *connection, QObject *parent = nullptr);

    bool Active() const { return m_timer.Enabled(); }
    void SetActive(bool active) { m_timer.SetEnabled(active); }
    int Interval() const { return m_timer.Interval(); }
    // Active with an interval above 0 (an interval of 0 is off).
    bool IsRunning() const { return m_timer.IsRunning(); }
    // Milliseconds; longer than the timer can count means as long as it can.
    void SetInterval(qint64 ms);
    // Starting (0) when an attempt begins, done (1) or failed (2) when it ends.
    void SetOnProgress(ProgressEvent event) { m_onProgress = std::move(event); }

    // One tick, as the timer runs it.
    void Tick();

private:
    void report(int step);

    QPointer<TVLMADOConnection> m_connection;
    kronivo::Timer m_timer;
    ProgressEvent m_onProgress;
    bool m_attemptRunning = false;
};
