// Prints, for SQLite (and PostgreSQL when KRONIVO_TEST_PG holds a
// connection string to a database the benchmark may create schemas in):
//   the unattended build of one monthly period for 2,000 employees from
//   scratch; the same result rows (time cards, punch marks, summary rows)
//   written again by the fastest plain means of the database, in one
//   transaction: prepared statements on SQLite, COPY on PostgreSQL (the
//   punch marks through a temporary table and one UPDATE); their ratio; the
//   PostgreSQL build against the SQLite one; and the time of one terminal
//   punch through AddTimeLog over two years of punches.
// KRONIVO_BENCH_EMPLOYEES and KRONIVO_BENCH_HISTORY_DAYS shrink the run;
// KRONIVO_BENCH_THREADS caps the build's reading threads (unset: one per core,
// as the unattended build runs).

#include "benchcompany.h"
#include "dataset/schema/sqlvalue.h"
#include "dataset/writes/pgcopy.h"
#include "dataset/writes/transaction.h"
#include "figure.h"
#include "peakmemory.h"
#include "timebill/engine/timebillautobuild.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>

#include <cstdio>
#include <ctime>
#include <thread>

#include <unistd.h>

using namespace kronivo;
using namespace kronivo::engine;
using kronivo::bench::addPunches;
using kronivo::bench::createCompany;
using kronivo::bench::envInt;
using kronivo::pg::CopyIn;

namespace {

constexpr int kDefaultEmployees = 2000;
constexpr int kDefaultHistoryDays = 730;
constexpr int kPunchSamples = 200;
constexpr int kDefaultThreads = 0; // 0: the build's own cap of one thread per core

// The backend's figures carry its name first: "sqlite_build_time".
void figure(const QString &backend, const char *name, double value, const char *unit)
{
    kronivo::bench::figure(backend + QLatin1Char('_') + QLatin1String(name), value, unit);
}

// A process's processor time from /proc/<pid>/stat, in seconds: its own
// (utime, stime) and, with `children`, that of its children it has reaped
// (cutime, cstime). -1 when it cannot be read.
double procCpuSeconds(qint64 pid, bool children)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    // Fields after the command's closing parenthesis, from the state (3rd).
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 15)
        return -1;
    double ticks = fields[11].toDouble() + fields[12].toDouble();
    if (children)
        ticks += fields[13].toDouble() + fields[14].toDouble();
    return ticks / double(sysconf(_SC_CLK_TCK));
}

qint64 parentOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = stat.readAll();
    return text.mid(text.lastIndexOf(')') + 2).split(' ').value(1).toLongLong();
}

// The processor time of a PostgreSQL server on this machine so far: its
// postmaster with the backends it has reaped, and every live child. -1 when
// the server is elsewhere (its processes are not to be seen).
double serverCpuSeconds(Database &db)
{
    if (db.dialect() != SqlDialect::PostgreSQL)
        return -1;
    QSqlQuery q(db.sql());
    if (!q.exec(QStringLiteral("SELECT pg_backend_pid()")) || !q.next())
        return -1;
    const qint64 postmaster = parentOf(q.value(0).toLongLong());
    double total = postmaster > 1 ? procCpuSeconds(postmaster, true) : -1;
    if (total < 0)
        return -1;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (number && parentOf(pid) == postmaster)
            total += std::max(0.0, procCpuSeconds(pid, false));
    }
    return total;
}

