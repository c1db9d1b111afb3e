#pragma once
// Whether two connection strings name the same database, however they are
// spelled: an import from a database into itself would first empty the
// tables it is about to read.

#include <QtCore/QString>

namespace kronivo::intake {

// SQLite: the same file (paths resolved, links followed). PostgreSQL: the
// same host, port, database and schema (host and database names without
// regard to case). Strings that cannot be read are compared as text,
// without regard to case.
bool sameDatabase(const QString &first, const QString &second);

} // namespace kronivo::intake
