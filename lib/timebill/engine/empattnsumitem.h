#pragma once
// A stored HR_EMPATTNSUM row read back (reports sum through these), and the
// list of the rows of a dataset.

#include "dataset/objects/dataitem.h"
#include "dataset/objects/vlmlist.h"

class TDataSet;

class TVLMEmpAttnSumItem : public TVLMDataItem {
public:
    explicit TVLMEmpAttnSumItem(TZuPersistent *owner = nullptr)
        : TVLMDataItem(owner)
    {}
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    void LoadFromDataset(TDataSet &dataSet) override;
    void SaveToDataset(TDataSet &dataSet) override;

    int GetATTNTypeID() const { return ATTNTypeID; }
    double GetAmountTime() const { return AmountTime; }
    double GetAmountHour() const { return AmountHour; }
    double GetAmountDay() const { return AmountDay; }

    int PK = 0;
    int EmpID = 0;
    quint8 ATTNTypeID = 0;
    int ScheduleID = 0;
    double AmountTime = 0, AmountHour = 0, AmountDay = 0;
    int isEffective = 0;
};

class TVLMEmpAttnSumList {
public:
    // Replaces the list with the dataset's rows; false for no dataset, a
    // closed or empty one, or a row that does not load (the list is then
    // empty).
    bool LoadFromDataset(TDataSet *dataSet);
    // Adds the dataset's current row (a run that reads many employees'
    // rows in one query sorts them into one list per employee).
    void AppendRow(TDataSet &dataSet);

    int Count() const { return m_items.GetCount(); }
    TVLMEmpAttnSumItem &GetItem(int index) const;
    void Clear() { m_items.Clear(); }

private:
    TVLMList m_items{nullptr, &TVLMEmpAttnSumItem::staticClass()};
};
