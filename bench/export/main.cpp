// Prints how fast the text export writes two years of punches of the
// 2,000-employee company (about 6 million) through the default layout, from
// SQLite, both ways in the same run: through the dataset (read a month at a
// time, as it holds every row of one read in memory; the rendering alone
// and with the reading), and as the export runs, the query read straight
// into the file. Each with processor time and peak memory beside it; the
// two files must be the same. With KRONIVO_TEST_PG naming a PostgreSQL
// server, the direct export of the same punches from there too, its file
// the same again. KRONIVO_BENCH_EMPLOYEES and
// KRONIVO_BENCH_HISTORY_DAYS shrink the run. First, how long a stored
// layout of 200 and of 1,000 columns takes to load: the ratio stays near 5
// while loading is linear. (A layout is stored only while its file stays
// within the settings files' size, about 2,700 columns; a user adds them one
// at a time in the designer, so a thousand is already far beyond use.)

#include "benchcompany.h"
#include "figure.h"
#include "peakmemory.h"

#include "ledgerdesk/export/dataview.h"
#include "ledgerdesk/export/exportformats.h"
#include "ledgerdesk/export/exportrun.h"
#include "ledgerdesk/export/timelogexportdm.h"

#include "dataset/filtering/vlmadodataset.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QElapsedTimer>
#include <QtCore/QSaveFile>
#include <QtCore/QTemporaryDir>

#include <cstdio>

using namespace kronivo;
using kronivo::bench::envInt;
using kronivo::bench::figure;

