/*
 * Builds the summary over a range of pay periods. The module makes its memory table from the
 * shared summary row without AmtValid and binds it to an Excel template. Fill loads the calendar
 * days of the whole span and points adsAttnSum at periods beginNo..endNo of one type and year. It
 * then walks the employees, and for each one whose records loaded it writes working days,
 * incomplete days, the summed stored amounts and the leave sums. The form first arms adsEmp from
 * the employee and range docks, then calls Fill, then sets the layout and Excel parameters from
 * the same range.
 */
#include "report/summary/sumschedulerp.h"

#include "dataset/filtering/vlmadodataset.h"
#include "dataset/rows/memorydata.h"
#include "report/pickers/schrangedock.h"
#include "report/reportstrings.h"
#include "report/shared/modulesetup.h"
#include "report/shared/queryconditions.h"
#include "report/shared/summaryamounts.h"
#include "report/shared/summaryrow.h"
#include "report/shared/timetexts.h"
#include "report/vlmxlsreport.h"
#include "ui/prompts/promptservice.h"

#include <algorithm>

namespace {

// The same report name is used by the pay-period summary; the two differ in the layout file passed
// with it.
const QString kSumScheduleReport = QStringLiteral("rptEmpTimeBillSum");

std::vector<TFieldDef> rangeFields()
{
    // In the shared row memName is 20 characters and memENName is 50. After this loop both are 50,
    // so only memName actually grows.
    std::vector<TFieldDef> fields = SummaryRowFields();
    RemoveFields(fields, {QStringLiteral("AmtValid")});
    for (TFieldDef &def : fields)
        if (def.name == QLatin1String("memName") || def.name == QLatin1String("memENName"))
            def.size = 50;
    return fields;
}

} // namespace

// Rows are built from the last employee back: they come out by shift, then code.
TDMSumScheduleRP::TDMSumScheduleRP(QObject *parent)
    : PeriodSummaryDM(QStringLiteral("ShiftID desc, EmpCode desc"), parent)
{
    // MemSUM is referenced only after this call creates the table from the field list.
    MakeSummaryTable(rangeFields());
    xrpSumSchedule = AddXlsReport(QStringLiteral("xrpSumSchedule"), QStringLiteral("xlsSumYearlyReport.xls"));
    xrpSumSchedule->DataSources = {{MemSUM, QStringLiteral("ALMem"), QStringLiteral("rngMem"), {}, {}, {}}};
    xrpSumSchedule->SetHourFields(QStringLiteral("ALMem"), SummaryHoursFields());
}

bool TDMSumScheduleRP::Fill(int typeId, int year, int beginNo, int endNo, TDateTime begin, TDateTime end)
{
    using namespace kronivo::report;
    // When StartFill fails, Fill returns before any query is armed, and the form treats that as no
    // data.
    if (!StartFill())
        return false;
    // The calendar of begin..end is loaded once into m_calendar and shared by the working-day
    // count of every employee.
    LoadCalendarDays(adsCalenDar, begin, end, m_calendar);
    ResetDatasets({adsAttnSum});
    // The names and values are matched by position: type, year, first period number, last period
    // number.
    SetWHEREValues(adsAttnSum,
                   {QStringLiteral("PayTypeID"), QStringLiteral("YearOf"), QStringLiteral("beginSch"), QStringLiteral("endSch")},
                   {typeId, year, beginNo, endNo});
    FillEmployeeRows(QStringLiteral("   "), begin, end, [&](const QString &code, int empId, bool loaded) {
        // An employee whose records did not load keeps only what FillEmployeeRows wrote for it.
        if (!loaded)
            return;
        MemSUM->fieldByName(QStringLiteral("memAllWork"))->setValue(m_records.WorkingDays(m_calendar, begin, end));
        MemSUM->fieldByName(QStringLiteral("memIsValid"))->setValue(m_records.IncompleteDays(begin, end));
        // The stored summary rows of empId, across the chosen periods, feed the amount fields of
        // the current MemSUM row.
        SumAttnSumAmounts(MemSUM, &StoredRows(empId));
        // A failed leave sum does not stop the fill. The employee code is collected in Problems,
        // and the form shows all of them in one warning afterwards.
        if (!m_records.WriteLeaveSums(*MemSUM, begin, end, SummaryLeaveFields()))
            Problems << tr("พนักงานรหัส %1: รวมวันลาไม่ได้").arg(code);
    });
    return true;
}

TfrmSumScheduleRP::TfrmSumScheduleRP(QWidget *parent)
    : ReportFormFor(parent)
{}

