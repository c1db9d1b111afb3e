#pragma once
// One list-change handler that its holder owns (a grid's data source keeps
// one on the list it shows): registered on a list while attached, taken off
// when detached or when the handler goes. The list may go first.

#include "framework/model/vlmbasiclist.h"

#include <functional>

class TVLMListNotifyEventHandler : public TVLMPersistent {
public:
    using Method = std::function<void(TVLMBasicList *, DataListNotification &)>;

    explicit TVLMListNotifyEventHandler(TZuPersistent *owner = nullptr)
        : TVLMPersistent(owner)
    {}
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    // May change while attached: the list calls whatever method is set then.
    const Method &OnNotify() const { return m_onNotify; }
    void SetOnNotify(Method method) { m_onNotify = std::move(method); }

    // Detaches from the list it was on first.
    void Attach(TVLMBasicList &list);
    void Detach() { m_registration.Reset(); }
    bool IsAttached() const { return m_registration.IsActive(); }

private:
    Method m_onNotify;
    kronivo::ListenerRegistration m_registration;
};
