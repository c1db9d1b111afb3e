// Prints how fast the text export writes two years of punches of the
// 2,000-employee company (about 6 million) through the default layout, from
// SQLite, both ways in the same run: through the dataset (read a month at a
// time, as it holds every row of one read in memory; the rendering alone
// and with the reading), and as the export runs, the query read straight
// into the file. Each with processor time and peak memory beside it; the
// two files must be the same. KRONIVO_BENCH_EMPLOYEES and
// KRONIVO_BENCH_HISTORY_DAYS shrink the run. First, how long a stored
// layout of 1,000 and of 5,000 columns takes to load: the ratio stays near 5
// while loading is linear.

#include "benchcompany.h"
#include "figure.h"
#include "peakmemory.h"

#include "ledgerdesk/export/dataview.h"
#include "ledgerdesk/export/exportformats.h"
#include "ledgerdesk/export/exportrun.h"
#include "ledgerdesk/export/timelogexportdm.h"

#include "dataset/vlmadodataset.h"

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

// Seconds to load a stored layout of that many columns; negative on failure.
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
    if (!SaveDataView(&wide, sub, &error))
        return -1;
    TVLMDataViewList views;
    QElapsedTimer timer;
    timer.start();
    if (!LoadDataViews(&views, sub) || views.GetCount() != 1 || views.GetItem(0)->Columns()->GetCount() != columns)
        return -1;
    return timer.nsecsElapsed() / 1e9;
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
    const double small = layoutLoadSeconds(dir.path(), 1000);
    const double large = layoutLoadSeconds(dir.path(), 5000);
    if (small < 0 || large < 0)
        return 1;
    figure("export_layout_load_1000_columns_time", small, "s");
    figure("export_layout_load_5000_columns_time", large, "s");
    figure("export_layout_load_5000_to_1000_ratio", large / small, "ratio");
    const int employees = envInt("KRONIVO_BENCH_EMPLOYEES", kDefaultEmployees);
    const int days = envInt("KRONIVO_BENCH_HISTORY_DAYS", kDefaultHistoryDays);
    Database db = Database::open(QStringLiteral("Provider=SQLite;Data Source=%1/punches.sqlite").arg(dir.path()),
                                 Database::OpenMode::CreateIfMissing);
    qint64 punches = 0;
    const TDateTime last = zu::encodeDate(2025, 1, 1);
    const TDateTime first = last - days;
    if (!db.isOpen() || !bench::createCompany(db, employees) || !bench::addPunches(db, employees, first, last, false, &punches))
        return 1;
    figure("export_punches", double(punches), "punches");

    TdmTimeLogExport module(db, last);
    TVLMDataView *view = module.GetDataView();
    bench::resetPeak();
    double cpu = bench::cpuSeconds();
    QSaveFile out(dir.filePath(QStringLiteral("export.txt")));
    if (!out.open(QIODevice::WriteOnly))
        return 1;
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
            return 1;
        renderNs += render.nsecsElapsed();
        lines += view->RenderedLines();
        module.idsTimeLog->close();
    }
    const double totalSeconds = total.nsecsElapsed() / 1e9;
    if (!out.commit())
        return 1;
    figure("export_lines", double(lines), "lines");
    figure("export_render_time", renderNs / 1e9, "s");
    figure("export_render_lines_per_second", lines / (renderNs / 1e9), "lines/s");
    figure("export_with_reading_time", totalSeconds, "s");
    figure("export_with_reading_cpu_time", bench::cpuSeconds() - cpu, "s");
    figure("export_with_reading_lines_per_second", lines / totalSeconds, "lines/s");
    figure("export_with_reading_peak_memory", bench::peakMb(), "MB");

    // The export as the dialog runs it: every day at once.
    TimeLogExportCriteria all;
    all.begin = first;
    all.end = last - 1;
    const QString direct = dir.filePath(QStringLiteral("direct.txt"));
    bench::resetPeak();
    cpu = bench::cpuSeconds();
    total.restart();
    const TimeLogExportResult result = ExportTimeLog(module, nullptr, all, direct);
    const double directSeconds = total.nsecsElapsed() / 1e9;
    figure("export_direct_time", directSeconds, "s");
    figure("export_direct_cpu_time", bench::cpuSeconds() - cpu, "s");
    figure("export_direct_lines_per_second", result.lines / directSeconds, "lines/s");
    figure("export_direct_peak_memory", bench::peakMb(), "MB");
    figure("export_machine_load", bench::loadAverage(), "load");
    const bool same = fileHash(direct) == fileHash(dir.filePath(QStringLiteral("export.txt")));
    if (!same)
        std::fprintf(stderr, "the direct export's file differs from the dataset's\n");
    return lines == punches && result.lines == lines && same ? 0 : 1;
}
