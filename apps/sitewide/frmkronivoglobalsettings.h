#pragma once
// "Kronivo - การตั้งค่าระบบ": whether fingerprints are stored and matched in
// the compatible way that fingerprint data of older installations needs.
#include "ui/older/olderforms.h"

class QPushButton;
class QRadioButton;
class TVLMKronivoGlobalSettings;

class TfrmKronivoGlobalSettings : public older::TVLMBasicForm {
    Q_OBJECT
public:
    explicit TfrmKronivoGlobalSettings(QWidget *parent = nullptr);

    // Binds the settings object (not owned) and shows it.
    void SetSettings(TVLMKronivoGlobalSettings *settings);
    void ShowSettings();
    void StoreSettings();

    QRadioButton *radCompatibleMode;
    QRadioButton *radNormalMode;
    QPushButton *btnSave;
    QPushButton *btnCancel;

    // Stores the choice and closes; the value reaches the registry when the
    // program ends. A change of mode is asked first (kSwitchWarning): No
    // leaves the window open and nothing stored.
    void btnSaveClick();
    // Closes without touching the settings (as the close box does).
    void btnCancelClick();

    static const QString kModeNote;
    static const QString kSwitchWarning;

private:
    // True when the mode stays, or the operator accepts that every enrolled
    // finger must be enrolled again.
    bool ConfirmSwitch() const;

    TVLMKronivoGlobalSettings *m_settings = nullptr;
};
