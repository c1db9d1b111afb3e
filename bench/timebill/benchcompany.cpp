#include "benchcompany.h"

#include "dataset/ddl.h"
#include "dataset/sqlvalue.h"
#include "dataset/transaction.h"

#include <QtSql/QSqlQuery>

#include <cstdio>
#include <random>

namespace kronivo::bench {

namespace {

constexpr int kLeavePerMille = 20;
constexpr int kEditPerMille = 10;
// Days on which an employee also punches out and back in for an afternoon
// break, bringing a monthly build to about 250,000 punches.
constexpr int kAfternoonBreakPerMille = 750;

bool run(Database &db, const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q = db.query(sql, values);
    if (!q.isActive()) {
        std::fprintf(stderr, "%s\n", qPrintable(db.errorString()));
        return false;
    }
    return true;
}

QVariant t(Database &db, TDateTime v) { return toSqlValue(v, ColumnType::DateTime, db.dialect()); }

} // namespace

int envInt(const char *name, int fallback)
{
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok && v > 0 ? v : fallback;
}

bool createCompany(Database &db, int employees)
{
    for (const QString &statement : ddl::createSchema(mainSchema(), db.dialect()))
        if (!db.exec(statement)) {
            std::fprintf(stderr, "%s\n", qPrintable(db.errorString()));
            return false;
        }
    TransactionScope tx(db.sql());
    const TDateTime ref = zu::encodeDate(2001, 1, 1);
    if (!run(db, QStringLiteral("INSERT INTO HR_EMPSHIFT (PK_EMPSHIFTID, SHIFTNAME, LateTimeAllow, EarlyTimeAllow, StartMinOT, "
                                "StopMinOT, IgnoreTimeMin, IsCalcByTotal, IsCancel) VALUES (1, 'Day', 5, 5, 30, 240, 60, 0, 0)")))
        return false;
    for (int wd = 1; wd <= 7; ++wd) {
        const bool off = wd >= 6;
        if (!run(db, QStringLiteral("INSERT INTO HR_EMPSHIFTDETAIL (EMPSHIFTID, WeekDay, DateOffSet, StartTime, IsNotWorkingDay, "
                                    "AutoFlag, In1, Out1, BreakTime1, BreakMinCount1) VALUES (1, ?, 0, ?, ?, '|', ?, ?, ?, ?)"),
                 {wd, t(db, ref + 5 / 24.0), off ? 1 : 0, off ? QVariant() : t(db, ref + 8 / 24.0),
                  off ? QVariant() : t(db, ref + 17 / 24.0), off ? QVariant() : t(db, ref + 12 / 24.0), off ? 0 : 60}))
            return false;
    }
    if (!run(db, QStringLiteral("INSERT INTO HR_PAYRLMSCHTYPE (PK_SCHTypeID, SchTypeName, SchType) VALUES (1, 'Monthly', 0)"))
        || !run(db, QStringLiteral("INSERT INTO HR_PAYRLMSCHEDULE (PK_PayRLMScheduleID, ScheduleNo, YearOf, PaymentSchTypeID, "
                                   "BeginDate, EndDate, MonthOf) VALUES (1, 1, 2025, 1, ?, ?, 1)"),
                {t(db, zu::encodeDate(2025, 1, 1)), t(db, zu::encodeDate(2025, 1, 31))})
        || !run(db, QStringLiteral("INSERT INTO HR_EMPLEAVETYPE (PK_EMPLeaveTypeID, LeaveCode, SpecialFlag) VALUES (1, 'SL', 0)")))
        return false;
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
    for (const char *table : {"HR_EMPSHIFT", "HR_EMPSHIFTDETAIL", "HR_PAYRLMSCHTYPE", "HR_PAYRLMSCHEDULE", "HR_EMP"}) {
        const QString sync = ddl::syncKeyGenerator(*mainSchema().table(QString::fromLatin1(table)), db.dialect());
        if (!sync.isEmpty() && !db.exec(sync))
            return false;
    }
    return tx.commit();
}

// Punches of the days [first, last): four a working day (lunch punched),
// now and then a duplicate, overtime or a missing Out; leave and edit-log
// rows on a few days of the period.
bool addPunches(Database &db, int employees, TDateTime first, TDateTime last, bool withLeave, qint64 *count)
{
    std::mt19937 random(42);
    TransactionScope tx(db.sql());
    QSqlQuery punch(db.sql());
    punch.prepare(QStringLiteral("INSERT INTO HR_EMPTIMELOG (SOURCEID, EMPDeviceCode, Source, Cancelled, WorkTime, Processed, "
                                 "InOutFlag, UseCodeType, IsFromServer) VALUES (0, ?, 'T1', 0, ?, 0, ?, 0, 0)"));
    QSqlQuery leave(db.sql());
    leave.prepare(QStringLiteral("INSERT INTO HR_EMPLEAVE (EMPID, LeaveTypeID, LeaveDate, LeavePeriodType, LeaveCalcType) "
                                 "VALUES (?, 1, ?, 0, 0)"));
    QSqlQuery edit(db.sql());
    edit.prepare(QStringLiteral("INSERT INTO HR_EMPTIMEBILLEDITLOG (EditTime, EmpID, Fieldname, LogicalDate, UserID, Oldvalue, "
                                "Newvalue, EditAction) VALUES (?, ?, 'IsOTAccept', ?, 1, '0', '1', 2)"));
    const auto add = [&](const QString &device, TDateTime when, int kind) {
        punch.addBindValue(device);
        punch.addBindValue(t(db, zu::snapToMillisecond(when)));
        punch.addBindValue(kind);
        ++*count;
        return punch.exec();
    };
    for (TDateTime day = first; day < last; day += 1) {
        if (zu::toQDate(day).dayOfWeek() > 5)
            continue;
        for (int e = 1; e <= employees; ++e) {
            const QString device = QString::number(100000 + e);
            const int roll = int(random() % 1000);
            if (withLeave && roll < kLeavePerMille) {
                leave.addBindValue(e);
                leave.addBindValue(t(db, day));
                if (!leave.exec())
                    return false;
                continue;
            }
            if (withLeave && roll >= 990 && roll < 990 + kEditPerMille) {
                edit.addBindValue(t(db, day + 1.5));
                edit.addBindValue(e);
                edit.addBindValue(t(db, day));
                if (!edit.exec())
                    return false;
            }
            const double minute = 1 / 1440.0;
            const double in = day + 7.5 / 24 + (random() % 40) * minute;
            const double out = day + 17 / 24.0 + (random() % (roll < 100 ? 180 : 20)) * minute;
            if (!add(device, in, 0) || !add(device, day + 12 / 24.0 + (random() % 5) * minute, 1)
                || !add(device, day + 13 / 24.0 - (random() % 5) * minute, 0) || !add(device, out, 1))
                return false;
            if (roll > 950 && !add(device, in + 20 / 86400.0, 0))
                return false;
            if (int(random() % 1000) < kAfternoonBreakPerMille
                && (!add(device, day + 15 / 24.0 + (random() % 10) * minute, 1)
                    || !add(device, day + 15.25 / 24.0 + (random() % 10) * minute, 0)))
                return false;
        }
    }
    return tx.commit();
}

} // namespace kronivo::bench
