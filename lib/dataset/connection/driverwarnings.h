#pragma once
// What the PostgreSQL client library and Qt's driver over it would write to
// standard error by themselves, on their own lines, when the server goes
// away: the server's farewell ("FATAL: terminating connection due to
// administrator command", printed by the library's default notice
// processor), and a warning for every prepared statement the driver can no
// longer free on the server ("Unable to free statement: no connection to
// the server", each followed by an empty line). A build stopped by a
// server going away would bury its one line of reason under a dozen of
// these. Neither tells anything the failing statement does not report
// itself (and the server frees a session's statements when the session
// ends), so they are dropped. Other notices of the server go to Qt's
// message handler, every other message on to the handler that was there.

class QSqlDatabase;

namespace kronivo {

// For a PostgreSQL connection just opened; installs the process's filter
// of the driver's warnings the first time.
void quietenPostgresConnection(const QSqlDatabase &db);

} // namespace kronivo
