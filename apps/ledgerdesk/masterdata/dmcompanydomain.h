#pragma once
// Departments (HR_COMPANYDOMAIN type 100) and the sections of the current
// department (type 200), edited as one unit: a section's path and full name
// are built from its department's, and follow it when it is renamed.
#include "ledgerdesk/masterdata/companydomainstore.h"
#include "ui/forms/vlmdatamodule.h"

#include "dataset/connection/database.h"

class TVLMADODataset;
class TVLMDataManager;

class TDMCompanyDomain : public TVLMDataModule {
    Q_OBJECT
public:
    static constexpr int kDepartment = kronivo::kDepartmentDomain;
    static constexpr int kSection = kronivo::kSectionDomain;

    explicit TDMCompanyDomain(kronivo::Database &db, QObject *parent = nullptr);
    ~TDMCompanyDomain() override;

    TVLMADODataset *adsDomainMain;
    TVLMDataManager *idmDomainMain;
    TVLMADODataset *adsDomainDetail;
    TVLMDataManager *idmDomainDetail;

private:
    void DepartmentBeforePost();
    void SectionBeforePost();
    void RebuildSections();
    void KeepRootKey();
    void SectionsFollowStoredDepartment();
    void NoteDeletedDepartments();
    void RefuseSectionsLeftBehind();
    void ShowStoredSections();

    kronivo::Database &m_db;
    bool m_rebuilding = false;
    bool m_newDepartment = false; // the department posted last had no key yet
    // The departments the save running deletes, by key.
    QVariantList m_deletedDepartments;
};
