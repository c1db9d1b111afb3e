#pragma once
// HR_EMPATTNSUM: the period summaries the engine writes, one row per
// employee, period and summary type. The engine writes them by the
// statements here; those by which windows and reports read them live here
// too, each named by what it lists.

#include "dataset/connection/database.h"
#include "timeobject/records/enginerecords.h"
#include "timeobject/stores/statementcache.h"
#include "timeobject/stores/storestatement.h"

#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

#include <utility>
#include <vector>

namespace kronivo {

// The table, for datasets that type their columns by it.
inline const QString kAttnSumTable = QStringLiteral("HR_EMPATTNSUM");

// Every summary type (HR_EMPATTNSUMTYPE), unordered, for lookups of a
// type's names.
QString AttnSumTypesQuery();
// Every summary row, by summary type, with a (1=1) condition.
QString AttnSumsByTypeQuery();
// The summary rows that are not totals (ES), by key, with a (1=1)
// condition; ED is the row's pay period, for conditions on it.
QString PeriodSummaryRowsQuery();
// The summary rows that are not totals (ES) with their employees' columns
// (EM), by shift, code and summary type, with a (1=1) condition.
QString SummaryReportRowsQuery();
// One employee's lines of one period (binds the employee and the period):
// the type's description, AmountTime, AmountHour and AmountDay, the totals
// first, then by summary type.
QString EmployeePeriodSummaryQuery();
// Deletes the summary rows of the employees in one pay period, for the
// caller to run.
SqlStatement DeleteAttnSumsStatement(const EmployeeFilter &who, int scheduleId);

// The engine's period summaries, written inside the caller's transaction
// on the cache of prepared statements the caller's other stores share: an
// employee's rows of a period replaced by new ones. SQLite deletes and
// inserts row by row; PostgreSQL replaces the rows of many employees in
// one statement.
class AttnSumStore {
public:
    explicit AttnSumStore(StatementCache &statements);

    bool replace(int empId, int scheduleId, const std::vector<engine::SummaryItem> &items);
    // replace() for each employee, its items by key (PostgreSQL only).
    bool replaceMany(int scheduleId, const std::vector<std::pair<int, const std::vector<engine::SummaryItem> *>> &items);

private:
    StatementCache &m_statements;
};

// Removes every summary row of the employee on the connection, so inside
// the transaction the caller holds on it; false with *error when refused.
bool DeleteEmployeeAttnSums(const QSqlDatabase &connection, int empId, QString *error = nullptr);
// How many summary rows the pay period holds; -1 when the database refused
// (its errorString() says why).
int CountPeriodAttnSums(Database &db, int scheduleId);

} // namespace kronivo
