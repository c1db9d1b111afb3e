/*
 * Registers batchrun with the program shell as a windowless command whose single run turns
 * RunFolder's answer into the process exit code.
 */
#include "batchrunprogram.h"

#include "folderrun.h"

#include <QtCore/QThread>

namespace batchrun {

kronivo::ProgramDescription Program()
{
    kronivo::ProgramDescription program;
    program.command = QStringLiteral("batchrun");
    program.windows = false;
    program.mainWindow = [](kronivo::ProgramContext &context) {
        kronivo::ProgramWindow done;
        // Each pause blocks the calling thread with QThread::msleep, so every delay between starts
        // and the final wait have passed before the exit code returns.
        done.exitCode = RunFolder(context.arguments, *context.out, *context.err, [](qint32 ms) { QThread::msleep(ulong(ms)); });
        return done;
    };
    return program;
}

} // namespace batchrun
