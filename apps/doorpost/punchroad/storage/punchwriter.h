#pragma once
// PunchWriter: the punch road's statements on the main database (the
// person lookup, storing a punch, asking whether a punch is there) run on
// a connection of its own on a worker thread, and the screen's thread
// waits for each only up to a deadline. A server that stops answering (its
// processes stopped, a network stall) then costs a touch at most that
// deadline, and the punch goes to the local cache.
//
// A call that misses its deadline either never starts (it was still
// queued: it is dropped) or runs on unseen; its statements may still
// complete on the server later, which is why the upload asks whether a
// punch is already there before storing it (and asks on this same worker,
// after the late call ended). Until a late call ended, the writer is busy
// and further calls answer at once without being posted: while the
// server does not answer, no touch waits for it a second time.
//
// A job runs on the worker thread after the caller may have stopped
// waiting: it must own everything it touches (capture by value or through
// shared pointers), never the caller's stack.

#include "dataset/connection/database.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QString>

#include <functional>
#include <memory>

namespace kronivo {

class WorkerConnection;

class PunchWriter {
public:
    enum class Outcome {
        Answered, // the job ran to its end
        TimedOut, // the deadline passed first: dropped, or running on unseen
        Busy,     // an earlier late job has not ended: nothing was posted
    };

    explicit PunchWriter(QString connectionText);
    // A job still running is left to finish on its own.
    ~PunchWriter();
    PunchWriter(const PunchWriter &) = delete;
    PunchWriter &operator=(const PunchWriter &) = delete;

    const QString &ConnectionText() const { return m_connectionText; }
    Outcome Call(std::function<void(Database &)> job, const QDeadlineTimer &deadline);
    // A job that missed its deadline has not ended yet.
    bool Busy() const;

private:
    struct Shared;
    QString m_connectionText;
    std::shared_ptr<Shared> m_shared;
    std::unique_ptr<WorkerConnection> m_worker;
};

} // namespace kronivo
