/*
 * Keeps the module's datasets as owned pointers in adoption order, and its search definitions by
 * name. SetMasterDataset accepts only a dataset the module owns, which OwnsDataset checks by a
 * linear pointer search. Each search definition entry owns a copy of its field definitions, and
 * the search definition points at that copy, so both live as long as the module.
 */
#include "ui/forms/vlmdatamodule.h"

#include "dataset/filtering/vlmadodataset.h"

#include <QtCore/QCoreApplication>

TVLMDataModule::TVLMDataModule(QObject *parent)
    : QObject(parent)
    , m_broadcaster(new TVLMProgressBroadcaster(this))
{}

TVLMDataModule::~TVLMDataModule()
{
    // Details before their masters: the datasets go in reverse order of adoption.
    while (!m_datasets.empty())
        m_datasets.pop_back();
}

TVLMADODataset *TVLMDataModule::AdoptDataset(std::unique_ptr<TVLMADODataset> dataset)
{
    m_datasets.push_back(std::move(dataset));
    return m_datasets.back().get();
}

bool TVLMDataModule::OwnsDataset(const TVLMADODataset *dataset) const
{
    for (const auto &own : m_datasets) {
        if (own.get() == dataset)
            return true;
    }
    return false;
}

QString TVLMDataModule::MasterDatasetError()
{
    return QCoreApplication::translate("TVLMDataModule", "MainDataset ต้องเป็น dataset ที่อยู่ใน module เดียวกัน");
}

bool TVLMDataModule::SetMasterDataset(TVLMADODataset *dataset)
{
    // A null dataset is always accepted and clears the master.
    if (dataset && !OwnsDataset(dataset)) {
        qWarning("%s", qPrintable(MasterDatasetError()));
        return false;
    }
    m_masterDataset = dataset;
    return true;
}

TVLMSearchDef *TVLMDataModule::AddSearchDef(const QString &name, TVLMADODataset *dataset, TVLMFieldDefs fieldDefs,
                                            std::vector<TVLMSearchColumn> gridView)
{
    // Only this debug assertion catches a duplicate name; FindSearchDef would return the first
    // entry added under that name.
    Q_ASSERT(!FindSearchDef(name));
    NamedSearchDef entry{name, std::make_unique<TVLMFieldDefs>(std::move(fieldDefs)), std::make_unique<TVLMSearchDef>()};
    entry.searchDef->FieldDefs = entry.fieldDefs.get();
    entry.searchDef->SearchDS = dataset;
    entry.searchDef->GridView = std::move(gridView);
    m_searchDefs.push_back(std::move(entry));
    return m_searchDefs.back().searchDef.get();
}

TVLMSearchDef *TVLMDataModule::FindSearchDef(const QString &name) const
{
    for (const NamedSearchDef &entry : m_searchDefs) {
        // 'Orders' finds an entry added as 'ORDERS'.
        if (entry.name.compare(name, Qt::CaseInsensitive) == 0)
            return entry.searchDef.get();
    }
    return nullptr;
}
