/*
 * Builds the period time card report's criteria form and, when the report runs, configures the
 * report module from it. The constructor lays out the language, condition and summary boxes and
 * keeps the condition check, its button and the condition dialog in step. FormCreate creates the
 * condition dialog and the workbook connection, which every later step reads, so it must run
 * before PrepareModule. PrepareModule sets the language and summary builder, then PrepareQueries
 * applies the dialog's condition to the time card query, fills the report and workbook parameters,
 * and FilterEmployees narrows and opens the employees. After that the layout is bound and the
 * employee band's page break is set.
 */
#include "report/timecard/reportemptimebilldock.h"

#include "dataset/filtering/vlmadodataset.h"
#include "dataset/rows/memorydata.h"
#include "report/employees/empdock.h"
#include "report/pickers/timedock.h"
#include "report/pickers/wischedule.h"
#include "report/reportclock.h"
#include "report/reportstrings.h"
#include "report/shared/modulesetup.h"
#include "report/shared/queryconditions.h"
#include "report/shared/timetexts.h"
#include "report/summary/excelconnect.h"
#include "report/timecard/timebillcondition.h"
#include "report/vlmxlsreport.h"
#include "reportengine/layout/layoutmodel.h"
#include "timeobject/values/timeunits.h"
#include "ui/forms/gridhelpers.h"
#include "ui/forms/vlmbaseform.h"
#include "ui/language/langman.h"
#include "ui/prompts/promptservice.h"
#include "ui/uiparameters.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

// Layout name given to UseReportLayout together with the project file chosen by language and page.
const QString kTimeBillReport = QStringLiteral("rptEmpTimeBillReport");

// Date-time text for the workbook parameters: day/month/year with 24-hour time and seconds.
QString dateTimeText(TDateTime value)
{
    return zu::toQDateTime(value).toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

} // namespace

TfrmRePortEmpTimeBillDock::TfrmRePortEmpTimeBillDock(QWidget *parent)
    : ReportFormFor(parent)
    , m_languageBox(new QGroupBox(this))
    , m_conditionBox(new QGroupBox(this))
    , m_summaryBox(new QGroupBox(this))
    , m_languageLabel(new QLabel(m_languageBox))
    , lcbSWlanguage(new QComboBox(m_languageBox))
    , chkCondition(new QCheckBox(m_conditionBox))
    , btnUseCondition(new QPushButton(m_conditionBox))
    , chkIsShowAttnSum(new QCheckBox(m_summaryBox))
    , chkShowSumDateDetail(new QCheckBox(m_summaryBox))
    , chkIsNewPage(new QCheckBox(m_summaryBox))
    , chkLandScapeRP(new QCheckBox(m_summaryBox))
{
    auto *language = new QHBoxLayout(m_languageBox);
    language->addWidget(m_languageLabel);
    language->addWidget(lcbSWlanguage, 1);
    auto *condition = new QHBoxLayout(m_conditionBox);
    condition->addWidget(chkCondition, 1);
    condition->addWidget(btnUseCondition);
    auto *summary = new QGridLayout(m_summaryBox);
    summary->addWidget(chkIsShowAttnSum, 0, 0);
    summary->addWidget(chkShowSumDateDetail, 0, 1);
    summary->addWidget(chkIsNewPage, 1, 0);
    summary->addWidget(chkLandScapeRP, 1, 1);
    // Each box joins the form's criteria column through AddCriteriaBox.
    for (QGroupBox *box : {m_languageBox, m_conditionBox, m_summaryBox})
        AddCriteriaBox(box);
    m_columns->setContentsMargins(4, 4, 4, 4);

    AddImageComboItem(lcbSWlanguage, QStringLiteral("Thai"), TDMEmpTimeBillRP::lgThai);
    AddImageComboItem(lcbSWlanguage, QStringLiteral("English"), TDMEmpTimeBillRP::lgEnglish);
    chkIsShowAttnSum->setChecked(true);
    chkIsNewPage->setChecked(true);
    // The button starts disabled because the check starts off; the toggled handler below keeps the
    // two in step from then on.
    btnUseCondition->setEnabled(false);
    connect(chkCondition, &QCheckBox::toggled, this, [this](bool on) {
        btnUseCondition->setEnabled(on);
        // m_condition stays null until FormCreate, so a toggle before that only updates the
        // button.
        if (m_condition)
            m_condition->SetUseCondition(on);
    });
    connect(btnUseCondition, &QPushButton::clicked, this, &TfrmRePortEmpTimeBillDock::UseCondition);
}

TfrmRePortEmpTimeBillDock::~TfrmRePortEmpTimeBillDock() = default;

