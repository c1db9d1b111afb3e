#pragma once
// Preparing a database of one kind into an empty target:
//   blank   - the schema only;
//   initial - the schema and the fixed reference rows;
//   demo    - the initial rows and the demonstration company.
// A target that already holds tables is refused, never overwritten. The
// whole preparation is one transaction, so a failure leaves nothing behind.

#include "dataset/database.h"

#include <optional>

namespace kronivo::dbprep {

enum class DatabaseKind { Blank, Initial, Demo };

// "blank", "initial", "demo"
QString kindName(DatabaseKind kind);
std::optional<DatabaseKind> kindFromName(const QString &name);
// The DB.ini [Temp] key of the kind: DBBlank, DBInitial, DBDemo.
QString tempKeyOf(DatabaseKind kind);
// <home>/kronivo-<kind>.sqlite, absolute.
QString homeDatabaseFile(const QString &home, DatabaseKind kind);

// Into the database the connection names (created when it is an SQLite file
// that does not exist yet).
bool prepareDatabase(DatabaseKind kind, const ConnectionString &target, QString *error);

// Into a new SQLite file in home, then DB.ini in home pointing at it. On
// success *file names the database written.
bool prepareInHome(DatabaseKind kind, const QString &home, QString *file, QString *error);

} // namespace kronivo::dbprep
