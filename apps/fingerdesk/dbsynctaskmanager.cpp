/*
 * Writes replication task rows into VLM_DBSYNCTASK. AddTask finds the employee's branches in
 * VLM_EMP_BRANCH_MAP and the hosts of each branch in VLM_DBSYNCHOST, then inserts one row per
 * host. The Add* wrappers and TSyncUpdateRecord::Write turn a table kind and a change kind into
 * AddTask's table name and JOBTYPE. EmpSyncLog collects one employee save in two steps:
 * PrepareSave or PrepareDelete runs before the rows are written, and WriteAfterSave or
 * WriteAfterDelete runs after. BeginEdit and FingerDeleted feed it between those steps.
 */
#include "dbsynctaskmanager.h"

#include "biometrics/stores/empfingerprintstore.h"
#include "dataset/connection/database.h"
#include "dataset/connection/tablenames.h"
#include "dataset/schema/sqlvalue.h"
#include "framework/model/vlmexception.h"
#include "timeobject/stores/employeestore.h"
#include "zu/values/zudatetime.h"

#include <QtCore/QDateTime>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <algorithm>

namespace {

// These are the three tables AddTask reads or writes. tablesExist matches them against the
// connection's table list case-insensitively.
const QString kBranchMapTable = QStringLiteral("VLM_EMP_BRANCH_MAP");
const QString kHostTable = QStringLiteral("VLM_DBSYNCHOST");
const QString kTaskTable = QStringLiteral("VLM_DBSYNCTASK");

// Whether the tables exist: asked before reading them, because a failed
// statement would end a PostgreSQL transaction the save still needs.
bool tablesExist(const QSqlDatabase &db, const QStringList &names)
{
    // An empty list of names answers true.
    const QStringList tables = kronivo::tableNamesOf(db);
    for (const QString &name : names)
        if (!tables.contains(name, Qt::CaseInsensitive))
            return false;
    return true;
}

// Runs a prepared statement with one bound integer and collects the first column of each row as an
// int. A failed prepare or exec gives an empty vector rather than an error, so AddTask then writes
// nothing, just as for an employee in no branch.
std::vector<int> readIntegers(const QSqlDatabase &db, const QString &statement, const QString &parameter, int value)
{
    std::vector<int> values;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(statement))
        return values;
    query.bindValue(parameter, value);
    if (!query.exec())
        return values;
    while (query.next())
        values.push_back(query.value(0).toInt());
    return values;
}

// Collects the SGUID of every sync host of one branch. As in readIntegers, a failing statement
// gives an empty list, so that branch gets no task rows.
QStringList readHosts(const QSqlDatabase &db, int branch)
{
    QStringList hosts;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("SELECT SGUID FROM VLM_DBSYNCHOST WHERE BRANCHID=:BRANCHID")))
        return hosts;
    query.bindValue(QStringLiteral(":BRANCHID"), branch);
    if (!query.exec())
        return hosts;
    while (query.next())
        hosts << query.value(0).toString();
    return hosts;
}

} // namespace

// Every kind other than stkFingerprint, stkEmployee included, maps to the employee table.
QString SyncTableName(TSyncTableKind table)
{
    return table == stkFingerprint ? kronivo::kFingerprintTable : kronivo::kEmployeeTable;
}

// The two enums are numbered differently: sukUpdate is 1 and sukInsert is 2, while sjtInsert is 0
// and sjtUpdate is 1. The mapping therefore goes case by case, not by cast. sukNone and any
// unlisted value give no job.
std::optional<TSyncJobType> SyncJobType(TSyncUpdateKind update)
{
    switch (update) {
    case sukUpdate: return sjtUpdate;
    case sukInsert: return sjtInsert;
    case sukDelete: return sjtDelete;
    default: return std::nullopt;
    }
}

