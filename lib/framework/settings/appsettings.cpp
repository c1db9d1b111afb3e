/*
 * Builds the class info of the settings classes. PrimaryLangID and CompatibleMode are published as
 * fields and Lang as a read-only object property, and TVLMTimeBillConfig inherits Lang through its
 * parent's class info. Registering the classes lets stored class names find them.
 */
#include "framework/settings/appsettings.h"

#include "zu/objects/zuclassbuilder.h"

const ClassInfo &TVLMLangConfig::staticClass()
{
    static const ClassInfo cls = ClassBuilder<TVLMLangConfig>(QStringLiteral("TVLMLangConfig"), TZuSettings::staticClass())
                                     .property(ZU_FIELD(TVLMLangConfig, PrimaryLangID))
                                     .build();
    return cls;
}

const ClassInfo &TVLMAppSettings::staticClass()
{
    static const ClassInfo cls = ClassBuilder<TVLMAppSettings>(QStringLiteral("TVLMAppSettings"), TZuSettings::staticClass())
                                     .readOnly(QStringLiteral("Lang"), &TVLMAppSettings::Lang)
                                     .build();
    return cls;
}

TVLMLangConfig *TVLMAppSettings::Lang()
{
    // The config is created on the first call, with this settings object as its owner, and kept
    // until this object goes.
    if (!m_lang)
        m_lang = zu::create<TVLMLangConfig>(this);
    return m_lang.get();
}

const ClassInfo &TVLMTimeBillConfig::staticClass()
{
    static const ClassInfo cls =
        ClassBuilder<TVLMTimeBillConfig>(QStringLiteral("TVLMTimeBillConfig"), TVLMAppSettings::staticClass()).build();
    return cls;
}

const ClassInfo &TVLMKronivoGlobalSettings::staticClass()
{
    static const ClassInfo cls = ClassBuilder<TVLMKronivoGlobalSettings>(QStringLiteral("TVLMKronivoGlobalSettings"),
                                                                         TZuSettings::staticClass())
                                     .property(ZU_FIELD(TVLMKronivoGlobalSettings, CompatibleMode))
                                     .build();
    return cls;
}

void RegisterAppSettingsClasses()
{
    // The TZuSettings base class is registered as well, so its name also resolves.
    RegisterClasses({&TZuSettings::staticClass(), &TVLMLangConfig::staticClass(), &TVLMAppSettings::staticClass(),
                     &TVLMTimeBillConfig::staticClass(), &TVLMKronivoGlobalSettings::staticClass()});
}