void TfrmRePortEmpTimeBillDock::Translate()
{
    EmployeeRangeReportForm::Translate();
    setWindowTitle(tr("รายงานประจำงวด"));
    m_languageBox->setTitle(tr("เลือกภาษา"));
    m_languageLabel->setText(QStringLiteral(" Language"));
    m_conditionBox->setTitle(tr("แสดงเฉพาะรายการ"));
    chkCondition->setText(tr("เลือกเงื่อนไขแสดงรายงาน"));
    btnUseCondition->setText(tr("เลือก..."));
    m_summaryBox->setTitle(tr("แสดงข้อมูลสรุปการทำงาน"));
    chkIsShowAttnSum->setText(tr("แสดงข้อมูลสรุปรวม"));
    chkShowSumDateDetail->setText(tr("แสดงข้อมูลสรุปประจำวัน"));
    chkIsNewPage->setText(tr("ขึ้นหน้าใหม่"));
    chkLandScapeRP->setText(tr("แสดงข้อมูล 6 ช่วง"));
}

void TfrmRePortEmpTimeBillDock::FormCreate()
{
    EmployeeRangeReportForm::FormCreate();
    m_condition = kronivo::makeForm<TfrmTimebillCondition>(this);
    m_excelConnect = std::make_unique<TDMExcelConnect>();
    ShowTimeModeSelectable = true;
    // Index 0 is Thai, the first item added in the constructor.
    lcbSWlanguage->setCurrentIndex(0);
    // Mode 0 is not the hours:minutes mode; PrepareModule turns on hours:minutes only for mode 1.
    SetShowTimeMode(0);
    EmployeeDock()->SetShiftChecked(true);
}

void TfrmRePortEmpTimeBillDock::ShowCriteriaMode()
{
    EmployeeRangeReportForm::ShowCriteriaMode();
    // The main box's title follows whether a pay period or a range of dates is chosen.
    pnlMain->setTitle(ByPayPeriod() ? tr("งวดการจ่ายเงิน") : tr("ช่วงวันที่"));
}

void TfrmRePortEmpTimeBillDock::SetLanguage(quint8 language)
{
    // Any value other than lgEnglish selects Thai.
    lcbSWlanguage->setCurrentIndex(language == TDMEmpTimeBillRP::lgEnglish ? 1 : 0);
}

quint8 TfrmRePortEmpTimeBillDock::Language() const
{
    // Combo data that is not lgEnglish, including an empty selection, reads as Thai.
    return lcbSWlanguage->currentData().toInt() == TDMEmpTimeBillRP::lgEnglish ? TDMEmpTimeBillRP::lgEnglish
                                                                               : TDMEmpTimeBillRP::lgThai;
}

QString TfrmRePortEmpTimeBillDock::ProjectFileName() const
{
    const bool english = Language() == TDMEmpTimeBillRP::lgEnglish;
    // The landscape layouts show six In/Out pairs instead of three.
    if (chkLandScapeRP->isChecked())
        return english ? QStringLiteral("EMPTIMEBILLENGLandScape.rav") : QStringLiteral("EmpTimebillLandScape.rav");
    return english ? QStringLiteral("EMPTIMEBILLENGREPORT.rav") : QStringLiteral("EmpTimebillReport.rav");
}

void TfrmRePortEmpTimeBillDock::UseCondition()
{
    // The dialog runs modally. Setting the check afterwards fires the toggled handler, which
    // enables or disables the button to match the dialog's UseCondition.
    m_condition->exec();
    chkCondition->setChecked(m_condition->UseCondition);
}

bool TfrmRePortEmpTimeBillDock::PrepareModule(TDMEmpTimeBillRP *module)
{
    const bool english = Language() == TDMEmpTimeBillRP::lgEnglish;
    // The builder captures the form, so it reads the dialog's state whenever the module calls it.
    // The language, however, is fixed at this point.
    module->SummaryItemsBuilder = [this, english](TVLMSummaryBaseList &list) { m_condition->BuildSummaryItems(&list, english); };
    module->Language = Language();
    // With nothing checked in the dialog, clearing the check also switches off the dialog's
    // UseCondition through the toggled handler, before PrepareQueries reads it.
    if (!m_condition->AnyChecked)
        chkCondition->setChecked(false);
    module->SetHourMinuteMode(ShowTimeMode == 1);

    // The lookups are opened even when no range was chosen. Only then does the missing range stop
    // the run.
    const bool queriesReady = PrepareQueries(*module);
    module->adsDomainLP->open();
    module->adsShiftLP->open();
    if (!queriesReady)
        return false;

    // The layout binds the employees and the three memory tables the module fills for each
    // employee.
    UseReportLayout(*module, ProjectFileName(), kTimeBillReport,
                    {module->adsMainEmpTimeBillRP, module->memEmpTimeBillRP, module->memSum, module->memDateDetail},
                    english ? kronivo::ui::kLangEnglish : kronivo::ui::kLangThai);
    kronivo::report::Band *employeeBand = module->FindBand(QStringLiteral("dbEmpReport"));
    // Without the dbEmpReport band the run stops here with false.
    if (!employeeBand)
        return false;
    employeeBand->startNewPage = chkIsNewPage->isChecked();
    return true;
}

