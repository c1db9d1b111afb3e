#pragma once
// The settings trees every program knows: the language choice of a
// program (Lang\PrimaryLangID), the time card manager's tree below
// "Horalog" and the suite-wide tree below "Global" (CompatibleMode).

#include "framework/settings/zusettings.h"

class TVLMLangConfig : public TZuSettings {
public:
    using TZuSettings::TZuSettings;
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    static constexpr qint32 kThaiLanguageId = 30;
    qint32 PrimaryLangID = kThaiLanguageId;
};

class TVLMAppSettings : public TZuSettings {
public:
    using TZuSettings::TZuSettings;
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    TVLMLangConfig *Lang(); // created on first use, owned

private:
    std::unique_ptr<TVLMLangConfig> m_lang;
};

// The time card manager's settings ("Horalog").
class TVLMTimeBillConfig : public TVLMAppSettings {
public:
    using TVLMAppSettings::TVLMAppSettings;
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }
};

// The suite-wide settings ("Global"). The fingerprint programs set the
// fingerprint kit's resolution factor from CompatibleMode.
class TVLMKronivoGlobalSettings : public TZuSettings {
public:
    using TZuSettings::TZuSettings;
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    qint32 CompatibleMode = 0;
    bool IsCompatibleMode() const { return CompatibleMode != 0; }
};

// Registers the settings classes above, so stored class names find them.
void RegisterAppSettingsClasses();
