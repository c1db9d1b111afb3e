// batchrun, the folder runner: starts every shortcut of a folder (".desktop"
// files and executable files, in name order), one after another with a
// pause between two, then ends:
//   batchrun /Folder=<folder> [/Delay=<milliseconds>]

#include "folderrun.h"

#include "zu/zuappparams.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTextStream>
#include <QtCore/QThread>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return batchrun::RunFolder(zu::CommandLineArguments(), out, err, [](qint32 ms) { QThread::msleep(ulong(ms)); });
}
