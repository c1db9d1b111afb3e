// Prints the time the import takes to copy two years of the 2,000-employee
// company (about 6 million punches) from SQLite into SQLite, and into
// PostgreSQL when KRONIVO_TEST_PG holds a connection
// string to a database the benchmark may create schemas in; with rows per second.
// Into SQLite it also copies the same rows the bare way (barecopy.h) and
// prints that time and the import's ratio to it.
// KRONIVO_BENCH_EMPLOYEES and KRONIVO_BENCH_HISTORY_DAYS shrink the run.

#include "barecopy.h"
#include "benchcompany.h"
#include "figure.h"
#include "intake/tableschema.h"

#include "dataset/schema/ddl.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>

#include <algorithm>
#include <cstdio>
#include <ctime>

using namespace kronivo;
using kronivo::bench::envInt;
using kronivo::bench::figure;

namespace {

constexpr int kDefaultEmployees = 2000;
constexpr int kDefaultHistoryDays = 730;

// Processor time of the process in seconds: on a busy machine the wall
// times also hold the waits for a processor.
double cpuSeconds()
{
    return double(std::clock()) / CLOCKS_PER_SEC;
}

bool createSchema(Database &db)
{
    for (const QString &statement : ddl::createSchema(mainSchema(), db.dialect()))
        if (!db.exec(statement)) {
            std::fprintf(stderr, "%s\n", qPrintable(db.errorString()));
            return false;
        }
    return true;
}

QStringList importedTables()
{
    TVLMTableSchemaList schema;
    BuildImportSchema(schema);
    QStringList tables;
    for (int i = 0; i < schema.Count(); ++i)
        tables << schema.GetItem(i)->TableName;
    return tables;
}

// The import's time into the destination, or a negative value when it failed.
double import(const char *backend, Database &source, Database &destination, double *cpuTime = nullptr)
{
    TVLMTableSchemaList schema;
    BuildImportSchema(schema);
    QElapsedTimer timer;
    timer.start();
    const double cpuStart = cpuSeconds();
    const bool ok = schema.Run(&source, &destination);
    const double seconds = timer.nsecsElapsed() / 1e9;
    const double cpu = cpuSeconds() - cpuStart;
    if (cpuTime)
        *cpuTime = cpu;
    if (!ok) {
        std::fprintf(stderr, "%s\n", qPrintable(schema.Problems().join(u'\n')));
        return -1;
    }
    const QByteArray prefix = QByteArray("intake_") + backend;
    figure((prefix + "_rows").constData(), double(schema.RowsCopied()), "rows");
    figure((prefix + "_time").constData(), seconds, "s");
    // The importer's own processor time: on a busy machine the wall time
    // also holds the waits for a processor.
    figure((prefix + "_cpu_time").constData(), cpu, "s");
    figure((prefix + "_rows_per_second").constData(), schema.RowsCopied() / seconds, "rows/s");
    return seconds;
}

// The bare copy's time, or a negative value when it failed.
double bareCopy(Database &source, Database &destination, double *cpuTime)
{
    QElapsedTimer timer;
    timer.start();
    const double cpuStart = cpuSeconds();
    QString error;
    const qint64 rows = bench::bareCopy(source, destination, importedTables(), &error);
    const double seconds = timer.nsecsElapsed() / 1e9;
    *cpuTime = cpuSeconds() - cpuStart;
    if (rows < 0) {
        std::fprintf(stderr, "bare copy: %s\n", qPrintable(error));
        return -1;
    }
    figure("intake_sqlite_baseline_time", seconds, "s");
    figure("intake_sqlite_baseline_cpu_time", *cpuTime, "s");
    figure("intake_sqlite_baseline_rows_per_second", rows / seconds, "rows/s");
    return seconds;
}

// "HR_EMP 2000" for every imported table: the import may not buy its speed
// with rows lost or added.
QStringList rowCounts(Database &db)
{
    QStringList counts;
    for (const QString &table : importedTables()) {
        QSqlQuery q = db.query(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
        counts << table + u' ' + (q.next() ? q.value(0).toString() : QStringLiteral("?"));
    }
    return counts;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const int employees = envInt("KRONIVO_BENCH_EMPLOYEES", kDefaultEmployees);
    const int days = envInt("KRONIVO_BENCH_HISTORY_DAYS", kDefaultHistoryDays);
    Database source = Database::open(QStringLiteral("Provider=SQLite;Data Source=%1/source.sqlite").arg(dir.path()),
                                     Database::OpenMode::CreateIfMissing);
    qint64 punches = 0;
    const TDateTime last = zu::encodeDate(2025, 1, 1);
    if (!source.isOpen() || !bench::createCompany(source, employees)
        || !bench::addPunches(source, employees, last - days, last, true, &punches))
        return bench::stop("intake_bench", QStringLiteral("the source company could not be made: ") + source.errorString());
    figure("intake_source_punches", double(punches), "punches");

    const QString pg = qEnvironmentVariable("KRONIVO_TEST_PG");
    if (!pg.isEmpty()) {
        const QString schema = QStringLiteral("bench_intake_%1").arg(QCoreApplication::applicationPid());
        Database admin = Database::open(pg);
        if (!admin.isOpen() || !admin.exec(QStringLiteral("CREATE SCHEMA %1").arg(schema)))
            return bench::stop("intake_bench", QStringLiteral("PostgreSQL: ") + admin.errorString());
        bool ok = false;
        {
            Database into = Database::open(pg + QStringLiteral(";Schema=%1").arg(schema));
            ok = into.isOpen() && createSchema(into) && import("postgresql", source, into) >= 0;
        }
        admin.exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(schema));
        if (!ok)
            return bench::stop("intake_bench", QStringLiteral("the import into PostgreSQL failed"));
    }
    const auto freshSqlite = [&dir](const char *name) {
        Database into = Database::open(QStringLiteral("Provider=SQLite;Data Source=%1/%2").arg(dir.path(), QLatin1String(name)),
                                       Database::OpenMode::CreateIfMissing);
        return into.isOpen() && createSchema(into) ? std::move(into) : Database();
    };
    Database imported = freshSqlite("copy.sqlite");
    double importCpu = 0;
    const double importTime = imported.isOpen() ? import("sqlite", source, imported, &importCpu) : -1;
    if (importTime < 0)
        return bench::stop("intake_bench", QStringLiteral("the import into SQLite failed"));
    Database bare = freshSqlite("bare.sqlite");
    double bareCpu = 0;
    const double bareTime = bare.isOpen() ? bareCopy(source, bare, &bareCpu) : -1;
    if (bareTime <= 0)
        return bench::stop("intake_bench", QStringLiteral("the bare copy failed"));
    if (rowCounts(imported) != rowCounts(bare) || rowCounts(imported) != rowCounts(source)) {
        std::fprintf(stderr, "the import and the bare copy hold other rows than the source:\n%s\n%s\n%s\n",
                     qPrintable(rowCounts(source).join(u',')), qPrintable(rowCounts(imported).join(u',')),
                     qPrintable(rowCounts(bare).join(u',')));
        return bench::stop("intake_bench", QStringLiteral("the copies differ"));
    }
    figure("intake_sqlite_to_baseline_ratio", importTime / bareTime, "x");
    figure("intake_sqlite_to_baseline_cpu_ratio", importCpu / std::max(bareCpu, 1e-9), "x");
    return 0;
}
