#pragma once
// Notices, without a statement and without waiting, that the server ended
// an open connection: the watch listens on the connection's socket, and
// when the server speaks while nobody asked (its farewell when it shuts
// down, or the socket closing) it lets the client library read it. A
// connection found broken is reported once by lost().
//
// Only PostgreSQL connections have a socket to watch; an SQLite connection
// is looked at only by Check(), which finds it lost once its file was moved
// or removed. The watch must go before its connection is closed.

#include <QtCore/QObject>

#include <memory>

class QSocketNotifier;

namespace kronivo {

class Database;

class ConnectionWatch : public QObject {
    Q_OBJECT
public:
    // Watches db (not owned) from now on.
    explicit ConnectionWatch(Database &db, QObject *parent = nullptr);
    ~ConnectionWatch() override;

    // Looks at the connection now, as when the socket turns readable.
    void Check();
    bool IsLost() const { return m_lost; }

signals:
    void lost();

private:
    Database &m_db;
    std::unique_ptr<QSocketNotifier> m_notifier;
    bool m_lost = false;
};

} // namespace kronivo
