#pragma once
// How a program's connection to its database stands, and what kind of
// failure a database operation met.

namespace kronivo {

enum class ConnectionState {
    Disconnected,
    Connecting, // an attempt is under way
    Connected,
};

enum class DatabaseErrorKind {
    None,
    Connection, // the connection itself is gone: only reconnecting helps
    Statement,  // the database refused the work; the connection still serves
};

} // namespace kronivo
