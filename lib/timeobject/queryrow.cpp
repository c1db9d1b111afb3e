/*
 * Presents the current row of a running QSqlQuery as a row addressed by column index. Column names
 * and types come from the field list given at construction, not from the query. next moves the
 * query, and columnValue converts each driver value through cellFromDriver using that field's
 * type.
 */
#include "timeobject/queryrow.h"

#include "dataset/fieldvalue.h"
#include "timeobject/datasetrow.h"

namespace kronivo {

TQueryRow::TQueryRow(QSqlQuery query, std::vector<TFieldDef> fields)
    : m_query(std::move(query))
    , m_fields(std::move(fields))
{}

bool TQueryRow::next()
{
    m_onRow = m_query.next();
    return m_onRow;
}

int TQueryRow::columnIndex(const QString &name) const
{
    // Both hits and misses (-1) are cached under the name exactly as asked, so a repeated lookup
    // skips the scan.
    const auto known = m_indexes.constFind(name);
    if (known != m_indexes.constEnd())
        return *known;
    const QString wanted = name.trimmed();
    int found = -1;
    for (size_t i = 0; i < m_fields.size() && found < 0; ++i)
        if (m_fields[i].name.compare(wanted, Qt::CaseInsensitive) == 0)
            found = int(i);
    m_indexes.insert(name, found);
    return found;
}

ColumnType TQueryRow::columnType(int index) const
{
    return columnTypeOfField(m_fields.at(size_t(index)).type);
}

QVariant TQueryRow::columnValue(int index) const
{
    // Before the first next, or after next ran past the end, every column reads as an invalid
    // QVariant.
    if (!m_onRow)
        return QVariant();
    return cellFromDriver(m_query.value(index), m_fields.at(size_t(index)).type);
}

} // namespace kronivo
