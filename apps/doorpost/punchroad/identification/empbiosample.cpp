/*
 * These are enrolled samples that carry their employee, a list of employees searched by EmpID, and
 * dataset-to-list caches. A TVLMEmpBioSample fills its sample and its lazily made employee from
 * the same row. A TVLMDataCache is bound to a dataset and a list it does not own; RefreshList
 * reopens the dataset, reads into a scratch list of the target's item class, and hands the items
 * over only after a complete read. TVLMDataCacheList runs Refresh on each bound cache and counts
 * the successes.
 */
#include "doorpost/punchroad/identification/empbiosample.h"

#include "dataset/rows/dataset.h"
#include "zu/objects/zuclassbuilder.h"

#include <exception>

TVLMEmpBioSample::TVLMEmpBioSample(TZuPersistent *owner)
    : TVLMBioSample(owner)
{}

TVLMEmpBioSample::~TVLMEmpBioSample() = default;

const ClassInfo &TVLMEmpBioSample::staticClass()
{
    // The class info is built once, on the first call, and registered under its parent's class
    // info.
    static const ClassInfo cls =
        ClassBuilder<TVLMEmpBioSample>(QStringLiteral("TVLMEmpBioSample"), TVLMBioSample::staticClass()).build();
    return cls;
}

void TVLMEmpBioSample::LoadFromDataset(TDataSet &dataSet)
{
    TVLMBioSample::LoadFromDataset(dataSet);
    // The employee is made if it is missing, and its ids are then overwritten from the sample, so
    // they always match the sample's own ids.
    TVLMEmpDataItem &emp = GetEmpItem();
    emp.LoadFromDataset(dataSet);
    // The fingerprint row names its employee EMPID, not PK_EMPID.
    emp.SetEmpID(EmpID());
    emp.SetEmpCode(EmpCode());
    emp.SetDeviceCode(DeviceCode());
}

void TVLMEmpBioSample::Assign(TZuPersistent *source)
{
    TVLMBioSample::Assign(source);
    // A source that is not an employee sample, or has no employee yet, leaves this sample's
    // employee as it was.
    if (auto *other = dynamic_cast<TVLMEmpBioSample *>(source); other && other->m_emp)
        GetEmpItem().Assign(other->m_emp.get());
}

TVLMEmpDataItem &TVLMEmpBioSample::GetEmpItem()
{
    if (!m_emp)
        m_emp = std::make_unique<TVLMEmpDataItem>();
    return *m_emp;
}

const ClassInfo &TVLMEmpDataItems::staticClass()
{
    static const ClassInfo cls =
        ClassBuilder<TVLMEmpDataItems>(QStringLiteral("TVLMEmpDataItems"), TVLMList::staticClass()).build();
    return cls;
}

TVLMEmpDataItem *TVLMEmpDataItems::FindByEmpID(int empId) const
{
    // This is a linear scan that skips empty slots; with duplicate EmpIDs the lowest index wins.
    for (int i = 0; i < GetCount(); ++i) {
        TVLMEmpDataItem *item = GetItem(i);
        if (item && item->GetEmpID() == empId)
            return item;
    }
    return nullptr;
}

const ClassInfo &TVLMDataCache::staticClass()
{
    static const ClassInfo cls =
        ClassBuilder<TVLMDataCache>(QStringLiteral("TVLMDataCache"), TVLMPersistent::staticClass()).build();
    return cls;
}

void TVLMDataCache::Bind(TDataSet *dataSet, TVLMList *list)
{
    m_dataSet = dataSet;
    m_list = list;
}

bool TVLMDataCache::RefreshList(TVLMList *target)
{
    if (!target || !m_dataSet)
        return false;
    // It is declared before the pause, so it is destroyed after it. The dataset is therefore
    // closed once the pause ends, on success, failure or exception, and any std::exception from
    // that close is swallowed.
    struct Closer {
        TDataSet *dataSet;
        ~Closer()
        {
            try {
                dataSet->close();
            } catch (const std::exception &) {}
        }
    } closer{m_dataSet};
    // Closing before the hook lets the hook change the query or its values while the dataset is
    // shut; the open that follows then runs them.
    m_dataSet->close();
    if (m_beforeRefresh)
        m_beforeRefresh(this);
    m_dataSet->open();
    const TDataSet::ControlsPause pause(*m_dataSet);
    TVLMList loaded(nullptr, &target->GetItemClass());
    // A failed read returns before AddItemsOf, so the target's items stay untouched.
    if (!loaded.LoadFromDataset(m_dataSet, 1, false))
        return false;
    target->AddItemsOf(&loaded, true);
    return true;
}

const ClassInfo &TVLMDataCacheList::staticClass()
{
    static const ClassInfo cls =
        ClassBuilder<TVLMDataCacheList>(QStringLiteral("TVLMDataCacheList"), TVLMBasicList::staticClass()).build();
    return cls;
}

int TVLMDataCacheList::RefreshAll()
{
    // Example: with three caches, one unbound and one whose Refresh throws, the result is 1.
    int refreshed = 0;
    for (int i = 0; i < GetCount(); ++i) {
        TVLMDataCache *cache = GetCache(i);
        if (!cache || !cache->List() || !cache->DataSet())
            continue;
        try {
            if (cache->Refresh())
                ++refreshed;
        } catch (const std::exception &) {
            // counted as not refreshed; the others still run
        }
    }
    return refreshed;
}
