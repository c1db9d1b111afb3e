/*
 * Loads leave rows into owned leave objects and finds the one on a given date. Each row is checked
 * for every column before any field is read.
 */
#include "timeobject/attendance/leavetime.h"

using namespace kronivo;

bool TVLMLeaveTime::LoadFromDataset(const DataRow &row, QString *error)
{
    static const char *const kColumns[] = {"PK_EMPLeaveID",   "EMPID",          "LeaveTypeID",  "LeaveCode",   "LeaveDate",
                                           "LeavePeriodType", "LeaveBeginTime", "LeaveEndTime", "LeaveAmount", "LeaveAmountDay",
                                           "LeaveDesc",       "SpecialFlag",    "LeaveCalcType"};
    // All columns are checked first, so a row that lacks one leaves the item's fields at their
    // defaults and names that column in error.
    for (const char *column : kColumns) {
        if (!rowHasColumn(row, QString::fromLatin1(column))) {
            if (error)
                *error = QStringLiteral("Field '%1' not found").arg(QString::fromLatin1(column));
            return false;
        }
    }
    PK_EmpLeaveID = int(readInteger(row, QStringLiteral("PK_EMPLeaveID")));
    EmpID = int(readInteger(row, QStringLiteral("EMPID")));
    LeaveTypeID = int(readInteger(row, QStringLiteral("LeaveTypeID")));
    LeaveCode = readText(row, QStringLiteral("LeaveCode"));
    // 0 is passed as the fallback for each time column.
    LeaveDate = readDateTime(row, QStringLiteral("LeaveDate"), 0);
    LeavePeriodType = int(readInteger(row, QStringLiteral("LeavePeriodType")));
    LeaveBeginTime = readDateTime(row, QStringLiteral("LeaveBeginTime"), 0);
    LeaveEndTime = readDateTime(row, QStringLiteral("LeaveEndTime"), 0);
    LeaveAmount = readFloat(row, QStringLiteral("LeaveAmount"));
    LeaveAmountDay = readFloat(row, QStringLiteral("LeaveAmountDay"));
    LeaveDesc = readText(row, QStringLiteral("LeaveDesc"));
    SpecialFlag = int(readInteger(row, QStringLiteral("SpecialFlag"), 0));
    LeaveCalcType = int(readInteger(row, QStringLiteral("LeaveCalcType"), 0));
    return true;
}

TVLMLeaveTime &TVLMLeaveTimes::AddNew()
{
    // ItemClass is virtual, so a derived list adds its own item type here.
    m_items.push_back(ItemClass());
    return *m_items.back();
}

TVLMLeaveTime *TVLMLeaveTimes::FindByDate(TDateTime date) const
{
    for (const auto &item : m_items)
        if (item->IsOnDate(date))
            return item.get();
    return nullptr;
}

bool TVLMLeaveTimes::LoadFromDataset(const MemoryRows &rows, QString *error)
{
    Clear();
    // An empty set is a failure with error left untouched; Clear has already run, so the list is
    // empty then.
    if (rows.empty())
        return false;
    for (const MemoryRow &row : rows)
        if (!AddNew().LoadFromDataset(row, error))
            return false;
    return true;
}
