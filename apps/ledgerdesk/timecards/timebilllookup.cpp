/*
 * Keeps an in-memory copy of the leave types read through the leave store and answers the leave
 * editors by scanning that copy in its stored order: the (key, name) pairs of one kind, the first
 * key of a kind, or a type's code or name.
 */
#include "ledgerdesk/timecards/timebilllookup.h"

#include "timeobject/stores/leavestore.h"

using namespace kronivo;

namespace ledgerdesk {

bool TdmTimeBillLookup::Reload(Database &db, QString *error)
{
    TVLMLeaveTypeItems items;
    if (!LoadLeaveTypes(db, items, error))
        return false;
    // The old list is cleared only after the read succeeded, so a failed reload leaves the
    // previous types in place.
    m_types.clear();
    for (int i = 0; i < items.Count(); ++i) {
        const TVLMLeaveTypeItem &item = items.GetItem(i);
        m_types.append({item.PK_EMPLeaveTypeID, item.SpecialFlag, item.LeaveCode, item.LeaveName});
    }
    return true;
}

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
    return types.isEmpty() ? 0 : types.first().first;
}

// An unknown key gives an empty string here, and likewise in NameOf.
QString TdmTimeBillLookup::CodeOf(int typeId) const
{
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
