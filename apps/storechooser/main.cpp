// storechooser, the database picker: chooses which prepared database (blank,
// initial or demonstration) the installation's DB.ini names.

#include "frmmain.h"

#include "framework/initconfig.h"
#include "ui/fontmanager.h"

#include <QtWidgets/QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TdmFontManager::Instance().SetDefaultFont(StandardFont());
    TfrmMain window(GetVLMInitConfig());
    window.show();
    return app.exec();
}
