// Shifts, their weekday rows and the per-period snapshots of both.
#include "dataset/schema/schemacatalogue.h"

namespace kronivo::schema {

namespace {

// Six periods a day yield six In/Out pairs and six break pairs, which is 24 generated columns in
// weekdayColumns.
constexpr int kPeriodsPerDay = 6;

// The shift-wide rules; the snapshot master carries the same columns so that
// copying by name takes them all.
QVector<ColumnDef> shiftRuleColumns()
{
    // Returns a new vector on each call. Both shifts and shiftSnapshots append it, so a column
    // added here appears in both tables and copying by name keeps working. IgnoreTimeMin is
    // counted in seconds despite its name.
    return {
        text(QStringLiteral("SHIFTNAME"), 100).note(QStringLiteral("name shown in the editors")),
        integer(QStringLiteral("LateTimeAllow"))
            .byDefault(0)
            .note(QStringLiteral("minutes after the first In that count as allowed lateness")),
        integer(QStringLiteral("EarlyTimeAllow"))
            .byDefault(0)
            .note(QStringLiteral("minutes before the last Out that count as allowed early leaving")),
        integer(QStringLiteral("StartMinOT"))
            .byDefault(0)
            .note(QStringLiteral("minutes after the last complete period where overtime starts")),
        integer(QStringLiteral("StopMinOT")).byDefault(0).note(QStringLiteral("minutes of the overtime window")),
        integer(QStringLiteral("IgnoreTimeMin"))
            .byDefault(0)
            .note(QStringLiteral("seconds: closer punches of the same kind are not taken")),
        flag(QStringLiteral("IsCalcByTotal")),
        flag(QStringLiteral("IsCancel")).note(QStringLiteral("the shift is withdrawn")),
    };
}

// One weekday of a shift; the snapshot rows carry the same columns.
QVector<ColumnDef> weekdayColumns()
{
    // The five fixed weekday columns come first; the loops then append the generated ones.
    QVector<ColumnDef> columns = {
        integer(QStringLiteral("WeekDay")).notNull().note(QStringLiteral("1 Monday .. 7 Sunday")),
        integer(QStringLiteral("DateOffSet"))
            .byDefault(0)
            .note(QStringLiteral("0, or -1 when the day's first times lie on the evening before")),
        dateTime(QStringLiteral("StartTime")).note(QStringLiteral("time of day the logical day begins")),
        flag(QStringLiteral("IsNotWorkingDay")),
        text(QStringLiteral("AutoFlag"), 50).note(QStringLiteral("automatic period ends, e.g. |1O|2IO|")),
    };
    // Interleaves the pairs as In1, Out1, In2, Out2 up to Out6, adding 12 columns.
    for (int i = 1; i <= kPeriodsPerDay; ++i) {
        columns << dateTime(QStringLiteral("In%1").arg(i)) << dateTime(QStringLiteral("Out%1").arg(i));
    }
    // Then adds BreakTime1, BreakMinCount1 up to BreakMinCount6, another 12, so the vector returns
    // 29 columns.
    for (int i = 1; i <= kPeriodsPerDay; ++i) {
        columns << dateTime(QStringLiteral("BreakTime%1").arg(i))
                << integer(QStringLiteral("BreakMinCount%1").arg(i)).byDefault(0);
    }
    return columns;
}

// The key comes first, then the eight shared rule columns, nine columns in all.
TableDef shifts()
{
    TableDef t;
    t.name = QStringLiteral("HR_EMPSHIFT");
    t.note = QStringLiteral("One row per shift: its name and employee-wide rules (allowances, overtime window, punch spacing)");
    t.columns = {key(QStringLiteral("PK_EMPSHIFTID"))};
    t.columns << shiftRuleColumns();
    t.primaryKey = {QStringLiteral("PK_EMPSHIFTID")};
    return t;
}

TableDef shiftDays()
{
    TableDef t;
    t.name = QStringLiteral("HR_EMPSHIFTDETAIL");
    t.note = QStringLiteral("Seven rows per shift, one per weekday: up to six periods with breaks, day start and day off");
    t.columns = {key(QStringLiteral("PK_EMPSHIFTDETAILID")),
                 integer(QStringLiteral("EMPSHIFTID")).notNull().note(QStringLiteral("HR_EMPSHIFT.PK_EMPSHIFTID"))};
    t.columns << weekdayColumns();
    t.primaryKey = {QStringLiteral("PK_EMPSHIFTDETAILID")};
    // One row per weekday per shift; since WeekDay runs from 1 to 7, a shift has at most seven
    // detail rows.
    t.indexes = {
        uniqueIndex(QStringLiteral("UX_HR_EMPSHIFTDETAIL_DAY"), {QStringLiteral("EMPSHIFTID"), QStringLiteral("WeekDay")})};
    return t;
}

// The master carries the same rule columns as HR_EMPSHIFT and adds the employee and pay-period
// keys. Its unique index allows one snapshot per employee per pay period.
TableDef shiftSnapshots()
{
    TableDef t;
    t.name = QStringLiteral("HR_EMPSHIFTREFMASTER");
    t.note = QStringLiteral("The shift of one employee as it was when a pay period's time cards were first built");
    t.columns = {key(QStringLiteral("PK_EMPSHIFTREFMSID")),
                 integer(QStringLiteral("EmpID")).notNull().note(QStringLiteral("HR_EMP.PK_EMPID")),
                 integer(QStringLiteral("ScheduleID")).notNull().note(QStringLiteral("HR_PAYRLMSCHEDULE.PK_PayRLMScheduleID"))};
    t.columns << shiftRuleColumns();
    t.primaryKey = {QStringLiteral("PK_EMPSHIFTREFMSID")};
    t.indexes = {
        uniqueIndex(QStringLiteral("UX_HR_EMPSHIFTREFMASTER_PERIOD"), {QStringLiteral("EmpID"), QStringLiteral("ScheduleID")})};
    return t;
}

TableDef shiftSnapshotDays()
{
    TableDef t;
    t.name = QStringLiteral("HR_EMPSHIFTREF");
    t.note = QStringLiteral("The weekday rows of a shift snapshot, one per weekday");
    t.columns = {
        key(QStringLiteral("PK_EMPSHIFTREFID")),
        integer(QStringLiteral("EmpShiftRefMSID")).notNull().note(QStringLiteral("HR_EMPSHIFTREFMASTER.PK_EMPSHIFTREFMSID")),
        integer(QStringLiteral("SCHEDULEID")).notNull(), integer(QStringLiteral("EMPID")).notNull(),
        integer(QStringLiteral("EMPSHIFTID")).note(QStringLiteral("the shift the row was copied from"))};
    t.columns << weekdayColumns();
    t.primaryKey = {QStringLiteral("PK_EMPSHIFTREFID")};
    // EMPID and SCHEDULEID repeat the master's keys, so snapshot rows can be found either through
    // their master and weekday or directly by employee and pay period.
    t.indexes = {
        index(QStringLiteral("IX_HR_EMPSHIFTREF_MASTER"), {QStringLiteral("EmpShiftRefMSID"), QStringLiteral("WeekDay")}),
        lookupIndex(QStringLiteral("IX_HR_EMPSHIFTREF_PERIOD"), {QStringLiteral("EMPID"), QStringLiteral("SCHEDULEID")}),
    };
    return t;
}

} // namespace

// Registers the shift before its weekday rows, and the snapshot master before its rows.
void addShiftTables(SchemaCatalogue &catalogue)
{
    catalogue.addTable(shifts());
    catalogue.addTable(shiftDays());
    catalogue.addTable(shiftSnapshots());
    catalogue.addTable(shiftSnapshotDays());
}

} // namespace kronivo::schema
