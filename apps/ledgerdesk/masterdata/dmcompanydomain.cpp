#include "ledgerdesk/masterdata/dmcompanydomain.h"

#include "dataset/binding/datamanager.h"
#include "dataset/filtering/vlmadodataset.h"

namespace {
QString text(const TDataSet &rows, const char *field)
{
    return rows.fieldByName(QString::fromLatin1(field))->asString();
}
void set(TDataSet &rows, const char *field, const QVariant &value)
{
    rows.fieldByName(QString::fromLatin1(field))->setValue(value);
}
} // namespace

TDMCompanyDomain::TDMCompanyDomain(kronivo::Database &db, QObject *parent)
    : TVLMDataModule(parent)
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
    adsDomainMain->afterUpdate = [this](TVLMADODataset &) { KeepRootKey(); };
    adsDomainDetail->beforePost = [this](TDataSet &) { SectionBeforePost(); };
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
    set(section, "DomainPath", text(department, "DomainCode") + text(section, "DomainCode"));
    set(section, "DomainFullname", text(department, "DomainName") + text(section, "DomainName"));
    set(section, "RootDomainID", department.fieldByName(QStringLiteral("RootDomainID"))->asInteger());
}

// A renamed or recoded department renames its sections.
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
