#include "dataset/workerconnection.h"

#include <QtCore/QMutex>
#include <QtCore/QThread>

#include <atomic>

namespace kronivo {

class WorkerConnection::Worker : public QObject {
public:
    explicit Worker(QString connectionText) : m_connectionText(std::move(connectionText)) {}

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

WorkerConnection::WorkerConnection(QString connectionText, QObject *parent)
    : QObject(parent), m_thread(new QThread), m_worker(new Worker(std::move(connectionText)))
{
    m_thread->setObjectName(QStringLiteral("database worker"));
    m_worker->moveToThread(m_thread);
    m_thread->start();
}

WorkerConnection::~WorkerConnection()
{
    Worker *worker = m_worker;
    worker->stopping = true;
    // After the running job (queued ones see `stopping` and return): the
    // connection belongs to the worker's thread and is closed there.
    QMetaObject::invokeMethod(
        worker,
        [worker] {
            worker->close();
            delete worker;
        },
        Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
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
        [worker, self = this, job = std::move(job)]() mutable {
            if (worker->stopping)
                return;
            std::function<void()> then = job(worker->connection());
            // Posted to this object; Qt drops it if the object is gone by
            // then (its destructor waits for this job, so it is alive here).
            QMetaObject::invokeMethod(
                self,
                [self, then = std::move(then)] {
                    --self->m_pending;
                    then();
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

} // namespace kronivo