bool TfrmRePortEmpTimeBillDock::PrepareQueries(TDMEmpTimeBillRP &module)
{
    // Both ends start as today's date with the time dropped; ChosenRange may overwrite them.
    TDateTime first = zu::datePart(zu::fromQDateTime(kronivo::report::reportNow()));
    TDateTime last = first;
    ResetDatasets({module.adsMainEmpTimeBillRP, module.adsSelectDateTimeBill});
    // The time card query's AllItem clause receives the dialog's condition, whether or not it is
    // in use.
    TWHEREItem &condition = module.adsSelectDateTimeBill->WHEREItems().ItemByName(QStringLiteral("AllItem"));
    m_condition->BuildCondition(&condition);
    const bool useCondition = m_condition->UseCondition;
    // With a condition, only the dates whose time card meets it are printed; otherwise every date
    // of the range is printed.
    module.CardsOnly = useCondition;
    const bool english = Language() == TDMEmpTimeBillRP::lgEnglish;
    // Header text: the dialog's condition text in the chosen language, or the every-day wording
    // when no condition is used.
    const QString conditionText = useCondition ? (english ? m_condition->ConditionTextEN : m_condition->ConditionText)
                                               : (english ? QStringLiteral("Every day of the period")
                                                          : TranslateInto(kronivo::ui::kLangThai, "TfrmRePortEmpTimeBillDock",
                                                                          QT_TRANSLATE_NOOP("TfrmRePortEmpTimeBillDock",
                                                                                            "แสดงผลแบบเต็มเดือนปกติ")));
    module.SetParam(QStringLiteral("AConditionName"), conditionText);
    module.xrpTimebill->SetParam(QStringLiteral("pmCondition"), conditionText);
    if (useCondition)
        module.KeepSummaryItems = true;

    const bool hasRange = ChosenRange(first, last);
    // With a range of dates, ScheduleID keeps its value; on a new module that is 0, meaning the
    // current shift.
    if (ByPayPeriod())
        module.ScheduleID = PeriodDock()->GetScheduleID();
    // The parameters and the employee filter are applied even when no range was chosen; the return
    // value alone reports that.
    SetReportParams(module, first, last);
    SetExcelParams(module, first, last);
    FilterEmployees(module, first, last);
    return hasRange;
}

void TfrmRePortEmpTimeBillDock::FilterEmployees(TDMEmpTimeBillRP &module, TDateTime first, TDateTime last)
{
    TVLMADODataset *employees = module.adsMainEmpTimeBillRP;
    // The employee query is closed before its clauses are rewritten and reopened at the end.
    employees->close();
    TWHEREItems &items = employees->WHEREItems();
    items.DisableAll(false);
    FillEmployeeItems(items, QStringLiteral("EMPCODE"), QStringLiteral("DomainID"), QStringLiteral("ShiftID"));
    // Employees who start after the range are left out; those without a
    // start date are not (a NULL start compares as unknown).
    TWHEREItem &started = items.ItemByName(QStringLiteral("Startdate"));
    started.Items().Clear();
    started.Items().SetLogicType(lgtOr);
    // The comparison uses the date part of the range's last day, so an employee starting on that
    // day is kept.
    started.Items().AddItem(QStringLiteral("Startdate"), WhereDateValue(employees, zu::datePart(last)), ctLessThanAndEqual);
    started.Items().AddItem(QStringLiteral("Startdate"), QVariant(), ctIsNull);
    started.SetEnabled(true);

    module.BeginDate = zu::datePart(first);
    module.EndDate = zu::datePart(last);
    module.ShowEmployeeSummary = chkIsShowAttnSum->isChecked();
    module.ShowDaySummary = chkShowSumDateDetail->isChecked();
    module.KeepSummaryItems = m_condition->UseCondition;
    // LoadCalendar reads BeginDate..EndDate, so it must follow the two assignments above.
    module.LoadCalendar();
    if (!module.adsEmpPayTypeLP->active())
        module.adsEmpPayTypeLP->open(); // the employees' pay-period type names
    // Opened last, once the range, the summary flags and the calendar that the module's
    // per-employee filling relies on are in place.
    employees->open();
}

