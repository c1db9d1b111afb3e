#pragma once
// Opens a database connection on a thread of its own and hands it over to
// the thread that asked, so that the asking thread never waits for a server
// that is slow or away. The answer arrives as the signal finished() on the
// thread that owns the opener; TakeDatabase() then gives the connection,
// already belonging to that thread.
//
// The attempt first asks whether the server answers at all (PostgreSQL: a
// connection made and closed through the client library, given up at the
// connect timeout or as soon as the attempt is cancelled; SQLite: the file
// is there), then opens the Qt connection there, with its session set-up,
// and moves its driver to the asking thread (what Qt 6.8 offers as
// QSqlDatabase::moveToThread; no query is bound to it while it moves).

#include "dataset/connection/database.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <atomic>
#include <memory>

class QThread;

namespace kronivo {

class ConnectionOpener : public QObject {
    Q_OBJECT
public:
    explicit ConnectionOpener(QObject *parent = nullptr);
    // Cancels a running attempt and waits for its thread briefly; a thread
    // that does not end in time (a name lookup that hangs) is left to finish
    // on its own and closes what it opened.
    ~ConnectionOpener() override;

    // Starts an attempt for the owner's thread; false (nothing started)
    // while one runs.
    bool Start(const QString &connectionText);
    // The running attempt reports nothing and ends soon, on its own; a new
    // one may start at once.
    void Cancel();
    bool IsRunning() const { return m_running; }
    // After finished(true): the opened connection (once).
    Database TakeDatabase();

    // Whether the server (or file) answers now, on the calling thread.
    static bool Reachable(const ConnectionString &connection, const std::atomic<bool> *cancel, QString *error);

signals:
    void finished(bool opened, const QString &error);

private:
    struct Attempt;
    void attemptDone(const std::shared_ptr<Attempt> &attempt);

    std::shared_ptr<Attempt> m_attempt;
    QPointer<QThread> m_thread; // frees itself when it ends
    Database m_opened;
    bool m_running = false;
};

} // namespace kronivo
