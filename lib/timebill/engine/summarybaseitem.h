#pragma once
// One line of a summary: how many times something happened, in how many
// hours and how many days. Subclasses add to the amounts one record at a
// time, each record handed to them, and settle them once all are seen.

#include "dataset/objects/dbpersistent.h"

namespace kronivo::engine {
class SummaryDay;
struct Leave;
} // namespace kronivo::engine

class TVLMSummaryBaseItem : public TVLMDBPersistent {
public:
    explicit TVLMSummaryBaseItem(TZuPersistent *owner = nullptr)
        : TVLMDBPersistent(owner)
    {}
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    virtual double GetAmountHour() const { return m_amountHour; }
    virtual void SetAmountHour(double value) { m_amountHour = value; }
    virtual double GetAmountDay() const { return m_amountDay; }
    virtual double GetAmountTime() const { return m_amountTime; }
    virtual void SetAmountDay(double value) { m_amountDay = value; }
    virtual void SetAmountTime(double value) { m_amountTime = value; }
    virtual void GetAmounts(double &time, double &hour, double &day) const;
    virtual void SetAmounts(double time, double hour, double day);

    // Adds one record: a day (the lines of the period summary) or a leave
    // record (the lines of leave by type); nothing in the base.
    virtual void CalculateDay(const kronivo::engine::SummaryDay & /*day*/) {}
    virtual void CalculateLeave(const kronivo::engine::Leave & /*leave*/) {}
    // After the last record.
    virtual void Finish() {}
    virtual void ClearAmounts() { SetAmounts(0, 0, 0); }

    void LoadFromDataset(TDataSet &dataSet) override;
    void SaveToDataset(TDataSet &dataSet) override;

protected:
    void AddAmounts(double time, double hour, double day);

private:
    double m_amountHour = 0;
    double m_amountDay = 0;
    double m_amountTime = 0;
};
