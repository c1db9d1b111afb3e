// Prints the time the import takes to copy two years of the 2,000-employee
// company (about 6 million punches) from SQLite into SQLite, and into
// PostgreSQL when KRONIVO_TEST_PG holds a connection
// string to a database the benchmark may create schemas in; with rows per second.
// KRONIVO_BENCH_EMPLOYEES and KRONIVO_BENCH_HISTORY_DAYS shrink the run.

#include "benchcompany.h"
#include "figure.h"
#include "intake/tableschema.h"

#include "dataset/ddl.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>

#include <cstdio>
#include <ctime>

using namespace kronivo;
using kronivo::bench::envInt;
using kronivo::bench::figure;

namespace {

constexpr int kDefaultEmployees = 2000;
constexpr int kDefaultHistoryDays = 730;

bool createSchema(Database &db)
{
    for (const QString &statement : ddl::createSchema(mainSchema(), db.dialect()))
        if (!db.exec(statement)) {
            std::fprintf(stderr, "%s\n", qPrintable(db.errorString()));
            return false;
        }
    return true;
}

bool import(const char *backend, Database &source, Database &destination)
{
    TVLMTableSchemaList schema;
    BuildImportSchema(schema);
    QElapsedTimer timer;
    timer.start();
    const std::clock_t cpuStart = std::clock();
    const bool ok = schema.Run(&source, &destination);
    const double seconds = timer.nsecsElapsed() / 1e9;
    const double cpuSeconds = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    if (!ok) {
        std::fprintf(stderr, "%s\n", qPrintable(schema.Problems().join(u'\n')));
        return false;
    }
    const QByteArray prefix = QByteArray("intake_") + backend;
    figure((prefix + "_rows").constData(), double(schema.RowsCopied()), "rows");
    figure((prefix + "_time").constData(), seconds, "s");
    // The importer's own processor time: on a busy machine the wall time
    // also holds the waits for a processor.
    figure((prefix + "_cpu_time").constData(), cpuSeconds, "s");
    figure((prefix + "_rows_per_second").constData(), schema.RowsCopied() / seconds, "rows/s");
    return true;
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
        return 1;
    figure("intake_source_punches", double(punches), "punches");

    const QString pg = qEnvironmentVariable("KRONIVO_TEST_PG");
    if (!pg.isEmpty()) {
        const QString schema = QStringLiteral("bench_intake_%1").arg(QCoreApplication::applicationPid());
        Database admin = Database::open(pg);
        if (!admin.isOpen() || !admin.exec(QStringLiteral("CREATE SCHEMA %1").arg(schema)))
            return 1;
        bool ok = false;
        {
            Database into = Database::open(pg + QStringLiteral(";Schema=%1").arg(schema));
            ok = into.isOpen() && createSchema(into) && import("postgresql", source, into);
        }
        admin.exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(schema));
        if (!ok)
            return 1;
    }
    {
        Database into = Database::open(QStringLiteral("Provider=SQLite;Data Source=%1/copy.sqlite").arg(dir.path()),
                                       Database::OpenMode::CreateIfMissing);
        if (!into.isOpen() || !createSchema(into) || !import("sqlite", source, into))
            return 1;
    }
    return 0;
}