// Processor time of this process and, on a local PostgreSQL, of its
// server, between start() and the figures printed.
class CpuClock {
public:
    explicit CpuClock(Database &db)
        : m_db(db)
    {
        start();
    }
    // The server's first: reading it costs this process a scan of /proc,
    // which is not to count.
    void start()
    {
        m_server = serverCpuSeconds(m_db);
        m_process = bench::cpuSeconds();
    }
    // In seconds, or in milliseconds a run when `runs` is given.
    void print(const QString &backend, const char *name, int runs = 0) const
    {
        const double scale = runs > 0 ? 1000.0 / runs : 1.0;
        const char *unit = runs > 0 ? "ms" : "s";
        figure(backend, qPrintable(QLatin1String(name) + QLatin1String("_cpu")), (bench::cpuSeconds() - m_process) * scale, unit);
        const double server = serverCpuSeconds(m_db);
        if (m_server >= 0 && server >= 0)
            figure(backend, qPrintable(QLatin1String(name) + QLatin1String("_server_cpu")), (server - m_server) * scale, unit);
    }

private:
    Database &m_db;
    double m_process = 0, m_server = -1;
};

bool failed(const QString &what)
{
    std::fprintf(stderr, "%s\n", qPrintable(what));
    return false;
}

// Rows of one table as they would be bound: read back from the build and
// converted by the catalogue's column types.
struct TableRows {
    QString table;
    QStringList columns;
    std::vector<QVariantList> rows;
};

bool readRows(Database &db, const QString &table, const QStringList &columns, const QString &where, TableRows &out)
{
    const TableDef *def = mainSchema().table(table);
    out.table = table;
    out.columns = columns;
    QSqlQuery read(db.sql());
    read.setForwardOnly(true);
    if (!read.exec(QStringLiteral("SELECT %1 FROM %2%3").arg(columns.join(u','), table, where)))
        return failed(read.lastQuery());
    while (read.next()) {
        QVariantList row;
        for (int i = 0; i < columns.size(); ++i) {
            const ColumnType type = def->column(columns[i])->type;
            row << toSqlValue(fromSqlValue(read.value(i), type), type, db.dialect());
        }
        out.rows.push_back(std::move(row));
    }
    return true;
}

bool insertRows(Database &db, const TableRows &rows)
{
    if (db.dialect() == SqlDialect::PostgreSQL) {
        CopyIn copy(db.sql());
        if (!copy.begin(rows.table, rows.columns))
            return failed(copy.errorString());
        for (const QVariantList &row : rows.rows)
            if (!copy.addRow(row))
                return failed(copy.errorString());
        return copy.end() || failed(copy.errorString());
    }
    QSqlQuery insert(db.sql());
    insert.prepare(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(rows.table, rows.columns.join(u','), QStringList(rows.columns.size(), QStringLiteral("?")).join(u',')));
    for (const QVariantList &row : rows.rows) {
        for (const QVariant &v : row)
            insert.addBindValue(v);
        if (!insert.exec())
            return failed(insert.lastQuery());
    }
    return true;
}

// Punch marks: key, Processed, StoredFlag.
bool updateMarks(Database &db, const TableRows &marks)
{
    if (db.dialect() == SqlDialect::PostgreSQL) {
        if (!db.exec(QStringLiteral("CREATE TEMPORARY TABLE bench_marks (PK_EMPTIMELOGID INTEGER, Processed INTEGER, "
                                    "StoredFlag INTEGER) ON COMMIT DROP")))
            return failed(db.errorString());
        TableRows copy = marks;
        copy.table = QStringLiteral("bench_marks");
        return insertRows(db, copy)
               && (db.exec(QStringLiteral("UPDATE HR_EMPTIMELOG SET Processed = m.Processed, StoredFlag = m.StoredFlag "
                                          "FROM bench_marks m WHERE HR_EMPTIMELOG.PK_EMPTIMELOGID = m.PK_EMPTIMELOGID"))
                   || failed(db.errorString()));
    }
    QSqlQuery update(db.sql());
    update.prepare(QStringLiteral("UPDATE HR_EMPTIMELOG SET Processed = ?, StoredFlag = ? WHERE PK_EMPTIMELOGID = ?"));
    for (const QVariantList &m : marks.rows) {
        update.addBindValue(m[1]);
        update.addBindValue(m[2]);
        update.addBindValue(m[0]);
        if (!update.exec())
            return failed(update.lastQuery());
    }
    return true;
}

