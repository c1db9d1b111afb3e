#pragma once
// A program started as its main() starts it, in the test's own process and
// on a DB.ini of the test's: what it answered and said. A start expected to
// end before its window must not hold the test when it shows one after
// all: the event loop then ends at once, with status 0.

#include "shell/programshell.h"

#include <QtCore/QStringList>

class TVLMInitConfig;

namespace kronivo::test {

struct ProgramStart {
    int status = -1;
    QString out;
    QString err;
};

ProgramStart startProgram(const ProgramDescription &program, TVLMInitConfig &config, const QStringList &arguments = {});

} // namespace kronivo::test
