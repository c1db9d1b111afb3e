/*
 * Describes printroom for the program shell. It needs a database and a login, makes the report
 * modules over the main connection as its shared modules, and opens the centred report hub as its
 * main window.
 */
#include "printroomprogram.h"

#include "reportviewer.h"

#include "dataset/connection/dbconns.h"

namespace printroom {

kronivo::ProgramDescription Program()
{
    kronivo::ProgramDescription program;
    program.command = QStringLiteral("printroom");
    program.applicationName = kApplicationTitle;
    program.displayName = kApplicationTitle;
    program.database = true;
    program.login = true;
    program.sharedModules = [](TDMDBConns &connections) { CreateReportModules(connections.connMain()); };
    program.mainWindow = [](kronivo::ProgramContext &) {
        // The hub's unique_ptr becomes a shared_ptr here for ShowWindow.
        std::shared_ptr<TfrmMainReport> hub = MakeReportHub();
        return kronivo::ShowWindow(hub);
    };
    return program;
}

} // namespace printroom
