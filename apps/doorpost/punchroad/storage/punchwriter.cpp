/*
 * Runs each job on a WorkerConnection and waits on a per-call condition variable up to the
 * deadline. A PunchCall moves Queued, Running, Done. A caller that gives up marks it Abandoned
 * when still queued, so the worker skips the job, or Late when running. It also raises the shared
 * overdue counter, which the worker side lowers when it reaches that call; Busy reads that
 * counter.
 */
#include "doorpost/punchroad/storage/punchwriter.h"

#include "dataset/connection/workerconnection.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace kronivo {

// Owned jointly by the writer and every posted job, so the count outlives the writer.
struct PunchWriter::Shared {
    // Jobs whose caller gave up and whose worker side has not ended yet
    // (still queued, or running late).
    std::atomic<int> overdue{0};
};

namespace {

// One call as both threads see it.
struct PunchCall {
    // The state changes only under lock: by the worker, or by the caller after its wait fails. A
    // call that is not Done becomes either Abandoned or Late, never both.
    enum State { Queued, Running, Done, Abandoned, Late };
    std::mutex lock;
    std::condition_variable ended;
    State state = Queued;
};

} // namespace

PunchWriter::PunchWriter(QString connectionText)
    : m_connectionText(std::move(connectionText))
    , m_shared(std::make_shared<Shared>())
    , m_worker(std::make_unique<WorkerConnection>(m_connectionText))
{}

PunchWriter::~PunchWriter() = default;

bool PunchWriter::Busy() const
{
    return m_shared->overdue.load() > 0;
}

PunchWriter::Outcome PunchWriter::Call(std::function<void(Database &)> job, const QDeadlineTimer &deadline)
{
    // Nothing is posted while an earlier late job is queued or running.
    if (Busy())
        return Outcome::Busy;
    if (deadline.hasExpired())
        return Outcome::TimedOut;
    auto call = std::make_shared<PunchCall>();
    m_worker->Run(
        [call, shared = m_shared, job = std::move(job)](Database &db) {
            {
                const std::lock_guard lock(call->lock);
                // An abandoned job never runs; its overdue count ends here.
                if (call->state == PunchCall::Abandoned) {
                    --shared->overdue;
                    return 0;
                }
                call->state = PunchCall::Running;
            }
            job(db);
            {
                const std::lock_guard lock(call->lock);
                if (call->state == PunchCall::Late)
                    --shared->overdue;
                call->state = PunchCall::Done;
            }
            call->ended.notify_all();
            return 0;
        },
        [](int) {});
    std::unique_lock lock(call->lock);
    const auto ended = [&] { return call->state == PunchCall::Done; };
    if (deadline.isForever())
        call->ended.wait(lock, ended);
    else
        call->ended.wait_for(lock, std::chrono::milliseconds(deadline.remainingTime()), ended);
    if (call->state == PunchCall::Done)
        return Outcome::Answered;
    // Raised with the lock held, before the state changes, so the worker, which needs the lock to
    // see Abandoned or Late, always finds the count already raised.
    ++m_shared->overdue;
    call->state = call->state == PunchCall::Queued ? PunchCall::Abandoned : PunchCall::Late;
    return Outcome::TimedOut;
}

} // namespace kronivo
