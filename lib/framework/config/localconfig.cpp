/*
 * Finds and keeps the report folder that local.ini names. Load reads [General] ReportPath and
 * resolves it against the folder of local.ini. When nothing is stored, it builds the default
 * candidate list instead. Either way, the first candidate that is an existing folder becomes the
 * report path. SetReportPath replaces both the path and the candidates. Save writes the path back
 * only after a Load has marked the object loaded. GetVLMLocalConfig builds and loads one instance
 * on its first call.
 */
#include "framework/config/localconfig.h"

#include "framework/config/initconfig.h"
#include "framework/config/shippeddata.h"
#include "framework/files/vlminifile.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace {
const QString kGeneralSection = QStringLiteral("General");
const QString kReportPath = QStringLiteral("ReportPath");
const QString kReportFolder = QStringLiteral("Report");

QStringList defaultReportCandidates(const QString &home)
{
    // The home's Report comes first, so it wins over the shipped folders when both exist.
    QStringList candidates = QStringList{QDir::cleanPath(QDir(home).filePath(kReportFolder))}
                             + kronivo::shippedDataCandidates(kReportFolder);
    // Without KRONIVO_HOME the home is the program's folder.
    candidates.removeDuplicates();
    return candidates;
}

QString firstFolder(const QStringList &candidates)
{
    for (const QString &candidate : candidates) {
        if (QFileInfo(candidate).isDir())
            return candidate;
    }
    // When no candidate is a folder, the first one is answered, so a path is always set. The list
    // must not be empty; both callers pass at least one.
    return candidates.constFirst();
}
} // namespace

TVLMLocalConfig::TVLMLocalConfig(const QString &fileName)
    : m_fileName(fileName)
{}

TVLMLocalConfig::~TVLMLocalConfig() = default;

QString TVLMLocalConfig::DefaultReportPath()
{
    return firstFolder(defaultReportCandidates(kronivo::dataFolder()));
}

bool TVLMLocalConfig::Load()
{
    const QString home = QFileInfo(m_fileName).absolutePath();
    const IniFile ini(m_fileName);
    // A local.ini that cannot be read (a pipe or a device in its place, far
    // too long) names no folder: the report folder is looked for as without
    // one, and the reason is said once.
    m_readError = ini.ErrorString();
    if (!m_readError.isEmpty())
        qWarning("%s", qPrintable(m_readError));
    const QString stored = ini.ReadString(kGeneralSection, kReportPath, QString()).trimmed();
    // An absolute ReportPath comes through filePath unchanged. A relative one such as "../Reports"
    // becomes the cleaned path beside local.ini's folder.
    m_candidates = stored.isEmpty() ? defaultReportCandidates(home) : QStringList{QDir::cleanPath(QDir(home).filePath(stored))};
    m_reportPath = firstFolder(m_candidates);
    SetLoaded(true);
    return true;
}

void TVLMLocalConfig::SetReportPath(const QString &path)
{
    m_reportPath = path;
    m_candidates = {path};
}

bool TVLMLocalConfig::Save()
{
    if (!IsLoaded())
        return false;
    IniFile ini(m_fileName);
    if (!ini.IsValid())
        return false;
    ini.WriteString(kGeneralSection, kReportPath, m_reportPath);
    return ini.UpdateFile();
}

TVLMLocalConfig &GetVLMLocalConfig()
{
    static TVLMLocalConfig config = [] {
        TVLMLocalConfig c(QDir(kronivo::dataFolder()).filePath(QStringLiteral("local.ini")));
        c.Load();
        return c;
    }();
    return config;
}
