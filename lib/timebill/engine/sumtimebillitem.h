#pragma once
// One HR_EMPATTNSUM line of a period summary (an ATTNTypeID with its names
// and amounts). Subclasses each count one summary type over the owning
// summary's day records; the base counts nothing.

#include "timebill/engine/enginetypes.h"
#include "timebill/engine/summarybaseitem.h"
#include "timeobject/filterspecworkflag.h"

#include <initializer_list>

class TVLMTimeBillSummary;

namespace kronivo::engine {
struct ShiftPlan;
}

class TVLMSumTimeBillItem : public TVLMSummaryBaseItem {
public:
    explicit TVLMSumTimeBillItem(TZuPersistent *owner = nullptr) : TVLMSummaryBaseItem(owner) {}
    // A line that counts only the day statuses listed (where the subclass
    // asks Accepts at all).
    TVLMSumTimeBillItem(TZuPersistent *owner, std::initializer_list<quint8> codes) : TVLMSummaryBaseItem(owner)
    {
        m_filter.SetCodes(codes);
    }
    static const TZuClass &staticClass();
    const TZuClass &classType() const override { return staticClass(); }

    virtual int GetATTNTypeID() const { return ATTNTypeID; }
    virtual void SetATTNTypeID(int id) { ATTNTypeID = quint8(id); }
    // Whether a day of this status counts.
    virtual bool Accepts(int /*status*/) const { return true; }

    TVLMFilterSpecWorkFlagList &Filter() { return m_filter; }
    const TVLMFilterSpecWorkFlagList &Filter() const { return m_filter; }

    // Rounds the hours once, so a long period does not carry the sum's
    // binary fractions into the stored row.
    void Finish() override;

    void LoadFromDataset(TDataSet &dataSet) override;
    void SaveToDataset(TDataSet &dataSet) override;

    int PK = 0;
    int EmpID = 0;
    bool isEffective = false;
    qint32 ScheduleID = 0;
    quint8 ATTNTypeID = 0;
    QString Description;
    QString DescriptionEN;

protected:
    // The owning summary (through the list), or null for a loose line.
    TVLMTimeBillSummary *Summary() const;
    // The summary when it holds a record to count (a loose line, or one of
    // a summary without a shift, counts nothing).
    const TVLMTimeBillSummary *Source() const;
    const kronivo::engine::DayCard &WorkRecord() const;
    const kronivo::engine::ShiftPlan &EmpShift() const;
    // The first leave on the work record's date.
    const kronivo::engine::Leave *WorkRecordLeave() const;
    const kronivo::engine::Leave *LeaveOf(kronivo::engine::Ms date) const;
    int SummaryEmpID() const;
    qint32 SummaryScheduleID() const;

private:
    TVLMFilterSpecWorkFlagList m_filter;
};
