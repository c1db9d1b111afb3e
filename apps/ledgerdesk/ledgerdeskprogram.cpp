/*
 * Picks one of two program descriptions from the command line. The windowed manager checks the
 * clock before login and then builds the main window over the main connection. The unattended
 * build shows no windows and turns the result of runUnattended into the exit code. Both share the
 * command name, the application name and the need for a database, all set in describeCommon.
 */
#include "ledgerdeskprogram.h"

#include "autorun.h"
#include "commandline.h"
#include "mainwindow/timebillmain.h"
#include "programsettings.h"

#include "dataset/connection/dbconns.h"
#include "report/reportdatabase.h"
#include "timebill/engine/engineclock.h"

namespace ledgerdesk {

namespace {

// Holds the engine and the main window in one shared object that is handed to ShowWindow. Members
// are destroyed in reverse order, so the window goes before the engine it refers to.
struct ManagerWindow {
    explicit ManagerWindow(kronivo::Database &db)
        : engine(db)
    {}
    TdmTimeBillMain engine;
    std::unique_ptr<TfrmTimeBillMain> window; // goes before the engine it works on
};

kronivo::ProgramDescription describeCommon()
{
    kronivo::ProgramDescription program;
    program.command = QStringLiteral("ledgerdesk");
    program.applicationName = QStringLiteral("Horalog Manager");
    program.database = true;
    return program;
}

kronivo::ProgramDescription describeWindows()
{
    kronivo::ProgramDescription program = describeCommon();
    program.login = true;
    program.prepare = [](kronivo::ProgramContext &context) {
        kronivo::ProgramPreparation preparation;
        // A failed clock check becomes the exit code and no settings object is kept. Settings are
        // created only when the status is kExitOk.
        if (const int status = checkClock(*context.err); status != kExitOk)
            preparation.exitCode = status;
        else // the start-up module reads the language from it and hands the operator's choice back when it goes
            preparation.keep = std::make_shared<ProgramSettings>();
        return preparation;
    };
    program.mainWindow = [](kronivo::ProgramContext &context) {
        kronivo::Database &db = context.connections->connMain();
        auto parts = std::make_shared<ManagerWindow>(db);
        // The export window's employee and period pickers read through it.
        kronivo::report::setReportDatabase(db);
        // A clock fixed by the environment is set on the engine before the window is made, so the
        // window works from that time right from the start.
        if (const auto fixed = kronivo::engine::fixedTimeFromEnvironment(nullptr))
            parts->engine.SetNow(kronivo::engine::fromMs(*fixed));
        parts->window.reset(kronivo::makeForm<TfrmTimeBillMain>(parts->engine));
        return kronivo::ShowWindow(parts, parts->window.get(), true);
    };
    return program;
}

kronivo::ProgramDescription describeUnattended()
{
    kronivo::ProgramDescription program = describeCommon();
    program.windows = false;
    program.prepare = [](kronivo::ProgramContext &context) {
        kronivo::ProgramPreparation preparation;
        // A failed unattended check gives its status as the exit code.
        if (const int status = checkUnattended(*context.config, *context.err); status != kExitOk)
            preparation.exitCode = status;
        return preparation;
    };
    program.mainWindow = [](kronivo::ProgramContext &context) {
        kronivo::ProgramWindow done;
        // No window is created; the build's result is the whole outcome of the program.
        done.exitCode = runUnattended(context.arguments, *context.connections, *context.out, *context.err);
        return done;
    };
    return program;
}

} // namespace

kronivo::ProgramDescription Program(const QStringList &arguments)
{
    // Only a parse that reports isAutoRun leads to the unattended build; every other command line
    // opens the windows.
    return LedgerdeskCommandLine::Parse(arguments).isAutoRun ? describeUnattended() : describeWindows();
}

} // namespace ledgerdesk
