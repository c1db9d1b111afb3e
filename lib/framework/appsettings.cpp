/*
 * Builds, once per process, the class descriptors of the application settings types and registers
 * them together. Each staticClass keeps its descriptor in a function-local static, created by a
 * builder from the class name and the parent's descriptor, with fields or read-only accessors
 * added to it. Lang is exposed as a read-only property whose object is created on first use.
 */
#include "framework/appsettings.h"

#include "zu/zuclassbuilder.h"

const TZuClass &TVLMLangConfig::staticClass()
{
    static const TZuClass cls = TZuClassBuilder<TVLMLangConfig>(QStringLiteral("TVLMLangConfig"), TZuSettings::staticClass())
                                    .property(ZU_FIELD(TVLMLangConfig, PrimaryLangID))
                                    .build();
    return cls;
}

const TZuClass &TVLMAppSettings::staticClass()
{
    static const TZuClass cls = TZuClassBuilder<TVLMAppSettings>(QStringLiteral("TVLMAppSettings"), TZuSettings::staticClass())
                                    .readOnly(QStringLiteral("Lang"), &TVLMAppSettings::Lang)
                                    .build();
    return cls;
}

TVLMLangConfig *TVLMAppSettings::Lang()
{
    // Created on the first call; later calls return the same object.
    if (!m_lang)
        m_lang = zu::create<TVLMLangConfig>(this);
    return m_lang.get();
}

const TZuClass &TVLMTimeBillConfig::staticClass()
{
    // Derives from the TVLMAppSettings descriptor and adds no properties of its own.
    static const TZuClass cls =
        TZuClassBuilder<TVLMTimeBillConfig>(QStringLiteral("TVLMTimeBillConfig"), TVLMAppSettings::staticClass()).build();
    return cls;
}

const TZuClass &TVLMKronivoGlobalSettings::staticClass()
{
    static const TZuClass cls = TZuClassBuilder<TVLMKronivoGlobalSettings>(QStringLiteral("TVLMKronivoGlobalSettings"),
                                                                           TZuSettings::staticClass())
                                    .property(ZU_FIELD(TVLMKronivoGlobalSettings, CompatibleMode))
                                    .build();
    return cls;
}

void RegisterAppSettingsClasses()
{
    // The base TZuSettings descriptor is listed first, and TVLMAppSettings before
    // TVLMTimeBillConfig, which derives from it.
    RegisterClasses({&TZuSettings::staticClass(), &TVLMLangConfig::staticClass(), &TVLMAppSettings::staticClass(),
                     &TVLMTimeBillConfig::staticClass(), &TVLMKronivoGlobalSettings::staticClass()});
}
