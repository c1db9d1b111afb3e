#pragma once
// The terminal's enrolled samples and the lists its data is kept in:
//   TVLMEmpBioSample   a sample plus its employee, both read from the same
//                      fingerprint row (names and codes come with it, so
//                      a person is shown even while the database is away);
//   TVLMEmpDataItems   employees, found by EmpID;
//   TVLMDataCache      one dataset read into one list: a fresh list is
//                      loaded and only a complete load replaces the items;
//   TVLMDataCacheList  the caches refreshed together.

#include "dataset/objects/vlmlist.h"
#include "timeobject/attendance/empdataitem.h"

#include "biometrics/stores/biosample.h"

#include <functional>
#include <memory>

class TVLMEmpBioSample : public TVLMBioSample {
public:
    explicit TVLMEmpBioSample(TZuPersistent *owner = nullptr);
    ~TVLMEmpBioSample() override;
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    // The sample, then the employee from the same row.
    void LoadFromDataset(TDataSet &dataSet) override;
    void Assign(TZuPersistent *source) override;

    // Made on first use.
    TVLMEmpDataItem &GetEmpItem();

private:
    std::unique_ptr<TVLMEmpDataItem> m_emp;
};

class TVLMEmpDataItems : public TypedList<TVLMEmpDataItem, TVLMList> {
public:
    explicit TVLMEmpDataItems(TZuPersistent *owner = nullptr, const ClassInfo *itemClass = nullptr)
        : TypedList(owner, itemClass)
    {}
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    // The first employee with that EmpID; nil when none.
    TVLMEmpDataItem *FindByEmpID(int empId) const;
};

class TVLMDataCache : public TVLMPersistent {
public:
    using BeforeRefresh = std::function<void(TVLMDataCache *)>;

    explicit TVLMDataCache(TZuPersistent *owner = nullptr)
        : TVLMPersistent(owner)
    {}
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    // Neither is owned.
    void Bind(TDataSet *dataSet, TVLMList *list);
    TDataSet *DataSet() const { return m_dataSet; }
    TVLMList *List() const { return m_list; }
    void SetBeforeRefresh(BeforeRefresh handler) { m_beforeRefresh = std::move(handler); }

    virtual bool Refresh() { return RefreshList(m_list); }
    // Reads the dataset into a new list of the target's kind; only when the
    // whole read succeeded do its items replace the target's. The dataset is
    // closed afterwards in every case.
    bool RefreshList(TVLMList *target);

private:
    TDataSet *m_dataSet = nullptr;
    TVLMList *m_list = nullptr;
    BeforeRefresh m_beforeRefresh;
};

class TVLMDataCacheList : public TypedList<TVLMDataCache> {
public:
    explicit TVLMDataCacheList(TZuPersistent *owner = nullptr)
        : TypedList(owner)
    {}
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    TVLMDataCache *AddCache() { return AddNew(); }
    TVLMDataCache *GetCache(int index) const { return GetItem(index); }
    // Every cache with a list and a dataset; one that fails or raises does
    // not stop the others. Answers how many were refreshed.
    int RefreshAll();
};
