/*
 * Reaches the libpq connection beneath a QSqlDatabase through the driver's handle and offers
 * checks on it that need no round trip to the server. linkOf is the common entry: isBroken,
 * consumeInput and socketOf answer a neutral value when it yields null. tryConnect opens its own
 * non-blocking libpq connection from a ConnectionString, drives PQconnectPoll with poll() until
 * success, failure, cancellation or the deadline, and finishes the connection in every case.
 */
#include "dataset/connection/pgconnection.h"

#include <QtCore/QByteArray>
#include <QtCore/QDeadlineTimer>
#include <QtSql/QSqlDriver>

#include <libpq-fe.h>
#include <poll.h>

#include <cerrno>

#include <vector>

namespace kronivo::pg {

namespace {

QString libraryError(PGconn *conn)
{
    // A null conn means the library could not allocate one, so there is no connection to ask for a
    // message.
    return conn ? QString::fromUtf8(PQerrorMessage(conn)).trimmed() : QStringLiteral("out of memory");
}

} // namespace

PGconn *linkOf(const QSqlDatabase &db)
{
    if (!db.isValid() || !db.driver())
        return nullptr;
    // The Qt driver declares the handle by the struct's own name.
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || (qstrcmp(handle.typeName(), "pg_conn*") != 0 && qstrcmp(handle.typeName(), "PGconn*") != 0))
        return nullptr;
    // The variant holds the pointer itself; constData points at that pointer, hence the double
    // indirection.
    return *static_cast<PGconn *const *>(handle.constData());
}

bool isBroken(const QSqlDatabase &db)
{
    PGconn *conn = linkOf(db);
    return conn && PQstatus(conn) == CONNECTION_BAD;
}

bool consumeInput(const QSqlDatabase &db)
{
    PGconn *conn = linkOf(db);
    // Not a PostgreSQL link: there is nothing to read, so the connection counts as healthy.
    if (!conn)
        return true;
    // PQconsumeInput answers 0 when reading fails, for example because the server closed the
    // socket.
    if (PQconsumeInput(conn) == 0)
        return false;
    // Nothing here listens for notifications; drop any so none pile up.
    while (PGnotify *notify = PQnotifies(conn))
        PQfreemem(notify);
    return PQstatus(conn) != CONNECTION_BAD;
}

int socketOf(const QSqlDatabase &db)
{
    PGconn *conn = linkOf(db);
    return conn ? PQsocket(conn) : -1;
}

bool tryConnect(const ConnectionString &connection, int timeoutSeconds, const std::atomic<bool> *cancel, QString *error,
                int pollMs)
{
    const auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    // The same parts the Qt driver hands the library when it opens.
    std::vector<QByteArray> keys, values;
    // Empty values are left out so that libpq falls back on its defaults; an empty password adds
    // no key.
    const auto add = [&](const char *key, const QString &value) {
        if (!value.isEmpty()) {
            keys.emplace_back(key);
            values.push_back(value.toUtf8());
        }
    };
    add("host", connection.host().trimmed());
    add("port", QString::number(connection.port()));
    add("dbname", connection.database().trimmed());
    add("user", connection.userId().trimmed());
    add("password", connection.password());
    add("sslmode", connection.sslMode().trimmed().toLower());
    add("connect_timeout", QString::number(timeoutSeconds));
    std::vector<const char *> keyPointers, valuePointers;
    for (size_t i = 0; i < keys.size(); ++i) {
        keyPointers.push_back(keys[i].constData());
        valuePointers.push_back(values[i].constData());
    }
    // The key and value arrays end with null, as PQconnectStartParams expects; the pointers stay
    // valid while keys and values live.
    keyPointers.push_back(nullptr);
    valuePointers.push_back(nullptr);

    // The final 0 keeps dbname from being expanded as a connection string.
    PGconn *conn = PQconnectStartParams(keyPointers.data(), valuePointers.data(), 0);
    if (!conn || PQstatus(conn) == CONNECTION_BAD) {
        const QString text = libraryError(conn);
        PQfinish(conn);
        return fail(text);
    }
    // The deadline repeats connect_timeout on this side so that the polling loop stops by itself;
    // 5 seconds gives 5000 ms.
    const QDeadlineTimer deadline(qint64(timeoutSeconds) * 1000);
    // The first wait is for the socket to become writable, as libpq's polling protocol begins.
    PostgresPollingStatusType status = PGRES_POLLING_WRITING;
    QString failure;
    while (true) {
        if (status == PGRES_POLLING_OK)
            break;
        if (status == PGRES_POLLING_FAILED) {
            failure = libraryError(conn);
            break;
        }
        if (cancel && cancel->load()) {
            failure = QStringLiteral("cancelled");
            break;
        }
        if (deadline.hasExpired()) {
            failure = QStringLiteral("timeout expired");
            break;
        }
        // The socket may change while the library tries further addresses.
        pollfd fd{PQsocket(conn), short(status == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0};
        // A timeout or EINTR just loops again, so the cancel flag and the deadline are looked at
        // at least every pollMs.
        const int ready = ::poll(&fd, 1, pollMs);
        if (ready > 0)
            status = PQconnectPoll(conn);
        else if (ready < 0 && errno != EINTR) {
            failure = QStringLiteral("cannot wait for the server");
            break;
        }
    }
    // Only whether the server can be reached is tested: the link is closed on success as well as
    // on failure.
    PQfinish(conn);
    return failure.isEmpty() ? true : fail(failure);
}

} // namespace kronivo::pg
