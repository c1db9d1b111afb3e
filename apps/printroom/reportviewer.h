#pragma once
// The report viewer's start: the main connection, the operator's login,
// the splash while the shared report lookups are made, then the report hub
// as the one window. The hub shows tax and ID numbers of every employee,
// so the viewer asks for the same login as the time card manager.

#include "dataset/connection/database.h"
#include "report/hub/mainreport.h"
#include "ui/startup/startup.h"

#include <functional>
#include <memory>

namespace printroom {

inline const QString kApplicationTitle = QStringLiteral("Report Viewer");

struct ReportViewer {
    std::unique_ptr<TDMVLMInit> init;
    std::unique_ptr<TfrmMainReport> hub; // null when the start ended
    int exitCode = 0;
};

// Runs the start-up sequence over the services; once connected, the
// reports read `database()`. Without a connection or a login there is no
// hub and exitCode says why.
ReportViewer StartReportViewer(kronivo::StartupServices services, std::function<kronivo::Database &()> database);

// What the start-up makes under its splash: the reports read `db`, and
// the lookups every criteria form lists its choices from.
void CreateReportModules(kronivo::Database &db);
// The hub, in the middle of the screen.
std::unique_ptr<TfrmMainReport> MakeReportHub();

} // namespace printroom
