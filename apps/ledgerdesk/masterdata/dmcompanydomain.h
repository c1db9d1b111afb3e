#pragma once
// Departments (HR_COMPANYDOMAIN type 100) and the sections of the current
// department (type 200), edited as one unit: a section's path and full name
// are built from its department's, and follow it when it is renamed.
#include "ui/forms/vlmdatamodule.h"

#include "dataset/connection/database.h"

class TVLMADODataset;
class TVLMDataManager;

class TDMCompanyDomain : public TVLMDataModule {
    Q_OBJECT
public:
    static constexpr int kDepartment = 100;
    static constexpr int kSection = 200;

    explicit TDMCompanyDomain(kronivo::Database &db, QObject *parent = nullptr);

    TVLMADODataset *adsDomainMain;
    TVLMDataManager *idmDomainMain;
    TVLMADODataset *adsDomainDetail;
    TVLMDataManager *idmDomainDetail;

private:
    void DepartmentBeforePost();
    void SectionBeforePost();
    void RebuildSections();
    void KeepRootKey();

    bool m_rebuilding = false;
    bool m_newDepartment = false; // the department posted last had no key yet
};
