/*
 * Builds two attendance summaries on one data module: one for a pay period from the stored summary
 * rows, and one for any date range computed from the time cards. The constructor sets up adsEmp
 * with five conditions all off, adsEmpSumMain keyed by schedule and employee, the calendar and
 * holiday queries, shift names, and MemSUM, which is bound to both the layout and an Excel
 * template. Each form arms adsEmp through ArmEmployees, sets ScheduleID, calls FillFromStoredRows
 * or FillComputed, names the failed employees, and then picks the layout through
 * SelectSummaryReport. Fill appends one MemSUM row per employee and keeps one Run of employee
 * records for the whole pass.
 */
#include "report/summary/sumtimebillrp.h"

#include "dataset/filtering/vlmadodataset.h"
#include "dataset/rows/memorydata.h"
#include "report/datasetrows.h"
#include "report/employees/empdock.h"
#include "report/export/fieldcolumnsmodel.h"
#include "report/export/gridexport.h"
#include "report/fileservice.h"
#include "report/pickers/timedock.h"
#include "report/pickers/wischedule.h"
#include "report/reportstrings.h"
#include "report/shared/employeerecords.h"
#include "report/shared/modulesetup.h"
#include "report/shared/queryconditions.h"
#include "report/shared/summaryamounts.h"
#include "report/shared/summaryrow.h"
#include "report/shared/timetexts.h"
#include "report/vlmxlsreport.h"
#include "timebill/engine/timebillsummary.h"
#include "timebill/stores/shiftstore.h"
#include "timeobject/stores/attnsumstore.h"
#include "timeobject/stores/employeestore.h"
#include "ui/prompts/promptservice.h"
#include "ui/uiparameters.h"

#include <QtWidgets/QGroupBox>

#include <algorithm>
#include <exception>

namespace {

const QString kSumTimeBillReport = QStringLiteral("rptEmpTimeBillSum");
const QString kProject = QStringLiteral("EmpTimeBillSum.rav");

// What both summaries do before filling: the employees from the dock, the
// started ones by the range's end (or without a start date), the range.
void ArmEmployees(const kronivo::report::EmployeeRangeReportForm &form, TDMSumTimeBillRP &module, TDateTime first, TDateTime last)
{
    // Both datasets are reset so the new conditions take effect on the next open.
    ResetDatasets({module.adsEmp, module.adsEmpSumMain});
    TWHEREItems &items = module.adsEmp->WHEREItems();
    form.FillEmployeeItems(items, QStringLiteral("EmpCode"), QStringLiteral("DomainID"), QStringLiteral("ShiftID"));
    TWHEREItem &started = items.ItemByName(QStringLiteral("Startdate"));
    // The Startdate condition is emptied and rebuilt as an OR of "on or before the last date" and
    // "is null". Employees without a start date are therefore kept, and a second run does not pile
    // up extra conditions.
    started.Items().Clear();
    started.Items().SetLogicType(lgtOr);
    started.Items().AddItem(QStringLiteral("Startdate"), WhereDateValue(module.adsEmp, zu::datePart(last)), ctLessThanAndEqual);
    started.Items().AddItem(QStringLiteral("Startdate"), QVariant(), ctIsNull);
    // The constructor disabled all conditions, so this one is switched on explicitly.
    started.SetEnabled(true);
    // Only the date parts are kept; these bound the working-day counts and the time-card loads in
    // Fill.
    module.BeginDate = zu::datePart(first);
    module.EndDate = zu::datePart(last);
    module.SetHourMinuteMode(form.GetShowTimeMode() == 1);
}

// The layout of both, with its common parameters.
void SelectSummaryReport(const kronivo::report::EmployeeRangeReportForm &form, TDMSumTimeBillRP &module, const QString &title,
                         const QString &timeStatus, const QString &periodText)
{
    // The working days of BeginDate..EndDate, taken from the calendar, for AWorkingDay.
    const int workingDays = OpenDateRange(module.adsCalenDar, module.BeginDate, module.EndDate);
    SetReportParams(&module,
                    {QStringLiteral("AShowPR"), QStringLiteral("AShowTime"), QStringLiteral("ATimeStatus"),
                     QStringLiteral("AStartdate"), QStringLiteral("AStopdate"), QStringLiteral("ARPName"),
                     QStringLiteral("AWorkingDay"), QStringLiteral("APeriodText")},
                    {1, form.GetShowTimeMode(), timeStatus, ShortDateText(module.BeginDate), ShortDateText(module.EndDate), title,
                     workingDays, periodText});
    // The layout and rows are chosen only after every common parameter is set.
    UseReportLayout(module, kProject, kSumTimeBillReport, {module.MemSUM});
}

// The rows that could not be completed, named once after the fill.
void ReportFailedRows(const TDMSumTimeBillRP &module)
{
    // Nothing is shown when every row completed. Otherwise the codes follow the message, e.g.
    // "E01, E07".
    if (!module.FailedCodes.isEmpty())
        kronivo::showError(ReportText::SummaryFailed() + module.FailedCodes.join(QStringLiteral(", ")));
}

} // namespace

