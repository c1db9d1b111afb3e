#pragma once
// Preparing a database of one kind into an empty target:
//   blank   - the schema only;
//   initial - the schema and the fixed reference rows (a day shift and the
//             pay-period types among them);
//   demo    - the initial rows and the demonstration company.
// A target that already holds tables is refused, never overwritten. The
// whole preparation, a further step given by the caller included, is one
// transaction, and an SQLite file it created is removed again when it
// fails: a failure leaves nothing behind, and the same command can run again.

#include "dataset/connection/database.h"

#include <functional>
#include <optional>

namespace kronivo::dbprep {

enum class DatabaseKind { Blank, Initial, Demo };

// Work done inside the preparation's transaction after the kind's rows
// (the demonstration fingerprints); false with *error stops everything.
using PreparationStep = std::function<bool(Database &db, QString *error)>;

// "blank", "initial", "demo"
QString kindName(DatabaseKind kind);
std::optional<DatabaseKind> kindFromName(const QString &name);
// The DB.ini [Temp] key of the kind: DBBlank, DBInitial, DBDemo.
QString tempKeyOf(DatabaseKind kind);
// <home>/kronivo-<kind>.sqlite, absolute.
QString homeDatabaseFile(const QString &home, DatabaseKind kind);

// Into the database the connection names (created when it is an SQLite file
// that does not exist yet).
bool prepareDatabase(DatabaseKind kind, const ConnectionString &target, QString *error, const PreparationStep &more = {});

// Into a new SQLite file in home (*file names it), then DB.ini in home:
// the kind's [Temp] entry names the new file, and [General] connString too
// when it named no database yet (an installation's main connection is never
// moved unasked); *madeMain (when given) tells whether it did.
bool prepareInHome(DatabaseKind kind, const QString &home, QString *file, QString *error, const PreparationStep &more = {},
                   bool *madeMain = nullptr);

} // namespace kronivo::dbprep
