/*
 * Builds the pay-period summary with a code for each day. The memory table is the period summary's
 * day-code row plus two full-name fields, and it is bound to an Excel template. Fill loads the
 * period's calendar and numbers the day columns from its first calendar day for both the layout
 * and the workbook. For every employee it then zeroes the amounts and leave and clears the day
 * codes. Only for employees whose records loaded does it write working days, stored amounts, day
 * codes and leave sums. The form reads the chosen period, sets the Excel parameters, arms adsEmp,
 * fills, and then sets the layout parameters.
 */
#include "report/summary/sumtimebillmonthlyrp.h"

#include "dataset/filtering/vlmadodataset.h"
#include "dataset/rows/memorydata.h"
#include "report/datasetrows.h"
#include "report/employees/empdock.h"
#include "report/pickers/wischedule.h"
#include "report/reportstrings.h"
#include "report/shared/daycodes.h"
#include "report/shared/modulesetup.h"
#include "report/shared/queryconditions.h"
#include "report/shared/summaryamounts.h"
#include "report/shared/summaryrow.h"
#include "report/shared/timetexts.h"
#include "report/vlmxlsreport.h"
#include "ui/prompts/promptservice.h"

#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>

namespace {

const QString kSumMonthlyReport = QStringLiteral("rptSumTimeBillMonthly");

std::vector<TFieldDef> monthlyFields()
{
    std::vector<TFieldDef> fields = PeriodSummaryDM::DayCodeRowFields();
    fields.emplace_back(QStringLiteral("memNameAll"), TFieldType::ftString, 50);
    fields.emplace_back(QStringLiteral("memEnNameAll"), TFieldType::ftString, 50);
    return fields;
}

} // namespace

// Rows are built from the last employee back: they come out by shift, then code.
TDMSumTimeBillMonthlyRP::TDMSumTimeBillMonthlyRP(QObject *parent)
    : PeriodSummaryDM(QStringLiteral("ShiftID desc, EmpCode desc"), parent)
{
    MakeSummaryTable(monthlyFields());
    xrpTimebillMonthly = AddXlsReport(QStringLiteral("xrpTimebillMonthly"), QStringLiteral("xlsTimebillMonthly.xls"));
    xrpTimebillMonthly->DataSources = {{MemSUM, QStringLiteral("ALMem"), QStringLiteral("rngMem"), {}, {}, {}}};
    xrpTimebillMonthly->SetHourFields(QStringLiteral("ALMem"), SummaryHoursFields());
}

bool TDMSumTimeBillMonthlyRP::Fill(int scheduleId, TDateTime begin, TDateTime end)
{
    using namespace kronivo::report;
    if (!StartFill())
        return false;
    LoadCalendarDays(adsCalenDar, begin, end, m_calendar);
    // With an empty calendar the period's begin date stands in, so day numbering still has a
    // start. startDay is that date's day of month; a period whose first calendar day is the 16th
    // gives 16, which WriteDayCodes receives.
    const TDateTime firstDay = m_calendar.empty() ? zu::datePart(begin) : m_calendar.front().date;
    const int startDay = zu::toQDate(firstDay).day();
    SetDayNumberParams(this, firstDay);
    SetDayNumberExcelParams(xrpTimebillMonthly, firstDay);
    // An empty calendar is only a warning, and the fill goes on. Employees then get no working
    // days or day codes from it.
    if (m_calendar.empty())
        Problems << tr("งวด %1 - %2 ไม่มีวันในปฏิทิน จึงไม่มีรหัสวันและวันทำงาน").arg(ShortDateText(begin), ShortDateText(end));
    ResetDatasets({adsAttnSum});
    SetWHEREValues(adsAttnSum, {QStringLiteral("ScheduleID")}, {scheduleId});
    // One zero for each summed amount field and each leave field, matched by position in the
    // SetFieldValues call below.
    QVariantList zeros;
    for (int i = 0; i < SummedAmountFields().size() + SummaryLeaveFields().size(); ++i)
        zeros << 0.0;
    FillEmployeeRows(QString(), begin, end, [&](const QString &code, int empId, bool loaded) {
        const auto text = [this](const char *name) { return adsEmp->fieldByName(QString::fromLatin1(name))->asString(); };
        // The names are written before the loaded check, so an employee whose records failed to
        // load still shows both full names, joined with two spaces.
        SetFieldValues(MemSUM, {QStringLiteral("memNameAll"), QStringLiteral("memEnNameAll")},
                       {text("FirstNameTH") + QStringLiteral("  ") + text("LastNameTH"),
                        text("FirstNameEN") + QStringLiteral("  ") + text("LastNameEN")});
        // The reset happens before the loaded check, so an employee without records prints zeros
        // and cleared codes.
        SetFieldValues(MemSUM, SummedAmountFields() + SummaryLeaveFields(), zeros);
        ClearDayCodes(MemSUM);
        if (!loaded)
            return;
        MemSUM->fieldByName(QStringLiteral("memAllWork"))->setValue(m_records.WorkingDays(m_calendar, begin, end));
        SetAttnSumAmounts(MemSUM, StoredRows(empId));
        // startDay lines the written codes up with the day numbers set from the same first day.
        m_records.WriteDayCodes(*MemSUM, m_calendar, begin, end, startDay);
        if (!m_records.WriteLeaveSums(*MemSUM, begin, end, SummaryLeaveFields()))
            Problems << tr("พนักงานรหัส %1: รวมวันลาไม่ได้").arg(code);
    });
    return true;
}

