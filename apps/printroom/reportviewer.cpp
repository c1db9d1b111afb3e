/*
 * Starts the report viewer through TDMVLMInit rather than the program shell. StartReportViewer
 * wraps the caller's createSharedModules so that the report modules are made first and the
 * caller's own modules after them. It then runs the start-up and, only when that succeeds, makes
 * the centred report hub.
 */
#include "reportviewer.h"

#include "report/employees/selectempdm.h"
#include "report/reportdatabase.h"
#include "report/shared/emptimebilllookup.h"
#include "ui/forms/vlmbaseform.h"
#include "ui/startup/splash.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

namespace printroom {

void CreateReportModules(kronivo::Database &db)
{
    kronivo::report::setReportDatabase(db);
    GetEmpTimeBillLookup();
    GetDMSelectEmp();
}

std::unique_ptr<TfrmMainReport> MakeReportHub()
{
    std::unique_ptr<TfrmMainReport> hub(kronivo::makeForm<TfrmMainReport>());
    // Without a primary screen the hub is left where it was made.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        hub->move(screen->availableGeometry().center() - hub->rect().center());
    return hub;
}

ReportViewer StartReportViewer(kronivo::StartupServices services, std::function<kronivo::Database &()> database)
{
    ReportViewer viewer;
    QGuiApplication::setApplicationDisplayName(kApplicationTitle);
    const std::function<void()> moreModules = services.createSharedModules;
    // database is called only when the modules are made, during start-up, not when the services
    // are wrapped.
    services.createSharedModules = [database, moreModules] {
        CreateReportModules(database());
        if (moreModules)
            moreModules();
    };
    viewer.init = std::make_unique<TDMVLMInit>(std::move(services));
    if (!viewer.init->DataModuleCreate()) {
        // A failed start leaves hub null; the exit code comes from the init module.
        viewer.exitCode = viewer.init->ExitCode();
        return viewer;
    }
    viewer.hub = MakeReportHub();
    return viewer;
}

} // namespace printroom
