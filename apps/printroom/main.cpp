// printroom, the report viewer: the report hub of the time card manager as
// a program of its own, for users who only read and print reports. The
// database is the one DB.ini names (KRONIVO_HOME, else the program's
// folder); the report layouts lie in the report folder of local.ini.

#include "reportviewer.h"

#include "dataset/dbconns.h"
#include "framework/initconfig.h"
#include "ui/sessionlogin.h"

#include <QtWidgets/QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(printroom::kApplicationTitle);
    kronivo::ScreenBusyCursor cursor;
    TDMDBConns connections(GetVLMInitConfig(), &cursor);
    kronivo::SessionLoginGate gate(connections.Session());
    printroom::ReportViewer viewer = printroom::StartReportViewer(
        kronivo::StartupServicesFor(connections, gate),
        [&connections]() -> kronivo::Database & { return connections.connMain(); });
    if (!viewer.hub)
        return viewer.exitCode;
    viewer.hub->show();
    return app.exec();
}
