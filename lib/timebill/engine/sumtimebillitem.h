#pragma once
// One HR_EMPATTNSUM line of a period summary (an ATTNTypeID with its names
// and amounts). Subclasses each count one summary type over the days they
// are handed (CalculateDay); the base counts nothing.

#include "timebill/engine/summarybaseitem.h"
#include "timebill/engine/summaryday.h"
#include "timeobject/attendance/filterspecworkflag.h"

#include <initializer_list>

// Decimal places the hours of a summary line keep.
inline constexpr int kSummaryHourDigits = 4;

class TVLMSumTimeBillItem : public TVLMSummaryBaseItem {
public:
    explicit TVLMSumTimeBillItem(TZuPersistent *owner = nullptr)
        : TVLMSummaryBaseItem(owner)
    {}
    // A line that counts only the day statuses listed (where the subclass
    // asks Accepts at all).
    TVLMSumTimeBillItem(TZuPersistent *owner, std::initializer_list<quint8> codes)
        : TVLMSummaryBaseItem(owner)
    {
        m_filter.SetCodes(codes);
    }
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    virtual int GetATTNTypeID() const { return ATTNTypeID; }
    virtual void SetATTNTypeID(int id) { ATTNTypeID = quint8(id); }
    // Whether a day of this status counts.
    virtual bool Accepts(kronivo::DayStatus /*status*/) const { return true; }

    TVLMFilterSpecWorkFlagList &Filter() { return m_filter; }
    const TVLMFilterSpecWorkFlagList &Filter() const { return m_filter; }

    // Rounds the hours once, so a long period does not carry the sum's
    // binary fractions into the stored row.
    void Finish() override;

    void LoadFromDataset(TDataSet &dataSet) override;
    // Writes EmpID and ScheduleID as the line holds them: the summary sets
    // both to its employee and period before it saves its lines.
    void SaveToDataset(TDataSet &dataSet) override;

    int PK = 0;
    int EmpID = 0;
    bool isEffective = false;
    qint32 ScheduleID = 0;
    quint8 ATTNTypeID = 0;
    QString Description;
    QString DescriptionEN;

private:
    TVLMFilterSpecWorkFlagList m_filter;
};
