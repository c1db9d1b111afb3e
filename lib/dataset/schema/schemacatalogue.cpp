/*
 * Implements the catalogue's look-ups, its versioning and the terse index builders the area files
 * use. Tables sit in one vector in the order they were added, and table and column names match
 * without regard to case, both in look-ups and in the duplicate check of addTable. Each table,
 * column and index carries the version that added it: latestVersion takes the highest, and
 * atVersion copies the catalogue without anything newer. mainSchema and localCacheSchema each
 * build their catalogue once, on first call, from the area functions.
 */
#include "dataset/schema/schemacatalogue.h"

#include <algorithm>

namespace kronivo {

namespace {

// Case-insensitive, so "vlm_branch" finds VLM_BRANCH and a second "Vlm_Branch" counts as a
// duplicate.
bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

// Returns the first match as a pointer into columns, which stays valid only while this TableDef is
// left unchanged.
const ColumnDef *TableDef::column(const QString &columnName) const
{
    for (const ColumnDef &c : columns)
        if (sameName(c.name, columnName))
            return &c;
    return nullptr;
}

// The first column marked by key() or autoIncrement(); nullptr when none is, as for
// VLM_EMP_BRANCH_MAP.
const ColumnDef *TableDef::autoIncrementColumn() const
{
    for (const ColumnDef &c : columns)
        if (c.autoIncrement)
            return &c;
    return nullptr;
}

SchemaCatalogue::SchemaCatalogue(QVector<TableDef> tables)
{
    for (TableDef &t : tables)
        addTable(std::move(t));
}

const TableDef *SchemaCatalogue::table(const QString &tableName) const
{
    for (const TableDef &t : m_tables)
        if (sameName(t.name, tableName))
            return &t;
    return nullptr;
}

void SchemaCatalogue::addTable(TableDef table)
{
    // Q_ASSERT_X checks only in builds without QT_NO_DEBUG; where it is compiled out, a duplicate
    // is appended and table() still returns the earlier one.
    Q_ASSERT_X(this->table(table.name) == nullptr, "SchemaCatalogue::addTable", qPrintable(table.name));
    m_tables.append(std::move(table));
}

int SchemaCatalogue::latestVersion() const
{
    // Starts at 1 because every sinceVersion defaults to 1, so an empty catalogue also reports 1.
    int latest = 1;
    for (const TableDef &t : m_tables) {
        latest = std::max(latest, t.sinceVersion);
        for (const ColumnDef &c : t.columns)
            latest = std::max(latest, c.sinceVersion);
        for (const IndexDef &i : t.indexes)
            latest = std::max(latest, i.sinceVersion);
    }
    return latest;
}

// Tables added after the version are dropped whole, and later columns and indexes are removed from
// the copies; atVersion(1) keeps VLM_DBSYNCTASK but without IX_VLM_DBSYNCTASK_HOST, which has
// version 2. The copies go straight into m_tables without addTable's check.
SchemaCatalogue SchemaCatalogue::atVersion(int version) const
{
    SchemaCatalogue result;
    for (const TableDef &t : m_tables) {
        if (t.sinceVersion > version)
            continue;
        TableDef copy = t;
        copy.columns.removeIf([&](const ColumnDef &c) { return c.sinceVersion > version; });
        copy.indexes.removeIf([&](const IndexDef &i) { return i.sinceVersion > version; });
        result.m_tables.append(std::move(copy));
    }
    return result;
}

const SchemaCatalogue &mainSchema()
{
    // A function-local static is initialised once, thread-safely, on first use; the table order
    // follows these calls, with the version table first.
    static const SchemaCatalogue catalogue = [] {
        SchemaCatalogue c;
        schema::addBookkeepingTables(c);
        schema::addPeopleTables(c);
        schema::addShiftTables(c);
        schema::addPayPeriodTables(c);
        schema::addAttendanceTables(c);
        schema::addFingerprintTables(c);
        schema::addSyncTables(c);
        return c;
    }();
    return catalogue;
}

const SchemaCatalogue &localCacheSchema()
{
    static const SchemaCatalogue catalogue = [] {
        SchemaCatalogue c;
        schema::addLocalCacheTables(c);
        return c;
    }();
    return catalogue;
}

namespace schema {

Column::Column(const QString &name, ColumnType type, int size)
{
    m_def.name = name;
    m_def.type = type;
    m_def.size = size;
}

IndexDef index(const QString &name, const QStringList &columns)
{
    IndexDef def;
    def.name = name;
    def.columns = columns;
    return def;
}

IndexDef uniqueIndex(const QString &name, const QStringList &columns)
{
    IndexDef def = index(name, columns);
    def.unique = true;
    return def;
}

IndexDef uniqueNoCaseIndex(const QString &name, const QString &column)
{
    IndexDef def = uniqueIndex(name, {column});
    def.caseInsensitive = true;
    return def;
}

// A plain index whose sinceVersion is kLookupIndexVersion (2), so older schemas leave it out.
IndexDef lookupIndex(const QString &name, const QStringList &columns)
{
    IndexDef def = index(name, columns);
    def.sinceVersion = kLookupIndexVersion;
    return def;
}

} // namespace schema

} // namespace kronivo
