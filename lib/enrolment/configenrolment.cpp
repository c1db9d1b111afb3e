#include "enrolment/configenrolment.h"

#include "zu/zuclassbuilder.h"

const TZuClass &TVLMConfigEnrolmentFingerprint::staticClass()
{
    using F = TVLMConfigEnrolmentFingerprint;
    static const TZuClass cls = TZuClassBuilder<F>(QStringLiteral("TVLMConfigEnrolmentFingerprint"), TZuSettings::staticClass())
                                    .property(QStringLiteral("CheckAgainstExisting"), &F::CheckAgainstExisting,
                                              PreferredChoiceType())
                                    .property(QStringLiteral("MinimumMatchingScore"), &F::MinimumMatchingScore)
                                    .property(QStringLiteral("AllowLowQualitySample"), &F::AllowLowQualitySample,
                                              PreferredChoiceType())
                                    .build();
    return cls;
}

void TVLMConfigEnrolmentFingerprint::SetDefaultValues()
{
    CheckAgainstExisting = TVLMPreferredChoice::pcYes;
    MinimumMatchingScore = kDefaultMinimumMatchingScore;
    AllowLowQualitySample = TVLMPreferredChoice::pcAsk;
}

QString TVLMConfigEnrolmentData::DefaultArchivePassword()
{
    return QStringLiteral("pqtez;ko");
}

const TZuClass &TVLMConfigEnrolmentData::staticClass()
{
    using D = TVLMConfigEnrolmentData;
    static const TZuClass cls = TZuClassBuilder<D>(QStringLiteral("TVLMConfigEnrolmentData"), TZuSettings::staticClass())
                                    .property(QStringLiteral("EmptyFingerprintConfirm"), &D::EmptyFingerprintConfirm)
                                    .property(QStringLiteral("AllowIncompleteRecord"), &D::AllowIncompleteRecord,
                                              PreferredChoiceType())
                                    .property(QStringLiteral("RecordUpdateLog"), &D::RecordUpdateLog)
                                    .property(QStringLiteral("KeepFingerprintImages"), &D::KeepFingerprintImages)
                                    .property(QStringLiteral("FPImagesFolder"), &D::FPImagesFolder)
                                    .property(QStringLiteral("ArchivePassword"), &D::ArchivePassword)
                                    .build();
    return cls;
}

void TVLMConfigEnrolmentData::SetDefaultValues()
{
    EmptyFingerprintConfirm = true;
    AllowIncompleteRecord = TVLMPreferredChoice::pcAsk;
    RecordUpdateLog = false;
    KeepFingerprintImages = false;
    FPImagesFolder.clear();
    ArchivePassword = DefaultArchivePassword();
}

const TZuClass &TVLMConfigEnrolment::staticClass()
{
    using E = TVLMConfigEnrolment;
    static const TZuClass cls = TZuClassBuilder<E>(QStringLiteral("TVLMConfigEnrolment"), TVLMAppSettings::staticClass())
                                    .property(QStringLiteral("FingerprintConfig"), &E::FingerprintConfig,
                                              &E::SetFingerprintConfig)
                                    .property(QStringLiteral("DataConfig"), &E::DataConfig, &E::SetDataConfig)
                                    .build();
    return cls;
}

TVLMConfigEnrolmentFingerprint *TVLMConfigEnrolment::FingerprintConfig()
{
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
    SaveSettingsTo(RegistryKey());
}

void TdmEmpEnrollConfigManager::LoadSettings()
{
    LoadSettingsFrom(RegistryKey());
}

TVLMConfigEnrolment *ProgramEnrolmentConfig()
{
    TVLMAppSettingsDM *module = TVLMAppSettingsDM::GetAppSettingsDM();
    return module ? dynamic_cast<TVLMConfigEnrolment *>(module->GetSettings()) : nullptr;
}
