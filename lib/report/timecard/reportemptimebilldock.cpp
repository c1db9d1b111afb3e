#include "report/timecard/reportemptimebilldock.h"

#include "dataset/memorydata.h"
#include "dataset/vlmadodataset.h"
#include "report/employees/empdock.h"
#include "report/employees/paytypecheck.h"
#include "report/employees/selectempdm.h"
#include "report/layout/layoutmodel.h"
#include "report/reportclock.h"
#include "report/reportstrings.h"
#include "report/shared/reportutils.h"
#include "report/pickers/timedock.h"
#include "report/pickers/wischedule.h"
#include "report/timecard/timebillcondition.h"
#include "report/vlmxlsreport.h"
#include "timeobject/timeunits.h"
#include "ui/gridhelpers.h"
#include "ui/promptservice.h"
#include "ui/vlmbaseform.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace {

const QString kReportName = QStringLiteral("rptEmpTimeBillReport");

QString dateTimeText(TDateTime value)
{
    return zu::toQDateTime(value).toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

} // namespace

TfrmRePortEmpTimeBillDock::TfrmRePortEmpTimeBillDock(QWidget *parent)
    : TVLMReportForm(parent)
    , pnlEmp(new QGroupBox(this))
    , m_modeBox(new QGroupBox(this))
    , pnlMain(new QGroupBox(this))
    , m_languageBox(new QGroupBox(this))
    , m_conditionBox(new QGroupBox(this))
    , m_summaryBox(new QGroupBox(this))
    , rdoSch(new QRadioButton(m_modeBox))
    , rdoDate(new QRadioButton(m_modeBox))
    , m_languageLabel(new QLabel(m_languageBox))
    , lcbSWlanguage(new QComboBox(m_languageBox))
    , chkCondition(new QCheckBox(m_conditionBox))
    , btnUseCondition(new QPushButton(m_conditionBox))
    , chkIsShowAttnSum(new QCheckBox(m_summaryBox))
    , chkShowSumDateDetail(new QCheckBox(m_summaryBox))
    , chkIsNewPage(new QCheckBox(m_summaryBox))
    , chkLandScapeRP(new QCheckBox(m_summaryBox))
{
    auto *mode = new QVBoxLayout(m_modeBox);
    mode->addWidget(rdoSch);
    mode->addWidget(rdoDate);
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

    auto *left = new QVBoxLayout;
    left->addWidget(pnlEmp);
    left->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(m_modeBox);
    right->addWidget(pnlMain);
    right->addWidget(m_languageBox);
    right->addWidget(m_conditionBox);
    right->addWidget(m_summaryBox);
    right->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(left, 1);
    layout->addLayout(right, 1);

    AddImageComboItem(lcbSWlanguage, QStringLiteral("Thai"), TDMEmpTimeBillRP::lgThai);
    AddImageComboItem(lcbSWlanguage, QStringLiteral("English"), TDMEmpTimeBillRP::lgEnglish);
    rdoSch->setChecked(true);
    chkIsShowAttnSum->setChecked(true);
    chkIsNewPage->setChecked(true);
    btnUseCondition->setEnabled(false);
    connect(chkCondition, &QCheckBox::toggled, this, [this](bool on) {
        btnUseCondition->setEnabled(on);
        if (m_condition)
            m_condition->SetUseCondition(on);
    });
    connect(btnUseCondition, &QPushButton::clicked, this, &TfrmRePortEmpTimeBillDock::UseCondition);
    connect(rdoSch, &QRadioButton::toggled, this, &TfrmRePortEmpTimeBillDock::ShowCriteriaMode);
}

TfrmRePortEmpTimeBillDock::~TfrmRePortEmpTimeBillDock() = default;

