// Prints, for SQLite (and PostgreSQL when KRONIVO_BENCH_PG holds a
// connection string to a database the benchmark may create schemas in):
//   the unattended build of one monthly period for 2,000 employees from
//   scratch, the same result rows and punch marks written with bare
//   prepared statements in one transaction, their ratio, and the time of
//   one terminal punch through AddTimeLog over two years of punches.
// KRONIVO_BENCH_EMPLOYEES and KRONIVO_BENCH_HISTORY_DAYS shrink the run;
// KRONIVO_BENCH_THREADS caps the build's reading threads (unset: one per core,
// as the unattended build runs).

#include "benchcompany.h"
#include "dataset/sqlvalue.h"
#include "dataset/transaction.h"
#include "timebill/engine/timebillautobuild.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>

#include <cstdio>
#include <thread>

using namespace kronivo;
using namespace kronivo::engine;
using kronivo::bench::addPunches;
using kronivo::bench::createCompany;
using kronivo::bench::envInt;

namespace {

constexpr int kDefaultEmployees = 2000;
constexpr int kDefaultHistoryDays = 730;
constexpr int kPunchSamples = 200;
constexpr int kDefaultThreads = 0; // 0: the build's own cap of one thread per core

void figure(const QString &backend, const char *name, double value, const char *unit)
{
    std::printf("%s_%s: %.3f %s\n", qPrintable(backend), name, value, unit);
    std::fflush(stdout);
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
