#pragma once
// Runs outside code (a plug-in's export) so that whatever it does wrong
// stays its own problem: a C++ exception is caught; a crash inside the call
// (a bad pointer, an abort, a division by zero, a stack overflow) is caught
// by a signal handler that runs on an alternate signal stack, so that even
// a call that used up its whole stack is caught, and jumps back here; and a
// call that does not return in time is left behind on its thread.
// After a crash or a timeout the outside code's state is unknown, so it is
// never called again and nothing it may have left behind is freed.

#include <functional>
#include <memory>
#include <thread>

namespace kronivo {

enum class GuardedOutcome { Returned, Threw, Crashed, TimedOut };

// Runs call on the calling thread under the guard (no deadline). Calls must
// not be nested on one thread.
GuardedOutcome GuardedCall(const std::function<void()> &call);

// One thread of its own for the calls into one library, so that its calls
// always come from the same thread and a call that hangs holds up nobody
// but that thread.
class GuardedCaller {
public:
    GuardedCaller();
    // Ends the thread; one stuck in a call is left to itself.
    ~GuardedCaller();
    GuardedCaller(const GuardedCaller &) = delete;
    GuardedCaller &operator=(const GuardedCaller &) = delete;

    // Runs call on the caller's thread and waits for it at most deadlineMs.
    // The call must hold by value whatever it reads: after a timeout it may
    // still run while its requester has long moved on. Once a call crashed
    // or timed out, every later one answers the same at once, uncalled.
    GuardedOutcome Call(std::function<void()> call, int deadlineMs);
    bool Dead() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
    std::thread m_thread;
};

} // namespace kronivo
