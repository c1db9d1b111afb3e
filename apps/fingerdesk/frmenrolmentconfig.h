#pragma once
// The enrolment program's settings dialog: a data page and a fingerprint
// page on the settings page base. The archive password is never shown: its
// box starts empty and only a new password typed into it replaces it.
#include "ui/forms/vlmconfigform.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TVLMConfigEnrolment;

// A combo of the three preferred-choice texts.
void FillPreferredChoiceCombo(QComboBox *combo);

class TVLMEnrolmentConfigForm : public TVLMConfigForm {
    Q_OBJECT
public:
    using TVLMConfigForm::TVLMConfigForm;
    virtual void LoadFromSettings(TVLMConfigEnrolment *) {}
    virtual void SaveToSettings(TVLMConfigEnrolment *) {}
};

class TfrmEnrolmentConfigData : public TVLMEnrolmentConfigForm {
    Q_OBJECT
public:
    explicit TfrmEnrolmentConfigData(QWidget *parent = nullptr);
    void Translate() override;
    void LoadFromSettings(TVLMConfigEnrolment *settings) override;
    void SaveToSettings(TVLMConfigEnrolment *settings) override;

    QCheckBox *chkEmptyFingerprintConfirm;
    QComboBox *cboAllowIncompleteRecord;
    QCheckBox *chkRecordUpdateLog;
    QCheckBox *chkKeepFingerprintImages;
    QLineEdit *edtFPImagesFolder;
    QLineEdit *edtArchivePassword;
    // Shown while the archives are written with the built-in password.
    QLabel *lblDefaultPasswordNote;

private:
    QGroupBox *m_group;
    QLabel *m_incompleteLabel;
    QLabel *m_folderLabel;
    QLabel *m_passwordLabel;
    QPushButton *m_browse;
};

class TfrmEnrolmentConfigFingerprint : public TVLMEnrolmentConfigForm {
    Q_OBJECT
public:
    explicit TfrmEnrolmentConfigFingerprint(QWidget *parent = nullptr);
    void Translate() override;
    void LoadFromSettings(TVLMConfigEnrolment *settings) override;
    void SaveToSettings(TVLMConfigEnrolment *settings) override;

    QSpinBox *speMinimumMatchingScore;
    QComboBox *cboAllowLowQualitySample;
    QComboBox *cboCheckAgainstExisting;

private:
    QGroupBox *m_enrolGroup;
    QGroupBox *m_dataGroup;
    QLabel *m_scoreLabel;
    QLabel *m_scoreNote;
    QLabel *m_lowQualityLabel;
    QLabel *m_checkLabel;
};

class TfrmEnrolmentConfig : public TVLMBasicForm {
    Q_OBJECT
public:
    explicit TfrmEnrolmentConfig(QWidget *parent = nullptr);
    void Translate() override;
    void LoadFromSettings(TVLMConfigEnrolment *settings);
    void SaveToSettings(TVLMConfigEnrolment *settings);

    TfrmEnrolmentConfigData *DataPage() const { return m_data; }
    TfrmEnrolmentConfigFingerprint *FingerprintPage() const { return m_fingerprint; }
    QTabWidget *Tabs() const { return m_tabs; }

private:
    QTabWidget *m_tabs;
    TfrmEnrolmentConfigData *m_data;
    TfrmEnrolmentConfigFingerprint *m_fingerprint;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    QPushButton *m_about;
};
