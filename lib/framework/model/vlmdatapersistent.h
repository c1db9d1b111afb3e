#pragma once
// TVLMDataPersistent: a domain object that reports its changes, to its own
// OnChange and then up the chain of owners.

#include "framework/model/vlmpersistent.h"

#include <functional>

class TVLMDataPersistent : public TVLMPersistent {
public:
    using TNotifyEvent = std::function<void(TZuObject *sender)>;

    explicit TVLMDataPersistent(TZuPersistent *owner = nullptr)
        : TVLMPersistent(owner)
    {}
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    TNotifyEvent OnChange;

    // The count is only kept here; callers decide with it whether to call Changed.
    int BeginUpdate() { return ++m_updateCount; }
    int EndUpdate() { return --m_updateCount; }
    int UpdateCount() const { return m_updateCount; }

    // Fires OnChange, then tells an owner that is a TVLMDataPersistent.
    virtual void Changed();
    // A child's change is this object's change.
    virtual void ChildChanged(TZuObject *child);

private:
    qint32 m_updateCount = 0;
};
