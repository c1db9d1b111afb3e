#pragma once
// The handlers run for every base form right after it is created (the
// visual-style manager and the terminal's language switch register one).
// Registering answers a number by which the handler is taken off again; a
// handler taken off while the handlers run is not called any more. Forms
// live on the user-interface thread, and so do these handlers: they run
// there without a lock, while registering and taking off hold the list's
// write lock, so that two threads never register at the same time.

#include "zu/lists/listenerlist.h"

#include <functional>

class TVLMBaseForm;

// One form-created handler: a method taking the created form.
class TVLMNotifyEventHandler {
public:
    using Method = std::function<void(TVLMBaseForm *)>;

    TVLMNotifyEventHandler(Method method = {})
        : OnNotify(std::move(method))
    {}

    // A handler without a method does nothing.
    void operator()(TVLMBaseForm *form) const
    {
        if (OnNotify)
            OnNotify(form);
    }

    Method OnNotify;
};

class TVLMNotifyEventHandlers : public kronivo::ListenerList<TVLMNotifyEventHandler> {
public:
    // The process-wide list, made on first use.
    static TVLMNotifyEventHandlers &Global();

    // Add and Remove under the write lock of the process-wide list.
    static HandlerId Register(TVLMNotifyEventHandler handler);
    static bool Unregister(HandlerId id);
};
