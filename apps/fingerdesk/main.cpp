// fingerdesk, the enrolment program: an operator keeps employee records and
// enrols each employee's fingers on a reader. The database is the one DB.ini
// names (KRONIVO_HOME, else the program's folder); every start asks for a
// login. KRONIVO_SIMULATED_READERS names a folder of simulated readers.
#include "dmenrolmentinit.h"
#include "enrolment/configenrolment.h"
#include "frmempenrollv2.h"

#include "biometrics/readerdrivers.h"
#include "biometrics/verifingerlib.h"
#include "dataset/dbconns.h"
#include "framework/initconfig.h"
#include "ui/sessionlogin.h"
#include "ui/startup.h"

#include <QtWidgets/QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("fingerdesk"));
    QApplication::setApplicationDisplayName(QStringLiteral("Fingerprint Enrollment"));
    RegisterEnrolmentSettingsClasses();
    RegisterReaderDrivers();
    int exitCode = 0;
    {
        TdmEmpEnrollConfigManager settings;
        kronivo::ScreenBusyCursor cursor;
        TDMDBConns connections(GetVLMInitConfig(), &cursor);
        kronivo::SessionLoginGate gate(connections.Session());
        TDMVLMInit common(kronivo::StartupServicesFor(connections, gate));
        if (!common.DataModuleCreate()) {
            exitCode = common.ExitCode();
        } else {
            TdmEnrolmentInit init(&common, connections.connMain().sql());
            if (init.DataModuleCreate()) {
                init.Window()->show();
                exitCode = QApplication::exec();
            }
        }
        FreeVeriFingerLib();
    }
    UnregisterReaderDrivers();
    return exitCode;
}