void TfrmRePortEmpTimeBillDock::Translate()
{
    setWindowTitle(tr("รายงานประจำงวด"));
    pnlEmp->setTitle(tr("เลือกพนักงาน"));
    m_modeBox->setTitle(tr("เงื่อนไขการแสดงรายงาน"));
    rdoSch->setText(tr("แสดงรายงานตามงวด"));
    rdoDate->setText(tr("แสดงรายงานตามวันที่"));
    pnlMain->setTitle(tr("งวดการจ่ายเงิน"));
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
    m_schDock = kronivo::makeForm<TfrmSchDock>(this);
    m_schDock->SetOnSchTypeChange([this](TfrmWISchedule &picker) { m_typeCheck.Changed(picker); });
    m_timeDock = kronivo::makeForm<TfrmTimeDock>(this);
    m_empDock = kronivo::makeForm<TfrmEmDock>(this);
    m_condition = kronivo::makeForm<TfrmTimebillCondition>(this);
    ShowTimeModeSelectable = true;
    lcbSWlanguage->setCurrentIndex(0);
    SetShowTimeMode(0);
    DockCriteria(m_empDock, pnlEmp, m_schDock, m_timeDock, pnlMain);
    InitCriteria();
    ShowCriteriaMode();
}

void TfrmRePortEmpTimeBillDock::InitCriteria()
{
    m_empDock->SetPayTypeID(m_schDock->GetSchTypeID());
    m_empDock->SetShiftChecked(true);
    m_empDock->SetEmpDataset(GetDMSelectEmp()->adsSelectEmp);
    m_empDock->SetPayTypeEnabled(true);
    m_typeCheck.SetEmployeeDock(m_empDock);
    m_typeCheck.Start(m_schDock->GetSchTypeID());
}

void TfrmRePortEmpTimeBillDock::ShowCriteriaMode()
{
    const bool byPeriod = rdoSch->isChecked();
    m_schDock->setVisible(byPeriod);
    m_timeDock->setVisible(!byPeriod);
    m_empDock->SetPayTypeEnabled(byPeriod);
    pnlMain->setTitle(byPeriod ? tr("งวดการจ่ายเงิน") : tr("ช่วงวันที่"));
}

void TfrmRePortEmpTimeBillDock::SetByPayPeriod(bool byPeriod)
{
    (byPeriod ? rdoSch : rdoDate)->setChecked(true);
}

bool TfrmRePortEmpTimeBillDock::ByPayPeriod() const
{
    return rdoSch->isChecked();
}

void TfrmRePortEmpTimeBillDock::SetLanguage(quint8 language)
{
    lcbSWlanguage->setCurrentIndex(language == TDMEmpTimeBillRP::lgEnglish ? 1 : 0);
}

quint8 TfrmRePortEmpTimeBillDock::Language() const
{
    return lcbSWlanguage->currentData().toInt() == TDMEmpTimeBillRP::lgEnglish ? TDMEmpTimeBillRP::lgEnglish : TDMEmpTimeBillRP::lgThai;
}

QString TfrmRePortEmpTimeBillDock::ProjectFileName() const
{
    const bool english = Language() == TDMEmpTimeBillRP::lgEnglish;
    if (chkLandScapeRP->isChecked())
        return english ? QStringLiteral("EMPTIMEBILLENGLandScape.rav") : QStringLiteral("EmpTimebillLandScape.rav");
    return english ? QStringLiteral("EMPTIMEBILLENGREPORT.rav") : QStringLiteral("EmpTimebillReport.rav");
}

void TfrmRePortEmpTimeBillDock::UseCondition()
{
    m_condition->exec();
    chkCondition->setChecked(m_condition->UseCondition);
}

