#include "timebill/shiftstore.h"

#include "timeobject/rowstore.h"

namespace kronivo {

namespace {
bool loadInto(TRowStore &store, const QString &masterTable, const QString &masterWhere, const QString &detailTable,
              const QString &detailKey, const QString &masterKey, const QVariantList &values, TEmpShift &shift,
              bool *found, QString *error)
{
    TMemoryRows masters;
    if (!store.select(masterTable, masterWhere, values, QString(), masters)) {
        if (error)
            *error = store.errorString();
        return false;
    }
    *found = !masters.empty();
    if (!*found)
        return true;
    TMemoryRows days;
    if (!store.select(detailTable, detailKey + QStringLiteral(" = ?"), {readInteger(masters.front(), masterKey)},
                      QStringLiteral("WeekDay"), days)) {
        if (error)
            *error = store.errorString();
        return false;
    }
    return shift.LoadFromDatasets(days, &masters.front(), error);
}
} // namespace

bool LoadShift(Database &db, int shiftId, TEmpShift &shift, QString *error)
{
    TRowStore store(db);
    bool found = false;
    if (!loadInto(store, QStringLiteral("HR_EMPSHIFT"), QStringLiteral("PK_EMPSHIFTID = ?"),
                  QStringLiteral("HR_EMPSHIFTDETAIL"), QStringLiteral("EMPSHIFTID"), QStringLiteral("PK_EMPSHIFTID"),
                  {shiftId}, shift, &found, error))
        return false;
    if (!found && error)
        *error = QStringLiteral("Shift %1 not found").arg(shiftId);
    return found;
}

bool LoadPeriodShift(Database &db, int empId, int scheduleId, TEmpShift &shift, bool *found, QString *error)
{
    TRowStore store(db);
    bool any = false;
    const bool ok = loadInto(store, QStringLiteral("HR_EMPSHIFTREFMASTER"), QStringLiteral("EmpID = ? and ScheduleID = ?"),
                             QStringLiteral("HR_EMPSHIFTREF"), QStringLiteral("EmpShiftRefMSID"),
                             QStringLiteral("PK_EMPSHIFTREFMSID"), {empId, scheduleId}, shift, &any, error);
    if (found)
        *found = any;
    return ok;
}

} // namespace kronivo
