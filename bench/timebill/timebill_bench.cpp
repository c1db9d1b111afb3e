// Prints, for SQLite (and PostgreSQL when KRONIVO_BENCH_PG holds a
// connection string to a database the benchmark may create schemas in):
//   the unattended build of one monthly period for 2,000 employees from
//   scratch, the same result rows and punch marks written with bare
//   prepared statements in one transaction, their ratio, and the time of
//   one terminal punch through AddTimeLog over two years of punches.
// KRONIVO_BENCH_EMPLOYEES and KRONIVO_BENCH_HISTORY_DAYS shrink the run;
// KRONIVO_BENCH_THREADS caps the build's reading threads (unset: one per core,
// as the unattended build runs).

#include "dataset/ddl.h"
#include "dataset/sqlvalue.h"
#include "dataset/transaction.h"
#include "timebill/engine/timebillautobuild.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>

#include <cstdio>
#include <random>
#include <thread>

using namespace kronivo;
using namespace kronivo::engine;

namespace {

constexpr int kDefaultEmployees = 2000;
constexpr int kDefaultHistoryDays = 730;
constexpr int kPunchSamples = 200;
constexpr int kLeavePerMille = 20;
constexpr int kEditPerMille = 10;
// Days on which an employee also punches out and back in for an afternoon
// break, bringing the monthly build to about 250,000 punches.
constexpr int kAfternoonBreakPerMille = 750;
constexpr int kDefaultThreads = 0; // 0: the build's own cap of one thread per core

void figure(const QString &backend, const char *name, double value, const char *unit)
{
    std::printf("%s_%s: %.3f %s\n", qPrintable(backend), name, value, unit);
    std::fflush(stdout);
}

int envInt(const char *name, int fallback)
{
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok && v > 0 ? v : fallback;
}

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

// The build's own result written again with bare statements: every day row
// inserted and every punch mark updated, in one transaction.
double bareWrites(Database &db)
{
    QSqlQuery read(db.sql());
    read.setForwardOnly(true);
    QString columns = QStringLiteral("EMPID, WorkDate, WorkingFlag, SpecWorkFlag, IsValid, IsOTAccept, TotalWorkTime, "
                                     "TotalRegularTime, TotalOT, TotalOpTime");
    for (int i = 1; i <= 6; ++i)
        columns += QStringLiteral(", In%1, Out%1, In%1Flag, Out%1Flag").arg(i);
    read.exec(QStringLiteral("SELECT %1 FROM HR_EMPTIMEBILL").arg(columns));
    std::vector<QVariantList> rows;
    while (read.next()) {
        QVariantList row;
        for (int i = 0; i < 34; ++i)
            row << read.value(i);
        rows.push_back(row);
    }
    read.finish();
    read.exec(QStringLiteral("SELECT PK_EMPTIMELOGID, Processed, StoredFlag FROM HR_EMPTIMELOG WHERE Processed = 1"));
    std::vector<QVariantList> marks;
    while (read.next())
        marks.push_back({read.value(1), read.value(2), read.value(0)});
    read.finish();
    db.exec(QStringLiteral("DELETE FROM HR_EMPTIMEBILL"));

    QElapsedTimer timer;
    timer.start();
    TransactionScope tx(db.sql());
    QSqlQuery insert(db.sql());
    QStringList marksText;
    for (int i = 0; i < 34; ++i)
        marksText << QStringLiteral("?");
    insert.prepare(QStringLiteral("INSERT INTO HR_EMPTIMEBILL (%1) VALUES (%2)").arg(columns, marksText.join(u',')));
    for (const QVariantList &row : rows) {
        for (const QVariant &v : row)
            insert.addBindValue(v);
        insert.exec();
    }
    QSqlQuery update(db.sql());
    update.prepare(QStringLiteral("UPDATE HR_EMPTIMELOG SET Processed = ?, StoredFlag = ? WHERE PK_EMPTIMELOGID = ?"));
    for (const QVariantList &m : marks) {
        for (const QVariant &v : m)
            update.addBindValue(v);
        update.exec();
    }
    tx.commit();
    return timer.nsecsElapsed() / 1e9;
}

bool benchmark(const QString &backend, Database &db, const QString &connection)
{
    const int employees = envInt("KRONIVO_BENCH_EMPLOYEES", kDefaultEmployees);
    const int historyDays = envInt("KRONIVO_BENCH_HISTORY_DAYS", kDefaultHistoryDays);
    if (!createCompany(db, employees))
        return false;
    qint64 punches = 0;
    if (!addPunches(db, employees, zu::encodeDate(2025, 1, 1), zu::encodeDate(2025, 2, 1), true, &punches))
        return false;
    figure(backend, "build_punches", double(punches), "punches");

    TdmTimeBillMain engine(db);
    engine.SetNow(zu::encodeDateTime(2025, 1, 31, 20, 0));
    QString log;
    QTextStream stream(&log);
    TdmTimeBillAutoBuild build(engine, stream);
    build.SetConnectionText(connection);
    build.SetMaxThreads(envInt("KRONIVO_BENCH_THREADS", kDefaultThreads));
    TTimeBillBuildCounts counts;
    QElapsedTimer timer;
    timer.start();
    if (!build.Execute(TdmTimeBillAutoBuild::Which::Current, &counts)) {
        std::fprintf(stderr, "%s\n", qPrintable(build.ErrorString()));
        return false;
    }
    const double buildSeconds = timer.nsecsElapsed() / 1e9;
    figure(backend, "build_days", counts.days, "rows");
    figure(backend, "build_time", buildSeconds, "s");
    figure(backend, "build_threads", counts.threads, "threads");
    figure(backend, "machine_cores", std::thread::hardware_concurrency(), "cores");
    const double bare = bareWrites(db);
    figure(backend, "bare_writes_time", bare, "s");
    figure(backend, "build_to_bare_ratio", buildSeconds / bare, "x");

    // Two years of history before the period, then terminal punches.
    qint64 history = 0;
    if (!addPunches(db, employees, zu::encodeDate(2025, 1, 1) - historyDays, zu::encodeDate(2025, 1, 1), false, &history))
        return false;
    figure(backend, "history_punches", double(history + punches), "punches");
    double total = 0, worst = 0;
    for (int i = 0; i < kPunchSamples; ++i) {
        TVLMTimeLogRecord record;
        record.SetEmpDeviceCode(QString::number(100000 + 1 + (i * 37) % employees));
        record.SetWorkTime(zu::encodeDateTime(2025, 1, 31, 18, 0) + i / 86400.0 * 61);
        record.SetInOutFlag(1);
        QElapsedTimer one;
        one.start();
        const TAddTimeLogResult r = engine.AddTimeLog(record, 30, true);
        const double ms = one.nsecsElapsed() / 1e6;
        if (!r.error.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(r.error));
            return false;
        }
        total += ms;
        worst = std::max(worst, ms);
    }
    figure(backend, "addtimelog_mean", total / kPunchSamples, "ms");
    figure(backend, "addtimelog_worst", worst, "ms");
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    {
        const QString connection = QStringLiteral("Provider=SQLite;Data Source=%1/bench.sqlite").arg(dir.path());
        Database db = Database::open(connection, Database::OpenMode::CreateIfMissing);
        if (!db.isOpen() || !benchmark(QStringLiteral("sqlite"), db, connection))
            return 1;
    }
    const QString pg = qEnvironmentVariable("KRONIVO_BENCH_PG");
    if (!pg.isEmpty()) {
        const QString schema = QStringLiteral("bench_%1").arg(QCoreApplication::applicationPid());
        Database admin = Database::open(pg);
        if (!admin.isOpen() || !admin.exec(QStringLiteral("CREATE SCHEMA %1").arg(schema)))
            return 1;
        bool ok = false;
        {
            const QString connection = pg + QStringLiteral(";Schema=%1").arg(schema);
            Database db = Database::open(connection);
            ok = db.isOpen() && benchmark(QStringLiteral("postgresql"), db, connection);
        }
        admin.exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(schema));
        if (!ok)
            return 1;
    }
    return 0;
}