// Writes one row per (branch, host) pair. For example, an employee in branches 3 and 5, each with
// two hosts, gets four rows. jobType goes into JOBTYPE unchecked.
int TDBSyncTaskmanager::AddTask(const QSqlDatabase &db, const QString &tableName, const QString &fieldsList, int jobType,
                                int rcid, int empOwnerID)
{
    // When any of the tables is missing, the call answers 0 before running a statement.
    if (!tablesExist(db, {kBranchMapTable, kHostTable, kTaskTable}))
        return 0;
    const std::vector<int> branches = readIntegers(
        db, QStringLiteral("SELECT BRANCH_ID FROM VLM_EMP_BRANCH_MAP WHERE TAB_RCID=:TAB_RCID"), QStringLiteral(":TAB_RCID"),
        empOwnerID);
    // One timestamp, converted for the connection's SQL dialect, fills both ADDTIME and EnableTime
    // of every row this call writes.
    const QVariant now = kronivo::toSqlValue(zu::fromQDateTime(QDateTime::currentDateTime()), kronivo::ColumnType::DateTime,
                                             kronivo::dialectOf(db));
    int written = 0;
    for (const int branch : branches) {
        for (const QString &host : readHosts(db, branch)) {
            QSqlQuery insert(db);
            insert.prepare(QStringLiteral(
                "INSERT INTO VLM_DBSYNCTASK (TABLE_NAME,EmpOwnerID,RCID,JOBTYPE,FIELDS_LIST,ADDTIME,EnableTime,"
                "Processed,SGUID) VALUES (:TABLE_NAME,:EmpOwnerID,:RCID,:JOBTYPE,:FIELDS_LIST,:ADDTIME,:EnableTime,"
                ":Processed,:SGUID)"));
            insert.bindValue(QStringLiteral(":TABLE_NAME"), tableName);
            insert.bindValue(QStringLiteral(":EmpOwnerID"), empOwnerID);
            insert.bindValue(QStringLiteral(":RCID"), rcid);
            insert.bindValue(QStringLiteral(":JOBTYPE"), jobType);
            insert.bindValue(QStringLiteral(":FIELDS_LIST"), fieldsList);
            insert.bindValue(QStringLiteral(":ADDTIME"), now);
            insert.bindValue(QStringLiteral(":EnableTime"), now);
            insert.bindValue(QStringLiteral(":Processed"), 0);
            insert.bindValue(QStringLiteral(":SGUID"), host);
            // A failed insert throws at once. Rows this call already inserted are left to the
            // caller's transaction.
            if (!insert.exec())
                throw EVLMException(QStringLiteral("The replication task could not be written: %1")
                                        .arg(kronivo::sqlErrorMessage(insert.lastError())));
            ++written;
        }
    }
    return written;
}

// The wrappers discard AddTask's count. Inserts and deletes pass an empty fields list; only
// updates carry fieldsList.
void TDBSyncTaskmanager::AddEmpInsert(const QSqlDatabase &db, int empOwnerID, int rcid)
{
    AddTask(db, SyncTableName(stkEmployee), {}, sjtInsert, rcid, empOwnerID);
}

void TDBSyncTaskmanager::AddEmpUpdate(const QSqlDatabase &db, int empOwnerID, const QString &fieldsList, int rcid)
{
    AddTask(db, SyncTableName(stkEmployee), fieldsList, sjtUpdate, rcid, empOwnerID);
}

void TDBSyncTaskmanager::AddEmpDelete(const QSqlDatabase &db, int empOwnerID, int rcid)
{
    AddTask(db, SyncTableName(stkEmployee), {}, sjtDelete, rcid, empOwnerID);
}

void TDBSyncTaskmanager::AddFingerprintInsert(const QSqlDatabase &db, int empOwnerID, int rcid)
{
    AddTask(db, SyncTableName(stkFingerprint), {}, sjtInsert, rcid, empOwnerID);
}

void TDBSyncTaskmanager::AddFingerprintUpdate(const QSqlDatabase &db, int empOwnerID, const QString &fieldsList, int rcid)
{
    AddTask(db, SyncTableName(stkFingerprint), fieldsList, sjtUpdate, rcid, empOwnerID);
}

void TDBSyncTaskmanager::AddFingerprintDelete(const QSqlDatabase &db, int empOwnerID, int rcid)
{
    AddTask(db, SyncTableName(stkFingerprint), {}, sjtDelete, rcid, empOwnerID);
}

// A sukNone record writes nothing and answers 0. Any other record makes one AddTask call for its
// table kind and job.
int TSyncUpdateRecord::Write(const QSqlDatabase &db) const
{
    const std::optional<TSyncJobType> job = SyncJobType(UpdateKind);
    if (!job)
        return 0;
    return TDBSyncTaskmanager::AddTask(db, SyncTableName(TableKind), FieldsList, *job, RCID, EmpOwnerID);
}

// Resets only the employee's change kind and the finger list. The employee record's other fields
// are overwritten later by PrepareSave or PrepareDelete.
void EmpSyncLog::BeginEdit()
{
    m_employee.UpdateKind = sukNone;
    m_fingers.clear();
}

// Keys of 0 or less are ignored, because a finger that was never stored has nothing on the hosts
// to delete.
void EmpSyncLog::FingerDeleted(int key, int empID)
{
    if (key <= 0)
        return;
    TSyncUpdateRecord record;
    record.TableKind = stkFingerprint;
    record.UpdateKind = sukDelete;
    record.EmpOwnerID = empID;
    record.RCID = key;
    m_fingers.push_back(record);
}

