// ledgerdesk, the time card manager. Without arguments it opens its windows:
// connection (DB.ini from KRONIVO_HOME, else the program's folder), login,
// splash, then the main window. Its settings (the language among them) are
// kept below "Horalog" from one run to the next. "ledgerdesk -auto" (add "-prv" for the
// previous pay period) builds unattended, without display, login or
// splash. KRONIVO_TODAY=yyyy-MM-dd[ HH:mm] fixes the clock. The unattended
// build exits 0 on success (warnings on standard error), 1 on failure or
// while another unattended build of the database runs.

#include "autorun.h"
#include "mainwindow/timebillmain.h"
#include "programsettings.h"

#include "dataset/dbconns.h"
#include "framework/initconfig.h"
#include "report/reportdatabase.h"
#include "timebill/engine/engineclock.h"
#include "commandline.h"
#include "ui/promptservice.h"
#include "ui/sessionlogin.h"
#include "ui/startup.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QApplication>

#include <cstdio>

namespace {

int runInteractive(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Horalog Manager"));
    QString clockError;
    const auto fixed = kronivo::engine::fixedTimeFromEnvironment(&clockError);
    if (!clockError.isEmpty()) {
        // Before any window: a wrong setting of the installation, said where scripts see it.
        std::fprintf(stderr, "ledgerdesk: %s\n", qPrintable(clockError));
        return ledgerdesk::kExitFailed;
    }
    // Made first and gone last: the start-up module reads the language from
    // it and hands the operator's choice back when it goes.
    ledgerdesk::ProgramSettings settings;
    kronivo::ScreenBusyCursor cursor;
    TDMDBConns connections(GetVLMInitConfig(), &cursor);
    kronivo::SessionLoginGate gate(connections.Session());
    TDMVLMInit init(kronivo::StartupServicesFor(connections, gate));
    if (!init.DataModuleCreate()) {
        if (!init.ErrorText().isEmpty())
            std::fprintf(stderr, "ledgerdesk: %s\n", qPrintable(init.ErrorText()));
        return init.ExitCode();
    }
    TdmTimeBillMain engine(connections.connMain());
    // The export window's employee and period pickers read through it.
    kronivo::report::setReportDatabase(connections.connMain());
    if (fixed)
        engine.SetNow(kronivo::engine::fromMs(*fixed));
    std::unique_ptr<TfrmTimeBillMain> window(kronivo::makeForm<TfrmTimeBillMain>(engine));
    window->showMaximized();
    const int status = app.exec();
    window.reset();
    return status;
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (!TLedgerdeskCommandLine::Parse(arguments).isAutoRun)
        return runInteractive(argc, argv);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Horalog Manager"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int status = ledgerdesk::runUnattended(QCoreApplication::arguments().mid(1), out, err);
    out.flush();
    err.flush();
    return status;
}
