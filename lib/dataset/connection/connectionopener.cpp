/*
 * Runs each connection attempt on a new thread that shares one Attempt record with the opener. The
 * worker fills the record under its lock and ends, and the opener's thread picks up the result in
 * attemptDone. Cancel and the destructor mark the record cancelled and drop it, so whichever side
 * sees the flag closes a late connection, and attemptDone ignores any record it no longer holds.
 */
#include "dataset/connection/connectionopener.h"

#include "dataset/connection/pgconnection.h"

#include <QtCore/QFileInfo>
#include <QtCore/QMutex>
#include <QtCore/QThread>

namespace kronivo {

namespace {
// How long a cancelled attempt may take to notice before it is left alone.
constexpr int kCancelWaitMs = 500;
} // namespace

// The worker's lambda and the opener both hold this record, and whichever lets go last frees it,
// so the worker can finish after the opener is gone.
struct ConnectionOpener::Attempt {
    // Atomic because the worker, and the reachability check it is passed to, read it without
    // taking the lock.
    std::atomic<bool> cancelled{false};
    QMutex lock; // guards the fields below between the two threads
    bool opened = false;
    QString error;
    Database db;
};

ConnectionOpener::ConnectionOpener(QObject *parent)
    : QObject(parent)
{}

ConnectionOpener::~ConnectionOpener()
{
    // Setting the flag before the wait lets a worker that is still probing give up within the
    // wait.
    if (m_attempt)
        m_attempt->cancelled = true;
    if (m_thread)
        m_thread->wait(kCancelWaitMs);
    Cancel();
}

bool ConnectionOpener::Reachable(const ConnectionString &connection, const std::atomic<bool> *cancel, QString *error)
{
    if (const QString problem = connection.validate(); !problem.isEmpty()) {
        *error = problem;
        return false;
    }
    if (connection.provider() == DatabaseProvider::SQLite) {
        const QString file = connection.dataSource().trimmed();
        if (!QFileInfo::exists(file)) {
            *error = QStringLiteral("The database file \"%1\" does not exist").arg(file);
            return false;
        }
        return true;
    }
    QString why;
    if (!pg::tryConnect(connection, kPostgresConnectTimeoutSeconds, cancel, &why)) {
        *error = QStringLiteral("Cannot open the database %1: %2").arg(connection.toDisplayString(), why);
        return false;
    }
    return true;
}

bool ConnectionOpener::Start(const QString &connectionText)
{
    if (m_running)
        return false;
    auto attempt = std::make_shared<Attempt>();
    const ConnectionString connection = ConnectionString::parse(connectionText);
    QThread *target = thread();
    // The lambda captures the shared record by value and not this, so it never touches the opener
    // itself.
    QThread *worker = QThread::create([attempt, connection, target] {
        QString error;
        Database db;
        if (Reachable(connection, &attempt->cancelled, &error) && !attempt->cancelled) {
            db = Database::open(connection);
            if (!db.isOpen())
                error = db.errorString();
        }
        const QMutexLocker lock(&attempt->lock);
        // This is checked under the same lock that Cancel takes. Either the worker sees the flag
        // and closes the connection here, or it hands the connection over and Cancel closes it on
        // the opener's side.
        if (attempt->cancelled || !db.isOpen()) {
            db.close(); // on this thread, which still owns it
            attempt->error = error;
            return;
        }
        db.moveToThread(target);
        attempt->opened = true;
        attempt->db = std::move(db);
    });
    worker->setObjectName(QStringLiteral("connection opener"));
    // The worker thread deletes itself once it ends, and m_thread, being a QPointer, then reads
    // null.
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    // Queued to this thread: finished() comes from the worker.
    connect(worker, &QThread::finished, this, [this, attempt] { attemptDone(attempt); });
    m_attempt = attempt;
    m_thread = worker;
    m_running = true;
    worker->start();
    return true;
}

void ConnectionOpener::Cancel()
{
    if (m_attempt) {
        const QMutexLocker lock(&m_attempt->lock);
        m_attempt->cancelled = true;
        // Opened and handed over already: it belongs to this thread now.
        m_attempt->db.close();
    }
    m_attempt.reset();
    m_running = false;
    if (m_thread)
        m_thread->disconnect(this);
    m_thread = nullptr;
}

Database ConnectionOpener::TakeDatabase()
{
    return std::move(m_opened);
}

void ConnectionOpener::attemptDone(const std::shared_ptr<Attempt> &attempt)
{
    if (attempt != m_attempt)
        return; // cancelled meanwhile
    m_attempt.reset();
    m_thread = nullptr;
    m_running = false;
    bool opened = false;
    QString error;
    {
        const QMutexLocker lock(&attempt->lock);
        opened = attempt->opened;
        error = attempt->error;
        // The connection moves out of the record into m_opened, where TakeDatabase finds it.
        m_opened = std::move(attempt->db);
    }
    emit finished(opened, error);
}

} // namespace kronivo
