#pragma once
// Whether source and destination are one database: an import into itself
// would empty the tables it is about to read, or copy every row twice.
//
// Names cannot tell: a file has hard links and symbolic links, a server is
// reached by host name, address, mapped address or socket folder. So the
// open connections are asked what they are: SQLite by the file's device
// and inode, PostgreSQL by the server's system identifier, the database and
// the schema the connection works in.

#include <QtCore/QString>

namespace kronivo {
class Database;
}

namespace kronivo::intake {

// Before connecting: the two strings name the same database as far as the
// text shows (SQLite files resolved, PostgreSQL host, port, database and
// schema compared without regard to case).
bool sameDatabase(const QString &first, const QString &second);

// What the open database is, as text equal for every connection to it;
// empty with *error set when it cannot be told.
QString databaseIdentity(Database &db, QString *error = nullptr);

enum class Sameness { Different, Same, Unknown };
// Unknown (with *error) when either identity cannot be told.
Sameness compareDatabases(Database &first, Database &second, QString *error = nullptr);

} // namespace kronivo::intake
