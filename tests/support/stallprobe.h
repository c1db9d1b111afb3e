#pragma once
// Measures how long the calling thread's event loop is held up: a timer
// ticks every few milliseconds and the longest gap between ticks is kept.
// A gap also holds the time the thread was ready to run but waited for a
// processor (a loaded machine); that time, read from the kernel's scheduler
// statistics, is not the program's doing and is taken off as `heldUp`.

#include <QtCore/QElapsedTimer>
#include <QtCore/QObject>
#include <QtCore/QTimer>

namespace kronivo::test {

class StallProbe : public QObject {
public:
    explicit StallProbe(int intervalMs = 10);

    // The longest gap, as seen and with the waits for a processor taken off.
    qint64 longestGapMs() const { return m_longestGap; }
    qint64 longestHeldUpMs() const { return m_longestHeldUp; }
    void stop() { m_timer.stop(); }

private:
    void tick();

    QTimer m_timer;
    QElapsedTimer m_sinceTick;
    qint64 m_runDelayNs = 0;
    qint64 m_longestGap = 0;
    qint64 m_longestHeldUp = 0;
};

} // namespace kronivo::test
