#pragma once
// The folder runner's program run, apart from main() so that tests run it:
// /Folder=<folder> (required, an existing folder) and /Delay=<milliseconds>
// (10000 when absent or not a whole number, which `err` notes), the listing
// written to `out`, problems to `err`. Answers the exit status: 0 when every
// shortcut started, 1 when one could not be started (the others still are),
// 2 when the folder switch is wrong (missing, empty or not there), before
// anything starts. `pause` waits between two starts and
// once after the last (tests pass one that only records).

#include <QtCore/QStringList>
#include <QtCore/QTextStream>

#include <functional>

namespace batchrun {

// Milliseconds the runner waits after the last start before it ends.
inline constexpr qint32 kFinalPauseMs = 3000;

int RunFolder(const QStringList &arguments, QTextStream &out, QTextStream &err,
              const std::function<void(qint32 milliseconds)> &pause);

} // namespace batchrun
