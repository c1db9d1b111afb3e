#include "guardedcall.h"

#include <csetjmp>
#include <csignal>

namespace kronivo {
namespace {

constexpr int kGuardedSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kSignalCount = int(sizeof kGuardedSignals / sizeof kGuardedSignals[0]);

thread_local sigjmp_buf *t_escape = nullptr;

extern "C" void escapeFromCall(int signal)
{
    if (t_escape)
        siglongjmp(*t_escape, signal);
    // Not inside a guarded call: the default action, as if never caught.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

GuardedOutcome GuardedCall(const std::function<void()> &call)
{
    struct sigaction guard = {};
    guard.sa_handler = escapeFromCall;
    sigemptyset(&guard.sa_mask);
    guard.sa_flags = SA_NODEFER;
    struct sigaction previous[kSignalCount];
    for (int i = 0; i < kSignalCount; ++i)
        sigaction(kGuardedSignals[i], &guard, &previous[i]);

    sigjmp_buf escape;
    volatile GuardedOutcome outcome = GuardedOutcome::Returned;
    // Saving the signal mask: the handler runs with the signal blocked
    // otherwise, and the jump must unblock it.
    if (sigsetjmp(escape, 1) == 0) {
        t_escape = &escape;
        try {
            call();
        } catch (...) {
            outcome = GuardedOutcome::Threw;
        }
    } else {
        outcome = GuardedOutcome::Crashed;
    }
    t_escape = nullptr;
    for (int i = 0; i < kSignalCount; ++i)
        sigaction(kGuardedSignals[i], &previous[i], nullptr);
    return outcome;
}

} // namespace kronivo
