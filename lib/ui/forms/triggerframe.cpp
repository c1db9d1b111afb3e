/*
 * Makes a linked frame's active flag follow a trigger control's checked property and its parent
 * frame: RefreshState takes active as parent active and trigger checked, enables the trigger only
 * under an active parent, and UpdateState writes the result back to the trigger.
 */
#include "ui/forms/triggerframe.h"

#include <QtWidgets/QAbstractButton>

TVLMTriggerFrame::TVLMTriggerFrame(QWidget *parent)
    : TVLMLinkedFrame(parent)
{}

void TVLMTriggerFrame::SetTriggerControl(QWidget *control)
{
    disconnect(m_triggerConnection);
    m_trigger = control;
    m_triggerInside = control && (control == this || isAncestorOf(control));
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        m_triggerConnection = connect(button, &QAbstractButton::toggled, this, &TVLMTriggerFrame::RefreshState);
    RefreshState();
}

bool TVLMTriggerFrame::ParentActiveNow() const
{
    return !ParentFrame() || ParentFrame()->Active();
}

bool TVLMTriggerFrame::IsParentActive()
{
    if (ParentFrame())
        ParentFrame()->RefreshState();
    return ParentActiveNow();
}

bool TVLMTriggerFrame::IsTriggerChecked() const
{
    if (!m_trigger)
        return true;
    return m_trigger->property("checked").toBool();
}

void TVLMTriggerFrame::RefreshState()
{
    // m_refreshing stops the loop where writing the trigger's checked property emits toggled and
    // calls back in here.
    if (m_destroying || m_refreshing)
        return;
    m_refreshing = true;
    const bool parentActive = IsParentActive();
    const bool wanted = parentActive && IsTriggerChecked();
    if (wanted != Active())
        SetActive(wanted);
    else
        UpdateState();
    if (m_trigger)
        m_trigger->setEnabled(parentActive);
    m_refreshing = false;
}

void TVLMTriggerFrame::UpdateState()
{
    TVLMLinkedFrame::UpdateState();
    // Under an inactive parent the trigger is left unsynced, so its tick survives while the frame
    // is off.
    if (ParentActiveNow())
        SyncTrigger();
}

void TVLMTriggerFrame::SyncTrigger()
{
    if (m_trigger && m_trigger->property("checked").toBool() != Active())
        m_trigger->setProperty("checked", Active());
}

bool TVLMTriggerFrame::CanCollapse() const
{
    return !(ParentActiveNow() && m_triggerInside);
}
