/*
 * Lets one active flag drive a frame's children: UpdateState shows or enables them when active and
 * hides or disables linked ones when not, as the child style says, and collapses the frame to 1 by
 * 1 under fisInvisible. Nested linked frames are handed the change, and stateUpdated, sent at the
 * end of each pass, makes frames joined by SetParentFrame run RefreshState.
 */
#include "ui/forms/linkedframe.h"

#include <QtWidgets/QLayout>

TVLMLinkedFrame::TVLMLinkedFrame(QWidget *parent)
    : TVLMBasicFrame(parent)
{
    setFrameStyle(QFrame::NoFrame);
    setLineWidth(0);
}

TVLMLinkedFrame::~TVLMLinkedFrame()
{
    // UpdateState returns at once from here on, so no state pass runs on a frame being torn down.
    m_destroying = true;
}

void TVLMLinkedFrame::SetParentFrame(TVLMLinkedFrame *frame)
{
    if (frame == m_parentFrame)
        return;
    disconnect(m_parentConnection);
    m_parentFrame = frame;
    if (frame)
        m_parentConnection = connect(frame, &TVLMLinkedFrame::stateUpdated, this, &TVLMLinkedFrame::RefreshState);
    RefreshState();
}

void TVLMLinkedFrame::SetActive(bool value)
{
    if (value == m_active)
        return;
    m_active = value;
    UpdateState();
}

void TVLMLinkedFrame::SetInactiveStyle(TVLMFrameInactiveStyle style)
{
    if (style == m_inactiveStyle)
        return;
    m_inactiveStyle = style;
    UpdateState();
}

void TVLMLinkedFrame::SetExpanded(bool value)
{
    if (value == m_expanded)
        return;
    m_expanded = value;
    if (!value) {
        m_rememberedSize = size();
        m_rememberedMinimum = minimumSize();
        m_rememberedMaximum = maximumSize();
        setFixedSize(1, 1);
    } else {
        // setFixedSize made both limits 1 by 1; they come back before resize, else the size would
        // be clamped to them.
        setMinimumSize(m_rememberedMinimum);
        setMaximumSize(m_rememberedMaximum);
        resize(m_rememberedSize);
    }
}

void TVLMLinkedFrame::UpdateState()
{
    if (m_destroying)
        return;
    QLayout *parentLayout = parentWidget() ? parentWidget()->layout() : nullptr;
    const bool layoutWasEnabled = parentLayout && parentLayout->isEnabled();
    // The layout is paused while children change, then put back as it was and activated once.
    if (parentLayout)
        parentLayout->setEnabled(false);

    const bool active = Active();
    if (m_inactiveStyle == fisInvisible)
        SetExpanded(active || !CanCollapse());
    else if (active)
        SetExpanded(true);

    for (QObject *object : children()) {
        auto *child = qobject_cast<QWidget *>(object);
        if (!child || child->isWindow())
            continue;
        // When inactive, children the frame calls unlinked keep their state; when active, every
        // child is shown or enabled.
        if (!active && !IsChildLinked(child))
            continue;
        if (auto *linked = qobject_cast<TVLMLinkedFrame *>(child)) {
            if (active)
                linked->ParentActivated();
            else
                linked->SetActive(false);
        } else if (m_childInactiveStyle == fisInvisible) {
            child->setVisible(active);
            if (active)
                child->setEnabled(true);
        } else {
            if (active)
                child->setVisible(true);
            child->setEnabled(active);
        }
    }
    // Enabling a child must never disable the frame itself.
    setEnabled(true);

    if (parentLayout) {
        parentLayout->setEnabled(layoutWasEnabled);
        parentLayout->activate();
    }
    emit stateUpdated();
}
