#pragma once
// A database connection of its own on a worker thread, for work that only
// reads and may take long or wait on an absent server (counters, reloads),
// so that the thread that asks never waits. Jobs run one after the other on
// the worker with the connection, which is opened on first need from the
// connection string and opened afresh when it broke; a job that finds it
// closed (the server is away) answers as it sees fit. What a job returns
// is handed to its `done` on the thread that owns this object, unless the
// object is gone by then.
//
//   counts.Run([](kronivo::Database &db) { return countRows(db); },
//              [this](int rows) { show(rows); });

#include "dataset/connection/database.h"

#include <QtCore/QObject>

#include <functional>
#include <memory>

class QThread;

namespace kronivo {

class WorkerConnection : public QObject {
    Q_OBJECT
public:
    explicit WorkerConnection(QString connectionText, QObject *parent = nullptr);
    // Queued jobs are dropped; the connection is closed on its thread after
    // the running job, and the thread ends. A running job is waited for
    // briefly, then left to finish (its answer is dropped).
    ~WorkerConnection() override;

    template <class Job, class Done>
    void Run(Job job, Done done)
    {
        Post([job = std::move(job), done = std::move(done)](Database &db) mutable -> std::function<void()> {
            auto result = job(db);
            return [done = std::move(done), result = std::move(result)]() mutable { done(std::move(result)); };
        });
    }

    // Jobs posted whose `done` has not run yet.
    int Pending() const { return m_pending; }
    // Why the connection did not open last time it was needed; empty when it did.
    QString LastOpenError() const;

private:
    class Worker;
    struct Link;
    using Job = std::function<std::function<void()>(Database &)>;
    void Post(Job job);

    QThread *m_thread;
    Worker *m_worker; // lives on m_thread
    std::shared_ptr<Link> m_link;
    int m_pending = 0;
};

} // namespace kronivo
