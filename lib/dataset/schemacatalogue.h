#pragma once
// The schema catalogue: every table of the suite's databases, declared once,
// from which the DDL of both dialects, the field types of datasets and the
// migrations are derived. Field types come from here, never from the driver
// (SQLite reports dates as text).

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtCore/QVector>

namespace kronivo {

enum class SqlDialect { SQLite, PostgreSQL };

enum class ColumnType {
    Integer,   // 32-bit integer; flags are integers 0/1, never booleans
    BigInt,    // 64-bit integer
    Double,    // amounts of time, scores
    Text,      // size = maximum length (0 = unbounded)
    DateTime,  // TDateTime; SQLite TEXT "yyyy-MM-dd HH:mm:ss.zzz", PostgreSQL timestamp
    Blob,      // BLOB / BYTEA
};

struct ColumnDef {
    QString name;
    ColumnType type = ColumnType::Integer;
    int size = 0;                 // for Text
    bool notNull = false;
    bool autoIncrement = false;   // the table's generated key
    bool caseInsensitive = false; // compared without regard to case
    QVariant defaultValue;        // null QVariant = no default
    QString note;                 // what the column holds
};

struct IndexDef {
    QString name;
    QStringList columns;
    bool unique = false;
    bool caseInsensitive = false; // on lower(column) in PostgreSQL, NOCASE in SQLite
};

struct TableDef {
    QString name;
    QString note;                 // one line: what the table holds
    QVector<ColumnDef> columns;
    QStringList primaryKey;
    QVector<IndexDef> indexes;

    const ColumnDef *column(const QString &columnName) const; // case-insensitive; nullptr if absent
    const ColumnDef *autoIncrementColumn() const;
};

class SchemaCatalogue {
public:
    SchemaCatalogue() = default;
    explicit SchemaCatalogue(QVector<TableDef> tables);

    const QVector<TableDef> &tables() const { return m_tables; }
    const TableDef *table(const QString &tableName) const; // case-insensitive; nullptr if absent
    void addTable(TableDef table);

private:
    QVector<TableDef> m_tables;
};

// The main database shared by all programs.
const SchemaCatalogue &mainSchema();
// The terminal's local punch cache database.
const SchemaCatalogue &localCacheSchema();

} // namespace kronivo
