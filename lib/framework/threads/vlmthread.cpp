/*
 * Runs a subclass's Execute on its own std::thread and lets it run calls on the user-interface
 * thread through Synchronize. One mutex and one condition variable guard all the state.
 * Synchronize parks a pointer to its call and blocks. The call is then run by whichever comes
 * first, a queued call on the Qt event loop or a WaitFor on the user-interface thread, and
 * m_pendingTaken keeps it from running twice. Once Execute returns, the worker records its error,
 * runs OnTerminate through Synchronize and only then marks itself finished.
 */
#include "framework/threads/vlmthread.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtCore/QObject>
#include <QtCore/QThread>

#include <chrono>
#include <exception>

TVLMThread::TVLMThread(bool createSuspended)
    : m_createSuspended(createSuspended)
    , m_uiContext(std::make_unique<QObject>())
{
    // The helper object's thread affinity decides where queued calls to servePending run. Without
    // an application it stays where it is, and only WaitFor serves calls.
    if (auto *app = QCoreApplication::instance())
        m_uiContext->moveToThread(app->thread());
}

TVLMThread::~TVLMThread()
{
    Terminate();
    WaitFor();
    // A std::thread that is still joinable when destroyed ends the program, so the join follows
    // the wait.
    if (m_thread.joinable())
        m_thread.join();
}

void TVLMThread::AfterConstruction()
{
    if (!m_createSuspended)
        Start();
}

void TVLMThread::Start()
{
    std::lock_guard lock(m_mutex);
    if (m_started)
        return;
    m_started = true;
    m_thread = std::thread([this] { run(); });
}

bool TVLMThread::Started() const
{
    std::lock_guard lock(m_mutex);
    return m_started;
}

bool TVLMThread::Finished() const
{
    std::lock_guard lock(m_mutex);
    return m_finished;
}

void TVLMThread::Terminate()
{
    std::lock_guard lock(m_mutex);
    m_terminated = true;
}

bool TVLMThread::Terminated() const
{
    std::lock_guard lock(m_mutex);
    return m_terminated;
}

QString TVLMThread::FatalError() const
{
    std::lock_guard lock(m_mutex);
    return m_fatalError;
}

void TVLMThread::run()
{
    {
        std::lock_guard lock(m_mutex);
        // Recorded before Execute so that isUserInterfaceThread can tell the worker apart when
        // there is no application.
        m_workerId = std::this_thread::get_id();
    }
    QString error;
    try {
        Execute();
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
    } catch (...) {
        error = QStringLiteral("unknown exception");
    }
    {
        std::lock_guard lock(m_mutex);
        m_fatalError = error;
    }
    if (OnTerminate) {
        try {
            Synchronize([this] { OnTerminate(*this); });
        } catch (...) {
            // The thread ends either way; the handler's failure is its own.
        }
    }
    std::lock_guard lock(m_mutex);
    m_finished = true;
    m_changed.notify_all();
}

bool TVLMThread::isUserInterfaceThread() const
{
    auto *app = QCoreApplication::instance();
    if (app)
        return QThread::currentThread() == app->thread();
    // Without an application, whoever is not the worker stands for it.
    std::lock_guard lock(m_mutex);
    return std::this_thread::get_id() != m_workerId;
}

void TVLMThread::Synchronize(const std::function<void()> &call)
{
    if (isUserInterfaceThread()) {
        call();
        return;
    }
    std::unique_lock lock(m_mutex);
    // The pointer stays valid because this thread blocks below until the call has run.
    m_pending = &call;
    m_pendingTaken = false;
    m_pendingDone = false;
    m_pendingError = nullptr;
    m_changed.notify_all(); // a WaitFor on the user-interface thread serves it
    if (QCoreApplication::instance())
        QMetaObject::invokeMethod(
            m_uiContext.get(), [this] { servePending(); }, Qt::QueuedConnection);
    m_changed.wait(lock, [this] { return m_pendingDone; });
    m_pending = nullptr;
    if (std::exception_ptr error = std::exchange(m_pendingError, nullptr))
        std::rethrow_exception(error);
}

void TVLMThread::servePending()
{
    std::unique_lock lock(m_mutex);
    if (!m_pending || m_pendingTaken)
        return;
    m_pendingTaken = true;
    const std::function<void()> *call = m_pending;
    // Unlocked while the call runs, so the call may itself use the locked accessors, such as
    // Terminated, without deadlocking.
    lock.unlock();
    std::exception_ptr error;
    try {
        (*call)();
    } catch (...) {
        error = std::current_exception();
    }
    lock.lock();
    m_pendingError = error;
    m_pendingDone = true;
    m_changed.notify_all();
}

bool TVLMThread::WaitFor(int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
    // Asked before locking because, without an application, isUserInterfaceThread takes the same
    // non-recursive mutex.
    const bool serve = isUserInterfaceThread();
    std::unique_lock lock(m_mutex);
    if (!m_started)
        return false;
    while (!m_finished) {
        if (serve && m_pending && !m_pendingTaken) {
            lock.unlock();
            servePending();
            lock.lock();
            // Re-checks from the top, since serving the call may have let the worker finish.
            continue;
        }
        const auto ready = [&] { return m_finished || (serve && m_pending && !m_pendingTaken); };
        if (timeoutMs < 0)
            m_changed.wait(lock, ready);
        else if (!m_changed.wait_until(lock, deadline, ready))
            return false;
    }
    return true;
}
