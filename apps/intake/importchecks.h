#pragma once
// What an import makes sure of before it writes anything: that it alone
// writes into the destination, that it reads the source's tables as they
// are (an unreadable catalogue is an error, never an empty database), and
// that every source table has the columns its rows cannot do without.

#include <QtCore/QStringList>

class TVLMTableSchemaItem;

namespace kronivo {
class Database;
}

namespace kronivo::intake {

// The tables of the database (system tables left out); false with *error
// when the catalogue cannot be read.
bool readTableNames(Database &db, QStringList *names, QString *error);
// Where readTableNames looked, for a message: the database, and on
// PostgreSQL the schema the connection works in (the first of its search
// path that exists, which may not be the one meant).
QString tablesLookedUpIn(Database &db);

// Inside the destination's open write transaction: keeps a second import
// into the same database from running beside this one until the
// transaction ends. On SQLite that transaction holds the database's write
// lock already; on PostgreSQL an advisory lock of the transaction, named
// after the schema, is taken without waiting. False with *refusal when
// another import holds it or it cannot be taken.
bool lockDestinationForImport(Database &destination, QString *refusal);

// The columns a source table must have for its rows to be copied: those
// the destination cannot store a row without, those the key re-mapping
// reads (its own key when others refer to it, its links to other tables)
// and those that tie its rows to others otherwise (a punch's device code).
// A pay-period type table of the older layout is converted row by row, so
// only its key counts there.
QStringList requiredSourceColumns(const TVLMTableSchemaItem &table, bool olderLayout);

// The required columns the source table lacks (empty when none), or false
// with *error when its columns cannot be read.
bool missingSourceColumns(Database &source, const QString &sourceTable, const TVLMTableSchemaItem &table, QStringList *missing,
                          QString *error);

} // namespace kronivo::intake
