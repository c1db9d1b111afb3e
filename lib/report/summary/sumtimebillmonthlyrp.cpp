#include "report/summary/sumtimebillmonthlyrp.h"

#include "dataset/memorydata.h"
#include "dataset/vlmadodataset.h"
#include "report/employees/empdock.h"
#include "report/employees/selectempdm.h"
#include "report/pickers/wischedule.h"
#include "report/reportstrings.h"
#include "report/shared/reportutils.h"
#include "report/summary/summaryrow.h"
#include "report/vlmxlsreport.h"
#include "ui/promptservice.h"
#include "ui/vlmbaseform.h"

#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

const QString kReportName = QStringLiteral("rptSumTimeBillMonthly");

std::vector<TFieldDef> monthlyFields()
{
    using namespace kronivo::report;
    std::vector<TFieldDef> fields = SummaryRowFields();
    RemoveFields(fields, {QStringLiteral("memIsValid"), QStringLiteral("AmtValid"), QStringLiteral("memName"),
                          QStringLiteral("memENName")});
    AddDayCodeFields(fields);
    fields.emplace_back(QStringLiteral("MonthIndex"), TFieldType::ftInteger);
    fields.emplace_back(QStringLiteral("MonthIndexName"), TFieldType::ftString, 50);
    fields.emplace_back(QStringLiteral("memNameAll"), TFieldType::ftString, 50);
    fields.emplace_back(QStringLiteral("memEnNameAll"), TFieldType::ftString, 50);
    return fields;
}

} // namespace

// Rows are built from the last employee back: they come out by shift, then code.
TDMSumTimeBillMonthlyRP::TDMSumTimeBillMonthlyRP(QObject *parent)
    : TVLMPeriodSummaryDM(QStringLiteral("ShiftID desc, EmpCode desc"), parent)
{
    MakeSummaryTable(monthlyFields());
    xrpTimebillMonthly = AddXlsReport(QStringLiteral("xrpTimebillMonthly"), QStringLiteral("xlsTimebillMonthly.xls"));
    xrpTimebillMonthly->DataSources = {{MemSUM, QStringLiteral("ALMem"), QStringLiteral("rngMem"), {}, {}, {}}};
}

bool TDMSumTimeBillMonthlyRP::Fill(int scheduleId, TDateTime begin, TDateTime end)
{
    using namespace kronivo::report;
    Problems.clear();
    MemSUM->close();
    MemSUM->open();
    if (!adsEmp->active())
        adsEmp->open();
    if (!HasRows(adsEmp))
        return false;
    LoadCalendarDays(adsCalenDar, begin, end, m_calendar);
    const TDateTime firstDay = m_calendar.empty() ? zu::datePart(begin) : m_calendar.front().date;
    const int startDay = zu::toQDate(firstDay).day();
    SetDayNumberParams(this, firstDay);
    SetDayNumberExcelParams(xrpTimebillMonthly, firstDay);
    if (m_calendar.empty())
        Problems << tr("งวด %1 - %2 ไม่มีวันในปฏิทิน จึงไม่มีรหัสวันและวันทำงาน").arg(ShortDateText(begin), ShortDateText(end));
    ResetDatasets({adsAttnSum});
    SetWHEREValues(adsAttnSum, {QStringLiteral("ScheduleID")}, {scheduleId});
    const int count = adsEmp->recordCount();
    int position = 0;
    QVariantList zeros;
    for (int i = 0; i < SummedAmountFields().size() + LeaveSumFields().size(); ++i)
        zeros << 0.0;
    // Each row goes before the rows of the employees before it: appended
    // from the last employee back, the same order without moving rows.
    for (int row = count; row >= 1; --row, ++position) {
        adsEmp->setRecNo(row);
        LoadStoredRows(row, position);
        const QString code = adsEmp->fieldByName(QStringLiteral("EmpCode"))->asString();
        Progress(position, count, code);
        MemSUM->append();
        CopyEmployee(QString());
        const auto text = [this](const char *name) { return adsEmp->fieldByName(QString::fromLatin1(name))->asString(); };
        SetFieldValues(MemSUM, {QStringLiteral("memNameAll"), QStringLiteral("memEnNameAll")},
                       {text("FirstNameTH") + QStringLiteral("  ") + text("LastNameTH"),
                        text("FirstNameEN") + QStringLiteral("  ") + text("LastNameEN")});
        SetFieldValues(MemSUM, SummedAmountFields() + LeaveSumFields(), zeros);
        ClearDayCodes(MemSUM);
        const int empId = adsEmp->fieldByName(QStringLiteral("PK_EmpID"))->asInteger();
        if (m_records.Load(empId, 0, begin, end, EmployeeRecords::WithoutShift)) {
            MemSUM->fieldByName(QStringLiteral("memAllWork"))->setValue(m_records.WorkingDays(m_calendar, begin, end));
            SetAttnSumAmounts(MemSUM, StoredRows(empId));
            m_records.WriteDayCodes(*MemSUM, m_calendar, begin, end, startDay);
            if (!m_records.WriteLeaveSums(*MemSUM, begin, end, LeaveSumFields()))
                Problems << tr("พนักงานรหัส %1: รวมวันลาไม่ได้").arg(code);
        } else {
            Problems << tr("พนักงานรหัส %1: อ่านข้อมูลไม่ได้ (%2)").arg(code, m_records.ErrorString());
        }
        PostRow();
    }
    Progress(count, count, QString());
    MemSUM->first();
    return true;
}

