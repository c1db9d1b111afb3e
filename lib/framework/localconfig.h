#pragma once
// local.ini: the folder of the report projects, stored previews and Excel
// templates ([General] ReportPath). Read once, at the first use.

#include "framework/vlmconfig.h"

#include <QtCore/QString>

#include <memory>

class TVLMLocalConfig : public TVLMConfig {
public:
    explicit TVLMLocalConfig(const QString &fileName);
    ~TVLMLocalConfig() override;

    // The folder used when local.ini does not name one: "Report" in the
    // data folder.
    static QString DefaultReportPath();

    const QString &FileName() const { return m_fileName; }

    // Reads ReportPath (the default when absent); always answers true.
    bool Load() override;
    // Writes ReportPath; false when not loaded or the file cannot be written.
    bool Save() override;

    const QString &GetReportPath() const { return m_reportPath; }
    void SetReportPath(const QString &path) { m_reportPath = path; }

private:
    QString m_fileName;
    QString m_reportPath;
};

// The process's local.ini, in the data folder; loaded on first use.
TVLMLocalConfig &GetVLMLocalConfig();
