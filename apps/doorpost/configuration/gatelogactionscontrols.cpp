/*
 * Builds the shared action controls as children of the given parent widget. It joins the two radio
 * buttons in a button group with ids 0 and 1, and hands each check box to a CheckBoxGroup that
 * enables its dependent widgets. LoadActions fills the controls from a
 * TVLMGatelogConfigInputActions and reapplies the enabling; SaveActions writes them back.
 * Translate gives every control its text and refills the in/out list while keeping the chosen
 * value.
 */
#include "doorpost/configuration/gatelogactionscontrols.h"

#include "doorpost/configuration/gatelogconfig.h"

#include "ui/forms/checkboxgroup.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

namespace {
// Highest door number the spin box accepts; the range starts at 0.
constexpr int kMaxRelayNumber = 255;
// The relay delay is capped at 600000 ms, which is ten minutes.
constexpr int kMaxRelayDelayMs = 600000;
// Data value of the automatic in/out item; it stays 3 whether or not the unspecified item with
// value 2 is listed, so stored values never shift.
constexpr int kAutomaticInOut = 3;
} // namespace

GatelogActionsControls::GatelogActionsControls(QWidget *parent, bool withUnspecified)
    : QObject(parent)
    , chkForAttendance(new QCheckBox(parent))
    , lblInOutType(new QLabel(parent))
    , cboInOutType(new QComboBox(parent))
    , radProcessType(new QGroupBox(parent))
    , radProcessBoth(new QRadioButton(radProcessType))
    , radProcessLogOnly(new QRadioButton(radProcessType))
    , chkTrigRelay(new QCheckBox(parent))
    , lblRelayNo(new QLabel(parent))
    , spnRelayNo(new QSpinBox(parent))
    , lblRelayDelayMS(new QLabel(parent))
    , spnRelayDelayMS(new QSpinBox(parent))
    , m_withUnspecified(withUnspecified)
    , m_processChoices(new QButtonGroup(this))
{
    // Object names let the controls be found by name, for example with findChild, whichever form
    // lays them out.
    chkForAttendance->setObjectName(QStringLiteral("chkForAttendance"));
    cboInOutType->setObjectName(QStringLiteral("cboInOutType"));
    radProcessType->setObjectName(QStringLiteral("radProcessType"));
    chkTrigRelay->setObjectName(QStringLiteral("chkTrigRelay"));
    spnRelayNo->setObjectName(QStringLiteral("spnRelayNo"));
    spnRelayDelayMS->setObjectName(QStringLiteral("spnRelayDelayMS"));

    auto *choices = new QVBoxLayout(radProcessType);
    choices->addWidget(radProcessBoth);
    choices->addWidget(radProcessLogOnly);
    // The button ids double as ProcessChoice values: 0 for radProcessBoth, 1 for
    // radProcessLogOnly.
    m_processChoices->addButton(radProcessBoth, 0);
    m_processChoices->addButton(radProcessLogOnly, 1);
    SetProcessChoice(0);

    spnRelayNo->setRange(0, kMaxRelayNumber);
    spnRelayDelayMS->setRange(0, kMaxRelayDelayMs);
    spnRelayDelayMS->setSingleStep(100);
    lblRelayNo->setBuddy(spnRelayNo);
    lblRelayDelayMS->setBuddy(spnRelayDelayMS);
    lblInOutType->setBuddy(cboInOutType);

    fillInOutTypes();
    // The list is filled before this, so the automatic type can be found and becomes the shown
    // choice until LoadActions runs.
    SetInOutType(kAutomaticInOut);
    // The attendance box starts from the IsForAttendance default of an actions node, so controls
    // that were never loaded match a fresh one.
    chkForAttendance->setChecked(SettingsDefaults<TVLMGatelogConfigInputActions>().IsForAttendance);

    // The groups are made last, once every dependent widget exists; they belong to this object,
    // not to the parent widget.
    m_attendanceGroup = new kronivo::CheckBoxGroup(chkForAttendance, {cboInOutType, radProcessType}, this);
    m_doorGroup = new kronivo::CheckBoxGroup(chkTrigRelay, {lblRelayNo, spnRelayNo, lblRelayDelayMS, spnRelayDelayMS}, this);
}

