// Period time card report benchmark: the benchmarks' company (2,000
// employees, KRONIVO_BENCH_EMPLOYEES to change it) with its January punches
// and time cards built, then the report of the January pay period for every
// employee, with their summaries, laid out and written as PDF. Prints the
// time until the first page can be shown (painted by the preview from the
// run's pages while the run goes on), the time of the whole PDF, its pages
// and the peak memory of the run; the time also in processor time, and the
// load average it was taken under.
#include "figure.h"
#include "januarycompany.h"
#include "peakmemory.h"

#include "dataset/schema/sqlvalue.h"
#include "report/employees/empdock.h"
#include "report/pickers/wischedule.h"
#include "report/reportoutput.h"
#include "report/timecard/reportemptimebilldock.h"
#include "reportengine/preview/reportpreview.h"
#include "ui/forms/vlmbaseform.h"

#include <QtCore/QElapsedTimer>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>

#include <cstdio>

using namespace kronivo;
using kronivo::bench::figure;

namespace {

// Writes the PDF as the file output does and notes when the first page
// could be shown: the time until the preview widget has painted page 1
// from the run's pages, while the rest are still being laid out.
class FirstPageOutput : public report::FileReportOutput {
public:
    FirstPageOutput(const QString &basePath, const QElapsedTimer &timer)
        : FileReportOutput(basePath, Pdf)
        , m_timer(timer)
    {}
    double firstPageSeconds = -1;

    bool pagesLaidOut(const report::ReportDelivery &, const std::shared_ptr<report::PageSource> &pages) override
    {
        if (firstPageSeconds >= 0)
            return true;
        report::ReportPreview preview;
        preview.resize(900, 1000);
        preview.setSource(pages);
        if (!preview.grab().isNull() && preview.shownPage().number == 1)
            firstPageSeconds = m_timer.nsecsElapsed() / 1e9;
        return true;
    }

private:
    const QElapsedTimer &m_timer;
};

bool addCalendar(Database &db)
{
    for (QDate d(2025, 1, 1); d <= QDate(2025, 1, 31); d = d.addDays(1)) {
        QSqlQuery q = db.query(QStringLiteral("INSERT INTO GB_CALENDAR (PK_Date, IsHoliday, IsWorkingDay) VALUES (?, 0, ?)"),
                               {toSqlValue(zu::fromQDate(d), ColumnType::DateTime, db.dialect()), d.dayOfWeek() <= 5 ? 1 : 0});
        if (!q.isActive())
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::JanuaryCompany company;
    if (!company.Open(addCalendar, QDateTime(QDate(2025, 1, 31), QTime(20, 0))))
        return bench::stop("timecard_bench", QStringLiteral("the company could not be made"));
    QElapsedTimer timer;
    auto *output = new FirstPageOutput(company.home.filePath(QStringLiteral("timecard")), timer);
    const auto previousOutput = report::setReportOutput(std::unique_ptr<report::IReportOutput>(output));
    std::unique_ptr<TfrmRePortEmpTimeBillDock> form(makeForm<TfrmRePortEmpTimeBillDock>());
    form->EmployeeDock()->SetShiftChecked(false);
    form->PeriodDock()->SetYear(2025);
    form->PeriodDock()->SetSchTypeID(1);
    form->FreeDMAfterRun = false;

    bench::resetPeak();
    timer.start();
    const double cpu = bench::cpuSeconds();
    const bool ran = form->Run();
    const double seconds = timer.nsecsElapsed() / 1e9, runCpu = bench::cpuSeconds() - cpu;
    if (!ran || output->pageCounts.isEmpty()) {
        return bench::stop("timecard_bench", QStringLiteral("the report did not run"));
    }
    figure("timecard_employees", company.employees, "employees");
    figure("timecard_first_page", output->firstPageSeconds, "s");
    figure("timecard_pdf", seconds, "s");
    figure("timecard_pdf_cpu", runCpu, "s");
    figure("timecard_load_average", bench::loadAverage(), "");
    figure("timecard_pages", output->pageCounts.first(), "pages");
    figure("timecard_peak_memory", bench::peakMb(), "MB");
    return 0;
}
