// linkset, the connection-file editor: edits the DB.ini beside the programs
// (KRONIVO_HOME, else the program's folder).

#include "frmtethra.h"

#include "framework/initconfig.h"
#include "ui/fontmanager.h"

#include <QtWidgets/QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TdmFontManager::Instance().SetDefaultFont(StandardFont());
    TfrmTethra window(GetVLMInitConfig());
    window.show();
    return app.exec();
}
