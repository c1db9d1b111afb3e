#pragma once
// local.ini: the folder of the report projects, stored previews and Excel
// templates ([General] ReportPath). Read once, at the first use.
//
// Without a ReportPath the report folder is found wherever the program runs:
// the home's "Report" when it exists, else the one shipped with the programs
// (beside them in a build tree, in the installed data folder after
// `cmake --install`).

#include "framework/config/vlmconfig.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

class TVLMLocalConfig : public TVLMConfig {
public:
    explicit TVLMLocalConfig(const QString &fileName);
    ~TVLMLocalConfig() override;

    // The folder used when local.ini does not name one (see above); the
    // home's "Report" when none of the places holds one.
    static QString DefaultReportPath();

    const QString &FileName() const { return m_fileName; }

    // Reads ReportPath (relative to the folder of local.ini; the found
    // folder when absent); always answers true.
    bool Load() override;
    // Writes ReportPath; false when not loaded or the file cannot be written.
    bool Save() override;

    const QString &GetReportPath() const { return m_reportPath; }
    void SetReportPath(const QString &path);
    // The places the report folder was looked for, in order: the one
    // ReportPath names, or those of DefaultReportPath.
    const QStringList &ReportPathCandidates() const { return m_candidates; }
    // Why local.ini could not be read at the last Load; empty when it could.
    const QString &ReadError() const { return m_readError; }

private:
    QString m_fileName;
    QString m_reportPath;
    QStringList m_candidates;
    QString m_readError;
};

// The process's local.ini, in the data folder; loaded on first use.
TVLMLocalConfig &GetVLMLocalConfig();
