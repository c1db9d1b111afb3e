#include "doorpost/outputs/guardedcall.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csetjmp>
#include <csignal>
#include <mutex>
#include <vector>

namespace kronivo {
namespace {

constexpr int kGuardedSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kSignalCount = int(sizeof kGuardedSignals / sizeof kGuardedSignals[0]);
// Enough for the handler and the jump back, whatever the overflowing call
// left of its own stack.
constexpr std::size_t kAltStackBytes = 64 * 1024;

struct sigaction g_previous[kSignalCount];
std::once_flag g_installed;

thread_local sigjmp_buf *t_escape = nullptr;

extern "C" void escapeFromCall(int signal)
{
    if (t_escape)
        siglongjmp(*t_escape, signal);
    // Not inside a guarded call: whatever would have happened without us.
    for (int i = 0; i < kSignalCount; ++i)
        if (kGuardedSignals[i] == signal)
            sigaction(signal, &g_previous[i], nullptr);
    std::raise(signal);
}

// The handlers stay installed for the whole run: a call left hanging on a
// thread of its own must never find them restored under it by another.
void installHandlers()
{
    std::call_once(g_installed, [] {
        struct sigaction guard = {};
        guard.sa_handler = escapeFromCall;
        sigemptyset(&guard.sa_mask);
        guard.sa_flags = SA_NODEFER | SA_ONSTACK;
        for (int i = 0; i < kSignalCount; ++i)
            sigaction(kGuardedSignals[i], &guard, &g_previous[i]);
    });
}

// A stack overflow leaves no room on the thread's own stack for the
// handler: it runs on this one.
class AltStack {
public:
    AltStack()
    {
        stack_t current = {};
        if (sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE))
            return; // the thread has one already
        m_memory.resize(std::max<std::size_t>(kAltStackBytes, SIGSTKSZ));
        stack_t mine = {};
        mine.ss_sp = m_memory.data();
        mine.ss_size = m_memory.size();
        if (sigaltstack(&mine, nullptr) != 0)
            m_memory.clear();
    }
    ~AltStack()
    {
        if (m_memory.empty())
            return;
        stack_t off = {};
        off.ss_flags = SS_DISABLE;
        sigaltstack(&off, nullptr);
    }

private:
    std::vector<char> m_memory;
};

void ensureAltStack()
{
    thread_local AltStack stack;
}

} // namespace

GuardedOutcome GuardedCall(const std::function<void()> &call)
{
    installHandlers();
    ensureAltStack();
    sigjmp_buf escape;
    volatile GuardedOutcome outcome = GuardedOutcome::Returned;
    // Saving the signal mask: the jump out of the handler must restore it.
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
    return outcome;
}

struct GuardedCaller::State {
    std::mutex mutex;
    std::condition_variable changed;
    std::function<void()> job;
    bool hasJob = false;
    bool done = false;
    bool quit = false;
    bool dead = false;
    GuardedOutcome outcome = GuardedOutcome::Returned;
    GuardedOutcome deadOutcome = GuardedOutcome::Returned;
};

GuardedCaller::GuardedCaller()
    : m_state(std::make_shared<State>())
{
    // The thread holds the state too: after a timeout it outlives us.
    m_thread = std::thread([state = m_state] {
        std::unique_lock lock(state->mutex);
        for (;;) {
            state->changed.wait(lock, [&] { return state->hasJob || state->quit; });
            if (state->quit)
                return;
            std::function<void()> job = state->job;
            lock.unlock();
            const GuardedOutcome outcome = GuardedCall(job);
            lock.lock();
            state->hasJob = false;
            state->job = nullptr;
            state->outcome = outcome;
            state->done = true;
            state->changed.notify_all();
            if (state->dead)
                return; // too late, or crashed: no more calls
        }
    });
}

GuardedCaller::~GuardedCaller()
{
    bool stuck = false;
    {
        const std::lock_guard lock(m_state->mutex);
        stuck = m_state->hasJob;
        m_state->quit = true;
    }
    m_state->changed.notify_all();
    if (stuck)
        m_thread.detach();
    else
        m_thread.join();
}

bool GuardedCaller::Dead() const
{
    const std::lock_guard lock(m_state->mutex);
    return m_state->dead;
}

GuardedOutcome GuardedCaller::Call(std::function<void()> call, int deadlineMs)
{
    std::unique_lock lock(m_state->mutex);
    if (m_state->dead)
        return m_state->deadOutcome;
    m_state->job = std::move(call);
    m_state->hasJob = true;
    m_state->done = false;
    m_state->changed.notify_all();
    if (!m_state->changed.wait_for(lock, std::chrono::milliseconds(std::max(deadlineMs, 0)), [&] { return m_state->done; })) {
        m_state->dead = true;
        m_state->deadOutcome = GuardedOutcome::TimedOut;
        return GuardedOutcome::TimedOut;
    }
    if (m_state->outcome == GuardedOutcome::Crashed) {
        m_state->dead = true;
        m_state->deadOutcome = GuardedOutcome::Crashed;
    }
    return m_state->outcome;
}

} // namespace kronivo
