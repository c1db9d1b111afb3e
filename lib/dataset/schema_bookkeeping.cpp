/*
 * Declares the version table, which keeps one row per schema step a database has received, and
 * adds it to both the main and the local cache catalogues, so each database records its own
 * version.
 */
#include "dataset/schemacatalogue.h"

namespace kronivo::schema {

namespace {

TableDef schemaVersionTable()
{
    TableDef t;
    t.name = QString::fromLatin1(kSchemaVersionTable);
    t.note = QStringLiteral("One row per schema step the database has received; the highest is its version");
    t.columns = {
        integer(QStringLiteral("Version")).notNull(),
        text(QStringLiteral("Description"), 200),
    };
    // Version is the key, so each step is recorded once.
    t.primaryKey = {QStringLiteral("Version")};
    return t;
}

} // namespace

void addBookkeepingTables(SchemaCatalogue &catalogue)
{
    catalogue.addTable(schemaVersionTable());
}

void addLocalCacheTables(SchemaCatalogue &catalogue)
{
    catalogue.addTable(schemaVersionTable());
}

} // namespace kronivo::schema
