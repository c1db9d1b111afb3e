#include "support/stallprobe.h"

#include <QtCore/QFile>

#include <algorithm>
#include <sys/syscall.h>
#include <unistd.h>

namespace kronivo::test {

namespace {

// Nanoseconds the calling thread spent runnable, waiting for a processor
// (the second field of its schedstat); 0 where the kernel does not say.
qint64 runQueueDelayNs()
{
    QFile file(QStringLiteral("/proc/self/task/%1/schedstat").arg(::syscall(SYS_gettid)));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = file.readAll().simplified().split(' ');
    return fields.size() >= 2 ? fields.at(1).toLongLong() : 0;
}

} // namespace

StallProbe::StallProbe(int intervalMs)
{
    connect(&m_timer, &QTimer::timeout, this, &StallProbe::tick);
    m_runDelayNs = runQueueDelayNs();
    m_sinceTick.start();
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.start(intervalMs);
}

void StallProbe::tick()
{
    const qint64 gap = m_sinceTick.restart();
    const qint64 runDelay = runQueueDelayNs();
    const qint64 waitedMs = (runDelay - m_runDelayNs) / 1000000;
    m_runDelayNs = runDelay;
    m_longestGap = std::max(m_longestGap, gap);
    m_longestHeldUp = std::max(m_longestHeldUp, gap - waitedMs);
}

} // namespace kronivo::test