// Appends to m_fingers instead of clearing it, so the deletes FingerDeleted collected since
// BeginEdit are kept. For an insert, empID may still be 0; WriteAfterSave fills it in.
void EmpSyncLog::PrepareSave(int empID, bool editing, bool inserting, const std::vector<SyncFingerRow> &rowsBefore)
{
    m_employee.TableKind = stkEmployee;
    m_employee.EmpOwnerID = empID;
    m_employee.RCID = empID;
    m_employee.FieldsList.clear();
    m_employee.UpdateKind = editing ? sukUpdate : inserting ? sukInsert : sukNone;
    // Only an edited employee has stored finger rows whose state matters. For an insert, every
    // finger row is new and becomes an insert in WriteAfterSave.
    if (!editing)
        return;
    for (const SyncFingerRow &row : rowsBefore) {
        if (row.Status != TUpdateStatus::usModified)
            continue;
        TSyncUpdateRecord record;
        record.TableKind = stkFingerprint;
        record.UpdateKind = sukUpdate;
        record.EmpOwnerID = empID;
        record.RCID = row.Key.isNull() ? 0 : row.Key.toInt();
        record.FingerIndex = row.FingerIndex;
        m_fingers.push_back(record);
    }
    // Unchanged rows are kept as sukNone records. They write nothing, but they mark their keys as
    // known so that WriteAfterSave does not take them for inserts. A null key becomes RCID 0.
    for (const SyncFingerRow &row : rowsBefore) {
        if (row.Status != TUpdateStatus::usUnmodified)
            continue;
        TSyncUpdateRecord record;
        record.TableKind = stkFingerprint;
        record.UpdateKind = sukNone;
        record.EmpOwnerID = empID;
        record.RCID = row.Key.isNull() ? 0 : row.Key.toInt();
        record.FingerIndex = row.FingerIndex;
        m_fingers.push_back(record);
    }
}

int EmpSyncLog::WriteAfterSave(const QSqlDatabase &db, int empID, const std::vector<SyncFingerRow> &rowsAfter)
{
    // A new employee learns its key only when it was written.
    if (m_employee.EmpOwnerID <= 0)
        m_employee.EmpOwnerID = m_employee.RCID = empID;
    // A sukNone employee record adds 0 here.
    int written = m_employee.Write(db);
    // A row becomes an insert when no sukNone or sukUpdate record has its key; a key held only by
    // a delete record does not count. Example: before the save, key 7 is modified and key 9 is
    // unchanged; after it, the keys are 7, 9 and 12, so only 12 gets an insert record.
    for (const SyncFingerRow &row : rowsAfter) {
        const int key = row.Key.isNull() ? 0 : row.Key.toInt();
        const bool known = std::any_of(m_fingers.begin(), m_fingers.end(), [key](const TSyncUpdateRecord &r) {
            return r.RCID == key && (r.UpdateKind == sukNone || r.UpdateKind == sukUpdate);
        });
        if (known)
            continue;
        TSyncUpdateRecord record;
        record.TableKind = stkFingerprint;
        record.UpdateKind = sukInsert;
        // The insert takes its owner from the row's EmpID, not from the empID argument.
        record.EmpOwnerID = row.EmpID;
        record.RCID = key;
        record.FingerIndex = row.FingerIndex;
        m_fingers.push_back(record);
    }
    // Every finger record is written, including the deletes FingerDeleted collected. sukNone
    // records add 0.
    for (const TSyncUpdateRecord &record : m_fingers)
        if (record.TableKind == stkFingerprint)
            written += record.Write(db);
    return written;
}

// Clears the finger list, so any deletes FingerDeleted gathered are replaced by one delete for
// each stored row. Rows that are inserted but not yet stored, or that have a null key, are
// skipped.
void EmpSyncLog::PrepareDelete(int empID, const std::vector<SyncFingerRow> &rows)
{
    m_employee.TableKind = stkEmployee;
    m_employee.UpdateKind = sukDelete;
    m_employee.EmpOwnerID = m_employee.RCID = empID;
    m_employee.FieldsList.clear();
    m_fingers.clear();
    for (const SyncFingerRow &row : rows) {
        if (row.Status == TUpdateStatus::usInserted || row.Key.isNull())
            continue;
        TSyncUpdateRecord record;
        record.TableKind = stkFingerprint;
        record.UpdateKind = sukDelete;
        record.EmpOwnerID = empID;
        record.RCID = row.Key.toInt();
        record.FingerIndex = row.FingerIndex;
        m_fingers.push_back(record);
    }
}

int EmpSyncLog::WriteAfterDelete(const QSqlDatabase &db)
{
    return WriteAll(db);
}

// Writes the employee record first, then each finger record in order, and answers the sum of rows
// written.
int EmpSyncLog::WriteAll(const QSqlDatabase &db)
{
    int written = m_employee.Write(db);
    for (const TSyncUpdateRecord &record : m_fingers)
        written += record.Write(db);
    return written;
}
