#pragma once
// Events that one thread signals and another waits on, several at a time:
// what a reader's device raises (a finger touched, an image is ready) and
// what wakes a waiting worker thread.
//
// Each event is a Linux eventfd, so a thread can wait on any of a set with
// one poll. An auto-reset event stays signalled until one wait takes it; a
// counting event (a semaphore) is taken once per signal.

#include <chrono>
#include <memory>
#include <vector>

namespace kronivo {

class WaitableEvent {
public:
    enum class Kind { AutoReset, Counting };

    explicit WaitableEvent(Kind kind = Kind::AutoReset);
    ~WaitableEvent();
    WaitableEvent(const WaitableEvent &) = delete;
    WaitableEvent &operator=(const WaitableEvent &) = delete;

    // Signals the event (a counting event: adds one).
    void Set();
    // Takes back every signal not yet taken.
    void Reset();
    // Takes one signal if there is one, without waiting.
    bool TryTake();
    // Whether a signal waits to be taken (it is left there).
    bool IsSignalled() const;

    int Descriptor() const { return m_fd; }

private:
    Kind m_kind;
    int m_fd;
};

using WaitableEventPtr = std::shared_ptr<WaitableEvent>;

// Waits until one of the events is signalled and takes it; answers its
// index. When several are signalled the first in the list wins. -1: the
// time ran out (a negative time-out waits for good) or the list is empty.
int WaitForAnyEvent(const std::vector<WaitableEventPtr> &events,
                    std::chrono::milliseconds timeout = std::chrono::milliseconds(-1));

} // namespace kronivo
