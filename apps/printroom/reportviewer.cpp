#include "reportviewer.h"

#include "report/employees/selectempdm.h"
#include "report/reportdatabase.h"
#include "report/shared/emptimebilllookup.h"
#include "ui/splash.h"
#include "ui/vlmbaseform.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

namespace printroom {

ReportViewer StartReportViewer(kronivo::StartupServices services, std::function<kronivo::Database &()> database)
{
    ReportViewer viewer;
    QGuiApplication::setApplicationDisplayName(kApplicationTitle);
    const std::function<void()> moreModules = services.createSharedModules;
    services.createSharedModules = [database, moreModules] {
        kronivo::report::setReportDatabase(database());
        // The lookups every criteria form lists its choices from.
        GetEmpTimeBillLookup();
        GetDMSelectEmp();
        if (moreModules)
            moreModules();
    };
    viewer.init = std::make_unique<TDMVLMInit>(std::move(services));
    if (!viewer.init->DataModuleCreate()) {
        viewer.exitCode = viewer.init->ExitCode();
        return viewer;
    }
    viewer.hub.reset(kronivo::makeForm<TfrmMainReport>());
    if (QScreen *screen = QGuiApplication::primaryScreen())
        viewer.hub->move(screen->availableGeometry().center() - viewer.hub->rect().center());
    return viewer;
}

} // namespace printroom
