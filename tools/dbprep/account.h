#pragma once
// A short account of a database, one figure a line ("employees: 50"), and a
// full dump of its rows in a stable text form for comparing two databases.

#include "dataset/connection/database.h"

namespace kronivo::dbprep {

// Nullopt-like: an empty list with *error set when a count fails.
QStringList databaseAccount(Database &db, QString *error);

// Every row of every table of the catalogue, ordered by key, one line a row,
// values in the suite's form (dates as storage text, blobs in hex, NULL as
// \N, and \, | and line breaks in texts escaped with a backslash).
QStringList dumpDatabase(Database &db, const SchemaCatalogue &catalogue, QString *error);

} // namespace kronivo::dbprep
