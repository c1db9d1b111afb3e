// Branches and the replication tasks the enrolment program writes.
#include "dataset/schema/schemacatalogue.h"

namespace kronivo::schema {

namespace {

// One width for TABLE_NAME and for both SGUID columns, so an SGUID copied from a host into a task
// keeps the same limit.
constexpr int kSyncNameSize = 50;

// key() makes PK_BRANCH_ID the table's generated key, both auto-increment and NOT NULL.
TableDef branches()
{
    TableDef t;
    t.name = QStringLiteral("VLM_BRANCH");
    t.note = QStringLiteral("The branches of a replicated installation");
    t.columns = {
        key(QStringLiteral("PK_BRANCH_ID")),
        text(QStringLiteral("BRANCH_NAME"), 100),
        text(QStringLiteral("BRANCH_DESCRIPTION"), 255),
    };
    t.primaryKey = {QStringLiteral("PK_BRANCH_ID")};
    return t;
}

TableDef employeeBranches()
{
    TableDef t;
    t.name = QStringLiteral("VLM_EMP_BRANCH_MAP");
    t.note = QStringLiteral("One row per branch an employee belongs to");
    t.columns = {
        integer(QStringLiteral("TAB_RCID")).notNull().note(QStringLiteral("HR_EMP.PK_EMPID")),
        integer(QStringLiteral("BRANCH_ID")).notNull().note(QStringLiteral("VLM_BRANCH.PK_BRANCH_ID")),
    };
    // The pair forms the key, so an employee appears once per branch; neither column is generated,
    // so autoIncrementColumn() returns nullptr for this table.
    t.primaryKey = {QStringLiteral("TAB_RCID"), QStringLiteral("BRANCH_ID")};
    return t;
}

TableDef syncHosts()
{
    TableDef t;
    t.name = QStringLiteral("VLM_DBSYNCHOST");
    t.note = QStringLiteral("The sync hosts of each branch, each known by its SGUID");
    t.columns = {
        key(QStringLiteral("PK_DBSYNCHOSTID")),
        integer(QStringLiteral("BRANCHID")).notNull(),
        text(QStringLiteral("SGUID"), kSyncNameSize).notNull(),
    };
    t.primaryKey = {QStringLiteral("PK_DBSYNCHOSTID")};
    return t;
}

// Processed comes from flag(), so it defaults to 0. The index on (SGUID, Processed) comes from
// lookupIndex, so at version 1 the table exists without it.
TableDef syncTasks()
{
    TableDef t;
    t.name = QStringLiteral("VLM_DBSYNCTASK");
    t.note = QStringLiteral("One change of an employee or fingerprint row to replicate to one host");
    t.columns = {
        key(QStringLiteral("PK_DBSYNCTASKID")),
        text(QStringLiteral("TABLE_NAME"), kSyncNameSize).noCase().note(QStringLiteral("HR_EMP or HR_EMPFINGERPRINT")),
        integer(QStringLiteral("EmpOwnerID")).note(QStringLiteral("the employee's PK_EMPID")),
        integer(QStringLiteral("RCID")).note(QStringLiteral("the changed row's key")),
        integer(QStringLiteral("JOBTYPE")).note(QStringLiteral("0 insert, 1 update, 2 delete")),
        text(QStringLiteral("FIELDS_LIST")),
        dateTime(QStringLiteral("ADDTIME")),
        dateTime(QStringLiteral("EnableTime")),
        flag(QStringLiteral("Processed")),
        text(QStringLiteral("SGUID"), kSyncNameSize).note(QStringLiteral("the host to replicate to")),
    };
    t.primaryKey = {QStringLiteral("PK_DBSYNCTASKID")};
    t.indexes = {lookupIndex(QStringLiteral("IX_VLM_DBSYNCTASK_HOST"), {QStringLiteral("SGUID"), QStringLiteral("Processed")})};
    return t;
}

} // namespace

// The tables join the catalogue in this order, and each name must be new without regard to case.
void addSyncTables(SchemaCatalogue &catalogue)
{
    catalogue.addTable(branches());
    catalogue.addTable(employeeBranches());
    catalogue.addTable(syncHosts());
    catalogue.addTable(syncTasks());
}

} // namespace kronivo::schema
