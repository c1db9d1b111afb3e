// Yearly summary benchmark: the benchmarks' company (2,000 employees,
// KRONIVO_BENCH_EMPLOYEES to change it) with January punched and built by
// the engine, its time cards, leave and stored summaries copied into the
// other eleven months (twelve monthly pay periods of 2025), then the yearly
// summary by pay period (periods 1 to 12, every employee): the rows filled,
// and the whole run to PDF. Prints both times (also in processor time, with
// the load average they were taken under), the rows, the pages and the
// peak memory of the run.
#include "figure.h"
#include "januarycompany.h"
#include "peakmemory.h"

#include "dataset/rows/memorydata.h"
#include "dataset/schema/schemacatalogue.h"
#include "dataset/schema/sqlvalue.h"
#include "dataset/writes/transaction.h"
#include "report/employees/empdock.h"
#include "report/pickers/lookupcombo.h"
#include "report/pickers/schrangedock.h"
#include "report/reportoutput.h"
#include "report/summary/sumtimebillyearlyrp.h"
#include "ui/forms/vlmbaseform.h"

#include <QtCore/QElapsedTimer>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>

#include <cstdio>

using namespace kronivo;
using kronivo::bench::figure;

namespace {

// Converts a calendar date into the value bound for a DateTime column in this connection's
// dialect, through zu::fromQDate and toSqlValue.
QVariant day(Database &db, QDate date)
{
    return toSqlValue(zu::fromQDate(date), ColumnType::DateTime, db.dialect());
}

// Runs one statement with positional values; on failure prints the SQL and the database's error to
// standard error, so a failing insert names itself, and answers whether the query is active.
bool run(Database &db, const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q = db.query(sql, values);
    if (!q.isActive())
        std::fprintf(stderr, "%s\n%s\n", qPrintable(sql), qPrintable(db.errorString()));
    return q.isActive();
}

// The columns of a table but its generated key, joined.
QString columnsOf(const char *table, const QString &prefix = {})
{
    QStringList names;
    // Leaving out the auto-increment key lets INSERT ... SELECT give each copied row a new key
    // instead of January's.
    for (const ColumnDef &column : mainSchema().table(QString::fromLatin1(table))->columns)
        if (!column.autoIncrement)
            names << prefix + column.name;
    // Columns ID (auto-increment), A and B with prefix "t." give "t.A,t.B".
    return names.join(u',');
}

// Adds every day of 2025 to GB_CALENDAR (365 rows) and pay periods for months 2 to 12; answers
// false at the first failing insert.
bool addCalendarAndPeriods(Database &db)
{
    // Holiday only on 1 May; working day on Monday to Friday. 2025-05-01 is a Thursday, so it is
    // stored as both holiday and working day.
    for (QDate d(2025, 1, 1); d <= QDate(2025, 12, 31); d = d.addDays(1))
        if (!run(db, QStringLiteral("INSERT INTO GB_CALENDAR (PK_Date, IsHoliday, IsWorkingDay) VALUES (?, ?, ?)"),
                 {day(db, d), d.day() == 1 && d.month() == 5 ? 1 : 0, d.dayOfWeek() <= 5 ? 1 : 0}))
            return false;
    // Key, ScheduleNo and MonthOf all take the month number; copyJanuary() uses the same number as
    // ScheduleID.
    for (int month = 2; month <= 12; ++month) {
        const QDate first(2025, month, 1);
        if (!run(db,
                 QStringLiteral("INSERT INTO HR_PAYRLMSCHEDULE (PK_PayRLMScheduleID, ScheduleNo, YearOf, PaymentSchTypeID, "
                                "BeginDate, EndDate, MonthOf) VALUES (?, ?, 2025, 1, ?, ?, ?)"),
                 {month, month, day(db, first), day(db, first.addMonths(1).addDays(-1)), month}))
            return false;
    }
    return true;
}

// January's time cards, leave and summaries into the other months (days
// that do not exist in a month are left out).
bool copyJanuary(Database &db)
{
    const QString cards = columnsOf("HR_EMPTIMEBILL"), leave = columnsOf("HR_EMPLEAVE"), sums = columnsOf("HR_EMPATTNSUM");
    for (int month = 2; month <= 12; ++month) {
        // The template keeps "%1" for a column and fills in the shift: for month 3 it reads
        // strftime('%Y-%m-%d %H:%M:%f', %1, '+2 months'); arg() leaves %Y, %m and the like alone
        // because they have no digit.
        const QString shift = QStringLiteral("strftime('%Y-%m-%d %H:%M:%f', %1, '+%2 months')")
                                  .arg(QStringLiteral("%1"), QString::number(month - 1));
        // SQLite rolls a shifted day that does not exist into the next month: 2025-01-30 plus one
        // month gives 2025-03-02, month 3 is not 2, so the row is not copied.
        const QString sameMonth = QStringLiteral("CAST(strftime('%m', %1) AS INTEGER) = %2")
                                      .arg(shift.arg(QStringLiteral("%1")), QString::number(month));
        QString cardSelect = cards;
        // Only the date column is swapped for its shifted expression; every other column is copied
        // as it stands.
        cardSelect.replace(QStringLiteral("WorkDate"), shift.arg(QStringLiteral("WorkDate")));
        QString leaveSelect = leave;
        leaveSelect.replace(QStringLiteral("LeaveDate"), shift.arg(QStringLiteral("LeaveDate")));
        QString sumSelect = sums;
        // The summaries' ScheduleID becomes the literal month number, tying each copy of period
        // 1's rows to that month's period.
        sumSelect.replace(QStringLiteral("ScheduleID"), QString::number(month));
        // Each insert reads the table it writes; rows copied into month m by an earlier pass shift
        // to month m + (target − 1), never the target, so they are not copied again.
        if (!run(db, QStringLiteral("INSERT INTO HR_EMPTIMEBILL (%1) SELECT %2 FROM HR_EMPTIMEBILL WHERE %3")
                         .arg(cards, cardSelect, sameMonth.arg(QStringLiteral("WorkDate"))))
            || !run(db, QStringLiteral("INSERT INTO HR_EMPLEAVE (%1) SELECT %2 FROM HR_EMPLEAVE WHERE %3")
                            .arg(leave, leaveSelect, sameMonth.arg(QStringLiteral("LeaveDate"))))
            || !run(db, QStringLiteral("INSERT INTO HR_EMPATTNSUM (%1) SELECT %2 FROM HR_EMPATTNSUM WHERE ScheduleID = 1")
                            .arg(sums, sumSelect)))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // Without a display the widgets need the offscreen platform; a platform set in the environment
    // is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::JanuaryCompany company;
    if (!company.Open(addCalendarAndPeriods, QDateTime(QDate(2025, 12, 31), QTime(20, 0))))
        return bench::stop("yearly_bench", QStringLiteral("the company could not be made"));
    {
        // The whole eleven-month copy is one transaction, committed before the form reads
        // anything.
        TransactionScope tx(company.db.sql());
        if (!copyJanuary(company.db) || !tx.commit())
            return bench::stop("yearly_bench",
                               QStringLiteral("January could not be copied over the year: ") + company.db.errorString());
    }
    // Picks periods 1 to 12 of 2025 with schedule type 1, the type every period inserted here
    // carries; periods are reloaded after year and type are set and before begin and end are
    // picked.
    std::unique_ptr<TfrmSumTimeBillYearlyRP> form(makeForm<TfrmSumTimeBillYearlyRP>());
    form->EmployeeDock()->SetShiftChecked(false);
    form->RangeDock()->SetYear(2025);
    form->RangeDock()->SetSchTypeID(1);
    form->RangeDock()->ReloadPeriods();
    form->RangeDock()->BeginCombo()->SetValue(1);
    form->RangeDock()->EndCombo()->SetValue(12);
    form->FreeDMAfterRun = false;

    // The peak is reset only now, so the figure covers the fill and the PDF run, not the company's
    // build and the copy.
    bench::resetPeak();
    QElapsedTimer timer;
    timer.start();
    double cpu = bench::cpuSeconds();
    auto *module = qobject_cast<TDMSumTimeBillYearlyRP *>(form->GetReportDM());
    if (!form->PrepareDM(module)) {
        return bench::stop("yearly_bench", QStringLiteral("the summary was not prepared"));
    }
    // Wall and processor time of PrepareDM alone; the load average is read right after it.
    const double fillSeconds = timer.nsecsElapsed() / 1e9, fillCpu = bench::cpuSeconds() - cpu;
    const double fillLoad = bench::loadAverage();
    // Rows are counted from MemSUM after the fill and before the run.
    const int rows = module->MemSUM->recordCount();
    // Made before the timer restarts, so its setup falls in neither time.
    report::ScopedFileReportOutput output(company.home.filePath(QStringLiteral("yearly")), report::FileReportOutput::Pdf);
    timer.restart();
    cpu = bench::cpuSeconds();
    const bool ran = form->Run();
    const double runSeconds = timer.nsecsElapsed() / 1e9, runCpu = bench::cpuSeconds() - cpu;
    // A run without any page count is taken as failed as well.
    if (!ran || output->pageCounts.isEmpty()) {
        return bench::stop("yearly_bench", QStringLiteral("the report did not run"));
    }
    figure("yearly_employees", company.employees, "employees");
    figure("yearly_rows", rows, "rows");
    figure("yearly_fill", fillSeconds, "s");
    figure("yearly_fill_cpu", fillCpu, "s");
    figure("yearly_fill_load_average", fillLoad, "");
    figure("yearly_pdf", runSeconds, "s");
    figure("yearly_pdf_cpu", runCpu, "s");
    figure("yearly_pdf_load_average", bench::loadAverage(), "");
    figure("yearly_pages", output->pageCounts.first(), "pages");
    figure("yearly_peak_memory", bench::peakMb(), "MB");
    return 0;
}