// The build's own result written again by the fastest plain means, in one
// transaction: every time card row and summary row inserted, every punch
// mark updated. Answers the seconds, or a negative number on failure.
double baselineWrites(const QString &backend, Database &db)
{
    QStringList cardColumns = {QStringLiteral("EMPID"),         QStringLiteral("WorkDate"),         QStringLiteral("WorkingFlag"),
                               QStringLiteral("SpecWorkFlag"),  QStringLiteral("IsValid"),          QStringLiteral("IsOTAccept"),
                               QStringLiteral("TotalWorkTime"), QStringLiteral("TotalRegularTime"), QStringLiteral("TotalOT"),
                               QStringLiteral("TotalOpTime"),   QStringLiteral("TMExcess")};
    for (int i = 1; i <= 6; ++i)
        cardColumns << QStringLiteral("In%1").arg(i) << QStringLiteral("Out%1").arg(i) << QStringLiteral("In%1Flag").arg(i)
                    << QStringLiteral("Out%1Flag").arg(i);
    const QStringList summaryColumns = {
        QStringLiteral("EmpID"),       QStringLiteral("ATTNTypeID"),  QStringLiteral("ScheduleID"),
        QStringLiteral("AmountTime"),  QStringLiteral("AmountHour"),  QStringLiteral("AmountDay"),
        QStringLiteral("isEffective"), QStringLiteral("Description"), QStringLiteral("DescriptionEN")};
    TableRows cards, summary, marks;
    if (!readRows(db, QStringLiteral("HR_EMPTIMEBILL"), cardColumns, {}, cards)
        || !readRows(db, QStringLiteral("HR_EMPATTNSUM"), summaryColumns, {}, summary)
        || !readRows(db, QStringLiteral("HR_EMPTIMELOG"),
                     {QStringLiteral("PK_EMPTIMELOGID"), QStringLiteral("Processed"), QStringLiteral("StoredFlag")},
                     QStringLiteral(" WHERE Processed = 1"), marks)
        || !db.exec(QStringLiteral("DELETE FROM HR_EMPTIMEBILL")) || !db.exec(QStringLiteral("DELETE FROM HR_EMPATTNSUM")))
        return -1;

    CpuClock cpu(db);
    QElapsedTimer timer;
    timer.start();
    TransactionScope tx(db.sql());
    if (!insertRows(db, cards) || !insertRows(db, summary) || !updateMarks(db, marks) || !tx.commit())
        return -1;
    const double seconds = timer.nsecsElapsed() / 1e9;
    cpu.print(backend, "baseline");
    return seconds;
}

