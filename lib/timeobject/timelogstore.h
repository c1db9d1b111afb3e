#pragma once
// HR_EMPTIMELOG: the punches of employees, read in device-code and time
// order, and the engine's marks written back.

#include "dataset/database.h"
#include "timeobject/timelogrecord.h"

namespace kronivo {

// The table, for datasets that type their columns by it.
inline const QString kTimeLogTable = QStringLiteral("HR_EMPTIMELOG");

// The punches of the day punch report with their employees' columns (HM)
// and shift's name (HS), by shift, code and time; a (1=1) condition.
QString DayPunchReportPunchesQuery();

// Punches of one device code with from <= WorkTime < to, oldest first.
bool LoadTimeLogs(Database &db, const QString &deviceCode, TDateTime from, TDateTime to, TVLMTimeLogRecords &records,
                  QString *error = nullptr);
// A new punch; its key comes back from the database.
bool InsertTimeLog(Database &db, TVLMTimeLogRecord &record, QString *error = nullptr);
// Processed and StoredFlag of every record, in one transaction.
bool SaveTimeLogMarks(Database &db, const TVLMTimeLogRecords &records, QString *error = nullptr);

// Counts for the synchronisation screens; -1 when the database refused.
// Every punch.
int CountTimeLogs(Database &db);
// The punches taken here rather than received from another branch.
int CountLocalTimeLogs(Database &db);
// The punches the replication has sent (its key map's rows of punches).
int CountSentTimeLogs(Database &db);

// Removes every punch of the device code on the connection, so inside the
// transaction the caller holds on it; false with *error when refused.
bool DeleteEmployeeTimeLogs(const QSqlDatabase &connection, const QString &deviceCode, QString *error = nullptr);

} // namespace kronivo
