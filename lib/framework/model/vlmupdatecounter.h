#pragma once
// TVLMUpdateCounter: nested update brackets; only the outermost EndUpdate
// fires OnChange. Also used as a re-entrancy guard (skip while IsUpdating).
// At the start of the outermost bracket the counter refreshes a snapshot of
// the same class through AssignState, so a subclass can compare old and
// new state when the bracket closes.

#include "zu/objects/zuobject.h"

#include <functional>

class TVLMUpdateCounter : public TZuObject {
public:
    TVLMUpdateCounter() = default;
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    std::function<void(TZuObject *sender)> OnChange;

    void BeginUpdate();
    void EndUpdate(); // below 0 without BeginUpdate, and then silent
    bool IsUpdating() const { return m_count > 0; }
    int Count() const { return m_count; }
    TVLMUpdateCounter *Snapshot() const { return m_snapshot.get(); }

protected:
    virtual void DoChange();
    // Copies the state of source into this (snapshot) object; empty here.
    virtual void AssignState(TVLMUpdateCounter *source) { Q_UNUSED(source); }

private:
    qint32 m_count = 0;
    std::unique_ptr<TVLMUpdateCounter> m_snapshot;
};