TfrmSumTimeBillMonthlyRP::TfrmSumTimeBillMonthlyRP(QWidget *parent)
    : ReportFormFor(parent)
    , Button1(new QPushButton(this))
{
    // The checkable button switches Excel mode on and off through its toggled signal.
    Button1->setCheckable(true);
    AddCriteriaBox(Button1, Qt::AlignLeft);
    FixCriteriaMode(true);
    connect(Button1, &QPushButton::toggled, this, [this](bool on) { SetExcelMode(on); });
}

void TfrmSumTimeBillMonthlyRP::Translate()
{
    EmployeeRangeReportForm::Translate();
    pnlMain->setTitle(tr("งวดการจ่าย"));
    Button1->setText(tr("Excel"));
}

void TfrmSumTimeBillMonthlyRP::FormCreate()
{
    // This is set before the base FormCreate runs, so that setup already sees it.
    ShowTimeModeSelectable = true;
    EmployeeRangeReportForm::FormCreate();
    EmployeeDock()->SetShiftChecked(true);
}

bool TfrmSumTimeBillMonthlyRP::PrepareModule(TDMSumTimeBillMonthlyRP *module)
{
    TDateTime begin = 0, end = 0;
    // Without a valid chosen period nothing is armed or filled.
    if (!ChosenRange(begin, end))
        return false;
    module->SetHourMinuteMode(ShowTimeMode == 1);
    // The same working-day count goes to pmAmtDay here and to AWorkingDay below.
    const int workingDays = OpenDateRange(module->adsCalenDar, begin, end);
    XlsReport &excel = *module->xrpTimebillMonthly;
    excel.SetParam(QStringLiteral("pmSchName"), PeriodDock()->GetSchTypeText());
    // pmSchDetail joins the begin and end date texts with a translated separator.
    excel.SetParam(QStringLiteral("pmSchDetail"), ShortDateText(begin) + tr(" ถึงงวดที่ ") + ShortDateText(end));
    excel.SetParam(QStringLiteral("pmYear"), QString::number(PeriodDock()->GetYear()));
    excel.SetParam(QStringLiteral("pmSchID"), PeriodDock()->GetScheduleText());
    excel.SetParam(QStringLiteral("PmdateST"), ShortDateText(begin));
    excel.SetParam(QStringLiteral("PmdateSP"), ShortDateText(end));
    excel.SetParam(QStringLiteral("PmUnitType"), GetTimeUnitCaption(ShowTimeMode, false));
    excel.SetParam(QStringLiteral("PmEnUnitType"), GetTimeUnitCaption(ShowTimeMode, true));
    excel.SetParam(QStringLiteral("pmAmtDay"), workingDays);
    ResetDatasets({module->adsEmp});
    TWHEREItems &employees = module->adsEmp->WHEREItems();
    FillEmployeeItems(employees, QStringLiteral("EmpCode"), QStringLiteral("DomainID"), QStringLiteral("ShiftID"));
    employees.ItemByName(QStringLiteral("PaymentTypeID")).SetActiveValue(PeriodDock()->GetSchTypeID());
    // Employees are kept only if they started on or before the date part of the period's end.
    employees.ItemByName(QStringLiteral("Startdate")).SetActiveValue(WhereDateValue(module->adsEmp, zu::datePart(end)));
    // Problems is shown only after a successful fill. A failed fill is not reported here, and the
    // method still returns true, leaving IsNoData to find the empty table.
    if (module->Fill(PeriodDock()->GetScheduleID(), begin, end) && !module->Problems.isEmpty())
        kronivo::showWarning(module->Problems.join(u'\n'));
    SetReportParams(module,
                    {QStringLiteral("AShowPR"), QStringLiteral("AYearOf"), QStringLiteral("ASchType"), QStringLiteral("ASchID"),
                     QStringLiteral("ASchPayDate"), QStringLiteral("AUnitTime"), QStringLiteral("DStart"),
                     QStringLiteral("DStop"), QStringLiteral("AWorkingDay")},
                    {1, PeriodDock()->GetYear(), PeriodDock()->GetSchTypeText(), PeriodDock()->GetScheduleText(),
                     ShortDateText(PeriodDock()->GetPaymentDate()), PeriodSummaryDM::TimeUnitCaption(ShowTimeMode),
                     ShortDateText(begin), ShortDateText(end), workingDays});
    // The layout is chosen after Fill has set the day-number parameters.
    UseReportLayout(*module, QStringLiteral("SumTimeBillMonthlyRP.rav"), kSumMonthlyReport, {module->MemSUM});
    return true;
}

bool TfrmSumTimeBillMonthlyRP::IsNoData()
{
    TDMSumTimeBillMonthlyRP *module = ReportModule();
    // A missing module, a closed table or an empty table all count as no data.
    return !module || !module->MemSUM->active() || module->MemSUM->isEmpty();
}

bool TfrmSumTimeBillMonthlyRP::Output()
{
    // In Excel mode with a module of this type, output goes to the xls report; otherwise the base
    // form's output runs.
    auto *module = qobject_cast<TDMSumTimeBillMonthlyRP *>(GetReportDM());
    if (ExcelMode && module)
        return module->xrpTimebillMonthly->Report();
    return TVLMReportForm::Output();
}
