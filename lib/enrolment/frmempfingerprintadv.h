#pragma once
// The rights of each enrolled finger: switched off for the time being, no
// attendance, opens the door, and the key code typed at a terminal instead
// of the finger. A key code that belongs to another employee is refused.
#include "biometrics/stores/keycode.h" // GenerateKeyCode, what Generate proposes
#include "ui/forms/vlmbasicform.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TVLMADODataset;
class TVLMDataManager;

class TfrmEmpFingerprintAdv : public TVLMBasicForm {
    Q_OBJECT
public:
    TfrmEmpFingerprintAdv(TVLMADODataset &fingerprints, TVLMDataManager &employees, QWidget *parent = nullptr);
    void Translate() override;

    void actGenerateExecute();
    void actClearExecute();
    void actDeleteExecute();
    // Writes the key code typed; false (with a message) when another
    // employee's finger carries it.
    bool ApplyKeyCode(const QString &code);
    // Leaves the key code out of the dialog (the compact enrolment program).
    void HideKeyCode();

    QLineEdit *KeyCodeEdit() const { return m_keyCode; }
    QListWidget *FingerList() const { return m_list; }

protected:
    void done(int result) override;

private:
    void ShowCurrent();
    void SetFlag(const QString &field, bool value);
    bool PostCurrent();

    TVLMADODataset &m_fingerprints;
    TVLMDataManager &m_employees;
    bool m_showing = false;
    QListWidget *m_list;
    QGroupBox *m_group;
    QLabel *m_fingerCaption;
    QLabel *m_fingerName;
    QCheckBox *m_inactive;
    QCheckBox *m_notForAttn;
    QCheckBox *m_door;
    QLabel *m_keyCaption;
    QLineEdit *m_keyCode;
    QPushButton *m_generate;
    QPushButton *m_clear;
    QPushButton *m_delete;
    QPushButton *m_close;
    QLabel *m_captionLabel;
};
