// intake, "Kronivo Database Importer": copies the suite's tables from one
// database into another (SQLite or PostgreSQL, either way), giving copied
// rows new keys and re-pointing the rows that refer to them.

#include "frmimport.h"

#include "ui/fontmanager.h"

#include <QtWidgets/QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kronivo Database Importer"));
    TdmFontManager::Instance().SetDefaultFont(StandardFont());
    TfrmImportHoralog window;
    window.show();
    return app.exec();
}
