#pragma once
// One figure of a benchmark, as every benchmark prints it: a line
// "name: value unit", flushed at once so a long run shows each figure as it
// is measured.

#include <QtCore/QString>

#include <cstdio>

namespace kronivo::bench {

inline void figure(const char *name, double value, const char *unit, int decimals = 3)
{
    std::printf("%s: %.*f %s\n", name, decimals, value, unit);
    std::fflush(stdout);
}

inline void figure(const QString &name, double value, const char *unit, int decimals = 3)
{
    figure(qPrintable(name), value, unit, decimals);
}

// Ends a benchmark that cannot go on, saying why on standard error: one
// that stopped without a word would go unmeasured without anyone noticing.
// Answers the exit status for main() to return.
inline int stop(const char *program, const QString &why)
{
    std::fprintf(stderr, "%s: stopped: %s\n", program, qPrintable(why));
    std::fflush(stderr);
    return 1;
}

} // namespace kronivo::bench
