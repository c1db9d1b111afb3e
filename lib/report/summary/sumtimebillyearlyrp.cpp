/*
 * Fills the yearly summary rows by pay period and sets up the form that runs it. The form arms the
 * module's employee query from its criteria and the chosen pay type, then calls Fill. Fill loads
 * the pay periods of the type and year, the calendar over their whole span and each employee's
 * records. It then appends one MemSUM row per employee and period, holding the period's summed
 * stored amounts, working days, day codes and leave sums. Problems that do not stop the run are
 * gathered in Problems and shown as one warning, and the report parameters and layout are set
 * after the fill.
 */
#include "report/summary/sumtimebillyearlyrp.h"

#include "dataset/filtering/vlmadodataset.h"
#include "dataset/rows/memorydata.h"
#include "report/datasetrows.h"
#include "report/employees/empdock.h"
#include "report/pickers/schrangedock.h"
#include "report/reportstrings.h"
#include "report/shared/daycodes.h"
#include "report/shared/modulesetup.h"
#include "report/shared/queryconditions.h"
#include "report/shared/summaryamounts.h"
#include "report/shared/summaryrow.h"
#include "report/shared/timetexts.h"
#include "ui/prompts/promptservice.h"
#include "ui/search/searchcalls.h"

#include <algorithm>

namespace {

const QString kSumYearlyReport = QStringLiteral("rptSumTimeBillYearly");

// The shared day-code row fields, plus DateST and DateSP, which Fill sets to each row's period
// begin and end.
std::vector<TFieldDef> yearlyFields()
{
    std::vector<TFieldDef> fields = PeriodSummaryDM::DayCodeRowFields();
    fields.emplace_back(QStringLiteral("DateST"), TFieldType::ftDateTime);
    fields.emplace_back(QStringLiteral("DateSP"), TFieldType::ftDateTime);
    return fields;
}

// Names a period in problem messages: period 3 reads "3 (<begin> - <end>)", with both dates in the
// short date text.
QString periodText(const PayPeriodRow &period)
{
    return QStringLiteral("%1 (%2 - %3)").arg(period.no).arg(ShortDateText(period.begin), ShortDateText(period.end));
}

} // namespace

TDMSumTimeBillYearlyRP::TDMSumTimeBillYearlyRP(QObject *parent)
    : PeriodSummaryDM(QStringLiteral("EmpCode desc"), parent) // built from the last row back: rows in code order
{
    MakeSummaryTable(yearlyFields());
}

bool TDMSumTimeBillYearlyRP::Fill(int typeId, int year, int beginNo, int endNo)
{
    using namespace kronivo::report;
    // Problems and MemSUM start empty on each call, so a rerun keeps no rows or messages from the
    // previous one.
    Problems.clear();
    MemSUM->close();
    MemSUM->open();
    std::vector<PayPeriodRow> all;
    // A failed read of the pay periods ends the run with false and an empty MemSUM.
    if (!LoadPayPeriods(typeId, year, all))
        return false;
    // The run's periods, from the end number down (each row goes before the last).
    std::vector<PayPeriodRow> periods;
    // Numbers with no pay period of the type and year are skipped silently: for 1..4 with no
    // period 2, three periods remain.
    for (int no = endNo; no >= beginNo; --no) {
        const auto found = std::find_if(all.begin(), all.end(), [no](const PayPeriodRow &p) { return p.no == no; });
        if (found != all.end())
            periods.push_back(*found);
    }
    // No matching period leaves MemSUM empty but is not a failure.
    if (periods.empty())
        return true;
    // The span from the earliest begin to the latest end of the run's periods bounds the calendar
    // and every employee's records, so one read serves all periods.
    TDateTime first = periods.front().begin, last = periods.front().end;
    for (const PayPeriodRow &period : periods) {
        first = std::min(first, period.begin);
        last = std::max(last, period.end);
    }
    if (!LoadCalendarDays(adsCalenDar, first, last, m_calendar))
        return false;
    // The day numbers follow the first period of the run that has calendar days.
    TDateTime firstDay = periods.front().begin;
    bool numbered = false;
    for (const PayPeriodRow &period : periods) {
        // Takes the earliest calendar day inside the period's dates. If no period has one,
        // firstDay stays at the begin of periods.front().
        const auto day = std::find_if(m_calendar.begin(), m_calendar.end(), [&](const CalendarDay &d) {
            return d.date >= zu::datePart(period.begin) && d.date <= zu::datePart(period.end);
        });
        if (day == m_calendar.end()) {
            Problems << tr("งวดที่ %1 ไม่มีวันในปฏิทิน จึงไม่มีรหัสวันและวันทำงาน").arg(periodText(period));
        } else if (!numbered) {
            firstDay = day->date;
            numbered = true;
        }
    }
    // startDay is the day of the month of firstDay, for example 16 when that day is the 16th, and
    // is handed to WriteDayCodes for every row.
    const int startDay = zu::toQDate(firstDay).day();
    SetDayNumberParams(this, firstDay);

    // The stored summary rows are filtered to the same type, year and number range as the periods.
    ResetDatasets({adsAttnSum});
    SetWHEREValues(adsAttnSum,
                   {QStringLiteral("PayTypeID"), QStringLiteral("YearOf"), QStringLiteral("beginSch"), QStringLiteral("endSch")},
                   {typeId, year, beginNo, endNo});
    // adsEmp is opened only if the caller has not opened it, and a query that still will not open
    // ends the run with false.
    if (!adsEmp->active())
        adsEmp->open();
    if (!adsEmp->active())
        return false;
    const int count = adsEmp->recordCount();
    int position = 0, previous = -1;
    // Each row goes before the rows of the employees before it: appended
    // from the last employee back, the same order without moving rows.
    for (int row = count; row >= 1; --row, ++position) {
        // position counts up from 0 while row counts down, so Progress advances steadily even
        // though the rows are visited backwards.
        adsEmp->setRecNo(row);
        LoadStoredRows(row, position);
        const int empId = adsEmp->fieldByName(QStringLiteral("PK_EmpID"))->asInteger();
        const QString code = adsEmp->fieldByName(QStringLiteral("EmpCode"))->asString();
        Progress(position, count, code);
        // Consecutive rows of the same employee are skipped, so an employee listed twice in a row
        // gets one set of period rows.
        if (empId == previous)
            continue;
        previous = empId;
        const bool loaded = m_records.Load(empId, 0, first, last, EmployeeRecords::WithoutShift);
        // A failed read is reported, but the employee still gets a row per period, carrying only
        // the employee and period columns.
        if (!loaded)
            Problems << tr("พนักงานรหัส %1: อ่านข้อมูลไม่ได้ (%2)").arg(code, m_records.ErrorString());
        for (auto period = periods.rbegin(); period != periods.rend(); ++period) {
            MemSUM->append();
            CopyEmployee(QString());
            SetFieldValues(MemSUM,
                           {QStringLiteral("MonthIndex"), QStringLiteral("MonthIndexName"), QStringLiteral("DateST"),
                            QStringLiteral("DateSP")},
                           {period->no, kronivo::GetThaiMonthName(period->monthOf, true), period->begin, period->end});
            // Day codes are cleared first, so a row whose records did not load prints no codes.
            ClearDayCodes(MemSUM);
            if (loaded) {
                // Stored amounts are summed for this period's id only. Working days, day codes and
                // leave sums come from the records over the period's own dates.
                SumAttnSumAmounts(MemSUM, &StoredRows(empId), period->id);
                MemSUM->fieldByName(QStringLiteral("memAllWork"))
                    ->setValue(m_records.WorkingDays(m_calendar, period->begin, period->end));
                m_records.WriteDayCodes(*MemSUM, m_calendar, period->begin, period->end, startDay);
                // A leave-sum failure only adds a problem line; the row is still posted.
                if (!m_records.WriteLeaveSums(*MemSUM, period->begin, period->end, SummaryLeaveFields()))
                    Problems << tr("พนักงานรหัส %1 งวดที่ %2: รวมวันลาไม่ได้").arg(code, periodText(*period));
            }
            PostRow();
        }
    }
    Progress(count, count, QString());
    MemSUM->first();
    return true;
}

