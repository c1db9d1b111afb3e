/*
 * Settings modules that each keep one lazily loaded tree. The base module creates the tree of
 * SettingsClass and fills it through the virtual LoadSettings. Subclasses name the registry key
 * and write the tree back in their destructors. A global pointer records the module that
 * GetAppSettingsDM answers. The global-settings module remembers a text form of the tree as loaded
 * and writes only when the current text differs from it.
 */
#include "framework/settings/appsettingsdm.h"

#include "framework/files/layoutini.h"
#include "framework/files/vlminifile.h"
#include "framework/settings/vlmregistry.h"

#include <QtCore/QDebug>

#include <atomic>

namespace {

std::atomic<TVLMAppSettingsDM *> g_appSettingsDM{nullptr};

// A canonical text of the tree's values, to tell whether it changed.
QString stateOf(TZuObject *settings)
{
    // The tree's values are written into an in-memory ini file and taken as text; equal texts
    // count as unchanged.
    IniFile memory;
    SaveObjectToIni(settings, memory, QStringLiteral("State"));
    return memory.ToText();
}

} // namespace

TVLMAppSettingsDM::~TVLMAppSettingsDM()
{
    TVLMAppSettingsDM *self = this;
    // The global is cleared only while it still points at this module, so a module registered
    // later is not unset.
    g_appSettingsDM.compare_exchange_strong(self, nullptr);
}

TZuSettings *TVLMAppSettingsDM::GetSettings()
{
    if (!m_settings) {
        // LoadSettings runs after m_settings is set, so a LoadSettings that calls GetSettings gets
        // the new tree instead of creating another.
        m_settings.reset(static_cast<TZuSettings *>(SettingsClass().create().release()));
        LoadSettings();
    }
    return m_settings.get();
}

bool TVLMAppSettingsDM::Save(QString *error)
{
    const QString key = SettingsKey();
    // Having nothing to write counts as success: either the tree was never created or the module
    // has no key.
    return !HasSettings() || key.isEmpty() || GetSettings()->WriteToRegistry(error, &GetVLMRegistry(), key);
}

void TVLMAppSettingsDM::RegisterGlobal()
{
    g_appSettingsDM = this;
}

TVLMAppSettingsDM *TVLMAppSettingsDM::GetAppSettingsDM()
{
    return g_appSettingsDM;
}

const QString &TdmTimeBillConfigManager::RegistryKey()
{
    static const QString key = QStringLiteral("Horalog");
    return key;
}

void TVLMAppSettingsDM::LoadSettingsFrom(const QString &key)
{
    GetSettings()->LoadFromRegistry(&GetVLMRegistry(), key, false, false);
}

void TVLMAppSettingsDM::SaveSettingsTo(const QString &key)
{
    // A tree that was never created is not loaded just to be written back.
    if (!HasSettings())
        return;
    try {
        if (GetSettings()->SaveToRegistry(&GetVLMRegistry(), key))
            return;
    } catch (const std::exception &) {
        // Reported below; a failed save at exit must not end the program abnormally.
    }
    qWarning() << "The settings could not be written below" << key;
}

TdmTimeBillConfigManager::~TdmTimeBillConfigManager()
{
    SaveSettingsTo(RegistryKey());
}

void TdmTimeBillConfigManager::LoadSettings()
{
    LoadSettingsFrom(RegistryKey());
}

const QString &TdmKronivoGlobalSettings::RegistryKey()
{
    static const QString key = QStringLiteral("Global");
    return key;
}

TdmKronivoGlobalSettings::~TdmKronivoGlobalSettings()
{
    try {
        // In Always mode the tree is loaded here if it was not loaded yet. In WhenLoaded mode an
        // unloaded tree is left alone, and SaveIfChanged then writes nothing.
        if (m_mode == SaveMode::Always)
            GetSettings();
        SaveIfChanged();
    } catch (const std::exception &) {
        qWarning() << "The settings could not be written below" << RegistryKey();
    }
}

TVLMKronivoGlobalSettings *TdmKronivoGlobalSettings::GetSettings()
{
    if (!m_settings) {
        m_settings = zu::create<TVLMKronivoGlobalSettings>();
        m_settings->LoadFromRegistry(&GetVLMRegistry(), RegistryKey(), false, false);
        // This is recorded right after loading, as the baseline that later saves compare against.
        m_loadedState = stateOf(m_settings.get());
    }
    return m_settings.get();
}

bool TdmKronivoGlobalSettings::SaveIfChanged()
{
    // The answer is false both when nothing changed and, below, when the write failed.
    if (!m_settings || stateOf(m_settings.get()) == m_loadedState)
        return false;
    QString error;
    if (!Save(&error)) {
        qWarning() << "The settings could not be written below" << RegistryKey() << error;
        return false;
    }
    return true;
}

bool TdmKronivoGlobalSettings::Save(QString *error)
{
    if (!m_settings)
        return true;
    const QString state = stateOf(m_settings.get());
    if (state == m_loadedState)
        return true;
    if (!m_settings->WriteToRegistry(error, &GetVLMRegistry(), RegistryKey()))
        return false;
    // The new baseline makes a repeated save with no further change write nothing.
    m_loadedState = state;
    return true;
}
