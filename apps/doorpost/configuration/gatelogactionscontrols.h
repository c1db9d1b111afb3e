#pragma once
// The controls of an input device's actions, shared by the device page and
// the key-code actions dialog (each lays them out in its own way): whether
// touches record attendance, as in, out or automatic, into the time card or
// the punch log only; whether they open a door, which, and for how long.
// The attendance controls follow "ใช้ลงเวลา", the door controls "ใช้เปิดปิดประตู".

#include <QtCore/QObject>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class QWidget;
class TVLMGatelogConfigInputActions;

namespace kronivo {
class CheckBoxGroup;
}

class GatelogActionsControls : public QObject {
    Q_OBJECT
public:
    // withUnspecified: the in/out list offers "ลงแบบไม่ระบุ (***)" (value 2).
    GatelogActionsControls(QWidget *parent, bool withUnspecified);

    void Translate();
    // Loads the actions into the controls (and applies the enabling rule).
    void LoadActions(TVLMGatelogConfigInputActions &actions);
    // Saves the controls into the actions. The process choice 1 means the
    // punch log only; any other choice (none included) means the time card,
    // leaving the punch-log flag as it was.
    void SaveActions(TVLMGatelogConfigInputActions &actions) const;
    // Both groups follow their check boxes.
    void ApplyEnabling();

    // The chosen process option: 0, 1, or -1 for none.
    int ProcessChoice() const;
    void SetProcessChoice(int choice);
    int InOutType() const;
    void SetInOutType(int type);

    QCheckBox *chkForAttendance;
    QLabel *lblInOutType;
    QComboBox *cboInOutType;
    QWidget *radProcessType; // the group box of the two choices
    QRadioButton *radProcessBoth;
    QRadioButton *radProcessLogOnly;
    QCheckBox *chkTrigRelay;
    QLabel *lblRelayNo;
    QSpinBox *spnRelayNo;
    QLabel *lblRelayDelayMS;
    QSpinBox *spnRelayDelayMS;

private:
    void fillInOutTypes();

    bool m_withUnspecified;
    QButtonGroup *m_processChoices;
    kronivo::CheckBoxGroup *m_attendanceGroup;
    kronivo::CheckBoxGroup *m_doorGroup;
};