// Holds the employee records loader for one Fill. It is made per fill and gone when the fill ends;
// its definition lives only in this file.
struct TDMSumTimeBillRP::Run {
    kronivo::report::EmployeeRecords records;
};

TDMSumTimeBillRP::TDMSumTimeBillRP(QObject *parent)
    : TVLMReportDM(parent)
{
    adsEmp = AddQuery(QStringLiteral("adsEmp"), kronivo::SummaryReportEmployeesQuery());
    TWHEREItems &employees = adsEmp->WHEREItems();
    // Every condition starts with a null value and is left off by DisableAll until a form arms it.
    employees.AddItem(QStringLiteral("PaymentTypeID"), QVariant());
    employees.AddItem(QStringLiteral("Startdate"), QVariant(), ctLessThanAndEqual);
    // EmpCode is matched with IN, against the codes that FillEmployeeItems supplies.
    employees.AddItem(QStringLiteral("EmpCode"), QVariant(), ctIn);
    employees.AddItem(QStringLiteral("DomainID"), QVariant());
    employees.AddItem(QStringLiteral("ShiftID"), QVariant());
    employees.DisableAll(true);

    adsEmpSumMain = AddQuery(QStringLiteral("adsEmpSumMain"), kronivo::SummaryReportRowsQuery());
    adsEmpSumMain->setTypeTables({kronivo::kAttnSumTable, kronivo::kEmployeeTable});
    // These four columns are read as strings, whatever type the query reports for them.
    for (const char *column : {"DCode", "FName", "TName", "LName"})
        adsEmpSumMain->setFieldType(QString::fromLatin1(column), TFieldType::ftString);
    // Both keys are qualified with the ES alias, so the names resolve inside the joined query.
    adsEmpSumMain->WHEREItems().AddItem(QStringLiteral("ScheduleID"), QVariant()).SetFieldName(QStringLiteral("ES.ScheduleID"));
    adsEmpSumMain->WHEREItems().AddItem(QStringLiteral("EmpID"), QVariant()).SetFieldName(QStringLiteral("ES.EmpID"));
    adsEmpSumMain->WHEREItems().DisableAll(true);

    // The calendar and holiday queries feed CountWorkingDays during Fill and OpenDateRange when
    // the layout is set.
    AddWorkingDayQueries(*this, adsCalenDar, adsHoliday);
    adsShiftLP = AddQuery(QStringLiteral("adsShiftLP"), kronivo::ShiftNamesQuery());
    // Unlike the period summaries, this table has no day code fields.
    MemSUM = AddMemoryTable(QStringLiteral("MemSUM"), SummaryRowFields());

    AddConnection(QStringLiteral("rdsMemSum"), MemSUM);
    AddConnection(QStringLiteral("rdsEmpSummain"), adsEmpSumMain);
    AddConnection(QStringLiteral("rdsShiftLP"), adsShiftLP);
    xrpSumTimebill = AddXlsReport(QStringLiteral("xrpSumTimebill"), QStringLiteral("xlsSumTimebill.xls"));
    xrpSumTimebill->DataSources = {{MemSUM, QStringLiteral("ALMem"), QStringLiteral("rngMem"), {}, {}, {}}};
    xrpSumTimebill->SetHourFields(QStringLiteral("ALMem"), SummaryHoursFields());
    // adsEmp drives the report as its master dataset.
    SetMasterDataset(adsEmp);
}

TDMSumTimeBillRP::~TDMSumTimeBillRP() = default;

void TDMSumTimeBillRP::FillFromStoredRows()
{
    Fill(false);
}

void TDMSumTimeBillRP::FillComputed()
{
    Fill(true);
}