TfrmSumTimeBillMonthlyRP::TfrmSumTimeBillMonthlyRP(QWidget *parent)
    : TVLMReportForm(parent)
    , pnlEmp(new QGroupBox(this))
    , pnlMain(new QGroupBox(this))
    , Button1(new QPushButton(this))
{
    Button1->setCheckable(true);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    auto *left = new QVBoxLayout;
    left->addWidget(pnlEmp);
    left->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(pnlMain);
    right->addWidget(Button1, 0, Qt::AlignLeft);
    right->addStretch();
    layout->addLayout(left, 1);
    layout->addLayout(right, 1);
    connect(Button1, &QPushButton::toggled, this, [this](bool on) { SetExcelMode(on); });
}

void TfrmSumTimeBillMonthlyRP::Translate()
{
    pnlEmp->setTitle(tr("เลือกพนักงาน"));
    pnlMain->setTitle(tr("งวดการจ่าย"));
    Button1->setText(tr("Excel"));
}

void TfrmSumTimeBillMonthlyRP::FormCreate()
{
    ShowTimeModeSelectable = true;
    m_schDock = kronivo::makeForm<TfrmSchDock>(this);
    m_empDock = kronivo::makeForm<TfrmEmDock>(this);
    m_schDock->SetOnSchTypeChange([this](TfrmWISchedule &picker) { m_typeCheck.Changed(picker); });
    DockCriteria(m_empDock, pnlEmp, m_schDock, nullptr, pnlMain);
    m_empDock->SetPayTypeID(m_schDock->GetSchTypeID());
    m_empDock->SetEmpDataset(GetDMSelectEmp()->adsSelectEmp);
    m_empDock->SetShiftChecked(true);
    m_typeCheck.SetEmployeeDock(m_empDock);
    m_typeCheck.Start(m_schDock->GetSchTypeID());
}

bool TfrmSumTimeBillMonthlyRP::Prepare(TVLMReportDM *reportModule)
{
    auto *module = qobject_cast<TDMSumTimeBillMonthlyRP *>(reportModule);
    if (!module)
        return false;
    TDateTime begin = 0, end = 0;
    if (!ChosenPayPeriod(m_schDock, begin, end))
        return false;
    module->SetHourMinuteMode(ShowTimeMode == 1);
    const int workingDays = OpenDateRange(module->adsCalenDar, begin, end);
    TVLMXlsReport &excel = *module->xrpTimebillMonthly;
    excel.SetParam(QStringLiteral("pmSchName"), m_schDock->GetSchTypeText());
    excel.SetParam(QStringLiteral("pmSchDetail"), ShortDateText(begin) + tr(" ถึงงวดที่ ") + ShortDateText(end));
    excel.SetParam(QStringLiteral("pmYear"), QString::number(m_schDock->GetYear()));
    excel.SetParam(QStringLiteral("pmSchID"), m_schDock->GetScheduleText());
    excel.SetParam(QStringLiteral("PmdateST"), ShortDateText(begin));
    excel.SetParam(QStringLiteral("PmdateSP"), ShortDateText(end));
    excel.SetParam(QStringLiteral("PmUnitType"), GetTimeUnitCaption(ShowTimeMode, false));
    excel.SetParam(QStringLiteral("PmEnUnitType"), GetTimeUnitCaption(ShowTimeMode, true));
    excel.SetParam(QStringLiteral("pmAmtDay"), workingDays);
    ResetDatasets({module->adsEmp});
    TWHEREItems &employees = module->adsEmp->WHEREItems();
    if (m_empDock->HasEmpList())
        m_empDock->FillEmpCodeItem(&employees.ItemByName(QStringLiteral("EmpCode")));
    if (m_empDock->HasDomain())
        employees.ItemByName(QStringLiteral("DomainID")).SetActiveValue(m_empDock->GetDomainID());
    if (m_empDock->HasShift())
        employees.ItemByName(QStringLiteral("ShiftID")).SetActiveValue(m_empDock->GetShiftID());
    employees.ItemByName(QStringLiteral("PaymentTypeID")).SetActiveValue(m_schDock->GetSchTypeID());
    employees.ItemByName(QStringLiteral("Startdate")).SetActiveValue(WhereDateValue(module->adsEmp, zu::datePart(end)));
    if (module->Fill(m_schDock->GetScheduleID(), begin, end) && !module->Problems.isEmpty())
        kronivo::showWarning(module->Problems.join(u'\n'));
    SetReportParams(module,
                    {QStringLiteral("AShowPR"), QStringLiteral("AYearOf"), QStringLiteral("ASchType"), QStringLiteral("ASchID"),
                     QStringLiteral("ASchPayDate"), QStringLiteral("AUnitTime"), QStringLiteral("DStart"),
                     QStringLiteral("DStop"), QStringLiteral("AWorkingDay")},
                    {1, m_schDock->GetYear(), m_schDock->GetSchTypeText(), m_schDock->GetScheduleText(),
                     ShortDateText(m_schDock->GetPaymentDate()), TVLMPeriodSummaryDM::TimeUnitCaption(ShowTimeMode),
                     ShortDateText(begin), ShortDateText(end), workingDays});
    module->LoadProject(QStringLiteral("SumTimeBillMonthlyRP.rav"));
    if (!module->SelectReport(kReportName))
        kronivo::showWarning(ReportText::CanNotSelectReport());
    RegisterReportDatasets(module, kReportName, {module->MemSUM});
    module->SetBindMode(TVLMReportDM::bmCustom);
    return true;
}

bool TfrmSumTimeBillMonthlyRP::IsNoData()
{
    auto *module = qobject_cast<TDMSumTimeBillMonthlyRP *>(GetReportDM());
    return !module || !module->MemSUM->active() || module->MemSUM->isEmpty();
}

bool TfrmSumTimeBillMonthlyRP::Output()
{
    auto *module = qobject_cast<TDMSumTimeBillMonthlyRP *>(GetReportDM());
    if (ExcelMode && module)
        return module->xrpTimebillMonthly->Report();
    return TVLMReportForm::Output();
}
