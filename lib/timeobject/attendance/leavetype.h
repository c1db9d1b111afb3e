#pragma once
// Leave types (HR_EMPLEAVETYPE): SpecialFlag (a LeaveTypeKind) says whether
// their records are leave or field work.

#include "timeobject/attendance/daystatus.h"
#include "timeobject/rows/datarow.h"

#include <memory>
#include <vector>

class TVLMLeaveTypeItem {
public:
    bool LoadFromDataset(const kronivo::DataRow &row);
    // Every column but the key.
    bool SaveToDataset(kronivo::DataRow &row) const;
    bool HasID(int id) const { return PK_EMPLeaveTypeID == id; }

    int SpecialFlag = kronivo::ltLeave;
    int PK_EMPLeaveTypeID = 0;
    int MaxLeave = 0;
    QString LeaveCode;
    QString LeaveName;
    int DefaultCalcType = -1;
};

class TVLMLeaveTypeItems {
public:
    // The SpecialFlag of the type; -1 when it is not in the list.
    int SpecialFlagOf(int leaveTypeId) const;
    bool LoadFromDataset(const kronivo::MemoryRows &rows);
    int Count() const { return int(m_items.size()); }
    TVLMLeaveTypeItem &GetItem(int index) const { return *m_items.at(size_t(index)); }
    TVLMLeaveTypeItem &Add();

private:
    std::vector<std::unique_ptr<TVLMLeaveTypeItem>> m_items;
};
