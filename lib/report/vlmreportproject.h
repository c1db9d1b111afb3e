#pragma once
// A report module's layout file while it is open: its reports (one of them
// active), its data views with the connections they are bound to, and the
// named text parameters of the next run.

#include "reportengine/layout/layoutmodel.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>

#include <memory>

class IVLMProgressLink;
class DataSetConnection;
class ReportSystem;

class ReportLayoutProject {
public:
    ReportLayoutProject();
    ~ReportLayoutProject();

    QString ProjectFile;

    // Reads ProjectFile; an empty name opens an empty project. False with
    // *error when the file is not a layout.
    bool Open(QString *error = nullptr);
    void Close();
    bool IsOpen() const { return bool(m_project); }

    const std::vector<kronivo::report::DataViewDef> &DataViews() const;
    void BindView(const QString &viewName, DataSetConnection *connection);
    DataSetConnection *ViewConnection(const QString &viewName) const;

    // False when the project has no report of that name.
    bool SelectReport(const QString &name);
    kronivo::report::ReportLayout *ActiveReport() const { return m_active; }
    QString ActiveReportName() const;

    void SetParam(const QString &name, const QString &value);
    QString Param(const QString &name) const;
    void ClearParams() { m_params.clear(); }

    // Runs the active report over the bound views.
    bool Execute(const ReportSystem &system, IVLMProgressLink *progress, QString *error);

private:
    std::unique_ptr<kronivo::report::ReportProject> m_project;
    kronivo::report::ReportLayout *m_active = nullptr;
    QHash<QString, QPointer<DataSetConnection>> m_bindings; // lower-case view names
    QHash<QString, QString> m_params;
};
