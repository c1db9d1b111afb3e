#pragma once
// A linked frame whose Active state follows a check box or radio button
// (any control with a "checked" property), so its options are usable only
// while the trigger is ticked and its parent frame is active.
#include "ui/forms/linkedframe.h"

class TVLMTriggerFrame : public TVLMLinkedFrame {
    Q_OBJECT
public:
    explicit TVLMTriggerFrame(QWidget *parent = nullptr);

    QWidget *TriggerControl() const { return m_trigger; }
    void SetTriggerControl(QWidget *control);

    bool IsParentActive();
    bool IsTriggerChecked() const;

    void RefreshState() override;
    void UpdateState() override;

protected:
    bool CanCollapse() const override;
    bool IsChildLinked(QWidget *control) const override { return control != m_trigger; }
    void ParentActivated() override { RefreshState(); }

private:
    void SyncTrigger();
    bool ParentActiveNow() const;

    QPointer<QWidget> m_trigger;
    QMetaObject::Connection m_triggerConnection;
    bool m_triggerInside = false;
    bool m_refreshing = false;
};
