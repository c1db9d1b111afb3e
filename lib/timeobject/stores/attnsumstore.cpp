/*
 * Holds the SQL for the HR_EMPATTNSUM summary table and AttnSumStore, which writes an employee's
 * summaries of a pay period. replace() either deletes the old rows by EmpID and ScheduleID and
 * inserts the new ones one statement at a time, or, when the statement cache writes sets, passes a
 * single employee to replaceMany. replaceMany packs every row into column arrays and runs one
 * statement that deletes and inserts together. Both paths bind values in the column order of
 * SummaryColumns.
 */
#include "timeobject/stores/attnsumstore.h"

#include "dataset/writes/columnarrays.h"

#include "timeobject/stores/rowstore.h"

namespace kronivo {

QString AttnSumTypesQuery()
{
    return QStringLiteral("select * from HR_EMPATTNSUMTYPE");
}

QString AttnSumsByTypeQuery()
{
    return QStringLiteral("SELECT * FROM HR_EMPATTNSUM WHERE (1=1) ORDER BY ATTNTypeID");
}

QString PeriodSummaryRowsQuery()
{
    return QStringLiteral("SELECT ES.* FROM HR_EMPATTNSUM ES LEFT OUTER JOIN HR_PAYRLMSCHEDULE ED "
                          "ON ES.ScheduleID = ED.PK_PayRLMScheduleID WHERE (ES.isEffective = 0) AND (1=1) "
                          "ORDER BY ES.PK_EMPATTNSUMID");
}

QString SummaryReportRowsQuery()
{
    return QStringLiteral("SELECT ES.*, EM.EMPCode AS EmpCode, EM.DeviceCode AS DCode, EM.FirstNameTH AS FName, "
                          "EM.TitleTH AS TName, EM.LastNameTH AS LName, EM.ShiftID, EM.PK_EMPID "
                          "FROM HR_EMPATTNSUM ES LEFT OUTER JOIN HR_EMP EM ON ES.EmpID = EM.PK_EMPID "
                          "WHERE (ES.isEffective = 0) AND (1=1) ORDER BY EM.ShiftID, EM.EMPCode, ES.ATTNTypeID");
}

QString EmployeePeriodSummaryQuery()
{
    // COALESCE lets a NULL isEffective sort as 0, so rows with the highest isEffective come first.
    return QStringLiteral("SELECT t.Description, s.AmountTime, s.AmountHour, s.AmountDay FROM HR_EMPATTNSUM s "
                          "LEFT JOIN HR_EMPATTNSUMTYPE t ON t.PK_ATTNTypeID = s.ATTNTypeID "
                          "WHERE s.EmpID = ? AND s.ScheduleID = ? "
                          "ORDER BY COALESCE(s.isEffective, 0) DESC, s.ATTNTypeID");
}

SqlStatement DeleteAttnSumsStatement(const EmployeeFilter &who, int scheduleId)
{
    // who.condition is placed right after EmpID as written. The bound values are who.value, then
    // scheduleId, in the order of the placeholders.
    return {QStringLiteral("DELETE FROM HR_EMPATTNSUM WHERE EmpID %1 AND ScheduleID = ?").arg(who.condition),
            {who.value, scheduleId}};
}

bool DeleteEmployeeAttnSums(const QSqlDatabase &connection, int empId, QString *error)
{
    return DeleteRowsWhereEqual(connection, kAttnSumTable, QStringLiteral("EmpID"), empId, error);
}

int CountPeriodAttnSums(Database &db, int scheduleId)
{
    // count() takes the condition and its bound value separately, so scheduleId is bound rather
    // than spliced into the text.
    return RowStore(db).count(kAttnSumTable, QStringLiteral("ScheduleID = ?"), {scheduleId});
}

namespace {

// The statements AttnSumStore runs. A period's rows of an employee are
// replaced: the old go (EmpID, ScheduleID), the new come as rows of
// SummaryColumns.
const QVector<const ColumnDef *> &SummaryColumns()
{
    // Built once, on first use; the insert statements and summaryValues depend on this order.
    static const auto columns = CatalogueColumns(
        kAttnSumTable, {QStringLiteral("EmpID"), QStringLiteral("ATTNTypeID"), QStringLiteral("ScheduleID"),
                        QStringLiteral("AmountTime"), QStringLiteral("AmountHour"), QStringLiteral("AmountDay"),
                        QStringLiteral("isEffective"), QStringLiteral("Description"), QStringLiteral("DescriptionEN")});
    return columns;
}

const QString &DeleteSummaryStatement()
{
    static const QString sql = QStringLiteral("DELETE FROM %1 WHERE EmpID = ? AND ScheduleID = ?").arg(kAttnSumTable);
    return sql;
}

const QString &InsertSummaryStatement()
{
    // One placeholder per summary column, nine in all.
    static const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(kAttnSumTable, ColumnArrays(SummaryColumns()).names(),
                                        QStringList(SummaryColumns().size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    return sql;
}

// The same for many employees in one statement (PostgreSQL only): binds the
// period, an array of the employees' keys, then the new rows' arrays.
const QString &ReplaceSummariesSetStatement()
{
    // The old rows go in the same statement as the new come: the insert
    // does not see what the delete removes, nor the other way.
    static const QString sql =
        QStringLiteral("WITH kronivo_removed AS (DELETE FROM %1 WHERE ScheduleID = ? AND EmpID = ANY(CAST(? AS INTEGER[]))) %2")
            .arg(kAttnSumTable, ColumnArrays(SummaryColumns()).insertSql(kAttnSumTable));
    return sql;
}

} // namespace

using engine::SummaryItem;

namespace {

// A summary row's values in the order of SummaryColumns.
QVariantList summaryValues(int empId, int scheduleId, const SummaryItem &item)
{
    // The type key is stored masked to its low seven bits, and isEffective is written as 0.
    return {empId, item.typeId & 0x7f, scheduleId,        item.amountTime, item.amountHour, item.amountDay,
            0,     item.description,   item.descriptionEN};
}

} // namespace

AttnSumStore::AttnSumStore(StatementCache &statements)
    : m_statements(statements)
{}

bool AttnSumStore::replace(int empId, int scheduleId, const std::vector<SummaryItem> &items)
{
    if (m_statements.writesSets())
        return replaceMany(scheduleId, {{empId, &items}});
    QSqlQuery &remove = m_statements.prepare(DeleteSummaryStatement());
    remove.addBindValue(empId);
    remove.addBindValue(scheduleId);
    // The delete runs first; if it fails, nothing is inserted.
    if (!m_statements.run(remove))
        return false;
    QSqlQuery &row = m_statements.prepare(InsertSummaryStatement());
    // Each item binds its nine values in turn and runs. The first failure stops the loop and
    // returns false, leaving the rows already written to the caller's transaction. With no items,
    // only the delete runs and the result is true.
    for (const SummaryItem &item : items) {
        for (const QVariant &v : summaryValues(empId, scheduleId, item))
            row.addBindValue(v);
        if (!m_statements.run(row))
            return false;
    }
    return true;
}

bool AttnSumStore::replaceMany(int scheduleId, const std::vector<std::pair<int, const std::vector<SummaryItem> *>> &items)
{
    ColumnArrays rows(SummaryColumns());
    std::vector<int> empIds;
    for (const auto &[empId, list] : items) {
        // Each employee's key is listed even when its list is empty, so that employee's old rows
        // are still deleted.
        empIds.push_back(empId);
        for (const SummaryItem &item : *list) {
            const QVariantList values = summaryValues(empId, scheduleId, item);
            for (qsizetype i = 0; i < values.size(); ++i)
                rows.append(i, values[i]);
            rows.endRow();
        }
    }
    // With no employees nothing runs and the result is true. Otherwise the bound values are the
    // period, the keys as one array, then the new rows' arrays, matching the placeholders of
    // ReplaceSummariesSetStatement.
    return empIds.empty()
           || m_statements.runSet(ReplaceSummariesSetStatement(), rows, {scheduleId, StatementCache::keyArray(empIds)})
                  != nullptr;
}

} // namespace kronivo
