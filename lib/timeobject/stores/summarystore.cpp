/*
 * Writes an employee's summary rows for one schedule, choosing the method by dialect. On SQLite,
 * replace() deletes the employee's rows and then inserts one row per item, using cached
 * statements. On PostgreSQL it hands off to replaceMany(). replaceMany() gathers every employee's
 * items into column arrays and runs one set statement, bound with the schedule and the array of
 * employee keys.
 */
#include "timeobject/stores/summarystore.h"

#include "dataset/writes/columnarrays.h"
#include "timeobject/stores/attnsumstore.h"

namespace kronivo {

using engine::SummaryItem;

namespace {

// A summary row's values in the order of SummaryColumns.
QVariantList summaryValues(int empId, int scheduleId, const SummaryItem &item)
{
    // typeId is masked to its low seven bits, and the seventh value is always bound as 0.
    return {empId, item.typeId & 0x7f, scheduleId,        item.amountTime, item.amountHour, item.amountDay,
            0,     item.description,   item.descriptionEN};
}

} // namespace

SummaryStore::SummaryStore(StatementCache &statements)
    : m_statements(statements)
{}

bool SummaryStore::replace(int empId, int scheduleId, const std::vector<SummaryItem> &items)
{
    if (m_statements.writesSets())
        return replaceMany(scheduleId, {{empId, &items}});
    QSqlQuery &remove = m_statements.prepare(DeleteSummaryStatement());
    remove.addBindValue(empId);
    remove.addBindValue(scheduleId);
    // Any failure stops at once, leaving the error text in the StatementCache.
    if (!m_statements.run(remove))
        return false;
    QSqlQuery &row = m_statements.prepare(InsertSummaryStatement());
    for (const SummaryItem &item : items) {
        for (const QVariant &v : summaryValues(empId, scheduleId, item))
            row.addBindValue(v);
        if (!m_statements.run(row))
            return false;
    }
    return true;
}

bool SummaryStore::replaceMany(int scheduleId, const std::vector<std::pair<int, const std::vector<SummaryItem> *>> &items)
{
    ColumnArrays rows(SummaryColumns());
    std::vector<int> empIds;
    for (const auto &[empId, list] : items) {
        empIds.push_back(empId);
        for (const SummaryItem &item : *list) {
            const QVariantList values = summaryValues(empId, scheduleId, item);
            for (qsizetype i = 0; i < values.size(); ++i)
                rows.append(i, values[i]);
            rows.endRow();
        }
    }
    // With no employees there is nothing to replace, so it succeeds without running a statement.
    // An employee with no items still puts its key into the array but adds no rows.
    return empIds.empty()
           || m_statements.runSet(ReplaceSummariesSetStatement(), rows, {scheduleId, StatementCache::keyArray(empIds)})
                  != nullptr;
}

} // namespace kronivo
