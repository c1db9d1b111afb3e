/*
 * Holds the report folder named in an INI file's [General] section. Load reads it once, falling
 * back to the data folder's Report when absent. Save opens the file afresh and writes just that
 * one value into it. GetVLMLocalConfig gives the process one instance, loaded on first call.
 */
#include "framework/localconfig.h"

#include "framework/initconfig.h"
#include "framework/vlminifile.h"

#include <QtCore/QDir>

namespace {
const QString kGeneralSection = QStringLiteral("General");
const QString kReportPath = QStringLiteral("ReportPath");
} // namespace

TVLMLocalConfig::TVLMLocalConfig(const QString &fileName)
    : m_fileName(fileName)
{}

TVLMLocalConfig::~TVLMLocalConfig() = default;

QString TVLMLocalConfig::DefaultReportPath()
{
    return QDir(kronivo::dataFolder()).filePath(QStringLiteral("Report"));
}

bool TVLMLocalConfig::Load()
{
    m_reportPath = TVLMIniFile(m_fileName).ReadString(kGeneralSection, kReportPath, DefaultReportPath());
    SetLoaded(true);
    return true;
}

bool TVLMLocalConfig::Save()
{
    if (!IsLoaded())
        return false;
    // The file is read again before writing, so other lines changed since Load are kept. A file
    // that cannot be read is left as it is.
    TVLMIniFile ini(m_fileName);
    if (!ini.IsValid())
        return false;
    ini.WriteString(kGeneralSection, kReportPath, m_reportPath);
    return ini.UpdateFile();
}

TVLMLocalConfig &GetVLMLocalConfig()
{
    // A function-local static is built once, even with concurrent first calls, so Load runs only
    // on the first call.
    static TVLMLocalConfig config = [] {
        TVLMLocalConfig c(QDir(kronivo::dataFolder()).filePath(QStringLiteral("local.ini")));
        c.Load();
        return c;
    }();
    return config;
}
