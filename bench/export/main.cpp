// Prints how fast the text export writes two years of punches of the
// 2,000-employee company (about 6 million) through the default layout: the
// rendering alone, and with the punches read from SQLite. The punches are
// read a month at a time, as the export's dataset holds every row of one
// read in memory. KRONIVO_BENCH_EMPLOYEES and KRONIVO_BENCH_HISTORY_DAYS
// shrink the run. First, how long a stored layout of 1,000 and of 5,000
// columns takes to load: the ratio stays near 5 while loading is linear.

#include "benchcompany.h"
#include "figure.h"

#include "ledgerdesk/export/dataview.h"
#include "ledgerdesk/export/exportformats.h"
#include "ledgerdesk/export/exportrun.h"
#include "ledgerdesk/export/timelogexportdm.h"

#include "dataset/vlmadodataset.h"

#include <QtCore/QCoreApplication>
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
    figure("export_with_reading_lines_per_second", lines / totalSeconds, "lines/s");
    return lines == punches ? 0 : 1;
}