TfrmSumTimeBillYearlyRP::TfrmSumTimeBillYearlyRP(QWidget *parent)
    : ReportFormFor(parent)
{}

QString TfrmSumTimeBillYearlyRP::PeriodBoxTitle() const
{
    return tr("งวดการจ่าย");
}

void TfrmSumTimeBillYearlyRP::FormCreate()
{
    PeriodRangeReportForm::FormCreate();
    // Time mode 0 is set after the base setup; PrepareModule reads mode 1 as hour-minute display.
    ShowTimeMode = 0;
}

bool TfrmSumTimeBillYearlyRP::PrepareModule(TDMSumTimeBillYearlyRP *module)
{
    SchRangeDock *range = RangeDock();
    const int beginNo = range->GetBeginNo(), endNo = range->GetEndNo();
    module->MemSUM->close();
    module->MemSUM->open();
    module->SetHourMinuteMode(ShowTimeMode == 1);
    // A zero begin or end number skips the fill: MemSUM stays empty, and only the parameters and
    // layout are set.
    if (beginNo != 0 && endNo != 0) {
        ResetDatasets({module->adsEmp});
        TWHEREItems &employees = module->adsEmp->WHEREItems();
        FillEmployeeItems(employees, QStringLiteral("EmpCode"), QStringLiteral("DomainID"), QStringLiteral("ShiftID"));
        // Employees are limited to the chosen pay type as well as to the dock's codes, domain and
        // shift.
        employees.ItemByName(QStringLiteral("PaymentTypeID")).SetActiveValue(range->GetSchTypeID());
        module->adsEmp->open();
        // Only a Fill that cannot read data aborts the preparation. Problems it gathered are shown
        // together as one warning, and the report still runs.
        if (!module->Fill(range->GetSchTypeID(), range->GetYear(), beginNo, endNo))
            return false;
        if (!module->Problems.isEmpty())
            kronivo::showWarning(module->Problems.join(u'\n'));
    }
    const QString caption = PeriodSummaryDM::TimeUnitCaption(ShowTimeMode);
    SetReportParams(module,
                    {QStringLiteral("AYearOf"), QStringLiteral("ASchType"), QStringLiteral("AschBegin"),
                     QStringLiteral("AschEnd"), QStringLiteral("AUnitTime"), QStringLiteral("AWorkingDay")},
                    {QString::number(range->GetYear()), range->GetSchTypeText(), QString::number(beginNo), QString::number(endNo),
                     caption, OpenDateRange(module->adsCalenDar, range->RangeBegin(), range->RangeEnd())});
    UseReportLayout(*module, QStringLiteral("SumTimeBillYearlyRP.rav"), kSumYearlyReport, {module->MemSUM});
    return true;
}

bool TfrmSumTimeBillYearlyRP::IsNoData()
{
    TDMSumTimeBillYearlyRP *module = ReportModule();
    // No data when there is no module, or when MemSUM is closed or has no rows.
    return !module || !module->MemSUM->active() || module->MemSUM->isEmpty();
}
