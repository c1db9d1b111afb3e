#include "biometrics/threads/eventmonitorthread.h"

#include "zu/objects/zuobject.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>

#include <algorithm>

using kronivo::WaitableEvent;
using kronivo::WaitableEventPtr;

namespace {

// Keeps a stopped thread until it has ended, then frees it; freed with the
// application at the latest (the thread's destructor then waits for it).
class ThreadReaper : public QObject {
public:
    static constexpr int kLookEveryMs = 5;

    explicit ThreadReaper(std::unique_ptr<TVLMEventMonitorThread> thread)
        : QObject(QCoreApplication::instance())
        , m_thread(std::move(thread))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (m_thread->Finished()) {
                m_timer.stop();
                m_thread.reset();
                deleteLater();
            }
        });
        m_timer.start(kLookEveryMs);
    }

private:
    std::unique_ptr<TVLMEventMonitorThread> m_thread;
    QTimer m_timer;
};

} // namespace

void TVLMEventMonitorThread::Release(std::unique_ptr<TVLMEventMonitorThread> thread)
{
    if (!thread)
        return;
    thread->Stop();
    if (!thread->Started() || thread->Finished() || !QCoreApplication::instance())
        return; // ends here, at once
    new ThreadReaper(std::move(thread));
}

TVLMEventMonitorThread::TVLMEventMonitorThread(bool createSuspended)
    : TVLMThread(createSuspended)
    , m_wakeEvent(std::make_shared<WaitableEvent>())
{}

TVLMEventMonitorThread::~TVLMEventMonitorThread()
{
    // Execute reads this class's members: end it before they go.
    Stop();
    WaitFor();
}

void TVLMEventMonitorThread::AddHandle(const WaitableEventPtr &handle)
{
    if (!handle)
        return;
    {
        std::lock_guard lock(m_handlesLock);
        if (std::find(m_handles.begin(), m_handles.end(), handle) != m_handles.end())
            return;
        m_handles.push_back(handle);
    }
    MarkHandlesChanged();
}

void TVLMEventMonitorThread::AddHandles(const std::vector<WaitableEventPtr> &handles)
{
    for (const WaitableEventPtr &handle : handles)
        AddHandle(handle);
}

void TVLMEventMonitorThread::ClearHandles()
{
    {
        std::lock_guard lock(m_handlesLock);
        m_handles.clear();
    }
    MarkHandlesChanged();
}

std::vector<WaitableEventPtr> TVLMEventMonitorThread::Handles() const
{
    std::lock_guard lock(m_handlesLock);
    return m_handles;
}

void TVLMEventMonitorThread::MarkHandlesChanged()
{
    SetHandlesChanged(true);
    m_wakeEvent->Set();
}

void TVLMEventMonitorThread::Wake()
{
    m_wakeEvent->Set();
}

bool TVLMEventMonitorThread::HandlesChanged() const
{
    std::shared_lock lock(m_handlesChangedLock);
    return m_handlesChanged;
}

void TVLMEventMonitorThread::SetHandlesChanged(bool value)
{
    std::unique_lock lock(m_handlesChangedLock);
    m_handlesChanged = value;
}

void TVLMEventMonitorThread::SetOnEvent(EventHandler handler)
{
    std::lock_guard lock(m_onEventLock);
    m_onEvent = std::move(handler);
}

TVLMEventMonitorThread::EventHandler TVLMEventMonitorThread::Receiver() const
{
    std::lock_guard lock(m_onEventLock);
    return m_onEvent;
}

void TVLMEventMonitorThread::SetSyncDispatch(bool value)
{
    std::unique_lock lock(m_syncDispatchLock);
    m_syncDispatch = value;
}

bool TVLMEventMonitorThread::SyncDispatch() const
{
    std::shared_lock lock(m_syncDispatchLock);
    return m_syncDispatch;
}

