// doorpost: the reception terminal, where employees punch in and out by
// fingerprint or key code.
#include "doorpoststartup.h"

#include "biometrics/readerdrivers.h"
#include "zu/zuappparams.h"

#include <QtWidgets/QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("doorpost"));
    QApplication::setApplicationDisplayName(kronivo::kDoorpostTitle);
    RegisterReaderDrivers();
    int exitCode = 0;
    {
        kronivo::DoorpostStartup startup;
        startup.Start(zu::CommandLineArguments());
        exitCode = QApplication::exec();
    }
    UnregisterReaderDrivers();
    return exitCode;
}
