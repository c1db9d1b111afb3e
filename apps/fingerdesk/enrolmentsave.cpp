/*
 * Runs an employee save or delete in one transaction. The replication log notes the finger rows
 * before any write. Then the database-side rows are written or removed, and the window's own rows
 * are written through the step passed in. Finally the log writes its tasks from the result, before
 * the commit; a failed step throws before the commit is reached.
 */
#include "enrolmentsave.h"

#include "enrolment/fingersstoredmeanwhile.h"

#include "dataset/filtering/vlmadodataset.h"
#include "dataset/rows/databaseerror.h"
#include "dataset/writes/savetransaction.h"

std::vector<SyncFingerRow> SyncFingerRowsOf(const TVLMADODataset &fingers)
{
    std::vector<SyncFingerRow> rows;
    // An inactive dataset, or one missing any of the three columns, gives no rows.
    if (!fingers.active())
        return rows;
    const TField *key = fingers.findField(QStringLiteral("PK_EmpFingerPrintID"));
    const TField *emp = fingers.findField(QStringLiteral("EMPID"));
    const TField *finger = fingers.findField(QStringLiteral("FingerIndex"));
    for (int r = 0; key && emp && finger && r < fingers.recordCount(); ++r)
        rows.push_back({fingers.valueAt(r, key->index()), fingers.valueAt(r, emp->index()).toInt(),
                        fingers.valueAt(r, finger->index()).toInt(), fingers.rowStatus(r)});
    return rows;
}

void EnrolmentSave::SaveEmployee(const QSqlDatabase &connection, const TVLMADODataset &fingers, const EmployeeSave &save,
                                 const std::function<int()> &writeRows)
{
    // This is read before anything is written, so the log sees the row statuses as the user left
    // them.
    if (save.recordLog)
        m_syncLog.PrepareSave(save.empID, save.editing, save.inserting, SyncFingerRowsOf(fingers));
    kronivo::SaveTransaction transaction(connection);
    std::vector<int> keys;
    QString error;
    if (!DeleteFingersReplacedHere(connection, fingers, save.empID, save.replaced, keys, &error))
        throw EDatabaseError(error);
    for (const int key : keys)
        if (save.recordLog) // the replaced row goes from the branches' hosts too
            m_syncLog.FingerDeleted(key, save.empID);
    // Only this step knows the stored key: for a new employee the key exists only after the write.
    // The log uses it together with the rows as they now stand.
    const int storedEmpID = writeRows();
    if (save.recordLog)
        m_syncLog.WriteAfterSave(connection, storedEmpID, SyncFingerRowsOf(fingers));
    transaction.commit();
}

void EnrolmentSave::DeleteEmployee(const QSqlDatabase &connection, const TVLMADODataset &fingers, const EmployeeRemoval &removal,
                                   const std::function<void()> &deleteRows)
{
    // These rows are taken before deleteRows removes the rows from the dataset.
    if (removal.recordLog)
        m_syncLog.PrepareDelete(removal.empID, SyncFingerRowsOf(fingers));
    kronivo::SaveTransaction transaction(connection);
    QString error;
    if (!kronivo::DeleteEmployeeRows(connection, removal.empID, removal.deviceCode, removal.rows, &error))
        throw EDatabaseError(error);
    deleteRows();
    if (removal.recordLog)
        m_syncLog.WriteAfterDelete(connection);
    transaction.commit();
}
