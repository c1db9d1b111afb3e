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
    Integer,  // 32-bit integer; flags are integers 0/1, never booleans
    BigInt,   // 64-bit integer
    Double,   // amounts of time, scores
    Text,     // size = maximum length (0 = unbounded)
    DateTime, // TDateTime; SQLite TEXT "yyyy-MM-dd HH:mm:ss.zzz", PostgreSQL timestamp
    Blob,     // BLOB / BYTEA
};

struct ColumnDef {
    QString name;
    ColumnType type = ColumnType::Integer;
    int size = 0; // for Text
    bool notNull = false;
    bool autoIncrement = false;   // the table's generated key
    bool caseInsensitive = false; // compared without regard to case
    QVariant defaultValue;        // null QVariant = no default
    QString note;                 // what the column holds
    int sinceVersion = 1;         // the schema version that added it
};

struct IndexDef {
    QString name;
    QStringList columns;
    bool unique = false;
    bool caseInsensitive = false; // on lower(column) in PostgreSQL, NOCASE in SQLite
    int sinceVersion = 1;         // the schema version that added it
};

struct TableDef {
    QString name;
    QString note; // one line: what the table holds
    QVector<ColumnDef> columns;
    QStringList primaryKey;
    QVector<IndexDef> indexes;
    int sinceVersion = 1; // the schema version that added it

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

    // The highest version any table, column or index was added in.
    int latestVersion() const;
    // The schema as it stood at a version: what was added later left out.
    SchemaCatalogue atVersion(int version) const;

private:
    QVector<TableDef> m_tables;
};

// The main database shared by all programs.
const SchemaCatalogue &mainSchema();
// The terminal's local punch cache database.
const SchemaCatalogue &localCacheSchema();

// The table that records which schema versions a database has received.
inline constexpr const char *kSchemaVersionTable = "VLM_SCHEMAVERSION";

// Terse declarations for the catalogue's tables:
//   text("EMPCode", 50).notNull().noCase().note("...")
namespace schema {

class Column {
public:
    Column(const QString &name, ColumnType type, int size = 0);
    Column &notNull()
    {
        m_def.notNull = true;
        return *this;
    }
    Column &autoIncrement()
    {
        m_def.autoIncrement = true;
        m_def.notNull = true;
        return *this;
    }
    Column &noCase()
    {
        m_def.caseInsensitive = true;
        return *this;
    }
    Column &byDefault(const QVariant &value)
    {
        m_def.defaultValue = value;
        return *this;
    }
    Column &since(int version)
    {
        m_def.sinceVersion = version;
        return *this;
    }
    Column &note(const QString &text)
    {
        m_def.note = text;
        return *this;
    }
    operator ColumnDef() const { return m_def; }

private:
    ColumnDef m_def;
};

inline Column integer(const QString &name)
{
    return Column(name, ColumnType::Integer);
}
inline Column bigint(const QString &name)
{
    return Column(name, ColumnType::BigInt);
}
inline Column real(const QString &name)
{
    return Column(name, ColumnType::Double);
}
inline Column text(const QString &name, int size = 0)
{
    return Column(name, ColumnType::Text, size);
}
inline Column dateTime(const QString &name)
{
    return Column(name, ColumnType::DateTime);
}
inline Column blob(const QString &name)
{
    return Column(name, ColumnType::Blob);
}
// A flag: integer 0/1, 0 unless set.
inline Column flag(const QString &name)
{
    return Column(name, ColumnType::Integer).byDefault(0);
}
// The table's generated key.
inline Column key(const QString &name)
{
    return Column(name, ColumnType::Integer).autoIncrement();
}

IndexDef index(const QString &name, const QStringList &columns);
IndexDef uniqueIndex(const QString &name, const QStringList &columns);
IndexDef uniqueNoCaseIndex(const QString &name, const QString &column);
// The version that added the look-up indexes the workload needs.
inline constexpr int kLookupIndexVersion = 2;
IndexDef lookupIndex(const QString &name, const QStringList &columns);
// The version that added the count of failed logins (VLM_LOGINFAILURE).
inline constexpr int kLoginFailureVersion = 3;

// The version table, in every database.
TableDef schemaVersionTable();

// The tables of each area, in the files schema_<area>.cpp.
void addPeopleTables(SchemaCatalogue &catalogue);
void addShiftTables(SchemaCatalogue &catalogue);
void addAttendanceTables(SchemaCatalogue &catalogue);
void addPayPeriodTables(SchemaCatalogue &catalogue);
void addFingerprintTables(SchemaCatalogue &catalogue);
void addSyncTables(SchemaCatalogue &catalogue);
void addBookkeepingTables(SchemaCatalogue &catalogue);
void addLocalCacheTables(SchemaCatalogue &catalogue);

// HR_PAYRLMSCHTYPE as older databases laid it out (day rules in columns);
// not part of any schema here, described for the import tool.
const TableDef &legacyPayPeriodTypeTable();

} // namespace schema

} // namespace kronivo
