/*
 * Serves HR_EMPTIMELOG, the punches. It holds the day punch report's SQL and the counts for the
 * synchronisation screens. It reads one device code's punches into TVLMTimeLogRecords and inserts
 * single punches through TRowStore. Processed and StoredFlag are written back by one update per
 * record, committed only after every update ran. An employee's punches are deleted on the caller's
 * connection.
 */
#include "timeobject/timelogstore.h"

#include "dataset/transaction.h"
#include "timeobject/rowstore.h"
#include "zu/zufail.h"

namespace kronivo {

namespace {
const QString &kTable = kTimeLogTable;

using zu::fail;

int countOf(Database &db, const QString &statement, const QVariantList &values = {})
{
    QSqlQuery query = db.query(statement, values);
    // The first column of the first row, or -1 when there is no row, which is also what a
    // statement that failed to run gives.
    return query.next() ? query.value(0).toInt() : -1;
}
} // namespace

QString DayPunchReportPunchesQuery()
{
    // The INNER JOIN on device code drops punches whose code matches no employee, and gives a
    // punch one row per employee sharing that code.
    return QStringLiteral("SELECT HG.PK_EMPTIMELOGID, HG.WorkTime, HG.InOutFlag, HG.Processed, HG.Cancelled, "
                          "HG.SOURCEID, HG.EMPDeviceCode, HM.EMPCode, HM.FirstNameTH AS FName, HM.LastNameTH AS LName, "
                          "HM.FirstNameEN, HM.LastNameEN, HM.ShiftID, HM.DomainID, HS.SHIFTNAME "
                          "FROM HR_EMP HM INNER JOIN HR_EMPTIMELOG HG ON HM.DeviceCode = HG.EMPDeviceCode "
                          "LEFT OUTER JOIN HR_EMPSHIFT HS ON HS.PK_EMPSHIFTID = HM.ShiftID "
                          "WHERE (1=1) ORDER BY HM.ShiftID, HM.EMPCode, HG.WorkTime");
}

bool LoadTimeLogs(Database &db, const QString &deviceCode, TDateTime from, TDateTime to, TVLMTimeLogRecords &records,
                  QString *error)
{
    // Cleared first, so a failed read leaves no stale records behind.
    records.Clear();
    TRowStore store(db);
    TMemoryRows rows;
    // Half-open window, sorted by code, then time, then key, so two punches of the same moment
    // come in key order.
    if (!store.select(kTable, QStringLiteral("EMPDeviceCode = ? and WorkTime >= ? and WorkTime < ?"),
                      {deviceCode, store.bindDate(from), store.bindDate(to)},
                      QStringLiteral("EMPDeviceCode, WorkTime, PK_EMPTIMELOGID"), rows))
        return fail(error, store.errorString());
    for (const TMemoryRow &row : rows)
        records.AddNew().LoadFromDataset(row);
    return true;
}

bool InsertTimeLog(Database &db, TVLMTimeLogRecord &record, QString *error)
{
    TRowStore store(db);
    TMemoryRow row = store.blankRow(kTable);
    record.SaveToDataset(row);
    if (!store.insert(kTable, row))
        return fail(error, store.errorString());
    // store.insert writes the new key into the row, and the record takes it from there.
    record.SetPK(int(readInteger(row, QStringLiteral("PK_EMPTIMELOGID"))));
    return true;
}

bool SaveTimeLogMarks(Database &db, const TVLMTimeLogRecords &records, QString *error)
{
    TransactionScope transaction(db.sql());
    if (!transaction.isActive())
        return fail(error, transaction.errorString());
    for (int i = 0; i < records.Count(); ++i) {
        const TVLMTimeLogRecord &record = records.GetItem(i);
        QSqlQuery query = db.query(
            QStringLiteral("update HR_EMPTIMELOG set Processed = ?, StoredFlag = ? where PK_EMPTIMELOGID = ?"),
            {record.GetProcessed() ? 1 : 0, record.GetStoredFlag(), record.GetPK()});
        if (!query.isActive())
            return fail(error, db.errorString());
    }
    if (!transaction.commit())
        return fail(error, transaction.errorString());
    return true;
}

int CountTimeLogs(Database &db)
{
    return countOf(db, QStringLiteral("SELECT COUNT(*) FROM HR_EMPTIMELOG"));
}

int CountLocalTimeLogs(Database &db)
{
    // Punches with IsFromServer = 0.
    return countOf(db, QStringLiteral("SELECT COUNT(*) FROM HR_EMPTIMELOG WHERE IsFromServer = 0"));
}

int CountSentTimeLogs(Database &db)
{
    // Counts the key map's rows whose LOCAL_TAB_NAME is this table's name.
    return countOf(db, QStringLiteral("SELECT COUNT(*) FROM VLM_KEYMAP WHERE LOCAL_TAB_NAME = ?"), {kTable});
}

bool DeleteEmployeeTimeLogs(const QSqlDatabase &connection, const QString &deviceCode, QString *error)
{
    return DeleteRowsWhereEqual(connection, kTable, QStringLiteral("EmpDeviceCode"), deviceCode, error);
}

} // namespace kronivo