void TDMSumTimeBillRP::Fill(bool computed)
{
    // Cleared so each run names only its own failures. Closing and reopening MemSUM drops the rows
    // of the previous run.
    FailedCodes.clear();
    MemSUM->close();
    MemSUM->open();
    // The shift names are opened once and then reused by every later fill.
    if (!adsShiftLP->active())
        adsShiftLP->open();
    adsEmp->open();
    // One Run per fill, so the same records object serves each employee in turn.
    Run run;
    for (adsEmp->first(); !adsEmp->eof(); adsEmp->next()) {
        const auto text = [this](const char *name) { return adsEmp->fieldByName(QString::fromLatin1(name))->asString(); };
        const int empId = adsEmp->fieldByName(QStringLiteral("PK_EmpID"))->asInteger();
        const QVariant shiftId = adsEmp->fieldByName(QStringLiteral("ShiftID"))->value();
        const TField *started = adsEmp->fieldByName(QStringLiteral("Startdate"));
        MemSUM->append();
        SetFieldValues(MemSUM,
                       {QStringLiteral("memID"), QStringLiteral("memCode"), QStringLiteral("memFName"),
                        QStringLiteral("memLName"), QStringLiteral("memShiftID")},
                       {empId, text("EmpCode"), text("FirstNameTH"), text("LastNameTH"), shiftId});
        // An employee without a start date passes 0 as the start to the working-day count.
        MemSUM->fieldByName(QStringLiteral("memAllWork"))
            ->setValue(CountWorkingDays(adsCalenDar, adsHoliday, empId, started->isNull() ? 0 : started->asDateTime(), BeginDate,
                                        EndDate));
        // The shift name is written only when the employee has a shift and it is found in
        // adsShiftLP; otherwise memShiftName stays empty.
        if (!shiftId.isNull() && adsShiftLP->locate(QStringLiteral("PK_EMPSHIFTID"), {shiftId}))
            MemSUM->fieldByName(QStringLiteral("memShiftName"))
                ->setValue(adsShiftLP->fieldByName(QStringLiteral("SHIFTNAME"))->value());
        SetSummaryNames(*MemSUM, text("FirstNameTH"), text("LastNameTH"), text("FirstNameEN"), text("LastNameEN"));
        bool complete = false;
        // A thrown std::exception does not end the pass. The row is still posted with the values
        // set so far, and its code is listed as failed.
        try {
            complete = computed ? FillComputedAmounts(run, empId) : FillStoredAmounts(run, empId);
        } catch (const std::exception &) {
            complete = false; // the row keeps what it has
        }
        // The hour texts are written after the amounts and before post, so they match what the row
        // finally holds.
        SetSummaryHoursTexts(*MemSUM, IsHourMinuteMode());
        MemSUM->post();
        if (!complete)
            FailedCodes << text("EmpCode");
    }
    // Leaves the cursor on the first row for the report.
    MemSUM->first();
}

// The stored amounts are written first, even when no stored rows exist, because Clear leaves the
// amounts empty. After that, the time cards are loaded to count invalid cards and to sum leave. A
// false return from a later step keeps the amounts already set.
bool TDMSumTimeBillRP::FillStoredAmounts(Run &run, int empId)
{
    ResetDatasets({adsEmpSumMain});
    SetWHEREValues(adsEmpSumMain, {QStringLiteral("ScheduleID"), QStringLiteral("EmpID")}, {ScheduleID, empId});
    adsEmpSumMain->open();
    if (!m_storedRows.LoadFromDataset(adsEmpSumMain))
        m_storedRows.Clear(); // no stored rows: the amounts stay empty
    SetAttnSumAmounts(MemSUM, m_storedRows);
    if (!run.records.Load(empId, ScheduleID, BeginDate, EndDate))
        return false;
    const std::vector<kronivo::engine::DayCard> &cards = run.records.Cards();
    // Counts the cards not marked valid; e.g. 3 invalid cards out of 15 give memIsValid 3. The
    // count is written only when the leave sums succeed.
    const auto incomplete = std::count_if(cards.begin(), cards.end(), [](const auto &card) { return !card.isValid; });
    if (!FillLeaveSums(MemSUM, run.records.MakeSummary().get(), SummaryLeaveFields()))
        return false;
    MemSUM->fieldByName(QStringLiteral("memIsValid"))->setValue(int(incomplete));
    return true;
}

// Loads records with schedule 0, builds the time-bill items, and calculates them. Any step that
// fails returns false before amounts or leave are written.
bool TDMSumTimeBillRP::FillComputedAmounts(Run &run, int empId)
{
    if (!run.records.Load(empId, 0, BeginDate, EndDate))
        return false;
    // The summary is owned here and freed when the method returns, after FillLeaveSums has used
    // it.
    std::unique_ptr<TVLMTimeBillSummary> summary = run.records.MakeSummary();
    if (!BuildTimeBillSummaryItems(&summary->TimeBillItems(), false) || !summary->CalculateTimeBill())
        return false;
    SumSummaryListAmounts(MemSUM, &summary->TimeBillItems());
    return FillLeaveSums(MemSUM, summary.get(), SummaryLeaveFields());
}

