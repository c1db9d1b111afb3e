#include "ledgerdesk/masterdata/companydomainstore.h"

namespace kronivo {

CompanyDomainStore::CompanyDomainStore(Database &db)
    : m_rows(db)
{}

RowStore::AsRead CompanyDomainStore::holdDepartment(qint64 key, MemoryRow &department)
{
    // Changing nothing, the write still takes the row: on PostgreSQL a save
    // of the department at another desk waits for this transaction, and one
    // that came first has committed before the row is read below.
    MemoryRow keyOnly;
    keyOnly.set(kCompanyDomainKey, ColumnType::Integer, key);
    const RowStore::AsRead held = m_rows.updateAsRead(kCompanyDomainTable, keyOnly, keyOnly, {kCompanyDomainKey});
    if (held != RowStore::AsRead::Written)
        return held;
    MemoryRows rows;
    if (!m_rows.select(kCompanyDomainTable, kCompanyDomainKey + QStringLiteral(" = ?"), {key}, QString(), rows))
        return RowStore::AsRead::Failed;
    if (rows.empty())
        return RowStore::AsRead::ChangedMeanwhile;
    department = std::move(rows.front());
    return RowStore::AsRead::Written;
}

bool CompanyDomainStore::sections(qint64 department, MemoryRows &rows)
{
    return m_rows.select(kCompanyDomainTable, QStringLiteral("ParentDomainID = ? and DomainTypeID = ?"),
                         {department, kSectionDomain}, QStringLiteral("DomainCode, PK_DomainID"), rows);
}

RowStore::AsRead CompanyDomainStore::updateSection(const MemoryRow &read, const MemoryRow &changed)
{
    return m_rows.updateAsRead(kCompanyDomainTable, read, changed, {kCompanyDomainKey});
}

} // namespace kronivo
