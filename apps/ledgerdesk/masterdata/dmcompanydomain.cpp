#include "ledgerdesk/masterdata/dmcompanydomain.h"

#include "dataset/binding/datamanager.h"
#include "dataset/filtering/vlmadodataset.h"
#include "dataset/rows/changedmeanwhile.h"
#include "dataset/writes/savetransaction.h"

#include <utility>

using namespace kronivo;

namespace {
QString text(const TDataSet &rows, const char *field)
{
    return rows.fieldByName(QString::fromLatin1(field))->asString();
}
void set(TDataSet &rows, const char *field, const QVariant &value)
{
    rows.fieldByName(QString::fromLatin1(field))->setValue(value);
}

// A section's path and full name: its department's code and name followed
// directly by its own.
QString sectionPath(const QString &departmentCode, const QString &sectionCode)
{
    return departmentCode + sectionCode;
}
QString sectionFullname(const QString &departmentName, const QString &sectionName)
{
    return departmentName + sectionName;
}

// A department or section as its user knows it: its code and name.
QString domainName(const QString &code, const QString &name)
{
    return QStringList{code, name}.join(u' ').trimmed();
}
QString domainName(const DataRow &row)
{
    return domainName(readText(row, QStringLiteral("DomainCode")), readText(row, QStringLiteral("DomainName")));
}

[[noreturn]] void failedWrite(const CompanyDomainStore &store)
{
    throw EDatabaseError(store.errorString());
}
} // namespace

TDMCompanyDomain::TDMCompanyDomain(kronivo::Database &db, QObject *parent)
    : TVLMDataModule(parent)
    , m_db(db)
{
    adsDomainMain = AdoptDataset(std::make_unique<TVLMADODataset>(db.sql()));
    adsDomainMain->name = QStringLiteral("adsDomainMain");
    adsDomainMain->setCommandText(
        QStringLiteral("select * from HR_CompanyDoMain\r\nWHERE     (DomainTypeID = 100) and (1=1) order by DomainName"));
    adsDomainMain->setUpdateTable(QStringLiteral("HR_COMPANYDOMAIN"));
    idmDomainMain = new TVLMDataManager(this);
    idmDomainMain->setDataset(adsDomainMain);
    SetMasterDataset(adsDomainMain);

    adsDomainDetail = AdoptDataset(std::make_unique<TVLMADODataset>(db.sql()));
    adsDomainDetail->name = QStringLiteral("adsDomainDetail");
    adsDomainDetail->setCommandText(
        QStringLiteral("select * from HR_COMPANYDOMAIN   \r\n where (1=1) and (domainTypeID = 200) order by DomainFullname"));
    adsDomainDetail->setUpdateTable(QStringLiteral("HR_COMPANYDOMAIN"));
    adsDomainDetail->LinkMode = lmDetail;
    adsDomainDetail->WHEREItems().AddItem(QStringLiteral("DomainID"), QVariant()).SetFieldName(QStringLiteral("ParentDomainID"));
    adsDomainDetail->setDMLink(
        TVLMDetailLink{true, idmDomainMain, {{QStringLiteral("PK_DomainID"), QStringLiteral("DomainID")}}, false});
    idmDomainDetail = new TVLMDataManager(this);
    idmDomainDetail->setDataset(adsDomainDetail);

    adsDomainMain->beforePost = [this](TDataSet &) { DepartmentBeforePost(); };
    adsDomainMain->afterPost = [this](TDataSet &) { RebuildSections(); };
    adsDomainMain->beforeUpdate = [this](TVLMADODataset &) { NoteDeletedDepartments(); };
    adsDomainMain->afterUpdate = [this](TVLMADODataset &) {
        RefuseSectionsLeftBehind();
        KeepRootKey();
    };
    // Once the department and the sections read with it are written, still
    // inside the save's transaction.
    idmDomainMain->AfterUpdate = [this](TVLMDataManager &) { SectionsFollowStoredDepartment(); };
    adsDomainDetail->beforePost = [this](TDataSet &) { SectionBeforePost(); };
}

TDMCompanyDomain::~TDMCompanyDomain()
{
    SaveTransaction::withdraw(this);
}

void TDMCompanyDomain::DepartmentBeforePost()
{
    TDataSet &department = *adsDomainMain;
    const QString code = text(department, "DomainCode");
    set(department, "DomainPath", code);
    set(department, "DomainTypeID", kDepartment);
    set(department, "DomainFullname", text(department, "DomainName"));
    set(department, "ParentDomainID", 0);
    // The key read before the post; a new row has none yet (see KeepRootKey).
    const TField *key = department.fieldByName(QStringLiteral("PK_DomainID"));
    m_newDepartment = key->isNull();
    set(department, "RootDomainID", key->asInteger());
    set(department, "BCSideCode", code);
}

void TDMCompanyDomain::SectionBeforePost()
{
    TDataSet &section = *adsDomainDetail;
    const TDataSet &department = *adsDomainMain;
    set(section, "DomainTypeID", kSection);
    set(section, "DomainPath", sectionPath(text(department, "DomainCode"), text(section, "DomainCode")));
    set(section, "DomainFullname", sectionFullname(text(department, "DomainName"), text(section, "DomainName")));
    set(section, "RootDomainID", department.fieldByName(QStringLiteral("RootDomainID"))->asInteger());
}