// -- the pay-period summary ----------------------------------------------------------

TfrmSumTimeBillRP::TfrmSumTimeBillRP(QWidget *parent)
    : ReportFormFor(parent)
{
    // The date-range form passes false here.
    FixCriteriaMode(true);
}

void TfrmSumTimeBillRP::Translate()
{
    EmployeeRangeReportForm::Translate();
    setWindowTitle(tr("รายงานการมาปฏิบัติงาน สรุปประจำงวด"));
}

void TfrmSumTimeBillRP::FormCreate()
{
    ShowTimeModeSelectable = true;
    EmployeeRangeReportForm::FormCreate();
    EmployeeDock()->SetShiftChecked(true);
}

bool TfrmSumTimeBillRP::PrepareModule(TDMSumTimeBillRP *module)
{
    TDateTime first = 0, last = 0;
    if (!ChosenRange(first, last))
        return false;
    ArmEmployees(*this, *module, first, last);
    // This is set after ArmEmployees, whose reset would otherwise happen after it.
    module->adsEmp->WHEREItems().ItemByName(QStringLiteral("PaymentTypeID")).SetActiveValue(PeriodDock()->GetSchTypeID());
    module->ScheduleID = PeriodDock()->GetScheduleID();
    // The fill runs before any parameter is set, and failures are reported before the layout is
    // chosen.
    module->FillFromStoredRows();
    ReportFailedRows(*module);
    SelectSummaryReport(*this, *module, tr("รายงานการมาปฏิบัติงาน  สรุปประจำงวด"),
                        GetTimeUnitCaption(ShowTimeMode, ProgramLanguage() == kronivo::ui::kLangEnglish),
                        tr("%1 งวดที่ %2 วันที่จ่าย %3")
                            .arg(PeriodDock()->GetSchTypeText())
                            .arg(PeriodDock()->GetScheduleNo())
                            .arg(ShortDateText(PeriodDock()->GetPaymentDate())));
    SetReportParams(module,
                    {QStringLiteral("AYearOf"), QStringLiteral("ASchType"), QStringLiteral("ASchID"), QStringLiteral("APaydate")},
                    {PeriodDock()->GetYear(), PeriodDock()->GetSchTypeText(), PeriodDock()->GetScheduleNo(),
                     ShortDateText(PeriodDock()->GetPaymentDate())});
    XlsReport &excel = *module->xrpSumTimebill;
    excel.SetParam(QStringLiteral("pmUnitType"), GetTimeUnitCaption(ShowTimeMode, false));
    excel.SetParam(QStringLiteral("pmEnUnitType"), GetTimeUnitCaption(ShowTimeMode, true));
    excel.SetParam(QStringLiteral("pmYear"), QString::number(PeriodDock()->GetYear()));
    excel.SetParam(QStringLiteral("pmSchName"), PeriodDock()->GetSchTypeText());
    excel.SetParam(QStringLiteral("pmSchID"), PeriodDock()->GetScheduleNo());
    excel.SetParam(QStringLiteral("pmdateSt"), ShortDateText(module->BeginDate));
    excel.SetParam(QStringLiteral("pmdateSp"), ShortDateText(module->EndDate));
    // Reopens the calendar range for the workbook, giving the same count the layout's AWorkingDay
    // received.
    excel.SetParam(QStringLiteral("pmAmtDay"), OpenDateRange(module->adsCalenDar, module->BeginDate, module->EndDate));
    return true;
}

