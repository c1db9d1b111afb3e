#pragma once
// TfrmGatelogInputActionsConfig: the actions of key-code input ("Keyboard"):
// the name recorded as the source of key-code punches and what a code does.

#include "ui/forms/vlmbasicform.h"

class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class GatelogActionsControls;
class TVLMGatelogConfigInputActions;

class TfrmGatelogInputActionsConfig : public TVLMBasicForm {
    Q_OBJECT
public:
    explicit TfrmGatelogInputActionsConfig(QWidget *parent = nullptr);

    void LoadActions(TVLMGatelogConfigInputActions &actions);
    void SaveActions(TVLMGatelogConfigInputActions &actions) const;
    QString GetDeviceName() const;
    void SetDeviceName(const QString &name);

    void Translate() override;

    QGroupBox *grpDevice;
    QLabel *lblDeviceName;
    QLineEdit *edtDeviceName;
    QGroupBox *grpAttendance;
    QGroupBox *grpUse;
    GatelogActionsControls *Actions;
    QDialogButtonBox *buttons;
};
