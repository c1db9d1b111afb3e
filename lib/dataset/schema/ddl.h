#pragma once
// DDL for both dialects, generated from the schema catalogue. Names are
// written unquoted, as the catalogue spells them, so that PostgreSQL folds
// them and every spelling in the programs' SQL matches.

#include "dataset/schema/schemacatalogue.h"

#include <QtCore/QStringList>

namespace kronivo::ddl {

// The column's type with its size, e.g. "VARCHAR(50)", "TIMESTAMP(3)".
QString columnType(const ColumnDef &column, SqlDialect dialect);
// The whole column clause: name, type, collation, NOT NULL, DEFAULT.
QString columnDefinition(const ColumnDef &column, SqlDialect dialect);
// A default value as an SQL literal.
QString literal(const QVariant &value, ColumnType type);

QString createTable(const TableDef &table, SqlDialect dialect);
QString createIndex(const TableDef &table, const IndexDef &index, SqlDialect dialect);
QString addColumn(const TableDef &table, const ColumnDef &column, SqlDialect dialect);

// After rows were inserted with explicit keys: moves PostgreSQL's key
// generator past the highest key. Empty for SQLite, whose AUTOINCREMENT
// follows explicit keys by itself, and for tables without a generated key.
QString syncKeyGenerator(const TableDef &table, SqlDialect dialect);

// CREATE TABLE followed by its indexes.
QStringList createTableWithIndexes(const TableDef &table, SqlDialect dialect);
// Every table of the catalogue, in order.
QStringList createSchema(const SchemaCatalogue &catalogue, SqlDialect dialect);

} // namespace kronivo::ddl
