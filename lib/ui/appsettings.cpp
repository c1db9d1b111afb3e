/*
 * Keeps the settings module that GetAppSettingsDM answers and creates the settings object on first
 * access. The QPointer in globalModule goes back to null when the registered module is destroyed,
 * so GetAppSettingsDM then answers nullptr.
 */
#include "ui/appsettings.h"

#include <QtCore/QPointer>

namespace {
QPointer<TVLMAppSettingsDM> &globalModule()
{
    static QPointer<TVLMAppSettingsDM> module;
    return module;
}
} // namespace

TVLMLangConfig &TVLMAppSettings::Lang()
{
    if (!m_lang)
        m_lang = std::make_unique<TVLMLangConfig>();
    return *m_lang;
}

TVLMAppSettingsDM::TVLMAppSettingsDM(QObject *parent)
    : QObject(parent)
{
}

TVLMAppSettingsDM::~TVLMAppSettingsDM() = default;

TVLMAppSettings &TVLMAppSettingsDM::GetSettings()
{
    if (!m_settings) {
        // m_settings is set before LoadSettings runs, so a LoadSettings that calls GetSettings
        // gets this object back instead of creating another.
        m_settings = CreateSettings();
        LoadSettings();
    }
    return *m_settings;
}

void TVLMAppSettingsDM::RegisterGlobal()
{
    globalModule() = this;
}

// A subclass overrides this to supply its own settings type.
std::unique_ptr<TVLMAppSettings> TVLMAppSettingsDM::CreateSettings()
{
    return std::make_unique<TVLMAppSettings>();
}

TVLMAppSettingsDM *GetAppSettingsDM()
{
    return globalModule();
}