QString TfrmSumScheduleRP::PeriodBoxTitle() const
{
    return tr("เลือกประเภทงวด");
}

bool TfrmSumScheduleRP::PrepareModule(TDMSumScheduleRP *module)
{
    SchRangeDock *range = RangeDock();
    const TDateTime begin = range->RangeBegin(), end = range->RangeEnd();
    // Only ShowTimeMode 1 gives the h:mm hour texts; any other value gives decimals.
    module->SetHourMinuteMode(ShowTimeMode == 1);
    ResetDatasets({module->adsEmp});
    TWHEREItems &employees = module->adsEmp->WHEREItems();
    FillEmployeeItems(employees, QStringLiteral("EmpCode"), QStringLiteral("DomainID"), QStringLiteral("ShiftID"));
    employees.ItemByName(QStringLiteral("PaymentTypeID")).SetActiveValue(range->GetSchTypeID());
    // Employees are limited to those whose start date falls on or before the date part of the
    // range end, converted for adsEmp by WhereDateValue.
    employees.ItemByName(QStringLiteral("Startdate")).SetActiveValue(WhereDateValue(module->adsEmp, zu::datePart(end)));
    // A failed Fill ends preparation with an information message, so no parameters or layout are
    // set.
    if (!module->Fill(range->GetSchTypeID(), range->GetYear(), range->GetBeginNo(), range->GetEndNo(), begin, end)) {
        kronivo::showInformation(ReportText::NoData());
        return false;
    }
    if (!module->Problems.isEmpty())
        kronivo::showWarning(module->Problems.join(u'\n'));
    const QString caption = PeriodSummaryDM::TimeUnitCaption(ShowTimeMode);
    // This one working-day count feeds both the layout's AWorkingDay and the Excel pmAmtDay.
    const int workingDays = OpenDateRange(module->adsCalenDar, begin, end);
    // The values match the names by position. The period texts combine number and name, e.g.
    // number 3 becomes "3 : " followed by the begin text.
    SetReportParams(module,
                    {QStringLiteral("AShowPR"), QStringLiteral("AYearOf"), QStringLiteral("ASchType"),
                     QStringLiteral("AbeginSch"), QStringLiteral("AEndSch"), QStringLiteral("AUnitTime"),
                     QStringLiteral("AshowTime"), QStringLiteral("AWorkingDay"), QStringLiteral("ARangeText")},
                    {1, range->GetYear(), range->GetSchTypeText(),
                     QString::number(range->GetBeginNo()) + QStringLiteral(" : ") + range->GetBeginText(),
                     QString::number(range->GetEndNo()) + QStringLiteral(" : ") + range->GetEndText(), caption, ShowTimeMode,
                     workingDays, ShortDateText(begin) + QStringLiteral(" - ") + ShortDateText(end)});
    XlsReport &excel = *module->xrpSumSchedule;
    excel.SetParam(QStringLiteral("pmUnitType"), GetTimeUnitCaption(ShowTimeMode, false));
    excel.SetParam(QStringLiteral("pmEnUnitType"), GetTimeUnitCaption(ShowTimeMode, true));
    excel.SetParam(QStringLiteral("pmYear"), QString::number(range->GetYear()));
    excel.SetParam(QStringLiteral("pmSchName"), range->GetSchTypeText());
    excel.SetParam(QStringLiteral("pmSTSchNo"), QString::number(range->GetBeginNo()));
    excel.SetParam(QStringLiteral("pmSPSchNo"), QString::number(range->GetEndNo()));
    excel.SetParam(QStringLiteral("pmdateSt"), ShortDateText(begin));
    excel.SetParam(QStringLiteral("pmdateSp"), ShortDateText(end));
    excel.SetParam(QStringLiteral("pmAmtDay"), workingDays);
    // The layout is chosen last, after every parameter it reads has been set.
    UseReportLayout(*module, QStringLiteral("EmpSumSchedule.rav"), kSumScheduleReport, {module->MemSUM});
    return true;
}

// A missing module, a closed table or an empty table all count as no data.
bool TfrmSumScheduleRP::IsNoData()
{
    TDMSumScheduleRP *module = ReportModule();
    return !module || !module->MemSUM->active() || module->MemSUM->isEmpty();
}

bool TfrmSumScheduleRP::Output()
{
    // In Excel mode with a module of this type, output goes to the xls report; otherwise the base
    // form's output runs.
    auto *module = qobject_cast<TDMSumScheduleRP *>(GetReportDM());
    if (ExcelMode && module)
        return module->xrpSumSchedule->Report();
    return TVLMReportForm::Output();
}
