#pragma once
// Departments and sections (HR_COMPANYDOMAIN) as stored, read and written
// on the department window's connection, inside its save's transaction:
// what a save of a department needs beyond the rows its window read, the
// sections another desk stored under it meanwhile.
#include "timeobject/stores/rowstore.h"

namespace kronivo {

inline const QString kCompanyDomainTable = QStringLiteral("HR_COMPANYDOMAIN");
inline const QString kCompanyDomainKey = QStringLiteral("PK_DomainID");
// DomainTypeID of the two levels.
inline constexpr int kDepartmentDomain = 100;
inline constexpr int kSectionDomain = 200;

class CompanyDomainStore {
public:
    explicit CompanyDomainStore(Database &db);

    // The department's row as stored, held for the rest of the transaction:
    // another desk's save of it waits for this one's commit, so what is
    // read from here on is what the department will be. ChangedMeanwhile
    // when the department is no longer stored.
    RowStore::AsRead holdDepartment(qint64 key, MemoryRow &department);
    // The sections stored under the department, by code.
    bool sections(qint64 department, MemoryRows &rows);
    // Writes the columns of `changed` that differ from `read`, only while
    // the section still holds them as read.
    RowStore::AsRead updateSection(const MemoryRow &read, const MemoryRow &changed);

    QString errorString() const { return m_rows.errorString(); }

private:
    RowStore m_rows;
};

} // namespace kronivo
