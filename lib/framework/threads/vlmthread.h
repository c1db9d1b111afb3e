#pragma once
// A worker thread of the suite, created suspended or running as asked.
//
// A subclass puts its work in Execute and polls Terminated to stop early.
// Work that must touch windows or other user-interface objects goes through
// Synchronize, which runs it on the user-interface thread and waits for it.
// Whoever waits for the thread on the user-interface thread (WaitFor, the
// destructor) serves those calls meanwhile, so waiting never deadlocks.
//
// Create a thread with zu::create<T>(…): a thread created running starts in
// AfterConstruction, once every constructor of the subclass has run.

#include "zu/objects/zuobject.h"

#include <QtCore/QString>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class QObject;

class TVLMThread : public TZuObject {
public:
    explicit TVLMThread(bool createSuspended);
    // Asks the thread to stop and waits for it. A subclass whose Execute
    // reads its own members calls Terminate and WaitFor in its destructor.
    ~TVLMThread() override;

    void AfterConstruction() override;

    // Starts a thread created suspended; nothing once it has started.
    void Start();
    bool Started() const;
    bool Finished() const;

    // Asks Execute to stop; it decides when (by polling Terminated).
    void Terminate();
    bool Terminated() const;

    // Waits until Execute has returned (and OnTerminate has run); false when
    // the time ran out first (timeoutMs < 0 waits for good) or the thread
    // never started. Serves Synchronize calls while it waits on the
    // user-interface thread.
    bool WaitFor(int timeoutMs = -1);

    // Runs on the user-interface thread once Execute has returned.
    std::function<void(TVLMThread &)> OnTerminate;

    // What Execute let escape, empty when it returned normally.
    QString FatalError() const;

protected:
    virtual void Execute() = 0;

    // Runs call on the user-interface thread and waits for it; on that
    // thread itself it simply runs. An exception of call reaches the caller.
    void Synchronize(const std::function<void()> &call);

private:
    void run();
    void servePending();
    bool isUserInterfaceThread() const;

    bool m_createSuspended;
    std::thread m_thread;
    std::thread::id m_workerId;
    std::unique_ptr<QObject> m_uiContext; // lives on the user-interface thread

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_started = false;
    bool m_finished = false;
    bool m_terminated = false;
    QString m_fatalError;

    // The one Synchronize call waiting for the user-interface thread.
    const std::function<void()> *m_pending = nullptr;
    std::exception_ptr m_pendingError;
    bool m_pendingTaken = false; // being run by the user-interface thread
    bool m_pendingDone = false;
};
