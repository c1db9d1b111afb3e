/*
 * Reads a forward-only query row by row as a read-only DataRow, converting each cell with
 * cellFromDriver by its column's declared type. next() moves the query and records whether it
 * stands on a row; columnValue gives NULL otherwise.
 */
#include "timeobject/rows/queryrow.h"

#include "dataset/rows/fieldvalue.h"
#include "timeobject/rows/datasetrow.h"

namespace kronivo {

QueryRow::QueryRow(QSqlQuery query, std::vector<TFieldDef> fields)
    : m_query(std::move(query))
    , m_fields(std::move(fields))
{}

bool QueryRow::next()
{
    m_onRow = m_query.next();
    return m_onRow;
}

int QueryRow::columnIndex(const QString &name) const
{
    constexpr size_t kKnownNames = 16;
    // The first 16 names asked for are kept with their index and found again by the address and
    // length of their characters. A name outside them goes through the hash. A name never seen
    // before is searched for once, and its result, -1 included, is stored under its untrimmed
    // text.
    for (const KnownName &known : m_known)
        if (known.name.constData() == name.constData() && known.name.size() == name.size())
            return known.index;
    int found = -1;
    const auto hashed = m_indexes.constFind(name);
    if (hashed != m_indexes.constEnd()) {
        found = *hashed;
    } else {
        const QString wanted = name.trimmed();
        for (size_t i = 0; i < m_fields.size() && found < 0; ++i)
            if (m_fields[i].name.compare(wanted, Qt::CaseInsensitive) == 0)
                found = int(i);
        m_indexes.insert(name, found);
    }
    if (m_known.size() < kKnownNames)
        m_known.push_back({name, found});
    return found;
}

ColumnType QueryRow::columnType(int index) const
{
    return columnTypeOfField(m_fields.at(size_t(index)).type);
}

QVariant QueryRow::columnValue(int index) const
{
    if (!m_onRow)
        return QVariant();
    return cellFromDriver(m_query.value(index), m_fields.at(size_t(index)).type);
}

} // namespace kronivo
