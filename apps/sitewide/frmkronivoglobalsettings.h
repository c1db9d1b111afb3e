#pragma once
// "Kronivo - การตั้งค่าระบบ": whether fingerprints are stored and matched in
// the compatible way that fingerprint data of older installations needs.
#include "ui/older/olderforms.h"

#include <functional>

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

    // Writes the settings as they now stand; false with *error when they
    // could not be written. Set by the program's start-up.
    std::function<bool(QString *error)> WriteSettings;

    // Stores the choice, writes it and closes. A change of mode is asked
    // first (kSwitchWarning): No leaves the window open and nothing stored.
    // A write that fails is said (kSaveFailed); the window stays with the
    // choice shown, and the settings keep the value last stored.
    void btnSaveClick();
    // Closes without touching the settings (as the close box does).
    void btnCancelClick();

    static const QString kModeNote;
    static const QString kSwitchWarning;
    static const QString kSaveFailed;

private:
    // True when the mode stays, or the operator accepts that every enrolled
    // finger must be enrolled again.
    bool ConfirmSwitch() const;

    TVLMKronivoGlobalSettings *m_settings = nullptr;
};
