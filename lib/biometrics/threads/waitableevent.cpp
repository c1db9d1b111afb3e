/*
 * Each event owns a non-blocking eventfd. Set writes one to its counter and TryTake reads without
 * blocking. WaitForAnyEvent polls all the descriptors together, then tries to take the first
 * readable one. A read can lose its signal to another thread, so the wait keeps looping until it
 * takes one or the deadline passes.
 */
#include "biometrics/threads/waitableevent.h"

#include <cerrno>
#include <cstdint>
#include <poll.h>
#include <stdexcept>
#include <sys/eventfd.h>
#include <unistd.h>

namespace kronivo {

// With EFD_SEMAPHORE a read takes one from the counter; without it a read takes the whole counter,
// so several Sets before a take count as one signal.
WaitableEvent::WaitableEvent(Kind kind)
    : m_kind(kind)
    , m_fd(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC | (kind == Kind::Counting ? EFD_SEMAPHORE : 0)))
{
    if (m_fd < 0)
        throw std::runtime_error("Cannot create an event");
}

WaitableEvent::~WaitableEvent()
{
    close(m_fd);
}

void WaitableEvent::Set()
{
    const std::uint64_t one = 1;
    // Fails only when the counter would overflow: the event is signalled anyway.
    [[maybe_unused]] const ssize_t written = write(m_fd, &one, sizeof one);
}

void WaitableEvent::Reset()
{
    // One read empties an auto-reset event's counter. A counting event is read until the read
    // fails: after three Sets it takes three reads, and the fourth returns false.
    while (TryTake() && m_kind == Kind::Counting) {}
}

bool WaitableEvent::TryTake()
{
    std::uint64_t value = 0;
    // Non-blocking: EAGAIN when another waiter took the signal first.
    return read(m_fd, &value, sizeof value) == ssize_t(sizeof value);
}

bool WaitableEvent::IsSignalled() const
{
    pollfd fd{m_fd, POLLIN, 0};
    return poll(&fd, 1, 0) > 0 && (fd.revents & POLLIN);
}

int WaitForAnyEvent(const std::vector<WaitableEventPtr> &events, std::chrono::milliseconds timeout)
{
    if (events.empty())
        return -1;
    std::vector<pollfd> fds;
    fds.reserve(events.size());
    for (const WaitableEventPtr &event : events)
        fds.push_back({event->Descriptor(), POLLIN, 0});
    const bool noTimeOut = timeout.count() < 0;
    // Waiting for good ignores the deadline; otherwise the time left is recomputed each round.
    const auto deadline = std::chrono::steady_clock::now() + (noTimeOut ? std::chrono::milliseconds(0) : timeout);
    for (;;) {
        int waitMs = -1;
        if (!noTimeOut) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            // Clamped at zero, because a negative value would make poll wait without limit once
            // the deadline has passed.
            waitMs = int(std::max<long long>(0, left.count()));
        }
        for (pollfd &fd : fds)
            fd.revents = 0;
        const int ready = poll(fds.data(), fds.size(), waitMs);
        // An interrupted poll is not an error and simply goes round again.
        if (ready < 0 && errno != EINTR)
            return -1;
        if (ready > 0)
            for (size_t i = 0; i < fds.size(); ++i)
                if ((fds[i].revents & POLLIN) && events[i]->TryTake())
                    return int(i);
        // Nothing, or another waiter was quicker: wait on while time is left.
        if (!noTimeOut && std::chrono::steady_clock::now() >= deadline)
            return -1;
    }
}

} // namespace kronivo