void GatelogActionsControls::fillInOutTypes()
{
    // The chosen value is read before clearing and set again afterwards, so retranslating keeps
    // it; on the very first fill the list is empty, -1 is read and nothing is chosen.
    const int current = InOutType();
    cboInOutType->clear();
    cboInOutType->addItem(tr("ลงเข้า"), 0);
    cboInOutType->addItem(tr("ลงออก"), 1);
    if (m_withUnspecified)
        cboInOutType->addItem(tr("ลงแบบไม่ระบุ (***)"), 2);
    cboInOutType->addItem(tr("ลงสลับกับครั้งที่แล้ว"), kAutomaticInOut);
    SetInOutType(current);
}

void GatelogActionsControls::Translate()
{
    chkForAttendance->setText(tr("ใช้ลงเวลา"));
    lblInOutType->setText(tr("ประเภทการลงเวลา"));
    fillInOutTypes();
    // radProcessType is stored as a QWidget, so it is cast back to the group box it was created
    // as.
    static_cast<QGroupBox *>(radProcessType)->setTitle(tr("รูปแบบการลงเวลา"));
    radProcessBoth->setText(tr("ลงเวลาและสรุปเวลา (Default)"));
    radProcessLogOnly->setText(tr("ลงเวลาเฉพาะในตารางลงเวลา"));
    chkTrigRelay->setText(tr("ใช้เปิดปิดประตู"));
    lblRelayNo->setText(tr("หมายเลขประตู"));
    lblRelayDelayMS->setText(tr("เวลาหน่วงของประตู (millisecond)"));
}

int GatelogActionsControls::ProcessChoice() const
{
    return m_processChoices->checkedId();
}

void GatelogActionsControls::SetProcessChoice(int choice)
{
    // Exclusive groups cannot show "no choice": lift it while clearing.
    m_processChoices->setExclusive(false);
    // With choice -1 both buttons end up unchecked, and checkedId then reports -1.
    radProcessBoth->setChecked(choice == 0);
    radProcessLogOnly->setChecked(choice == 1);
    m_processChoices->setExclusive(true);
}

int GatelogActionsControls::InOutType() const
{
    // Without this check an empty choice would give an invalid currentData that reads as 0, the
    // value of the first type.
    return cboInOutType->currentIndex() < 0 ? -1 : cboInOutType->currentData().toInt();
}

void GatelogActionsControls::SetInOutType(int type)
{
    // A type not in the list makes findData answer -1, which leaves nothing chosen.
    cboInOutType->setCurrentIndex(cboInOutType->findData(type));
}

void GatelogActionsControls::ApplyEnabling()
{
    m_attendanceGroup->Apply();
    m_doorGroup->Apply();
}

void GatelogActionsControls::LoadActions(TVLMGatelogConfigInputActions &actions)
{
    chkForAttendance->setChecked(actions.IsForAttendance);
    // A negative relay number means no door; the spin box then keeps its previous value, which
    // shows once the box is ticked.
    chkTrigRelay->setChecked(actions.TrigRelayNumber >= 0);
    if (chkTrigRelay->isChecked())
        spnRelayNo->setValue(actions.TrigRelayNumber);
    spnRelayDelayMS->setValue(actions.RelayDelayMS);
    SetInOutType(actions.InOutTypeInt);
    // The time card wins when both flags are set; when neither is set, no choice is shown.
    SetProcessChoice(actions.ProcessToTimebill ? 0 : actions.ProcessToTimeLog ? 1 : -1);
    ApplyEnabling();
}

void GatelogActionsControls::SaveActions(TVLMGatelogConfigInputActions &actions) const
{
    actions.IsForAttendance = chkForAttendance->isChecked();
    // -1 marks "no door", the value LoadActions reads back as an unticked box.
    actions.TrigRelayNumber = chkTrigRelay->isChecked() ? spnRelayNo->value() : -1;
    actions.RelayDelayMS = spnRelayDelayMS->value();
    // With no in/out choice the stored type stays as it was; the list values 0 to 3 all fit in
    // quint8.
    if (InOutType() >= 0)
        actions.InOutTypeInt = quint8(InOutType());
    // Only choice 1 turns the time card off.
    if (ProcessChoice() == 1) {
        actions.ProcessToTimebill = false;
        actions.ProcessToTimeLog = true;
    } else {
        actions.ProcessToTimebill = true;
    }
}
