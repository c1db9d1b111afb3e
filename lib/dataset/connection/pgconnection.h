#pragma once
// What the PostgreSQL client library knows of a connection without asking
// the server, and a connection attempt made directly through it (so that a
// worker thread can try the server without touching Qt's connection list).

#include "framework/config/connectionstring.h"

#include <QtSql/QSqlDatabase>

#include <atomic>

struct pg_conn;

namespace kronivo::pg {

// The client library's link of an open PostgreSQL database; null for other
// drivers and for connections that never opened.
pg_conn *linkOf(const QSqlDatabase &db);

// Whether the library marked the connection of a PostgreSQL database as
// broken (the server ended it or the network failed). False for other
// drivers and for connections that never opened.
bool isBroken(const QSqlDatabase &db);
// Reads what the server sent meanwhile, without waiting, so that an ended
// connection is noticed; answers false when it is broken.
bool consumeInput(const QSqlDatabase &db);
// The socket of the connection, -1 when there is none.
int socketOf(const QSqlDatabase &db);

// Connects to the server the string names and disconnects again. Waits at
// most timeoutSeconds, and stops early (failing) once *cancel turns true;
// it looks at the flag at least every pollMs. On failure *error says why
// (never with the password).
bool tryConnect(const ConnectionString &connection, int timeoutSeconds, const std::atomic<bool> *cancel, QString *error,
                int pollMs = 50);

} // namespace kronivo::pg