bool TfrmRePortEmpTimeBillDock::Prepare(TVLMReportDM *reportModule)
{
    auto *module = qobject_cast<TDMEmpTimeBillRP *>(reportModule);
    if (!module)
        return false;
    module->SummaryItemsBuilder = [this](TVLMSummaryBaseList &list) { m_condition->BuildSummaryItems(&list); };
    module->Language = Language();
    if (!m_condition->AnyChecked)
        chkCondition->setChecked(false);
    module->SetHourMinuteMode(ShowTimeMode == 1);

    const bool queriesReady = PrepareQueries(*module);
    module->adsDomainLP->open();
    module->adsShiftLP->open();
    if (!queriesReady)
        return false;

    module->LoadProject(ProjectFileName());
    if (!module->SelectReport(kReportName))
        kronivo::showWarning(ReportText::CanNotSelectReport());
    if (!RegisterReportDatasets(module, kReportName,
                                {module->adsMainEmpTimeBillRP, module->memEmpTimeBillRP, module->memSum, module->memDateDetail}))
        return false;
    module->SetBindMode(TVLMReportDM::bmCustom);
    kronivo::report::Band *employeeBand = module->FindBand(QStringLiteral("dbEmpReport"));
    if (!employeeBand)
        return false;
    employeeBand->startNewPage = chkIsNewPage->isChecked();
    return true;
}

bool TfrmRePortEmpTimeBillDock::PrepareQueries(TDMEmpTimeBillRP &module)
{
    TDateTime first = zu::datePart(zu::fromQDateTime(kronivo::report::reportNow()));
    TDateTime last = first;
    ResetDatasets({module.adsMainEmpTimeBillRP, module.adsSelectDateTimeBill});
    TWHEREItem &condition = module.adsSelectDateTimeBill->WHEREItems().ItemByName(QStringLiteral("AllItem"));
    m_condition->BuildCondition(&condition);
    const bool useCondition = m_condition->UseCondition;
    module.CardsOnly = useCondition;
    const QString conditionText = useCondition ? m_condition->ConditionText : tr("แสดงผลแบบเต็มเดือนปกติ");
    module.SetParam(QStringLiteral("AConditionName"), conditionText);
    module.xrpTimebill->SetParam(QStringLiteral("pmCondition"), conditionText);
    if (useCondition)
        module.KeepSummaryItems = true;

    const bool byPeriod = rdoSch->isChecked();
    bool hasPeriod = false;
    if (byPeriod) {
        hasPeriod = ChosenPayPeriod(m_schDock, first, last);
        module.ScheduleID = m_schDock->GetScheduleID();
    } else if (m_timeDock->IsValid()) {
        first = m_timeDock->GetStartDate();
        last = m_timeDock->GetEndDate();
    }
    SetReportParams(module, first, last);
    SetExcelParams(module, first, last);
    FilterEmployees(module, first, last);
    return !(byPeriod && !hasPeriod);
}

void TfrmRePortEmpTimeBillDock::FilterEmployees(TDMEmpTimeBillRP &module, TDateTime first, TDateTime last)
{
    TVLMADODataset *employees = module.adsMainEmpTimeBillRP;
    employees->close();
    TWHEREItems &items = employees->WHEREItems();
    items.DisableAll(false);
    if (m_empDock->HasEmpList())
        m_empDock->FillEmpCodeItem(&items.ItemByName(QStringLiteral("EMPCODE")));
    if (m_empDock->HasDomain())
        items.ItemByName(QStringLiteral("DomainID")).SetActiveValue(m_empDock->GetDomainID());
    if (m_empDock->HasShift())
        items.ItemByName(QStringLiteral("ShiftID")).SetActiveValue(m_empDock->GetShiftID());
    // Employees who start after the range are left out; those without a
    // start date are not (a NULL start compares as unknown).
    TWHEREItem &started = items.ItemByName(QStringLiteral("Startdate"));
    started.Items().Clear();
    started.Items().SetLogicType(lgtOr);
    started.Items().AddItem(QStringLiteral("Startdate"), WhereDateValue(employees, zu::datePart(last)), ctLessThanAndEqual);
    started.Items().AddItem(QStringLiteral("Startdate"), QVariant(), ctIsNull);
    started.SetEnabled(true);

    module.BeginDate = zu::datePart(first);
    module.EndDate = zu::datePart(last);
    module.ShowEmployeeSummary = chkIsShowAttnSum->isChecked();
    module.ShowDaySummary = chkShowSumDateDetail->isChecked();
    module.KeepSummaryItems = m_condition->UseCondition;
    module.LoadCalendar();
    if (!module.adsEmpPayTypeLP->active())
        module.adsEmpPayTypeLP->open(); // the employees' pay-period type names
    employees->open();
}