bool TfrmSumTimeBillRP::SaveGridExcel()
{
    using namespace kronivo::report;
    static const std::vector<std::pair<const char *, const char *>> columns{{"memCode", "รหัสพนักงาน"},
                                                                            {"memFName", "ชื่อ"},
                                                                            {"memLName", "นามสกุล"},
                                                                            {"memAllWork", "จำนวนวันทำงาน"},
                                                                            {"AmtWorkDay", "ทำงาน[วัน]"},
                                                                            {"AmtWorkTTLDay", "ปฏิบัติงานภายนอก[วัน]"},
                                                                            {"AmtAbsentTime", "ขาดงาน[ครั้ง]"},
                                                                            {"AmtLateTime", "มาสาย[ครั้ง]"},
                                                                            {"AmtEarlyTime", "ออกก่อน[ครั้ง]"},
                                                                            {"AmtLateLMTime", "สายในช่วง[ครั้ง]"},
                                                                            {"AmtEarlyLMTime", "ออกก่อนในช่วง[ครั้ง]"},
                                                                            {"AmtOTTime", "ล่วงเวลา[ครั้ง]"},
                                                                            {"memSL", "ลาป่วย"},
                                                                            {"memBL", "ลากิจ"},
                                                                            {"memVL", "ลาพักผ่อน"},
                                                                            {"memOther", "ลาอื่นๆ"},
                                                                            {"memLeaveSum", "ลารวม"},
                                                                            {"AmtWorkHour", "ทำงาน[ชั่วโมง]"},
                                                                            {"AmtLateHour", "มาสาย[ชั่วโมง]"},
                                                                            {"AmtEarlyHour", "ออกก่อน[ชั่วโมง]"},
                                                                            {"AmtEarlyLMHour", "ออกก่อนในช่วง[ชั่วโมง]"},
                                                                            {"AmtLateLMHour", "สายในช่วง[ชั่วโมง]"},
                                                                            {"AmtOTHour", "ล่วงเวลา[ชั่วโมง]"}};
    auto *module = qobject_cast<TDMSumTimeBillRP *>(GetReportDM());
    // PrepareDM runs the full preparation and fill before the file is chosen, so a cancelled
    // dialog still leaves a filled table.
    if (!module || !PrepareDM(module))
        return false;
    const QString file = fileService().chooseSaveFile(
        {tr("บันทึกเป็น Excel"), gridExportFilter(GridExportFormat::Excel), gridExportExtension(GridExportFormat::Excel), {}});
    // An empty name, i.e. a cancelled dialog, ends the export without a message.
    if (file.isEmpty())
        return false;
    if (!HasRows(module->MemSUM)) {
        kronivo::showError(ReportText::NoData());
        return false;
    }
    std::vector<FieldColumn> fields;
    for (const auto &[field, caption] : columns) // the code and the names, then amounts
        fields.push_back({tr(caption), QString::fromLatin1(field), 90, fields.size() < 3 ? Qt::AlignLeft : Qt::AlignRight});
    FieldColumnsModel model(std::move(fields));
    model.setDataSet(module->MemSUM);
    QString error;
    if (!exportGrid(GridExportSource::fromModel(&model), GridExportFormat::Excel,
                    withGridExportExtension(file, GridExportFormat::Excel), &error)) {
        kronivo::showError(error);
        return false;
    }
    kronivo::showInformation(ReportText::ExportSaved());
    return true;
}

TDataSet *TfrmSumTimeBillRP::ReportRows(TDMSumTimeBillRP *module)
{
    return module->MemSUM;
}

// -- the date-range summary ----------------------------------------------------------

TfrmBetweenDateTimebill::TfrmBetweenDateTimebill(QWidget *parent)
    : ReportFormFor(parent)
{
    FixCriteriaMode(false);
}

void TfrmBetweenDateTimebill::Translate()
{
    EmployeeRangeReportForm::Translate();
    setWindowTitle(tr("รายงานปฏิบัติงานสรุปช่วงเวลา"));
    pnlEmp->setTitle(tr("รายละเอียดพนักงาน"));
    pnlMain->setTitle(tr("แสดงรายงานตามวันที่"));
}

void TfrmBetweenDateTimebill::FormCreate()
{
    ShowTimeModeSelectable = true;
    EmployeeRangeReportForm::FormCreate();
    EmployeeDock()->SetShiftChecked(true);
}

bool TfrmBetweenDateTimebill::PrepareModule(TDMSumTimeBillRP *module)
{
    const TDateTime first = DateDock()->GetStartDate();
    const TDateTime last = DateDock()->GetEndDate();
    // Both dates are compared by date part only. The same day is accepted; an end on the 9th with
    // a start on the 10th is rejected.
    if (!DateDock()->IsValid() || zu::datePart(last) < zu::datePart(first)) {
        kronivo::showError(ReportText::SelectValidCriteria());
        return false;
    }
    ArmEmployees(*this, *module, first, last);
    // ScheduleID is reset so no value from a pay-period run carries over; FillComputedAmounts
    // loads records with 0 in any case.
    module->ScheduleID = 0;
    module->FillComputed();
    ReportFailedRows(*module);
    // The date-range summary has no period text, so APeriodText is empty.
    SelectSummaryReport(*this, *module, tr("รายงานการมาปฏิบัติงาน  สรุปประจำช่วงเวลา"), TimeStatusCaption(ShowTimeMode), QString());
    // AYearOf is the year of the range's end date.
    SetReportParams(module, {QStringLiteral("AYearOf")}, {zu::toQDate(last).year()});
    return true;
}

TDataSet *TfrmBetweenDateTimebill::ReportRows(TDMSumTimeBillRP *module)
{
    return module->MemSUM;
}
