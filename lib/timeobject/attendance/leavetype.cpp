/*
 * Reads and writes leave types and looks up a type's special flag by its id.
 */
#include "timeobject/attendance/leavetype.h"

using namespace kronivo;

bool TVLMLeaveTypeItem::LoadFromDataset(const DataRow &row)
{
    SpecialFlag = int(readInteger(row, QStringLiteral("SpecialFlag"), 0));
    PK_EMPLeaveTypeID = int(readInteger(row, QStringLiteral("PK_EMPLeaveTypeID"), 0));
    MaxLeave = int(readInteger(row, QStringLiteral("MaxLeave"), 0));
    LeaveCode = readText(row, QStringLiteral("LeaveCode"));
    LeaveName = readText(row, QStringLiteral("LeaveName"));
    // Defaults to -1 rather than 0, unlike the other numbers here.
    DefaultCalcType = int(readInteger(row, QStringLiteral("DefaultCalcType"), -1));
    return true;
}

bool TVLMLeaveTypeItem::SaveToDataset(DataRow &row) const
{
    // The && chain stops at the first failed write; the key is not written.
    return writeValue(row, QStringLiteral("SpecialFlag"), SpecialFlag) && writeValue(row, QStringLiteral("MaxLeave"), MaxLeave)
           && writeValue(row, QStringLiteral("LeaveCode"), LeaveCode) && writeValue(row, QStringLiteral("LeaveName"), LeaveName)
           && writeValue(row, QStringLiteral("DefaultCalcType"), DefaultCalcType);
}

int TVLMLeaveTypeItems::SpecialFlagOf(int leaveTypeId) const
{
    for (const auto &item : m_items)
        if (item->HasID(leaveTypeId))
            return item->SpecialFlag;
    // -1 for an unknown id, a code the day-status filter's Contains never selects.
    return -1;
}

TVLMLeaveTypeItem &TVLMLeaveTypeItems::Add()
{
    m_items.push_back(std::make_unique<TVLMLeaveTypeItem>());
    return *m_items.back();
}

bool TVLMLeaveTypeItems::LoadFromDataset(const MemoryRows &rows)
{
    // Unlike the leave list, empty rows return false before clearing, so the old items stay; a
    // failing row stops the load with the earlier rows kept.
    if (rows.empty())
        return false;
    m_items.clear();
    for (const MemoryRow &row : rows)
        if (!Add().LoadFromDataset(row))
            return false;
    return true;
}