void TVLMEventMonitorThread::Stop()
{
    SetOnEvent(nullptr);
    Terminate();
    m_wakeEvent->Set();
}

void TVLMEventMonitorThread::Execute()
{
    while (!Terminated()) {
        if (HandlesChanged())
            RebuildWaitHandles();
        if (m_waitHandles.empty())
            break; // nothing to wait on, not even the wake event
        HandleSignal(kronivo::WaitForAnyEvent(m_waitHandles));
    }
}

void TVLMEventMonitorThread::RebuildWaitHandles()
{
    SetHandlesChanged(false);
    std::vector<WaitableEventPtr> handles = Handles();
    handles.push_back(m_wakeEvent);
    m_waitHandles = std::move(handles);
}

void TVLMEventMonitorThread::HandleSignal(int waitResult)
{
    if (waitResult < 0 || waitResult >= int(m_waitHandles.size()) - 1)
        return; // the wake event, or no event at all
    Enqueue({waitResult});
    DrainQueue();
}

void TVLMEventMonitorThread::Enqueue(const std::vector<int> &indices)
{
    std::lock_guard lock(m_queueLock);
    m_queue.insert(m_queue.end(), indices.begin(), indices.end());
}

void TVLMEventMonitorThread::DrainQueue()
{
    std::vector<int> indices;
    {
        std::lock_guard lock(m_queueLock);
        indices.swap(m_queue);
    }
    for (int index : indices) {
        try {
            DispatchEvent(index);
        } catch (...) {
            // One receiver's failure does not hold up the events after it.
        }
    }
}

void TVLMEventMonitorThread::DispatchEvent(int index)
{
    if (!Receiver())
        return;
    // The receiver is read again where it runs: Stop may have cleared it
    // while the hand-over waited for the user-interface thread.
    const auto deliver = [this, index] {
        if (const EventHandler receiver = Receiver())
            receiver(*this, index);
    };
    if (SyncDispatch())
        Synchronize(deliver);
    else
        deliver();
}

TVLMBufferedEventMonitorThread::TVLMBufferedEventMonitorThread(bool createSuspended)
    : TVLMEventMonitorThread(createSuspended)
    , m_inner(zu::create<TVLMEventMonitorThread>(true))
    , m_semaphore(std::make_shared<WaitableEvent>(WaitableEvent::Kind::Counting))
{
    m_inner->SetSyncDispatch(false);
    m_inner->SetOnEvent([this](TVLMEventMonitorThread &, int index) {
        {
            std::lock_guard lock(m_pendingLock);
            m_pending.push_back(index);
        }
        m_semaphore->Set();
    });
}

TVLMBufferedEventMonitorThread::~TVLMBufferedEventMonitorThread()
{
    // This thread hands the inner one its events, and the inner one puts
    // into this object's list: this one ends first, then the inner one,
    // then the members both use.
    Stop();
    WaitFor();
    m_inner.reset();
}

void TVLMBufferedEventMonitorThread::Stop()
{
    m_inner->Stop();
    TVLMEventMonitorThread::Stop();
}

void TVLMBufferedEventMonitorThread::Execute()
{
    RebuildWaitHandles();
    m_inner->Start();
    TVLMEventMonitorThread::Execute();
}

void TVLMBufferedEventMonitorThread::RebuildWaitHandles()
{
    m_inner->ClearHandles();
    m_inner->AddHandles(Handles());
    SetHandlesChanged(false);
    SetWaitHandles({m_semaphore, WakeEvent()});
}

void TVLMBufferedEventMonitorThread::HandleSignal(int waitResult)
{
    if (waitResult != 0)
        return; // woken
    std::vector<int> pending;
    {
        std::lock_guard lock(m_pendingLock);
        pending.swap(m_pending);
    }
    // The semaphore counts one per index; the later counts of a batch taken
    // here wake the thread to an empty list, which hands nothing over.
    Enqueue(pending);
    DrainQueue();
}
