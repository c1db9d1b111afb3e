/*
 * Shows the settings of key-code input as a modal form: a device name field and the shared action
 * controls, arranged in attendance and use groups above an OK/Cancel strip. LoadActions and
 * SaveActions pass straight through to the action controls. The name is read and written
 * separately through GetDeviceName and SetDeviceName.
 */
#include "doorpost/configuration/gateloginputactionsconfig.h"

#include "doorpost/configuration/gatelogactionscontrols.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

TfrmGatelogInputActionsConfig::TfrmGatelogInputActionsConfig(QWidget *parent)
    : TVLMBasicForm(parent)
    , grpDevice(new QGroupBox(this))
    , lblDeviceName(new QLabel(this))
    , edtDeviceName(new QLineEdit(this))
    , grpAttendance(new QGroupBox(this))
    , grpUse(new QGroupBox(this))
    , Actions(new GatelogActionsControls(this, false))
    , buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setObjectName(QStringLiteral("frmGatelogInputActionsConfig"));
    edtDeviceName->setObjectName(QStringLiteral("edtDeviceName"));
    auto *device = new QFormLayout(grpDevice);
    device->addRow(lblDeviceName, edtDeviceName);
    auto *attendance = new QFormLayout(grpAttendance);
    attendance->addRow(Actions->chkForAttendance);
    attendance->addRow(Actions->lblInOutType, Actions->cboInOutType);
    attendance->addRow(Actions->radProcessType);
    auto *use = new QFormLayout(grpUse);
    use->addRow(Actions->chkTrigRelay);
    use->addRow(Actions->lblRelayNo, Actions->spnRelayNo);
    use->addRow(Actions->lblRelayDelayMS, Actions->spnRelayDelayMS);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(grpDevice);
    layout->addWidget(grpAttendance);
    layout->addWidget(grpUse);
    layout->addWidget(buttons);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Sets this form's own texts, then lets the action controls translate theirs.
void TfrmGatelogInputActionsConfig::Translate()
{
    setWindowTitle(tr("การตั้งค่า Keyboard"));
    grpDevice->setTitle(tr("รายละเอียดอุปกรณ์"));
    lblDeviceName->setText(tr("ชื่ออุปกรณ์"));
    grpAttendance->setTitle(tr("การลงเวลา"));
    grpUse->setTitle(tr("การใช้งาน"));
    buttons->button(QDialogButtonBox::Ok)->setText(tr("ตกลง"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("ยกเลิก"));
    Actions->Translate();
}

void TfrmGatelogInputActionsConfig::LoadActions(TVLMGatelogConfigInputActions &actions)
{
    Actions->LoadActions(actions);
}

void TfrmGatelogInputActionsConfig::SaveActions(TVLMGatelogConfigInputActions &actions) const
{
    Actions->SaveActions(actions);
}

// Returns the text as typed, with no trimming and no check for empty.
QString TfrmGatelogInputActionsConfig::GetDeviceName() const
{
    return edtDeviceName->text();
}

void TfrmGatelogInputActionsConfig::SetDeviceName(const QString &name)
{
    edtDeviceName->setText(name);
}
