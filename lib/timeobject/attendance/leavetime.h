#pragma once
// Leave records (HR_EMPLEAVE): an employee away, or in the field, for a
// whole day, half of it or a time range.

#include "timeobject/attendance/daystatus.h"
#include "timeobject/rows/datarow.h"

#include <memory>
#include <vector>

class TVLMLeaveTime {
public:
    virtual ~TVLMLeaveTime() = default;
    // Every column by name; false (with the column in error) when one is missing.
    virtual bool LoadFromDataset(const kronivo::DataRow &row, QString *error = nullptr);
    bool IsOnDate(TDateTime date) const { return zu::datePart(LeaveDate) == zu::datePart(date); }
    void SetLeaveAmount(double hours) { LeaveAmount = hours; }

    double LeaveAmount = 0; // hours
    int EmpID = 0;
    int LeaveTypeID = 0;
    int LeavePeriodType = kronivo::lpWholeDay; // a LeavePeriodKind, or any stored value
    int PK_EmpLeaveID = 0;
    QString LeaveDesc;
    QString LeaveCode;
    TDateTime LeaveDate = 0;
    TDateTime LeaveBeginTime = 0; // time of day
    TDateTime LeaveEndTime = 0;
    int SpecialFlag = kronivo::ltLeave;
    int LeaveCalcType = kronivo::lcLeave; // a LeaveCalcKind, or any stored value
    double LeaveAmountDay = 0;            // fraction of the day
};

class TVLMLeaveTimes {
public:
    virtual ~TVLMLeaveTimes() = default;
    virtual std::unique_ptr<TVLMLeaveTime> ItemClass() const { return std::make_unique<TVLMLeaveTime>(); }
    TVLMLeaveTime &AddNew();
    int Count() const { return int(m_items.size()); }
    TVLMLeaveTime &GetItem(int index) const { return *m_items.at(size_t(index)); }
    void Clear() { m_items.clear(); }
    // The first record in list order on the date.
    TVLMLeaveTime *FindByDate(TDateTime date) const;
    // Clears; false for no rows or a row that fails.
    bool LoadFromDataset(const kronivo::MemoryRows &rows, QString *error = nullptr);

private:
    std::vector<std::unique_ptr<TVLMLeaveTime>> m_items;
};
