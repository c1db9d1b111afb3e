/*
 * Describes the enrolment settings to the settings framework. Each class lists its persisted
 * properties once, in a static ClassInfo built on first call. The top-level settings own their two
 * sub-objects and create them when first read, and the setters copy values into those objects
 * instead of keeping the pointer. The module registers itself on construction, loads from the
 * Enrolment key when asked, and saves back there in its destructor.
 */
#include "enrolment/configenrolment.h"

#include "zu/objects/zuclassbuilder.h"

const ClassInfo &TVLMConfigEnrolmentFingerprint::staticClass()
{
    using F = TVLMConfigEnrolmentFingerprint;
    // Built once on first call; PreferredChoiceType marks the TVLMPreferredChoice fields, while
    // MinimumMatchingScore is registered as a plain integer.
    static const ClassInfo cls = ClassBuilder<F>(QStringLiteral("TVLMConfigEnrolmentFingerprint"), TZuSettings::staticClass())
                                     .property(ZU_FIELD(F, CheckAgainstExisting), PreferredChoiceType())
                                     .property(ZU_FIELD(F, MinimumMatchingScore))
                                     .property(ZU_FIELD(F, AllowLowQualitySample), PreferredChoiceType())
                                     .build();
    return cls;
}

QString TVLMConfigEnrolmentData::DefaultArchivePassword()
{
    return QStringLiteral("pqtez;ko");
}

const ClassInfo &TVLMConfigEnrolmentData::staticClass()
{
    using D = TVLMConfigEnrolmentData;
    static const ClassInfo cls = ClassBuilder<D>(QStringLiteral("TVLMConfigEnrolmentData"), TZuSettings::staticClass())
                                     .property(ZU_FIELD(D, EmptyFingerprintConfirm))
                                     .property(ZU_FIELD(D, AllowIncompleteRecord), PreferredChoiceType())
                                     .property(ZU_FIELD(D, RecordUpdateLog))
                                     .property(ZU_FIELD(D, KeepFingerprintImages))
                                     .property(ZU_FIELD(D, FPImagesFolder))
                                     .property(ZU_FIELD(D, ArchivePassword))
                                     .build();
    return cls;
}

const ClassInfo &TVLMConfigEnrolment::staticClass()
{
    using E = TVLMConfigEnrolment;
    // DataConfig is registered by name with its getter and setter, so reading the property goes
    // through the getter that creates the sub-object when it is missing.
    static const ClassInfo cls = ClassBuilder<E>(QStringLiteral("TVLMConfigEnrolment"), TVLMAppSettings::staticClass())
                                     .property(ZU_FIELD(E, FingerprintConfig), &E::SetFingerprintConfig)
                                     .property(QStringLiteral("DataConfig"), &E::DataConfig, &E::SetDataConfig)
                                     .build();
    return cls;
}

TVLMConfigEnrolmentFingerprint *TVLMConfigEnrolment::FingerprintConfig()
{
    // Created on first use and held by the unique_ptr, so the returned pointer stays valid as long
    // as these settings live.
    if (!m_fingerprint)
        m_fingerprint = zu::create<TVLMConfigEnrolmentFingerprint>(this);
    return m_fingerprint.get();
}

TVLMConfigEnrolmentData *TVLMConfigEnrolment::DataConfig()
{
    if (!m_data)
        m_data = zu::create<TVLMConfigEnrolmentData>(this);
    return m_data.get();
}

void TVLMConfigEnrolment::SetFingerprintConfig(TVLMConfigEnrolmentFingerprint *config)
{
    // A null argument, or the owned object itself, is ignored; otherwise its values are copied,
    // and the getter first creates the owned object when it is missing.
    if (config && config != FingerprintConfig())
        FingerprintConfig()->Assign(config);
}

void TVLMConfigEnrolment::SetDataConfig(TVLMConfigEnrolmentData *config)
{
    if (config && config != DataConfig())
        DataConfig()->Assign(config);
}

void RegisterEnrolmentSettingsClasses()
{
    // The app settings classes are registered before the enrolment classes, which derive from
    // TVLMAppSettings.
    RegisterAppSettingsClasses();
    RegisterClasses({&TVLMConfigEnrolment::staticClass(), &TVLMConfigEnrolmentFingerprint::staticClass(),
                     &TVLMConfigEnrolmentData::staticClass()});
}

const QString &TdmEmpEnrollConfigManager::RegistryKey()
{
    static const QString key = QStringLiteral("Enrolment");
    return key;
}

TdmEmpEnrollConfigManager::TdmEmpEnrollConfigManager()
{
    RegisterGlobal();
}

TdmEmpEnrollConfigManager::~TdmEmpEnrollConfigManager()
{
    // Each destruction of the module writes the current settings back under the Enrolment key.
    SaveSettingsTo(RegistryKey());
}

void TdmEmpEnrollConfigManager::LoadSettings()
{
    LoadSettingsFrom(RegistryKey());
}

TVLMConfigEnrolment *ProgramEnrolmentConfig()
{
    TVLMAppSettingsDM *module = TVLMAppSettingsDM::GetAppSettingsDM();
    // The dynamic_cast yields null when the module holds settings of another class.
    return module ? dynamic_cast<TVLMConfigEnrolment *>(module->GetSettings()) : nullptr;
}
