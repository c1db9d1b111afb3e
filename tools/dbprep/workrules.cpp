/*
 * Writes the shifts and pay-period types, and finds their keys again later. addShift inserts one
 * shift row, takes the key that insert returns and uses it for seven day rows, so a shift is never
 * written without its week. findWorkRules looks the rows up by the same names addWorkRules wrote
 * them with, and treats a null key as a missing row.
 */
#include "dbprep/workrules.h"

#include "timebill/stores/payschedulestore.h"
#include "timebill/stores/shiftstore.h"
#include "zu/values/zudatetime.h"

namespace kronivo::dbprep {

namespace {

// Dereferences the schema lookup without a check, so the name must be a table of the main schema.
const TableDef &tableNamed(const QString &name)
{
    return *mainSchema().table(name);
}

// Shift times live on the reference date the editors use.
TDateTime shiftTime(int hour)
{
    // Only the hour varies, on one fixed date. An out hour earlier than the in hour, such as the
    // night shift's 22 and 6, is therefore what marks the crossing into the next day.
    return zu::encodeDateTime(2001, 1, 1, hour, 0);
}

bool addPayPeriodTypes(Database &db, QString *error)
{
    RowInserter rows(db, tableNamed(kScheduleTypeTable),
                     {QStringLiteral("SchTypeName"), QStringLiteral("SchTypeDesc"), QStringLiteral("SchType"),
                      QStringLiteral("SchSpecDateType"), QStringLiteral("SchDef1"), QStringLiteral("SchDef2")});
    // One row per type, in the inserter's column order. The monthly type leaves SchDef2 null,
    // while the half-monthly type fills both definitions; the definition strings are stored
    // exactly as written.
    const QVariantList types[] = {
        {QString::fromUtf8(kMonthlyTypeName), QStringLiteral("จ่ายเดือนละครั้ง ทุกสิ้นเดือน"), 0, 1,
         QStringLiteral("V|P,1,31,1,00,0|S,1,31,1,00,0|"), QVariant()},
        {QString::fromUtf8(kHalfMonthlyTypeName), QStringLiteral("จ่ายวันที่ 15 และสิ้นเดือน"), 1, 1,
         QStringLiteral("V|P,1,15,1,00,0|S,1,15,1,00,0|"), QStringLiteral("V|P,1,31,1,00,0|S,1,31,1,00,0|")},
    };
    for (const QVariantList &type : types) {
        if (!rows.insert(type)) {
            *error = rows.errorString();
            return false;
        }
    }
    return true;
}

using KeyFinder = bool (*)(Database &, const QString &, QVariant &, QString *);

// The finder fills *key. A lookup that succeeds but yields a null key still counts as an error,
// naming the missing row.
bool keyOf(Database &db, KeyFinder find, const char *name, QVariant *key, QString *error)
{
    if (!find(db, QString::fromUtf8(name), *key, error))
        return false;
    if (key->isNull()) {
        *error = QStringLiteral("The initial rows lack \"%1\"").arg(QString::fromUtf8(name));
        return false;
    }
    return true;
}

} // namespace

bool addShift(Database &db, const ShiftPlan &plan, QVariant *key, QString *error)
{
    RowInserter shift(db, tableNamed(kLiveShiftTable),
                      {QStringLiteral("SHIFTNAME"), QStringLiteral("LateTimeAllow"), QStringLiteral("EarlyTimeAllow"),
                       QStringLiteral("StartMinOT"), QStringLiteral("StopMinOT"), QStringLiteral("IgnoreTimeMin"),
                       QStringLiteral("IsCalcByTotal"), QStringLiteral("IsCancel")});
    // The inserter hands back the new shift's key in *key, which the day rows below need as
    // EMPSHIFTID.
    if (!shift.insert(
            {QString::fromUtf8(plan.name), plan.lateAllow, plan.earlyAllow, plan.startOT, plan.stopOT, plan.ignoreSeconds, 0, 0},
            key)) {
        *error = shift.errorString();
        return false;
    }
    RowInserter days(db, tableNamed(kLiveShiftDayTable),
                     {QStringLiteral("EMPSHIFTID"), QStringLiteral("WeekDay"), QStringLiteral("DateOffSet"),
                      QStringLiteral("StartTime"), QStringLiteral("IsNotWorkingDay"), QStringLiteral("AutoFlag"),
                      QStringLiteral("In1"), QStringLiteral("Out1"), QStringLiteral("BreakTime1"),
                      QStringLiteral("BreakMinCount1")});
    // Week days 1 to 5 are working days. Days 6 and 7 get IsNotWorkingDay 1, no in, out or break
    // times, and 0 break minutes. Every day keeps the shift's StartTime.
    for (int weekDay = 1; weekDay <= 7; ++weekDay) {
        const bool working = weekDay <= 5;
        const QVariant none;
        if (!days.insert({*key, weekDay, 0, shiftTime(plan.startHour), working ? 0 : 1, QStringLiteral("|"),
                          working ? QVariant(shiftTime(plan.inHour)) : none, working ? QVariant(shiftTime(plan.outHour)) : none,
                          working ? QVariant(shiftTime(plan.breakHour)) : none, working ? plan.breakMinutes : 0})) {
            *error = days.errorString();
            return false;
        }
    }
    return true;
}

bool addWorkRules(Database &db, QString *error)
{
    QVariant dayShift;
    // The day shift's key is not needed further here; findWorkRules gets it back by name.
    return addShift(db, kDayShift, &dayShift, error) && addPayPeriodTypes(db, error);
}

bool findWorkRules(Database &db, WorkRuleKeys *keys, QString *error)
{
    // Stops at the first key not found and leaves the keys after it untouched.
    return keyOf(db, FindShiftKey, kDayShift.name, &keys->dayShift, error)
           && keyOf(db, FindScheduleTypeKey, kMonthlyTypeName, &keys->monthly, error)
           && keyOf(db, FindScheduleTypeKey, kHalfMonthlyTypeName, &keys->halfMonthly, error);
}

} // namespace kronivo::dbprep
