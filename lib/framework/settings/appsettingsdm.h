#pragma once
// Settings modules: each holds one settings tree, loads it on first use and
// writes it back when the module goes.
//
// TVLMAppSettingsDM is the process-wide settings module of a program
// (GetAppSettingsDM); TdmTimeBillConfigManager keeps the time card
// manager's tree below "Horalog". TdmKronivoGlobalSettings keeps the
// suite-wide tree below "Global", which several programs write back at
// exit: it writes only when the values changed since they were loaded, so
// that one program never overwrites another's change with a stale copy.

#include "framework/settings/appsettings.h"

class TVLMAppSettingsDM {
public:
    TVLMAppSettingsDM() = default;
    virtual ~TVLMAppSettingsDM();
    TVLMAppSettingsDM(const TVLMAppSettingsDM &) = delete;
    TVLMAppSettingsDM &operator=(const TVLMAppSettingsDM &) = delete;

    // Created of SettingsClass on first call, then LoadSettings.
    TZuSettings *GetSettings();
    bool HasSettings() const { return m_settings != nullptr; }

    // A save the user asked for: writes the tree below its key now (a module
    // without a key has nothing to write); false with *error (why) when it
    // could not be written.
    bool Save(QString *error);

    // Makes this module the one GetAppSettingsDM answers (until it goes).
    void RegisterGlobal();
    static TVLMAppSettingsDM *GetAppSettingsDM();

protected:
    virtual const ClassInfo &SettingsClass() const { return TVLMAppSettings::staticClass(); }
    virtual void LoadSettings() {}
    // The registry key the tree is kept below; empty when none.
    virtual QString SettingsKey() const { return {}; }
    // For modules that keep their tree below a registry key: reads it, and
    // writes it back when it was ever created (a failure is logged, never
    // raised, as it happens at program end).
    void LoadSettingsFrom(const QString &key);
    void SaveSettingsTo(const QString &key);

private:
    std::unique_ptr<TZuSettings> m_settings;
};

class TdmTimeBillConfigManager : public TVLMAppSettingsDM {
public:
    static const QString &RegistryKey(); // "Horalog"

    TdmTimeBillConfigManager() { RegisterGlobal(); }
    ~TdmTimeBillConfigManager() override;
    TVLMTimeBillConfig *Config() { return static_cast<TVLMTimeBillConfig *>(GetSettings()); }

protected:
    const ClassInfo &SettingsClass() const override { return TVLMTimeBillConfig::staticClass(); }
    void LoadSettings() override;
    QString SettingsKey() const override { return RegistryKey(); }
};

class TdmKronivoGlobalSettings {
public:
    static const QString &RegistryKey(); // "Global"

    // The time card manager writes the tree back only when it loaded it; the
    // other programs load it first when needed. Either way only a changed
    // tree is written.
    enum class SaveMode { WhenLoaded, Always };

    explicit TdmKronivoGlobalSettings(SaveMode mode = SaveMode::Always)
        : m_mode(mode)
    {}
    ~TdmKronivoGlobalSettings();
    TdmKronivoGlobalSettings(const TdmKronivoGlobalSettings &) = delete;
    TdmKronivoGlobalSettings &operator=(const TdmKronivoGlobalSettings &) = delete;

    TVLMKronivoGlobalSettings *GetSettings();
    bool IsLoaded() const { return m_settings != nullptr; }
    // Writes the tree when it differs from what was loaded; answers whether it wrote.
    bool SaveIfChanged();
    // A save the user asked for: writes the tree when it differs from what
    // was loaded; false with *error (why) when it could not be written.
    bool Save(QString *error);

private:
    SaveMode m_mode;
    std::unique_ptr<TVLMKronivoGlobalSettings> m_settings;
    QString m_loadedState;
};
