/*
 * Saves and deletes leave rows of HR_EMPLEAVE through TRowStore, and caches the leave types for
 * lookups. SaveLeaveRecord updates the row when the leave already has a positive key and inserts
 * it otherwise, giving the leave its new key. TdmTimeBillLookup::Reload fills the cache that
 * TypesOfKind, FirstTypeOfKind, CodeOf and NameOf then search in load order.
 */
#include "ledgerdesk/timecards/leaverecords.h"

#include "timeobject/leavestore.h"
#include "timeobject/rowstore.h"
#include "zu/zufail.h"

using namespace kronivo;

namespace ledgerdesk {

namespace {
const QString kTable = QStringLiteral("HR_EMPLEAVE");
const QString kKey = QStringLiteral("PK_EMPLeaveID");

} // namespace

bool SaveLeaveRecord(Database &db, TVLMLeaveTime &leave, QString *error)
{
    TRowStore store(db);
    TMemoryRow row = store.blankRow(kTable);
    writeValue(row, QStringLiteral("EMPID"), leave.EmpID);
    writeValue(row, QStringLiteral("LeaveTypeID"), leave.LeaveTypeID);
    writeValue(row, QStringLiteral("LeaveCode"), leave.LeaveCode);
    // Only the date part is stored as LeaveDate.
    writeDateTime(row, QStringLiteral("LeaveDate"), zu::datePart(leave.LeaveDate));
    writeValue(row, QStringLiteral("LeavePeriodType"), leave.LeavePeriodType);
    // Times belong to a leave of a time range only.
    if (leave.LeavePeriodType == lpTimeRange) {
        writeDateTime(row, QStringLiteral("LeaveBeginTime"), leave.LeaveBeginTime);
        writeDateTime(row, QStringLiteral("LeaveEndTime"), leave.LeaveEndTime);
    } else {
        writeNull(row, QStringLiteral("LeaveBeginTime"));
        writeNull(row, QStringLiteral("LeaveEndTime"));
    }
    writeValue(row, QStringLiteral("LeaveAmount"), leave.LeaveAmount);
    writeValue(row, QStringLiteral("LeaveAmountDay"), leave.LeaveAmountDay);
    writeValue(row, QStringLiteral("LeaveDesc"), leave.LeaveDesc);
    writeValue(row, QStringLiteral("SpecialFlag"), leave.SpecialFlag);
    writeValue(row, QStringLiteral("LeaveCalcType"), leave.LeaveCalcType);
    bool ok;
    // A key of 0 or below marks a leave not yet stored.
    if (leave.PK_EmpLeaveID > 0) {
        // The blank row's key is generated and refuses a value: set as a plain
        // key, or the update matches no row and changes nothing.
        row.set(kKey, ColumnType::Integer, leave.PK_EmpLeaveID);
        // The update matches on the key column alone.
        ok = store.update(kTable, row, {kKey});
    } else {
        ok = store.insert(kTable, row);
        if (ok)
            leave.PK_EmpLeaveID = int(readInteger(row, kKey));
    }
    // On failure the store's error text goes to zu::fail, whose result is returned.
    return ok || zu::fail(error, store.errorString());
}

bool DeleteLeaveRecord(Database &db, int leaveId, QString *error)
{
    TRowStore store(db);
    // Deletes by key with the id as the statement's one parameter.
    return store.remove(kTable, kKey + QStringLiteral(" = ?"), {leaveId}) || zu::fail(error, store.errorString());
}

bool TdmTimeBillLookup::Reload(Database &db, QString *error)
{
    // Types are loaded into a local list first, so a failed load returns false and keeps the
    // earlier cache.
    TVLMLeaveTypeItems items;
    if (!LoadLeaveTypes(db, items, error))
        return false;
    m_types.clear();
    for (int i = 0; i < items.Count(); ++i) {
        const TVLMLeaveTypeItem &item = items.GetItem(i);
        m_types.append({item.PK_EMPLeaveTypeID, item.SpecialFlag, item.LeaveCode, item.LeaveName});
    }
    return true;
}

// Types of one kind are matched by SpecialFlag and kept in load order as id and name.
QList<QPair<int, QString>> TdmTimeBillLookup::TypesOfKind(int specialFlag) const
{
    QList<QPair<int, QString>> types;
    for (const Type &type : m_types)
        if (type.specialFlag == specialFlag)
            types << qMakePair(type.id, type.name);
    return types;
}

int TdmTimeBillLookup::FirstTypeOfKind(int specialFlag) const
{
    const auto types = TypesOfKind(specialFlag);
    // 0 when no type has that kind, otherwise the first loaded one's id.
    return types.isEmpty() ? 0 : types.first().first;
}

QString TdmTimeBillLookup::CodeOf(int typeId) const
{
    // An unknown id gives an empty text; with repeated ids the first loaded type wins, in NameOf
    // too.
    for (const Type &type : m_types)
        if (type.id == typeId)
            return type.code;
    return QString();
}

QString TdmTimeBillLookup::NameOf(int typeId) const
{
    for (const Type &type : m_types)
        if (type.id == typeId)
            return type.name;
    return QString();
}

} // namespace ledgerdesk
