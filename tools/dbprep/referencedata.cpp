/*
 * Writes the reference rows through RowInserter, one table after another. Each helper stops at its
 * first failed statement and copies that error into *error. addReferenceRows chains the helpers
 * with &&, so one failure skips every later table.
 */
#include "dbprep/referencedata.h"
#include "dbprep/workrules.h"

#include "dataset/schema/ddl.h"
#include "timebill/engine/attnsummary.h"
#include "timebill/engine/timebillsummary.h"
#include "zu/values/zudatetime.h"

namespace kronivo::dbprep {

namespace {

// One leave type row. Its fields go to the HR_EMPLEAVETYPE columns in the order addLeaveTypes
// lists them.
struct LeaveType {
    int id;
    const char *code;
    const char *name;
    int maxLeave;    // days a year
    int specialFlag; // 0 leave, 1 field work
    int defaultCalcType;
};

// Ids 1 to 3 are the sick, business and vacation columns of the leave
// summaries; id 4 is their total, so no type carries it, and types beyond
// count as "other".
const LeaveType kLeaveTypes[] = {
    {1, "SL", "ลาป่วย", 30, 0, 0},          {2, "BL", "ลากิจ", 6, 0, 0},
    {3, "VL", "ลาพักร้อน", 10, 0, 0},        {5, "OL", "ลาอื่นๆ", 0, 0, 0},
    {6, "FW", "ปฏิบัติงานนอกสถานที่", 0, 1, 1},
};

bool addSummaryTypes(Database &db, QString *error)
{
    RowInserter rows(db, *mainSchema().table(QStringLiteral("HR_EMPATTNSUMTYPE")),
                     {QStringLiteral("PK_ATTNTypeID"), QStringLiteral("Description"), QStringLiteral("DescriptionEN")});
    // The types the engine builds, with the names the windows show.
    for (int id = 1; id <= kronivo::engine::kSummaryTypes; ++id) {
        // The false or true argument picks the name text, for Description and for DescriptionEN
        // respectively.
        if (!rows.insert({id, SummaryTypeName(id, false), SummaryTypeName(id, true)})) {
            *error = rows.errorString();
            return false;
        }
    }
    return true;
}

bool addLeaveTypes(Database &db, QString *error)
{
    const TableDef &table = *mainSchema().table(QStringLiteral("HR_EMPLEAVETYPE"));
    RowInserter rows(db, table,
                     {QStringLiteral("PK_EMPLeaveTypeID"), QStringLiteral("LeaveCode"), QStringLiteral("LeaveName"),
                      QStringLiteral("MaxLeave"), QStringLiteral("SpecialFlag"), QStringLiteral("DefaultCalcType")});
    for (const LeaveType &t : kLeaveTypes) {
        if (!rows.insert(
                {t.id, QString::fromUtf8(t.code), QString::fromUtf8(t.name), t.maxLeave, t.specialFlag, t.defaultCalcType})) {
            *error = rows.errorString();
            return false;
        }
    }
    // The ids above were inserted explicitly, so the dialect's statement for the table's key
    // generator runs afterwards. An empty statement means the dialect needs none.
    const QString sync = ddl::syncKeyGenerator(table, db.dialect());
    if (!sync.isEmpty() && !db.exec(sync)) {
        *error = db.errorString();
        return false;
    }
    return true;
}

bool addCalendar(Database &db, QString *error)
{
    RowInserter rows(db, *mainSchema().table(QStringLiteral("GB_CALENDAR")),
                     {QStringLiteral("PK_Date"), QStringLiteral("IsHoliday"), QStringLiteral("IsWorkingDay")});
    const QDate last(kCalendarLastYear, 12, 31);
    // The span covers both end years in full, one row per date. No holidays are marked here:
    // IsHoliday is 0 on every row.
    for (QDate d(kCalendarFirstYear, 1, 1); d <= last; d = d.addDays(1)) {
        // Qt numbers Monday 1 to Sunday 7, so only Saturday and Sunday get IsWorkingDay 0.
        const bool weekday = d.dayOfWeek() <= 5;
        if (!rows.insert({zu::fromQDate(d), 0, weekday ? 1 : 0})) {
            *error = rows.errorString();
            return false;
        }
    }
    return true;
}

} // namespace

bool addReferenceRows(Database &db, QString *error)
{
    // Runs in this order: summary types, leave types, calendar, work rules. The first failure
    // stops the rest, and its error stays in *error.
    return addSummaryTypes(db, error) && addLeaveTypes(db, error) && addCalendar(db, error) && addWorkRules(db, error);
}

} // namespace kronivo::dbprep
