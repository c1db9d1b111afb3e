#pragma once
// Pay periods (rows of HR_PAYRLMSCHEDULE) and their generation from a
// pay-period type and a year.

#include "timebill/payperiods/scheduletype.h"
#include "timeobject/rows/datarow.h"
#include "timeobject/values/datespan.h"

#include <memory>
#include <vector>

class TVLMPayScheduleItem {
public:
    bool LoadFromDataset(const kronivo::DataRow &row);
    bool SaveToDataset(kronivo::DataRow &row) const;

    TVLMDateSpan &Period() { return m_period; }
    const TVLMDateSpan &Period() const { return m_period; }
    TDateTime GetBeginDate() const { return m_period.GetBeginDate(); }
    TDateTime GetEndDate() const { return m_period.GetEndDate(); }
    // The payment date with its weekday (DayOf), which always go together.
    void SetPaymentDate(TDateTime date);
    // DayOf of a payment date: its ISO weekday, 0 for none.
    static int WeekdayOf(TDateTime paymentDate);

    int PK_PayRLMScheduleID = 0;
    int ScheduleNo = 0;
    TDateTime PaymentDate = zu::kEmptyDateTime;
    int PaymentSchTypeID = 0;
    bool IsEndTask = false;
    int MonthOf = 0;
    int YearOf = 0;
    bool IsEndMonth = false;
    bool IsCalSS = false;
    int DayOf = 0;    // ISO weekday of PaymentDate
    int Selected = 0; // the editors' selection mark

private:
    TVLMDateSpan m_period;
};

class TVLMPayScheduleList {
public:
    using Item = std::shared_ptr<TVLMPayScheduleItem>;

    // False for no type, or when a rule could not make a date (the periods
    // made so far stay). Year <= 0 keeps the list's year; First or Last <= 0
    // means the whole year (12, 24 or 52 periods).
    bool GeneratePaySchedules(const TVLMScheduleTypeItem *type, int year, int first, int last);
    // The items of source whose mark (Selected = 1) equals flag, shared.
    bool CopySelected(const TVLMPayScheduleList *source, bool flag);
    bool HasSelected() const;

    void Clear() { m_items.clear(); }
    Item AddNew();
    int Count() const { return int(m_items.size()); }
    TVLMPayScheduleItem &GetItem(int index) const { return *m_items.at(size_t(index)); }

    int Year = 0;
    int First = 0;
    int Last = 0;
    int NextScheduleNo = 0;

private:
    std::vector<Item> m_items;
    const TVLMScheduleTypeItem *m_type = nullptr;
};
