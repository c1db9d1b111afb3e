#include "programstart.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTextStream>
#include <QtCore/QTimer>

namespace kronivo::test {

ProgramStart startProgram(const ProgramDescription &program, TVLMInitConfig &config, const QStringList &arguments)
{
    ProgramStart start;
    QTextStream out(&start.out);
    QTextStream err(&start.err);
    // Gone with this call: a loop that never ran leaves nothing behind to end another.
    QObject loopEnder;
    QTimer::singleShot(0, &loopEnder, [] { QCoreApplication::exit(0); });
    start.status = StartProgram(program, arguments, config, out, err);
    return start;
}

} // namespace kronivo::test