void TfrmRePortEmpTimeBillDock::SetReportParams(TDMEmpTimeBillRP &module, TDateTime first, TDateTime last)
{
    module.SetParam(QStringLiteral("AspV"), QString(QChar(219)));
    module.SetParam(QStringLiteral("AspF"), QString(QChar(220)));
    module.SetParam(QStringLiteral("AShowTime"), ShowTimeMode);
    // The range as one text for the page header.
    module.SetParam(QStringLiteral("ARangeText"), ShortDateText(first) + QStringLiteral(" - ") + ShortDateText(last));
    if (ByPayPeriod()) {
        module.SetParam(QStringLiteral("RpSchType"), PeriodDock()->GetSchTypeText());
        module.SetParam(QStringLiteral("RpSchAll"), 1);
        module.SetParam(QStringLiteral("RpYearof"), PeriodDock()->GetYear());
        module.SetParam(QStringLiteral("RpSch"), zu::toQDate(PeriodDock()->GetPaymentDate()));
        QString month;
        const int monthOf = PeriodDock()->GetMonthOf();
        // A month outside 1..12 leaves AMonth and the period line's month empty.
        if (monthOf >= 1 && monthOf <= 12)
            kronivo::GetMonthName(monthOf, Language() == TDMEmpTimeBillRP::lgEnglish ? 9 : 30, month);
        module.SetParam(QStringLiteral("AMonth"), month);
        module.SetParam(QStringLiteral("RPSchID"), PeriodDock()->GetScheduleNo());
        module.SetParam(QStringLiteral("rpMonthName"), 1);
        // The page header's period line; a range of dates has none.
        const QString line = Language() == TDMEmpTimeBillRP::lgEnglish
                                 ? QStringLiteral("Period %1  %2  %3")
                                 : TranslateInto(kronivo::ui::kLangThai, "TfrmRePortEmpTimeBillDock",
                                                 QT_TRANSLATE_NOOP("TfrmRePortEmpTimeBillDock", "งวด %1  %2  %3"));
        // %1 takes the pay period type text, %2 the month name and %3 the year.
        module.SetParam(QStringLiteral("APeriodLine"),
                        line.arg(PeriodDock()->GetSchTypeText(), month, QString::number(PeriodDock()->GetYear())));
    } else {
        // A range of dates clears the period line and passes the two dates with the between flag
        // instead.
        module.SetParam(QStringLiteral("APeriodLine"), QString());
        module.SetParam(QStringLiteral("rpMonthName"), 0);
        module.SetParam(QStringLiteral("RpSchAll"), 0);
        module.SetParam(QStringLiteral("RpBetweenDate"), 1);
        module.SetParam(QStringLiteral("RpBeginDate"), zu::toQDate(first));
        module.SetParam(QStringLiteral("RPEndDate"), zu::toQDate(last));
    }
}

void TfrmRePortEmpTimeBillDock::SetExcelParams(TDMEmpTimeBillRP &module, TDateTime first, TDateTime last)
{
    XlsReport &excel = *module.xrpTimebill;
    // Unit caption for the chosen time mode in the chosen language.
    excel.SetParam(QStringLiteral("pmUnitType"), GetTimeUnitCaption(ShowTimeMode, Language() == TDMEmpTimeBillRP::lgEnglish));
    if (ByPayPeriod()) {
        excel.SetParam(QStringLiteral("pmSchName"), PeriodDock()->GetSchTypeText());
        // The workbook gets the range in both modes; a pay period adds its type name, payment date
        // and schedule text.
        excel.SetParam(QStringLiteral("pmDateST"), dateTimeText(first));
        excel.SetParam(QStringLiteral("pmDateSP"), dateTimeText(last));
        excel.SetParam(QStringLiteral("pmSchPaydate"), dateTimeText(PeriodDock()->GetPaymentDate()));
        excel.SetParam(QStringLiteral("pmSchID"), PeriodDock()->GetScheduleText());
    } else {
        excel.SetParam(QStringLiteral("pmDateST"), dateTimeText(first));
        excel.SetParam(QStringLiteral("pmDateSP"), dateTimeText(last));
    }
}

TDataSet *TfrmRePortEmpTimeBillDock::ReportRows(TDMEmpTimeBillRP *module)
{
    // The employees dataset drives the report's rows; the days and summaries follow the current
    // employee.
    return module->adsMainEmpTimeBillRP;
}
