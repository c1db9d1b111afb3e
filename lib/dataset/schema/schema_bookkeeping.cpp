// The schema version and the logs of replicated installations.
#include "dataset/schema/schemacatalogue.h"

namespace kronivo::schema {

namespace {

// Width shared by the table-name and host (SGUID) text columns of all three replication tables, so
// changing it resizes those columns in VLM_UPDATELOG, VLM_KEYMAP and VLM_TABLEUPDATELOG together.
constexpr int kBookkeepingNameSize = 50;

// Each change becomes one row naming the table, the changed row's key and a JOBTYPE code: an
// update to row 42 of HR_EMP is stored as TABLE_NAME HR_EMP, RCID 42, JOBTYPE 1.
TableDef updateLog()
{
    TableDef t;
    t.name = QStringLiteral("VLM_UPDATELOG");
    t.note = QStringLiteral("Changes recorded for the replication service; its presence marks a replicated installation");
    t.columns = {
        key(QStringLiteral("PK_UPDATELOGID")),
        text(QStringLiteral("TABLE_NAME"), kBookkeepingNameSize).noCase(),
        integer(QStringLiteral("RCID")).note(QStringLiteral("key of the changed row")),
        integer(QStringLiteral("JOBTYPE")).note(QStringLiteral("0 insert, 1 update, 2 delete")),
        dateTime(QStringLiteral("UPDATETIME")),
        text(QStringLiteral("SGUID"), kBookkeepingNameSize).note(QStringLiteral("the host that made the change")),
    };
    t.primaryKey = {QStringLiteral("PK_UPDATELOGID")};
    return t;
}

TableDef keyMap()
{
    TableDef t;
    t.name = QStringLiteral("VLM_KEYMAP");
    t.note = QStringLiteral("Keys of rows sent to other branches: the local key beside the key the row got there");
    t.columns = {
        key(QStringLiteral("PK_KEYMAPID")),
        text(QStringLiteral("LOCAL_TAB_NAME"), kBookkeepingNameSize).noCase(),
        integer(QStringLiteral("LOCAL_RCID")),
        integer(QStringLiteral("REMOTE_RCID")),
        text(QStringLiteral("SGUID"), kBookkeepingNameSize),
    };
    t.primaryKey = {QStringLiteral("PK_KEYMAPID")};
    return t;
}

// Unlike the other two logs, TableName is notNull here, and the index runs over TableName then
// UpdateTime, so one table's rows can be found in time order.
TableDef tableUpdateLog()
{
    TableDef t;
    t.name = QStringLiteral("VLM_TABLEUPDATELOG");
    t.note = QStringLiteral("When each table was last changed, for programs that reload on change");
    t.columns = {
        key(QStringLiteral("PK_TABLEUPDATELOGID")),
        text(QStringLiteral("TableName"), kBookkeepingNameSize).notNull().noCase(),
        dateTime(QStringLiteral("UpdateTime")),
    };
    t.primaryKey = {QStringLiteral("PK_TABLEUPDATELOGID")};
    t.indexes = {
        lookupIndex(QStringLiteral("IX_VLM_TABLEUPDATELOG_TABLE"), {QStringLiteral("TableName"), QStringLiteral("UpdateTime")})};
    return t;
}

} // namespace

// Left outside the anonymous namespace, so code beyond this file can reach it as well as
// addBookkeepingTables. The name comes from kSchemaVersionTable rather than a literal.
TableDef schemaVersionTable()
{
    TableDef t;
    t.name = QString::fromLatin1(kSchemaVersionTable);
    t.note = QStringLiteral("One row per schema step the database has received; the highest is its version");
    t.columns = {
        integer(QStringLiteral("Version")).notNull(),
        text(QStringLiteral("Description"), 200),
    };
    // Version alone is the key, so each schema step can be recorded only once.
    t.primaryKey = {QStringLiteral("Version")};
    return t;
}

// Registers the version table first, then the three replication tables.
void addBookkeepingTables(SchemaCatalogue &catalogue)
{
    catalogue.addTable(schemaVersionTable());
    catalogue.addTable(updateLog());
    catalogue.addTable(keyMap());
    catalogue.addTable(tableUpdateLog());
}

} // namespace kronivo::schema
