#pragma once
// The enrolment program's settings ("Enrolment" below the suite's key): how
// fingers are enrolled and how employee records are stored.
#include "enrolment/preferredchoice.h"

#include "biometrics/matching/fingerprintkit.h"
#include "framework/settings/appsettings.h"
#include "framework/settings/appsettingsdm.h"

class TVLMConfigEnrolmentFingerprint : public TZuSettings {
public:
    using TZuSettings::TZuSettings;
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    static constexpr qint32 kDefaultMinimumMatchingScore = kronivo::kEnrolmentScoreThreshold;

    TVLMPreferredChoice CheckAgainstExisting = TVLMPreferredChoice::pcYes;
    qint32 MinimumMatchingScore = kDefaultMinimumMatchingScore;
    TVLMPreferredChoice AllowLowQualitySample = TVLMPreferredChoice::pcAsk;
};

class TVLMConfigEnrolmentData : public TZuSettings {
public:
    using TZuSettings::TZuSettings;
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    // The image archives' password until the site chooses its own.
    static QString DefaultArchivePassword();

    bool EmptyFingerprintConfirm = true;
    TVLMPreferredChoice AllowIncompleteRecord = TVLMPreferredChoice::pcAsk;
    bool RecordUpdateLog = false;
    bool KeepFingerprintImages = false;
    QString FPImagesFolder;
    // Kept only in the per-user settings; no window shows it.
    QString ArchivePassword = DefaultArchivePassword();
};

class TVLMConfigEnrolment : public TVLMAppSettings {
public:
    using TVLMAppSettings::TVLMAppSettings;
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    TVLMConfigEnrolmentFingerprint *FingerprintConfig();
    TVLMConfigEnrolmentData *DataConfig();
    // Each copies the given values into the owned object.
    void SetFingerprintConfig(TVLMConfigEnrolmentFingerprint *config);
    void SetDataConfig(TVLMConfigEnrolmentData *config);

private:
    std::unique_ptr<TVLMConfigEnrolmentFingerprint> m_fingerprint;
    std::unique_ptr<TVLMConfigEnrolmentData> m_data;
};

void RegisterEnrolmentSettingsClasses();

// The program's settings module: registered process-wide while it lives;
// reads "Enrolment" on first use and writes it back when it goes.
class TdmEmpEnrollConfigManager : public TVLMAppSettingsDM {
public:
    static const QString &RegistryKey(); // "Enrolment"

    TdmEmpEnrollConfigManager();
    ~TdmEmpEnrollConfigManager() override;
    TVLMConfigEnrolment *Config() { return static_cast<TVLMConfigEnrolment *>(GetSettings()); }

protected:
    const ClassInfo &SettingsClass() const override { return TVLMConfigEnrolment::staticClass(); }
    void LoadSettings() override;
    QString SettingsKey() const override { return RegistryKey(); }
};

// The program's enrolment settings when the settings module holds them;
// else null.
TVLMConfigEnrolment *ProgramEnrolmentConfig();
