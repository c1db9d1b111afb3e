#include "ui/forms/checkboxgroup.h"

#include <QtWidgets/QCheckBox>

namespace kronivo {

void SetControlsEnabled(const QList<QPointer<QWidget>> &controls, bool enabled)
{
    // A control's own switch, not isEnabled(): inside a disabled window
    // every control reads as disabled, yet must keep its own setting.
    for (const QPointer<QWidget> &control : controls) {
        if (control && control->testAttribute(Qt::WA_ForceDisabled) == enabled)
            control->setEnabled(enabled);
    }
}

CheckBoxGroup::CheckBoxGroup(QCheckBox *box, QList<QWidget *> controls, QObject *parent)
    : QObject(parent)
    , m_box(box)
{
    for (QWidget *control : controls)
        m_controls.append(control);
    connect(box, &QCheckBox::stateChanged, this, &CheckBoxGroup::Apply);
    Apply();
}

bool CheckBoxGroup::IsEnabledByBox() const
{
    return m_box && m_box->checkState() == Qt::Checked;
}

void CheckBoxGroup::Apply()
{
    SetControlsEnabled(m_controls, IsEnabledByBox());
}

} // namespace kronivo
