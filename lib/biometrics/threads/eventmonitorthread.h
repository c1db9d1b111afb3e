#pragma once
// Worker threads that wait on a reader's device events and hand each one,
// by its index in the watched list, to the user-interface thread in order.
//
// TVLMEventMonitorThread waits on its events itself and hands every index
// over before it waits again. TVLMBufferedEventMonitorThread puts an inner
// thread on the events that only queues the indices, and hands them over
// from the queue: events that arrive while the user-interface thread is
// still busy with an image wait in the queue instead of being lost or
// merged.
//
// Stop clears the receiver first, so an index already on its way is
// dropped on the user-interface thread: after Stop nothing is delivered.
// Destroying the thread (on the user-interface thread) stops it and waits
// for it, serving any hand-over it is waiting on meanwhile; Release frees it
// later instead, for callers that may be inside such a hand-over.

#include "biometrics/threads/waitableevent.h"
#include "framework/threads/vlmthread.h"

#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <vector>

class TVLMEventMonitorThread : public TVLMThread {
public:
    using EventHandler = std::function<void(TVLMEventMonitorThread &, int /*index*/)>;

    explicit TVLMEventMonitorThread(bool createSuspended);
    ~TVLMEventMonitorThread() override;

    // Watches one more event (an event already watched is ignored).
    void AddHandle(const kronivo::WaitableEventPtr &handle);
    void AddHandles(const std::vector<kronivo::WaitableEventPtr> &handles);
    void ClearHandles();
    std::vector<kronivo::WaitableEventPtr> Handles() const;
    // The thread rebuilds what it waits on before its next wait.
    void MarkHandlesChanged();
    void Wake();

    void SetOnEvent(EventHandler handler);
    // True (the default): indices reach the receiver on the user-interface
    // thread; false: on this thread.
    void SetSyncDispatch(bool value);
    bool SyncDispatch() const;

    // Clears the receiver, asks the thread to end and wakes it.
    virtual void Stop();
    // Stops the thread and frees it once it has ended, without waiting for
    // it here: a receiver may stop its reader from inside a hand-over of this
    // very thread, which waits for the receiver to return.
    static void Release(std::unique_ptr<TVLMEventMonitorThread> thread);

protected:
    void Execute() override;
    // On this thread: what it waits on is the watched events, then its
    // wake event.
    virtual void RebuildWaitHandles();
    virtual void DispatchEvent(int index);
    // The result of a wait: a watched event's index is queued and handed over.
    virtual void HandleSignal(int waitResult);

    bool HandlesChanged() const;
    void SetHandlesChanged(bool value);
    void SetWaitHandles(std::vector<kronivo::WaitableEventPtr> handles) { m_waitHandles = std::move(handles); }
    const kronivo::WaitableEventPtr &WakeEvent() const { return m_wakeEvent; }
    void Enqueue(const std::vector<int> &indices);
    // Hands every queued index over, in order; a receiver's exception is
    // swallowed so the next index still goes.
    void DrainQueue();

private:
    EventHandler Receiver() const;

    mutable std::mutex m_handlesLock;
    std::vector<kronivo::WaitableEventPtr> m_handles;
    mutable std::shared_mutex m_handlesChangedLock;
    bool m_handlesChanged = true;
    mutable std::shared_mutex m_syncDispatchLock;
    bool m_syncDispatch = true;
    mutable std::mutex m_onEventLock;
    EventHandler m_onEvent;
    std::mutex m_queueLock;
    std::vector<int> m_queue;
    kronivo::WaitableEventPtr m_wakeEvent;
    std::vector<kronivo::WaitableEventPtr> m_waitHandles; // this thread's own
};

class TVLMBufferedEventMonitorThread : public TVLMEventMonitorThread {
public:
    explicit TVLMBufferedEventMonitorThread(bool createSuspended);
    ~TVLMBufferedEventMonitorThread() override;

    void Stop() override;

protected:
    void Execute() override;
    void RebuildWaitHandles() override;
    void HandleSignal(int waitResult) override;

private:
    std::unique_ptr<TVLMEventMonitorThread> m_inner;
    kronivo::WaitableEventPtr m_semaphore;
    std::mutex m_pendingLock;
    std::vector<int> m_pending;
};
