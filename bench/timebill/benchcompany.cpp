/*
 * Builds the benchmarks' company and its punches. createCompany() creates the main schema, then in
 * one transaction writes one day shift with a detail row per weekday, a monthly schedule type with
 * a January 2025 pay period, one leave type and the employees, and runs each hand-keyed table's
 * key-generator sync statement. addPunches() writes, in its own transaction and through
 * BulkInserter, the punches of each weekday in a range, plus leave and edit-log rows when asked.
 * Its random stream has a fixed seed, so the same arguments give the same rows.
 */
#include "benchcompany.h"

#include "dataset/schema/ddl.h"
#include "dataset/schema/sqlvalue.h"
#include "dataset/writes/bulkinserter.h"
#include "dataset/writes/transaction.h"
#include "timeobject/attendance/daystatus.h"

#include <QtSql/QSqlQuery>

#include <cstdio>
#include <random>

namespace kronivo::bench {

namespace {

// Out of 1,000 per employee-day: rolls 0 to 19 (2%) are leave days with no punches.
constexpr int kLeavePerMille = 20;
// Rolls 990 to 999 (1%) also get an edit-log row.
constexpr int kEditPerMille = 10;
// Days on which an employee also punches out and back in for an afternoon
// break, bringing a monthly build to about 250,000 punches.
constexpr int kAfternoonBreakPerMille = 750;

// Prints the error and answers false, so callers can write "return report(...)" or "ok ||
// report(...)".
bool report(const QString &error)
{
    std::fprintf(stderr, "%s\n", qPrintable(error));
    return false;
}

bool run(Database &db, const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q = db.query(sql, values);
    return q.isActive() || report(db.errorString());
}

QVariant t(Database &db, TDateTime v)
{
    return toSqlValue(v, ColumnType::DateTime, db.dialect());
}

} // namespace

// Zero, negative or non-numeric values give the fallback: "0" gives fallback, "500" gives 500.
int envInt(const char *name, int fallback)
{
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok && v > 0 ? v : fallback;
}

bool createCompany(Database &db, int employees)
{
    // The schema's DDL runs before the transaction opens, one statement at a time, stopping at the
    // first failure.
    for (const QString &statement : ddl::createSchema(mainSchema(), db.dialect()))
        if (!db.exec(statement)) {
            std::fprintf(stderr, "%s\n", qPrintable(db.errorString()));
            return false;
        }
    TransactionScope tx(db.sql());
    // Shift times are this date plus a fraction of a day: 8/24 is 08:00, 12/24 is 12:00, 17/24 is
    // 17:00.
    const TDateTime ref = zu::encodeDate(2001, 1, 1);
    if (!run(db, QStringLiteral("INSERT INTO HR_EMPSHIFT (PK_EMPSHIFTID, SHIFTNAME, LateTimeAllow, EarlyTimeAllow, StartMinOT, "
                                "StopMinOT, IgnoreTimeMin, IsCalcByTotal, IsCancel) VALUES (1, 'Day', 5, 5, 30, 240, 60, 0, 0)")))
        return false;
    for (int wd = 1; wd <= 7; ++wd) {
        // Weekdays 6 and 7 are off: IsNotWorkingDay 1, null In, Out and break, 0 break minutes;
        // the others run 08:00 to 17:00 with a 60-minute break at 12:00.
        const bool off = wd >= 6;
        if (!run(db,
                 QStringLiteral("INSERT INTO HR_EMPSHIFTDETAIL (EMPSHIFTID, WeekDay, DateOffSet, StartTime, IsNotWorkingDay, "
                                "AutoFlag, In1, Out1, BreakTime1, BreakMinCount1) VALUES (1, ?, 0, ?, ?, '|', ?, ?, ?, ?)"),
                 {wd, t(db, ref + 5 / 24.0), off ? 1 : 0, off ? QVariant() : t(db, ref + 8 / 24.0),
                  off ? QVariant() : t(db, ref + 17 / 24.0), off ? QVariant() : t(db, ref + 12 / 24.0), off ? 0 : 60}))
            return false;
    }
    if (!run(db, QStringLiteral("INSERT INTO HR_PAYRLMSCHTYPE (PK_SCHTypeID, SchTypeName, SchType) VALUES (1, 'Monthly', 0)"))
        || !run(db,
                QStringLiteral("INSERT INTO HR_PAYRLMSCHEDULE (PK_PayRLMScheduleID, ScheduleNo, YearOf, PaymentSchTypeID, "
                               "BeginDate, EndDate, MonthOf) VALUES (1, 1, 2025, 1, ?, ?, 1)"),
                {t(db, zu::encodeDate(2025, 1, 1)), t(db, zu::encodeDate(2025, 1, 31))})
        || !run(db, QStringLiteral("INSERT INTO HR_EMPLEAVETYPE (PK_EMPLeaveTypeID, LeaveCode, SpecialFlag) VALUES (1, 'SL', ?)"),
                {ltLeave}))
        return false;
    // One prepared statement reused per employee: employee 7 gets code "E7", device code "100007"
    // and start date 2020-01-01; addPunches() builds the same device code to tie punches to
    // employees.
    QSqlQuery emp(db.sql());
    emp.prepare(QStringLiteral("INSERT INTO HR_EMP (PK_EMPID, EMPCode, DeviceCode, PaymentTypeID, ShiftID, IsAllowOT, StartDate, "
                               "IsInactive) VALUES (?, ?, ?, 1, 1, 1, ?, 0)"));
    for (int e = 1; e <= employees; ++e) {
        emp.addBindValue(e);
        emp.addBindValue(QStringLiteral("E%1").arg(e));
        emp.addBindValue(QString::number(100000 + e));
        emp.addBindValue(t(db, zu::encodeDate(2020, 1, 1)));
        if (!emp.exec())
            return false;
    }
    // These tables were given their keys by hand; an empty sync statement for a table means
    // nothing is run.
    for (const char *table : {"HR_EMPSHIFT", "HR_EMPSHIFTDETAIL", "HR_PAYRLMSCHTYPE", "HR_PAYRLMSCHEDULE", "HR_EMP"}) {
        const QString sync = ddl::syncKeyGenerator(*mainSchema().table(QString::fromLatin1(table)), db.dialect());
        if (!sync.isEmpty() && !db.exec(sync))
            return false;
    }
    return tx.commit();
}

// Punches of the days [first, last): four a working day (lunch punched),
// now and then a duplicate, overtime or a missing Out; leave and edit-log
// rows on a few days of the period. Written many rows a statement, as the
// suite's bulk writers do.
bool addPunches(Database &db, int employees, TDateTime first, TDateTime last, bool withLeave, qint64 *count)
{
    // Fixed seed, so every run draws the same rolls and minutes.
    std::mt19937 random(42);
    TransactionScope tx(db.sql());
    const auto table = [](const char *name) -> const TableDef & { return *mainSchema().table(QString::fromLatin1(name)); };
    BulkInserter punch(db, table("HR_EMPTIMELOG"),
                       {QStringLiteral("SOURCEID"), QStringLiteral("EMPDeviceCode"), QStringLiteral("Source"),
                        QStringLiteral("Cancelled"), QStringLiteral("WorkTime"), QStringLiteral("Processed"),
                        QStringLiteral("InOutFlag"), QStringLiteral("UseCodeType"), QStringLiteral("IsFromServer")});
    BulkInserter leave(db, table("HR_EMPLEAVE"),
                       {QStringLiteral("EMPID"), QStringLiteral("LeaveTypeID"), QStringLiteral("LeaveDate"),
                        QStringLiteral("LeavePeriodType"), QStringLiteral("LeaveCalcType")});
    BulkInserter edit(db, table("HR_EMPTIMEBILLEDITLOG"),
                      {QStringLiteral("EditTime"), QStringLiteral("EmpID"), QStringLiteral("Fieldname"),
                       QStringLiteral("LogicalDate"), QStringLiteral("UserID"), QStringLiteral("Oldvalue"),
                       QStringLiteral("Newvalue"), QStringLiteral("EditAction")});
    const QString source = QStringLiteral("T1");
    // The count grows before the insert, so a failed insert is still counted.
    const auto add = [&](const QString &device, TDateTime when, PunchInOut kind) {
        ++*count;
        return punch.insert({0, device, source, 0, zu::snapToMillisecond(when), 0, codeOf(kind), 0, 0})
               || report(punch.errorString());
    };
    // A day is 1.0 in TDateTime; Saturdays and Sundays (dayOfWeek 6 and 7) get no punches.
    for (TDateTime day = first; day < last; day += 1) {
        if (zu::toQDate(day).dayOfWeek() > 5)
            continue;
        for (int e = 1; e <= employees; ++e) {
            const QString device = QString::number(100000 + e);
            // One roll per employee-day picks the variations: leave below 20 when withLeave, late
            // Out below 100, a duplicate In above 950, an edit row from 990.
            const int roll = int(random() % 1000);
            if (withLeave && roll < kLeavePerMille) {
                if (!leave.insert({e, 1, day, lpWholeDay, lcLeave}))
                    return report(leave.errorString());
                continue;
            }
            // EditTime day + 1.5 is noon of the following day.
            if (withLeave && roll >= 990 && roll < 990 + kEditPerMille
                && !edit.insert(
                    {day + 1.5, e, QStringLiteral("IsOTAccept"), day, 1, QStringLiteral("0"), QStringLiteral("1"), 2}))
                return report(edit.errorString());
            const double minute = 1 / 1440.0;
            // In falls between 07:30 and 08:09; Out between 17:00 and 17:19, or up to 19:59 when
            // roll < 100: roll 50 with a draw of 150 gives 19:30.
            const double in = day + 7.5 / 24 + (random() % 40) * minute;
            const double out = day + 17 / 24.0 + (random() % (roll < 100 ? 180 : 20)) * minute;
            using enum PunchInOut;
            // Four punches in order: In, Out 12:00 to 12:04, In 12:56 to 13:00, Out; "||" stops at
            // the first failing one.
            if (!add(device, in, In) || !add(device, day + 12 / 24.0 + (random() % 5) * minute, Out)
                || !add(device, day + 13 / 24.0 - (random() % 5) * minute, In) || !add(device, out, Out))
                return false;
            // The duplicate In is 20 seconds after the first In.
            if (roll > 950 && !add(device, in + 20 / 86400.0, In))
                return false;
            // A separate draw from the roll: Out 15:00 to 15:09, back In 15:15 to 15:24.
            if (int(random() % 1000) < kAfternoonBreakPerMille
                && (!add(device, day + 15 / 24.0 + (random() % 10) * minute, Out)
                    || !add(device, day + 15.25 / 24.0 + (random() % 10) * minute, In)))
                return false;
        }
    }
    // Each writer's buffered rows are flushed before the commit; a failed flush answers false
    // before committing.
    if (!punch.flush())
        return report(punch.errorString());
    if (!leave.flush())
        return report(leave.errorString());
    if (!edit.flush())
        return report(edit.errorString());
    return tx.commit();
}

} // namespace kronivo::bench
