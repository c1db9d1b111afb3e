#pragma once
// The registered change handlers of a list: callbacks taking the list and
// the record of what changed, called in registration order (see
// listenerlist.h for what a handler may do while it is called).

#include "zu/lists/listenerlist.h"

#include <functional>

template <class Sender, class Record>
using NotifyHandlers = kronivo::ListenerList<std::function<void(Sender *, Record &)>>;
