#pragma once
// A frame whose Active state shows, hides, enables or disables its children
// and nested linked frames, so a group of options follows one switch.
#include "ui/forms/basicframe.h"

#include <QtCore/QPointer>

enum TVLMFrameInactiveStyle { fisInvisible = 0, fisDisable = 1 };

class TVLMLinkedFrame : public TVLMBasicFrame {
    Q_OBJECT
public:
    explicit TVLMLinkedFrame(QWidget *parent = nullptr);
    ~TVLMLinkedFrame() override;

    TVLMLinkedFrame *ParentFrame() const { return m_parentFrame; }
    virtual void SetParentFrame(TVLMLinkedFrame *frame);
    virtual bool Active() const { return m_active; }
    virtual void SetActive(bool value);
    TVLMFrameInactiveStyle InactiveStyle() const { return m_inactiveStyle; }
    void SetInactiveStyle(TVLMFrameInactiveStyle style);
    TVLMFrameInactiveStyle ChildInactiveStyle() const { return m_childInactiveStyle; }
    void SetChildInactiveStyle(TVLMFrameInactiveStyle style) { m_childInactiveStyle = style; }
    bool IsExpanded() const { return m_expanded; }

    virtual void UpdateState();
    // Recomputes Active from whatever drives it (nothing in the base).
    virtual void RefreshState() {}

signals:
    // After every state update; nested frames refresh on it.
    void stateUpdated();

protected:
    virtual bool IsChildLinked(QWidget *control) const
    {
        Q_UNUSED(control);
        return true;
    }
    virtual bool CanCollapse() const { return true; }
    // The containing frame became (or stays) active: a plain linked frame
    // follows it; a frame with a switch of its own asks that switch instead.
    virtual void ParentActivated() { SetActive(true); }
    void SetExpanded(bool value);
    bool m_destroying = false;

private:
    QPointer<TVLMLinkedFrame> m_parentFrame;
    QMetaObject::Connection m_parentConnection;
    bool m_active = false;
    TVLMFrameInactiveStyle m_inactiveStyle = fisDisable;
    TVLMFrameInactiveStyle m_childInactiveStyle = fisDisable;
    bool m_expanded = true;
    QSize m_rememberedSize;
    QSize m_rememberedMinimum;
    QSize m_rememberedMaximum;
};
