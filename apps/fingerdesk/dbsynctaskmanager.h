#pragma once
// Replication tasks: when the enrolment program stores, changes or deletes
// an employee row or a fingerprint row, it adds one VLM_DBSYNCTASK row per
// sync host of every branch the employee belongs to; a replication service
// outside the suite carries the change to those hosts. The rows are written
// on the connection of the save, inside its transaction.
#include "dataset/rows/rowbuffer.h"

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtSql/QSqlDatabase>

#include <optional>
#include <vector>

enum TSyncTableKind : int { stkEmployee = 0, stkFingerprint = 1 };
enum TSyncUpdateKind : int { sukNone = 0, sukUpdate = 1, sukInsert = 2, sukDelete = 3 };
// JOBTYPE values of VLM_DBSYNCTASK.
enum TSyncJobType : int { sjtInsert = 0, sjtUpdate = 1, sjtDelete = 2 };

// "HR_EMP" / "HR_EMPFINGERPRINT".
QString SyncTableName(TSyncTableKind table);
// The job a change becomes; nothing for sukNone.
std::optional<TSyncJobType> SyncJobType(TSyncUpdateKind update);

class TDBSyncTaskmanager {
public:
    // Each raises EVLMException when an insert fails (the caller's
    // transaction then rolls the whole save back). Missing branch or host
    // tables, or an employee in no branch, write nothing.
    static void AddEmpInsert(const QSqlDatabase &db, int empOwnerID, int rcid);
    static void AddEmpUpdate(const QSqlDatabase &db, int empOwnerID, const QString &fieldsList, int rcid);
    static void AddEmpDelete(const QSqlDatabase &db, int empOwnerID, int rcid);
    static void AddFingerprintInsert(const QSqlDatabase &db, int empOwnerID, int rcid);
    static void AddFingerprintUpdate(const QSqlDatabase &db, int empOwnerID, const QString &fieldsList, int rcid);
    static void AddFingerprintDelete(const QSqlDatabase &db, int empOwnerID, int rcid);
    // Answers the number of rows written.
    static int AddTask(const QSqlDatabase &db, const QString &tableName, const QString &fieldsList, int jobType, int rcid,
                       int empOwnerID);
};

// One pending change the employee window collects.
class TSyncUpdateRecord {
public:
    TSyncTableKind TableKind = stkEmployee;
    TSyncUpdateKind UpdateKind = sukNone;
    int EmpOwnerID = 0;
    int RCID = 0;
    QString FieldsList;
    int FingerIndex = 0;

    // The task rows of this change; none for sukNone.
    int Write(const QSqlDatabase &db) const;
};

// A fingerprint row of the employee as the save sees it.
struct SyncFingerRow {
    QVariant Key; // PK_EmpFingerPrintID, null before the row is stored
    int EmpID = 0;
    int FingerIndex = 0;
    TUpdateStatus Status = TUpdateStatus::usUnmodified;
};

// The changes of one employee save or delete, collected while
// RecordUpdateLog is on.
class EmpSyncLog {
public:
    // The employee entered edit state: forget what was collected.
    void BeginEdit();
    // A stored finger was deleted in the finger frame.
    void FingerDeleted(int key, int empID);
    // Before the save: the employee's record, and for an edited employee the
    // modified finger rows (update) and the unchanged ones (nothing to do).
    void PrepareSave(int empID, bool editing, bool inserting, const std::vector<SyncFingerRow> &rowsBefore);
    // After the rows were written (a new employee and new rows carry their
    // keys now): every row not known yet is an insert. Answers the task rows
    // written.
    int WriteAfterSave(const QSqlDatabase &db, int empID, const std::vector<SyncFingerRow> &rowsAfter);
    // Deleting the employee: its record and every stored finger row.
    void PrepareDelete(int empID, const std::vector<SyncFingerRow> &rows);
    int WriteAfterDelete(const QSqlDatabase &db);

    const TSyncUpdateRecord &Employee() const { return m_employee; }
    const std::vector<TSyncUpdateRecord> &Fingers() const { return m_fingers; }

private:
    int WriteAll(const QSqlDatabase &db);

    TSyncUpdateRecord m_employee;
    std::vector<TSyncUpdateRecord> m_fingers;
};
