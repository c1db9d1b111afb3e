// sitewide, the global settings program: sets CompatibleMode of the
// suite-wide settings ("Global"), which the fingerprint programs and the
// terminal read.

#include "dmkronivogsmaninit.h"
#include "frmkronivoglobalsettings.h"

#include "framework/appsettings.h"
#include "ui/fontmanager.h"

#include <QtWidgets/QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TdmFontManager::Instance().SetDefaultFont(StandardFont());
    RegisterAppSettingsClasses();
    TdmKronivoGSManInit init;
    init.Window().show();
    return app.exec();
}