namespace {

constexpr int kDefaultEmployees = 2000;
constexpr int kDefaultHistoryDays = 730;
constexpr int kDaysPerRead = 31;

// Seconds to load a stored layout of that many columns; negative on
// failure, said on standard error.
double layoutLoadSeconds(const QString &folder, int columns)
{
    TVLMDataView wide;
    wide.SetStoredName(QStringLiteral("wide%1").arg(columns));
    while (wide.Columns()->GetCount() < columns)
        FillTimeLogSourceColumns(wide.Columns()); // six a call
    while (wide.Columns()->GetCount() > columns)
        wide.Columns()->Delete(wide.Columns()->GetCount() - 1);
    QString error;
    const QString sub = folder + QStringLiteral("/layouts%1/").arg(columns);
    if (!SaveDataView(&wide, sub, &error)) {
        bench::stop("export_bench", QStringLiteral("a layout of %1 columns was not saved: %2").arg(columns).arg(error));
        return -1;
    }
    TVLMDataViewList views;
    QStringList problems;
    QElapsedTimer timer;
    timer.start();
    if (!LoadDataViews(&views, sub, &problems) || views.GetCount() != 1 || views.GetItem(0)->Columns()->GetCount() != columns) {
        bench::stop("export_bench",
                    QStringLiteral("a layout of %1 columns did not load back: %2").arg(columns).arg(problems.join(u' ')));
        return -1;
    }
    return timer.nsecsElapsed() / 1e9;
}

struct DirectRun {
    qint64 lines = -1;
    double seconds = 0;
    double cpuSeconds = 0;
    double peakMb = 0;
};

// The export as the dialog runs it: every day at once, the query read
// straight into the file.
DirectRun exportDirect(Database &db, TDateTime first, TDateTime last, const QString &fileName)
{
    TdmTimeLogExport module(db, last);
    TimeLogExportCriteria all;
    all.begin = first;
    all.end = last - 1;
    bench::resetPeak();
    const double cpu = bench::cpuSeconds();
    QElapsedTimer total;
    total.start();
    const TimeLogExportResult result = ExportTimeLog(module, nullptr, all, fileName);
    DirectRun run;
    run.seconds = total.nsecsElapsed() / 1e9;
    run.cpuSeconds = bench::cpuSeconds() - cpu;
    run.peakMb = bench::peakMb();
    if (result.outcome == TimeLogExportResult::Written)
        run.lines = result.lines;
    return run;
}

void printDirect(const QString &prefix, const DirectRun &run)
{
    figure(prefix + QStringLiteral("_time"), run.seconds, "s");
    figure(prefix + QStringLiteral("_cpu_time"), run.cpuSeconds, "s");
    figure(prefix + QStringLiteral("_lines_per_second"), run.lines / run.seconds, "lines/s");
    figure(prefix + QStringLiteral("_peak_memory"), run.peakMb, "MB");
}

QByteArray fileHash(const QString &fileName)
{
    QFile file(fileName);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    return file.open(QIODevice::ReadOnly) && hash.addData(&file) ? hash.result() : QByteArray();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const double small = layoutLoadSeconds(dir.path(), 200);
    const double large = layoutLoadSeconds(dir.path(), 1000);
    if (small < 0 || large < 0)
        return 1;
    figure("export_layout_load_200_columns_time", small, "s");
    figure("export_layout_load_1000_columns_time", large, "s");
    figure("export_layout_load_1000_to_200_ratio", large / small, "ratio");
    const int employees = envInt("KRONIVO_BENCH_EMPLOYEES", kDefaultEmployees);
    const int days = envInt("KRONIVO_BENCH_HISTORY_DAYS", kDefaultHistoryDays);
    Database db = Database::open(QStringLiteral("Provider=SQLite;Data Source=%1/punches.sqlite").arg(dir.path()),
                                 Database::OpenMode::CreateIfMissing);
    qint64 punches = 0;
    const TDateTime last = zu::encodeDate(2025, 1, 1);
    const TDateTime first = last - days;
    if (!db.isOpen() || !bench::createCompany(db, employees) || !bench::addPunches(db, employees, first, last, false, &punches))
        return bench::stop("export_bench", QStringLiteral("the company's punches could not be made: ") + db.errorString());
    figure("export_punches", double(punches), "punches");

    TdmTimeLogExport module(db, last);
    TVLMDataView *view = module.GetDataView();
    bench::resetPeak();
    double cpu = bench::cpuSeconds();
    QSaveFile out(dir.filePath(QStringLiteral("export.txt")));
    if (!out.open(QIODevice::WriteOnly))
        return bench::stop("export_bench",
                           QStringLiteral("cannot write ") + out.fileName() + QStringLiteral(": ") + out.errorString());
    qint64 lines = 0;
    qint64 renderNs = 0;
    QElapsedTimer total;
    total.start();
    for (TDateTime from = first; from < last; from += kDaysPerRead) {
        TimeLogExportCriteria month;
        month.begin = from;
        month.end = std::min(from + kDaysPerRead, last) - 1;
        ApplyExportFilters(module, month);
        module.idsTimeLog->open();
        view->SetDataSet(module.idsTimeLog);
        QElapsedTimer render;
        render.start();
        if (!view->RenderToStream(out))
            return bench::stop("export_bench", QStringLiteral("the layout did not render: ") + out.errorString());
        renderNs += render.nsecsElapsed();
        lines += view->RenderedLines();
        module.idsTimeLog->close();
    }
    const double totalSeconds = total.nsecsElapsed() / 1e9;
    if (!out.commit())
        return bench::stop("export_bench", QStringLiteral("the export file was not written: ") + out.errorString());
    figure("export_lines", double(lines), "lines");
    figure("export_render_time", renderNs / 1e9, "s");
    figure("export_render_lines_per_second", lines / (renderNs / 1e9), "lines/s");
    figure("export_with_reading_time", totalSeconds, "s");
    figure("export_with_reading_cpu_time", bench::cpuSeconds() - cpu, "s");
    figure("export_with_reading_lines_per_second", lines / totalSeconds, "lines/s");
    figure("export_with_reading_peak_memory", bench::peakMb(), "MB");

    const QString direct = dir.filePath(QStringLiteral("direct.txt"));
    const DirectRun run = exportDirect(db, first, last, direct);
    printDirect(QStringLiteral("export_direct"), run);
    figure("export_machine_load", bench::loadAverage(), "load");
    bool same = fileHash(direct) == fileHash(dir.filePath(QStringLiteral("export.txt")));
    if (!same)
        std::fprintf(stderr, "the direct export's file differs from the dataset's\n");

    // The same company on PostgreSQL when KRONIVO_TEST_PG names a server:
    // the same file, from a schema of its own.
    const QString pg = qEnvironmentVariable("KRONIVO_TEST_PG");
    if (!pg.isEmpty()) {
        const QString schema = QStringLiteral("exportbench_%1").arg(QCoreApplication::applicationPid());
        Database admin = Database::open(pg);
        if (!admin.isOpen() || !admin.exec(QStringLiteral("CREATE SCHEMA %1").arg(schema)))
            return bench::stop("export_bench", QStringLiteral("PostgreSQL: ") + admin.errorString());
        DirectRun pgRun;
        {
            Database pgDb = Database::open(pg + QStringLiteral(";Schema=%1").arg(schema));
            qint64 pgPunches = 0;
            const QString pgFile = dir.filePath(QStringLiteral("postgresql.txt"));
            if (pgDb.isOpen() && bench::createCompany(pgDb, employees)
                && bench::addPunches(pgDb, employees, first, last, false, &pgPunches) && pgPunches == punches)
                pgRun = exportDirect(pgDb, first, last, pgFile);
            if (pgRun.lines >= 0)
                printDirect(QStringLiteral("export_postgresql_direct"), pgRun);
            if (fileHash(pgFile) != fileHash(direct)) {
                std::fprintf(stderr, "the PostgreSQL export's file differs from SQLite's\n");
                same = false;
            }
        }
        admin.exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(schema));
        if (pgRun.lines != lines)
            return bench::stop("export_bench",
                               QStringLiteral("the PostgreSQL export wrote %1 lines, SQLite's %2").arg(pgRun.lines).arg(lines));
    }
    if (lines != punches || run.lines != lines)
        return bench::stop(
            "export_bench",
            QStringLiteral("%1 punches, %2 lines through the dataset, %3 exported").arg(punches).arg(lines).arg(run.lines));
    return same ? 0 : bench::stop("export_bench", QStringLiteral("the exports' files differ"));
}
