#pragma once
// HR_EMPTIMEBILLEDITLOG: an employee's logged changes in replay order, and
// new changes appended in one transaction (the caller's save, when one is
// open on the connection).

#include "dataset/connection/database.h"
#include "timeobject/attendance/editlogitem.h"
#include "timeobject/records/enginerecords.h"
#include "timeobject/stores/rowstore.h"
#include "timeobject/stores/statementcache.h"

namespace kronivo {

// The table, for a window that names one of its rows.
inline const QString kEditLogTable = QStringLiteral("HR_EMPTIMEBILLEDITLOG");

// Items of the employee with first <= LogicalDate <= last (dates), ordered
// by EditTime and then by key.
bool LoadEditLog(Database &db, int empId, TDateTime first, TDateTime last, TVLMEditLogList &list, QString *error = nullptr);
// The same through a store kept for many reads (its statements prepared once).
bool LoadEditLog(RowStore &store, int empId, TDateTime first, TDateTime last, TVLMEditLogList &list, QString *error = nullptr);
// Deletes the items of `read`, the log as a window read it with
// LoadEditLog, in one transaction, each only while it is still stored:
// items another desk logged since stay. ChangedMeanwhile, deleting
// nothing, when another desk deleted one of them (*gone: its place in
// `read`); Failed with *error when the database refused.
RowStore::AsRead DeleteEditLog(Database &db, const TVLMEditLogList &read, int *gone = nullptr, QString *error = nullptr);
// Removes every item of the employee on the connection, so inside the
// transaction the caller holds on it; false with *error when refused.
bool DeleteEmployeeEditLog(const QSqlDatabase &connection, int empId, QString *error = nullptr);
// Inside an open SaveTransaction the rows join it and stay only if it
// commits (a key set here is then void when the outer save rolls back).
bool AppendEditLog(Database &db, TVLMEditLogList &list, QString *error = nullptr);

// The engine's reads of the log, on the caller's row store (its
// statements prepared once for many employees), each failure's text in
// the statement cache's errorString() beside the other stores'.
class EditLogStore {
public:
    EditLogStore(StatementCache &statements, RowStore &rows);

    // LoadEditLog of the days first to last.
    bool load(int empId, engine::Ms first, engine::Ms last, TVLMEditLogList &log);

private:
    StatementCache &m_statements;
    RowStore &m_rows;
};

} // namespace kronivo
