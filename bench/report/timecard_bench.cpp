// Period time card report benchmark: the benchmarks' company (2,000
// employees, KRONIVO_BENCH_EMPLOYEES to change it) with its January punches
// and time cards built, then the report of the January pay period for every
// employee, with their summaries, laid out and written as PDF. Prints the
// time until the first page is laid out, the time of the whole PDF, its
// pages and the peak memory of the run.
#include "figure.h"
#include "januarycompany.h"
#include "peakmemory.h"

#include "dataset/sqlvalue.h"
#include "report/employees/empdock.h"
#include "report/pickers/wischedule.h"
#include "report/reportoutput.h"
#include "report/timecard/reportemptimebilldock.h"
#include "ui/progressman.h"
#include "ui/vlmbaseform.h"

#include <QtCore/QElapsedTimer>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>

#include <cstdio>

using namespace kronivo;
using kronivo::bench::figure;

namespace {

// Notes when the layout reports its first page.
class FirstPageClock : public TVLMBaseProgressMan {
public:
    explicit FirstPageClock(const QElapsedTimer &timer)
        : m_timer(timer)
    {}
    double firstPageSeconds = -1;
    int pages = 0;

protected:
    void ShowStatusText(const QString &text) override
    {
        if (text.isEmpty())
            return;
        if (firstPageSeconds < 0)
            firstPageSeconds = m_timer.nsecsElapsed() / 1e9;
        ++pages;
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
        return 1;
    report::ScopedFileReportOutput output(company.home.filePath(QStringLiteral("timecard")), report::FileReportOutput::Pdf);
    std::unique_ptr<TfrmRePortEmpTimeBillDock> form(makeForm<TfrmRePortEmpTimeBillDock>());
    form->EmployeeDock()->SetShiftChecked(false);
    form->PeriodDock()->SetYear(2025);
    form->PeriodDock()->SetSchTypeID(1);
    form->FreeDMAfterRun = false;

    QElapsedTimer timer;
    FirstPageClock clock(timer);
    form->GetReportDM()->Broadcaster()->AddLink(&clock);
    bench::resetPeak();
    timer.start();
    const bool ran = form->Run();
    const double seconds = timer.nsecsElapsed() / 1e9;
    form->GetReportDM()->Broadcaster()->RemoveLink(&clock);
    if (!ran || output->pageCounts.isEmpty()) {
        std::fprintf(stderr, "the report did not run\n");
        return 1;
    }
    figure("timecard_employees", company.employees, "employees");
    figure("timecard_first_page", clock.firstPageSeconds, "s");
    figure("timecard_pdf", seconds, "s");
    figure("timecard_pages", output->pageCounts.first(), "pages");
    figure("timecard_peak_memory", bench::peakMb(), "MB");
    return 0;
}
