#include "dataset/connection/workerconnection.h"

#include <QtCore/QMutex>
#include <QtCore/QThread>

#include <atomic>

namespace kronivo {

namespace {
// How long going away waits for a running job before leaving it behind.
constexpr int kStopWaitMs = 200;
} // namespace

class WorkerConnection::Worker : public QObject {
public:
    explicit Worker(QString connectionText)
        : m_connectionText(std::move(connectionText))
    {}

    Database &connection()
    {
        if (m_db.connectionBroken()) {
            m_db = Database::open(m_connectionText);
            const QMutexLocker lock(&m_errorLock);
            m_openError = m_db.isOpen() ? QString() : m_db.errorString();
        }
        return m_db;
    }
    void close() { m_db.close(); }
    std::atomic<bool> stopping{false};
    QString openError() const
    {
        const QMutexLocker lock(&m_errorLock);
        return m_openError;
    }

private:
    QString m_connectionText;
    Database m_db;
    mutable QMutex m_errorLock;
    QString m_openError;
};

// Who the jobs' answers go to; cleared when the owner goes, so that a job
// finishing later posts nothing to a dead object.
struct WorkerConnection::Link {
    QMutex lock;
    WorkerConnection *owner = nullptr;
};

WorkerConnection::WorkerConnection(QString connectionText, QObject *parent)
    : QObject(parent)
    , m_thread(new QThread)
    , m_worker(new Worker(std::move(connectionText)))
    , m_link(std::make_shared<Link>())
{
    m_link->owner = this;
    m_thread->setObjectName(QStringLiteral("database worker"));
    m_worker->moveToThread(m_thread);
    m_thread->start();
}

WorkerConnection::~WorkerConnection()
{
    {
        const QMutexLocker lock(&m_link->lock);
        m_link->owner = nullptr;
    }
    Worker *worker = m_worker;
    worker->stopping = true;
    // After the running job (queued ones see `stopping` and return): the
    // connection belongs to the worker's thread and is closed there, and
    // the thread ends.
    QMetaObject::invokeMethod(
        worker,
        [worker] {
            worker->close();
            delete worker;
            QThread::currentThread()->quit();
        },
        Qt::QueuedConnection);
    // A job that waits on an absent server is not waited for: the thread
    // is left to finish it and frees itself.
    if (m_thread->wait(kStopWaitMs)) {
        delete m_thread;
    } else {
        connect(m_thread, &QThread::finished, m_thread, &QObject::deleteLater);
        if (m_thread->isFinished())
            delete m_thread;
    }
}

QString WorkerConnection::LastOpenError() const
{
    return m_worker->openError();
}

void WorkerConnection::Post(Job job)
{
    ++m_pending;
    Worker *worker = m_worker;
    QMetaObject::invokeMethod(
        worker,
        [worker, link = m_link, job = std::move(job)]() mutable {
            if (worker->stopping)
                return;
            std::function<void()> then = job(worker->connection());
            // Posted while the owner cannot go; Qt drops the event should
            // the owner go before it is delivered.
            const QMutexLocker lock(&link->lock);
            if (WorkerConnection *owner = link->owner) {
                QMetaObject::invokeMethod(
                    owner,
                    [owner, then = std::move(then)] {
                        --owner->m_pending;
                        then();
                    },
                    Qt::QueuedConnection);
            }
        },
        Qt::QueuedConnection);
}

} // namespace kronivo