// A renamed or recoded department renames the sections this window read
// of it, compared with them as read when saved (a section another desk
// changed meanwhile refuses the save); those it did not read follow in
// SectionsFollowStoredDepartment.
void TDMCompanyDomain::RebuildSections()
{
    TVLMADODataset &sections = *adsDomainDetail;
    if (m_rebuilding || !sections.active() || sections.isEmpty())
        return;
    m_rebuilding = true;
    const TBookmark mark = sections.bookmark();
    sections.disableControls();
    try {
        for (int row = 1; row <= sections.recordCount(); ++row) {
            sections.setRecNo(row);
            sections.edit();
            sections.post();
        }
        if (sections.bookmarkValid(mark))
            sections.gotoBookmark(mark);
    } catch (...) {
        sections.enableControls();
        m_rebuilding = false;
        throw;
    }
    sections.enableControls();
    m_rebuilding = false;
}

// A new department is its own root: once the database gave it a key, in the
// same save, the key goes into RootDomainID (and from there into the
// sections saved with it).
void TDMCompanyDomain::KeepRootKey()
{
    TVLMADODataset &department = *adsDomainMain;
    if (!m_newDepartment || !department.active() || department.isEmpty())
        return;
    m_newDepartment = false;
    const TField *key = department.fieldByName(QStringLiteral("PK_DomainID"));
    if (key->isNull() || department.fieldByName(QStringLiteral("RootDomainID"))->asInteger() == key->asInteger())
        return;
    department.edit();
    department.post();
    department.applyBatch();
}

// Every section stored under the department, one another desk added since
// this window read the department's sections too, takes its path, full
// name and root from the department as stored. The department's row is
// held first, so that a desk saving it or a section under it at the same
// time waits for this save, and this one reads what that desk committed.
void TDMCompanyDomain::SectionsFollowStoredDepartment()
{
    TVLMADODataset &department = *adsDomainMain;
    if (!department.active() || department.isEmpty())
        return;
    const TField *key = department.fieldByName(kCompanyDomainKey);
    if (key->isNull())
        return;
    CompanyDomainStore store(m_db);
    MemoryRow stored;
    switch (store.holdDepartment(key->asInteger(), stored)) {
    case RowStore::AsRead::Written: break;
    case RowStore::AsRead::ChangedMeanwhile:
        // Deleted at another desk: the sections saved here would belong to no department.
        throw EChangedMeanwhile(kCompanyDomainTable, domainName(text(department, "DomainCode"), text(department, "DomainName")));
    case RowStore::AsRead::Failed: failedWrite(store);
    }
    MemoryRows sections;
    if (!store.sections(key->asInteger(), sections))
        failedWrite(store);
    const QString code = readText(stored, QStringLiteral("DomainCode"));
    const QString name = readText(stored, QStringLiteral("DomainName"));
    const qint64 root = readInteger(stored, QStringLiteral("RootDomainID"));
    bool followed = false;
    for (const MemoryRow &read : sections) {
        MemoryRow rebuilt = read;
        writeValue(rebuilt, QStringLiteral("DomainPath"), sectionPath(code, readText(read, QStringLiteral("DomainCode"))));
        writeValue(rebuilt, QStringLiteral("DomainFullname"),
                   sectionFullname(name, readText(read, QStringLiteral("DomainName"))));
        writeValue(rebuilt, QStringLiteral("RootDomainID"), root);
        if (readText(rebuilt, QStringLiteral("DomainPath")) == readText(read, QStringLiteral("DomainPath"))
            && readText(rebuilt, QStringLiteral("DomainFullname")) == readText(read, QStringLiteral("DomainFullname"))
            && readInteger(read, QStringLiteral("RootDomainID")) == root)
            continue;
        switch (store.updateSection(read, rebuilt)) {
        case RowStore::AsRead::Written: followed = true; break;
        case RowStore::AsRead::ChangedMeanwhile: throw EChangedMeanwhile(kCompanyDomainTable, domainName(read));
        case RowStore::AsRead::Failed: failedWrite(store);
        }
    }
    // Sections this window did not list were written: once stored, it lists them.
    if (followed)
        SaveTransaction::onFinish(department.connection(), this, [this](bool committed) {
            if (committed)
                ShowStoredSections();
        });
}

// The department's sections as stored, on the section that was current.
void TDMCompanyDomain::ShowStoredSections()
{
    TVLMADODataset &sections = *adsDomainDetail;
    const TField *key = sections.active() && !sections.isEmpty() ? sections.findField(kCompanyDomainKey) : nullptr;
    const QVariant current = key ? key->value() : QVariant();
    sections.refreshFromMaster();
    if (!current.isNull())
        sections.locate(kCompanyDomainKey, {current});
}

void TDMCompanyDomain::NoteDeletedDepartments()
{
    const TVLMADODataset &departments = *adsDomainMain;
    m_deletedDepartments = departments.active() ? departments.deletedValues(departments.fieldByName(kCompanyDomainKey)->index())
                                                : QVariantList();
}

// A department goes with its sections as this window read them (each
// compared with the row as read); a section another desk stored under it
// meanwhile refuses the delete, named, rather than be left pointing at a
// department that is no longer there.
void TDMCompanyDomain::RefuseSectionsLeftBehind()
{
    const QVariantList deleted = std::exchange(m_deletedDepartments, {});
    for (const QVariant &key : deleted) {
        CompanyDomainStore store(m_db);
        MemoryRows left;
        if (!store.sections(key.toLongLong(), left))
            failedWrite(store);
        if (left.empty())
            continue;
        QStringList named;
        for (const MemoryRow &section : left)
            named << domainName(section);
        throw EChangedMeanwhile(kCompanyDomainTable, tr("แผนก %1").arg(named.join(QStringLiteral(", "))));
    }
}
