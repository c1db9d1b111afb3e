/*
 * Holds an opened layout project for a report module. Open replaces whatever was open,
 * SelectReport picks the active layout by name, BindView ties data views to dataset connections,
 * and parameters are kept as text. Execute gives a LayoutEngine the active layout, the parameters,
 * the report clock's time and one cursor per bound view, then lets ReportSystem::Generate run it.
 */
#include "report/vlmreportproject.h"

#include "report/datasetcursor.h"
#include "report/reportclock.h"
#include "report/vlmdatasetconnection.h"
#include "report/vlmreportsystem.h"
#include "reportengine/layout/layoutengine.h"
#include "reportengine/layout/layoutxml.h"

#include <QtCore/QCoreApplication>

ReportLayoutProject::ReportLayoutProject() = default;
ReportLayoutProject::~ReportLayoutProject() = default;

bool ReportLayoutProject::Open(QString *error)
{
    // The active report and the bindings belong to the previous project, so they are dropped
    // before a new one is read; a failed load leaves nothing open.
    Close();
    if (ProjectFile.isEmpty()) {
        m_project = std::make_unique<kronivo::report::ReportProject>();
        return true;
    }
    m_project = kronivo::report::loadReportProject(ProjectFile, error);
    return bool(m_project);
}

void ReportLayoutProject::Close()
{
    m_project.reset();
    m_active = nullptr;
    m_bindings.clear();
}

const std::vector<kronivo::report::DataViewDef> &ReportLayoutProject::DataViews() const
{
    static const std::vector<kronivo::report::DataViewDef> none;
    return m_project ? m_project->dataViews : none;
}

void ReportLayoutProject::BindView(const QString &viewName, DataSetConnection *connection)
{
    // Keys are lower-cased, so "Staff" and "staff" name one view, and binding a view again
    // replaces its connection; QPointer makes a deleted connection read as null.
    m_bindings.insert(viewName.toLower(), connection);
}

DataSetConnection *ReportLayoutProject::ViewConnection(const QString &viewName) const
{
    return m_bindings.value(viewName.toLower());
}

bool ReportLayoutProject::SelectReport(const QString &name)
{
    kronivo::report::ReportLayout *found = m_project ? m_project->findReport(name) : nullptr;
    if (!found)
        return false;
    m_active = found;
    return true;
}

QString ReportLayoutProject::ActiveReportName() const
{
    return m_active ? m_active->name : QString();
}

void ReportLayoutProject::SetParam(const QString &name, const QString &value)
{
    m_params.insert(name, value);
}

QString ReportLayoutProject::Param(const QString &name) const
{
    // SetParam keeps the name's case, so each key is compared ignoring case; an unknown name gives
    // an empty string.
    for (auto it = m_params.begin(); it != m_params.end(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    }
    return {};
}

bool ReportLayoutProject::Execute(const ReportSystem &system, IVLMProgressLink *progress, QString *error)
{
    if (!m_active) {
        if (error)
            *error = QCoreApplication::translate("UVLMReportResourceString", "can not select report");
        return false;
    }
    kronivo::report::LayoutEngine engine(*m_active);
    engine.setParameters(m_params);
    // Printed at the reports' clock, as the grid reports are (KRONIVO_TODAY fixes it).
    engine.setPrintTime(kronivo::report::reportNow());
    // The engine is given raw cursor pointers; this vector keeps the cursors alive until Generate
    // has returned.
    std::vector<std::unique_ptr<kronivo::report::DataSetCursor>> cursors;
    for (const kronivo::report::DataViewDef &view : DataViews()) {
        DataSetConnection *connection = ViewConnection(view.name);
        // A view with no connection, or whose connection has no dataset, is left unbound, and the
        // engine prints no rows for it.
        if (!connection || !connection->DataSet())
            continue; // an unbound view has no rows
        cursors.push_back(std::make_unique<kronivo::report::DataSetCursor>(connection->DataSet()));
        engine.bindView(view.name, cursors.back().get());
    }
    return system.Generate(engine, m_active->name, progress, error);
}
