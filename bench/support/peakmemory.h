#pragma once
// The process's peak resident set, its processor time and the machine's
// load, for the benchmarks that print memory and processor time beside
// the time.

#include <QtCore/QFile>

#include <ctime>

namespace kronivo::bench {

// The peak resident set since the last reset, in MB (VmHWM).
inline double peakMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

// Starts a new peak at the present size (Linux: "5" to clear_refs).
inline bool resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

// Processor time of the process so far, in seconds (the report runs on one
// thread: its time whatever else the machine does).
inline double cpuSeconds()
{
    timespec t{};
    return clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t) == 0 ? double(t.tv_sec) + t.tv_nsec / 1e9 : -1;
}

// The machine's load average over the last minute (what the times were
// measured under).
inline double loadAverage()
{
    QFile loadavg(QStringLiteral("/proc/loadavg"));
    return loadavg.open(QIODevice::ReadOnly) ? loadavg.readAll().split(' ').value(0).toDouble() : -1;
}

} // namespace kronivo::bench