bool benchmark(const QString &backend, Database &db, const QString &connection, double *buildTime)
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
    TimeBillBuildCounts counts;
    figure(backend, "load_average", bench::loadAverage(), "");
    CpuClock cpu(db);
    QElapsedTimer timer;
    timer.start();
    if (!build.Execute(TdmTimeBillAutoBuild::Which::Current, &counts)) {
        std::fprintf(stderr, "%s\n", qPrintable(build.ErrorString()));
        return false;
    }
    const double buildSeconds = timer.nsecsElapsed() / 1e9;
    figure(backend, "build_days", counts.days, "rows");
    figure(backend, "build_time", buildSeconds, "s");
    cpu.print(backend, "build");
    figure(backend, "build_threads", counts.threads, "threads");
    figure(backend, "machine_cores", std::thread::hardware_concurrency(), "cores");
    *buildTime = buildSeconds;
    const double baseline = baselineWrites(backend, db);
    if (baseline < 0)
        return false;
    figure(backend, db.dialect() == SqlDialect::PostgreSQL ? "baseline_copy_time" : "baseline_prepared_time", baseline, "s");
    figure(backend, "build_to_baseline_ratio", buildSeconds / baseline, "x");

    // Two years of history before the period, then terminal punches.
    qint64 history = 0;
    QElapsedTimer setUp;
    setUp.start();
    if (!addPunches(db, employees, zu::encodeDate(2025, 1, 1) - historyDays, zu::encodeDate(2025, 1, 1), false, &history))
        return false;
    // A site's autovacuum goes over so many new rows soon after they came
    // (statistics, visibility): done here, the punches below meet the plans
    // and the table a site has, and no vacuum of six million rows runs
    // beside them.
    if (db.dialect() == SqlDialect::PostgreSQL && !db.exec(QStringLiteral("VACUUM ANALYZE")))
        return failed(db.errorString());
    figure(backend, "history_punches", double(history + punches), "punches");
    figure(backend, "history_setup_time", setUp.nsecsElapsed() / 1e9, "s");
    // The first punch also prepares the engine's statements and finds the
    // history's pages cold; it is printed on its own as well.
    // The machine is shared: the processor time beside the clock's tells
    // time spent working from time spent waiting (for the server, or for a
    // core).
    double total = 0, worst = 0, first = 0, worstAfterFirst = 0;
    cpu.start();
    for (int i = 0; i < kPunchSamples; ++i) {
        TVLMTimeLogRecord record;
        record.SetEmpDeviceCode(QString::number(100000 + 1 + (i * 37) % employees));
        record.SetWorkTime(zu::encodeDateTime(2025, 1, 31, 18, 0) + i / 86400.0 * 61);
        record.SetInOutFlag(codeOf(PunchInOut::Out));
        QElapsedTimer one;
        one.start();
        const AddTimeLogResult r = engine.AddTimeLog(record, 30, true);
        const double ms = one.nsecsElapsed() / 1e6;
        if (!r.error.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(r.error));
            return false;
        }
        total += ms;
        worst = std::max(worst, ms);
        if (i == 0) {
            first = ms;
            cpu.print(backend, "addtimelog_first", 1);
            cpu.start();
        } else {
            worstAfterFirst = std::max(worstAfterFirst, ms);
        }
    }
    cpu.print(backend, "addtimelog_after_first_mean", kPunchSamples - 1);
    figure(backend, "addtimelog_mean", total / kPunchSamples, "ms");
    figure(backend, "addtimelog_worst", worst, "ms");
    figure(backend, "addtimelog_first", first, "ms");
    figure(backend, "addtimelog_worst_after_first", worstAfterFirst, "ms");
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    double sqliteBuild = 0;
    {
        const QString connection = QStringLiteral("Provider=SQLite;Data Source=%1/bench.sqlite").arg(dir.path());
        Database db = Database::open(connection, Database::OpenMode::CreateIfMissing);
        if (!db.isOpen() || !benchmark(QStringLiteral("sqlite"), db, connection, &sqliteBuild))
            return bench::stop("timebill_bench", QStringLiteral("the SQLite run failed: ") + db.errorString());
    }
    const QString pg = qEnvironmentVariable("KRONIVO_TEST_PG");
    if (!pg.isEmpty()) {
        const QString schema = QStringLiteral("bench_%1").arg(QCoreApplication::applicationPid());
        Database admin = Database::open(pg);
        if (!admin.isOpen() || !admin.exec(QStringLiteral("CREATE SCHEMA %1").arg(schema)))
            return bench::stop("timebill_bench", QStringLiteral("PostgreSQL: ") + admin.errorString());
        bool ok = false;
        double pgBuild = 0;
        {
            const QString connection = pg + QStringLiteral(";Schema=%1").arg(schema);
            Database db = Database::open(connection);
            ok = db.isOpen() && benchmark(QStringLiteral("postgresql"), db, connection, &pgBuild);
        }
        admin.exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(schema));
        if (!ok)
            return bench::stop("timebill_bench", QStringLiteral("the PostgreSQL run failed"));
        figure(QStringLiteral("postgresql"), "build_to_sqlite_build_ratio", pgBuild / sqliteBuild, "x");
    }
    return 0;
}
