// fingerlite, the compact enrolment program: started with /EmpCode=<code>,
// it enrols that employee's fingers on the attached reader. The database is
// the one DB.ini names (KRONIVO_HOME, else the program's folder); there is
// no login. KRONIVO_SIMULATED_READERS names a folder of simulated readers.
#include "dmempenrollcompactinit.h"
#include "frmempenrollcompact.h"

#include "biometrics/readerdrivers.h"
#include "biometrics/verifingerlib.h"
#include "ui/dmactnres.h"
#include "ui/fontmanager.h"

#include <QtWidgets/QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("fingerlite"));
    QApplication::setApplicationDisplayName(QStringLiteral("Kronivo Enrolment Module"));
    TdmFontManager::Instance().SetDefaultFont(StandardFont());
    RegisterReaderDrivers();
    int exitCode = 0;
    {
        TDMActnRes actionImages;
        TdmEmpEnrollCompactInit init(QApplication::arguments().mid(1));
        if (init.DataModuleCreate()) {
            init.Window()->show();
            exitCode = QApplication::exec();
        } else if (!init.StopMessage().isEmpty()) {
            exitCode = 1;
        }
        FreeVeriFingerLib();
    }
    UnregisterReaderDrivers();
    return exitCode;
}