void TfrmRePortEmpTimeBillDock::SetReportParams(TDMEmpTimeBillRP &module, TDateTime first, TDateTime last)
{
    module.SetParam(QStringLiteral("AspV"), QString(QChar(219)));
    module.SetParam(QStringLiteral("AspF"), QString(QChar(220)));
    module.SetParam(QStringLiteral("AShowTime"), ShowTimeMode);
    // The range as one text for the page header.
    module.SetParam(QStringLiteral("ARangeText"), ShortDateText(first) + QStringLiteral(" - ") + ShortDateText(last));
    if (rdoSch->isChecked()) {
        module.SetParam(QStringLiteral("RpSchType"), m_schDock->GetSchTypeText());
        module.SetParam(QStringLiteral("RpSchAll"), 1);
        module.SetParam(QStringLiteral("RpYearof"), m_schDock->GetYear());
        module.SetParam(QStringLiteral("RpSch"), zu::toQDate(m_schDock->GetPaymentDate()));
        QString month;
        const int monthOf = m_schDock->GetMonthOf();
        if (monthOf >= 1 && monthOf <= 12)
            kronivo::GetMonthName(monthOf, Language() == TDMEmpTimeBillRP::lgEnglish ? 9 : 30, month);
        module.SetParam(QStringLiteral("AMonth"), month);
        module.SetParam(QStringLiteral("RPSchID"), m_schDock->GetScheduleNo());
        module.SetParam(QStringLiteral("rpMonthName"), 1);
    } else {
        module.SetParam(QStringLiteral("rpMonthName"), 0);
        module.SetParam(QStringLiteral("RpSchAll"), 0);
        module.SetParam(QStringLiteral("RpBetweenDate"), 1);
        module.SetParam(QStringLiteral("RpBeginDate"), zu::toQDate(first));
        module.SetParam(QStringLiteral("RPEndDate"), zu::toQDate(last));
    }
}

void TfrmRePortEmpTimeBillDock::SetExcelParams(TDMEmpTimeBillRP &module, TDateTime first, TDateTime last)
{
    TVLMXlsReport &excel = *module.xrpTimebill;
    excel.SetParam(QStringLiteral("pmUnitType"), GetTimeUnitCaption(ShowTimeMode, Language() == TDMEmpTimeBillRP::lgEnglish));
    if (rdoSch->isChecked()) {
        excel.SetParam(QStringLiteral("pmSchName"), m_schDock->GetSchTypeText());
        excel.SetParam(QStringLiteral("pmDateST"), dateTimeText(first));
        excel.SetParam(QStringLiteral("pmDateSP"), dateTimeText(last));
        excel.SetParam(QStringLiteral("pmSchPaydate"), dateTimeText(m_schDock->GetPaymentDate()));
        excel.SetParam(QStringLiteral("pmSchID"), m_schDock->GetScheduleText());
    } else {
        excel.SetParam(QStringLiteral("pmDateST"), dateTimeText(first));
        excel.SetParam(QStringLiteral("pmDateSP"), dateTimeText(last));
    }
}

bool TfrmRePortEmpTimeBillDock::IsNoData()
{
    auto *module = qobject_cast<TDMEmpTimeBillRP *>(GetReportDM());
    return !module || !HasRows(module->adsMainEmpTimeBillRP);
}

bool TfrmRePortEmpTimeBillDock::Output()
{
    auto *module = qobject_cast<TDMEmpTimeBillRP *>(GetReportDM());
    if (ExcelMode && module)
        return module->xrpTimebill->Report();
    return TVLMReportForm::Output();
}
