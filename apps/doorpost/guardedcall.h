#pragma once
// Runs outside code (a plug-in's export) so that whatever it does wrong
// stays its own problem: a C++ exception is caught, and a crash inside the
// call (a bad pointer, an abort, a division by zero) is caught by a signal
// handler active only for the duration of the call, which jumps back here.
// After a crash the outside code's state is unknown, so its caller must not
// call it again; nothing the crash may have left behind is freed.
//
// Calls are made from one thread at a time per thread (the guard is
// thread-local) and must not be nested.

#include <functional>

namespace kronivo {

enum class GuardedOutcome { Returned, Threw, Crashed };

GuardedOutcome GuardedCall(const std::function<void()> &call);

} // namespace kronivo
