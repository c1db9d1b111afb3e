#include "report/lateot/empotrp.h"

#include "dataset/vlmadodataset.h"
#include "report/employees/empdock.h"
#include "report/employees/selectempdm.h"
#include "report/pickers/timedock.h"
#include "report/pickers/wischedule.h"
#include "report/reportclock.h"
#include "report/reportstrings.h"
#include "report/shared/daycolumns.h"
#include "report/shared/reportutils.h"
#include "timeobject/timeunits.h"
#include "ui/promptservice.h"
#include "ui/vlmbaseform.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace {

const QString kReportName = QStringLiteral("rptEmpOTRP");

} // namespace

TDMEmpOT::TDMEmpOT(QObject *parent)
    : TVLMReportDM(parent)
{
    adsEmpOTRP = AddQuery(QStringLiteral("adsEmpOTRP"),
                          QStringLiteral("SELECT ET.*, EM.EMPCode, EM.DeviceCode AS EDVCode, EM.FirstNameTH AS EFName, "
                                         "EM.LastNameTH AS ELName, EM.TitleTH AS ETitle, EM.ShiftID AS ESHIFID, EM.CPosition AS EPos, "
                                         "EM.PaymentTypeID, EM.TimeBillRuleID AS ERuleID, EM.DomainID AS DoMainID, EM.ShiftID\r\n"
                                         "FROM HR_EMPTIMEBILL ET LEFT OUTER JOIN HR_EMP EM ON ET.EMPID = EM.PK_EMPID\r\n"
                                         "WHERE (1=1)\r\nORDER BY EM.EMPCode, ET.WorkDate"));
    adsEmpOTRP->setTypeTables({QStringLiteral("HR_EMPTIMEBILL"), QStringLiteral("HR_EMP")});
    for (const char *column : {"EDVCode", "EFName", "ELName", "ETitle", "EPos"})
        adsEmpOTRP->setFieldType(QString::fromLatin1(column), TFieldType::ftString);
    for (const char *column : {"ESHIFID", "ERuleID", "DoMainID"})
        adsEmpOTRP->setFieldType(QString::fromLatin1(column), TFieldType::ftInteger);
    TWHEREItems &items = adsEmpOTRP->WHEREItems();
    items.AddItem(QStringLiteral("WSt"), QVariant(), ctMoreThanAndEqual).SetFieldName(QStringLiteral("ET.WorkDate"));
    items.AddItem(QStringLiteral("WSp"), QVariant(), ctLessThanAndEqual).SetFieldName(QStringLiteral("ET.WorkDate"));
    items.AddItem(QStringLiteral("PaymentTypeID"), QVariant()).SetFieldName(QStringLiteral("EM.PaymentTypeID"));
    items.AddItem(QStringLiteral("ToTalOT"), QVariant(), ctNotEqual).SetFieldName(QStringLiteral("ET.TotalOT"));
    items.AddItem(QStringLiteral("EMPCODE"), QVariant(), ctIn).SetFieldName(QStringLiteral("EM.EMPCode"));
    items.AddItem(QStringLiteral("DomainID"), QVariant()).SetFieldName(QStringLiteral("EM.DomainID"));
    items.AddItem(QStringLiteral("ShiftID"), QVariant()).SetFieldName(QStringLiteral("EM.ShiftID"));
    items.AddItem(QStringLiteral("IsOTAccept"), QVariant()).SetFieldName(QStringLiteral("ET.IsOTAccept"));
    TWHEREItem &notAccepted = items.Add();
    notAccepted.SetItemName(QStringLiteral("OT"));
    notAccepted.Items().SetLogicType(lgtOr);
    notAccepted.Items().AddItem(QStringLiteral("nullOT"), QVariant(), ctIsNull).SetFieldName(QStringLiteral("ET.IsOTAccept"));
    notAccepted.Items().AddItem(QStringLiteral("NotOT"), QVariant()).SetFieldName(QStringLiteral("ET.IsOTAccept"));
    items.DisableAll(true);

    AddTimeCardDayFields(m_dayFields);
    for (const char *name : {"xfSumOT"}) {
        TVLMExtraField field;
        field.def = TFieldDef(QString::fromLatin1(name), TFieldType::ftFloat);
        field.kind = TFieldKind::fkCalculated;
        m_dayFields.fields.push_back(field);
    }
    for (const char *name : {"sTotalOT", "sSumOT"}) {
        TVLMExtraField field;
        field.def = TFieldDef(QString::fromLatin1(name), TFieldType::ftString, 10);
        field.kind = TFieldKind::fkCalculated;
        m_dayFields.fields.push_back(field);
    }
    m_dayFields.onCalcFields = [this](TDataSet &rows) {
        CalcTimeCardDayFields(rows);
        const TField *total = rows.fieldByName(QStringLiteral("TotalOT"));
        const TField *accepted = rows.fieldByName(QStringLiteral("IsOTAccept"));
        const double overtime = total->isNull() ? 0 : total->asFloat();
        const double sum = !accepted->isNull() && accepted->asInteger() != 0 ? overtime : 0;
        rows.fieldByName(QStringLiteral("xfSumOT"))->setValue(sum);
        // Hours as the report shows them: hours and minutes, or decimal.
        const auto text = [this](double hours) {
            return IsHourMinuteMode() ? kronivo::FormatHoursHMM(hours) : QString::number(hours, 'f', 2);
        };
        rows.fieldByName(QStringLiteral("sTotalOT"))->setValue(total->isNull() ? QString() : text(overtime));
        rows.fieldByName(QStringLiteral("sSumOT"))->setValue(text(sum));
    };
    adsEmpOTRP->ExtraFields = &m_dayFields;
    AddDomainShiftLookups(*this, adsDomainLP, adsShiftLP);
    AddConnection(QStringLiteral("rdsEmpOTRP"), adsEmpOTRP);
    SetMasterDataset(adsEmpOTRP);
}

TfrmEmpOTRP::TfrmEmpOTRP(QWidget *parent)
    : TVLMReportForm(parent)
    , pnlEmp(new QGroupBox(this))
    , pnlMain(new QGroupBox(this))
    , m_otBox(new QGroupBox(this))
    , m_modeBox(new QGroupBox(this))
    , chkOTAccept(new QCheckBox(m_otBox))
    , chkOTNotAccept(new QCheckBox(m_otBox))
    , rdoSch(new QRadioButton(m_modeBox))
    , rdoDate(new QRadioButton(m_modeBox))
{
    auto *ot = new QVBoxLayout(m_otBox);
    ot->addWidget(chkOTAccept);
    ot->addWidget(chkOTNotAccept);
    auto *mode = new QVBoxLayout(m_modeBox);
    mode->addWidget(rdoSch);
    mode->addWidget(rdoDate);
    auto *left = new QVBoxLayout;
    left->addWidget(pnlEmp);
    left->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(m_modeBox);
    right->addWidget(pnlMain);
    right->addWidget(m_otBox);
    right->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(left, 1);
    layout->addLayout(right, 1);
    chkOTAccept->setChecked(true);
    rdoSch->setChecked(true);
    connect(chkOTAccept, &QCheckBox::clicked, this, [this] { KeepOneChecked(chkOTAccept, chkOTNotAccept); });
    connect(chkOTNotAccept, &QCheckBox::clicked, this, [this] { KeepOneChecked(chkOTNotAccept, chkOTAccept); });
    connect(rdoSch, &QRadioButton::toggled, this, &TfrmEmpOTRP::ShowCriteriaMode);
}

void TfrmEmpOTRP::Translate()
{
    setWindowTitle(tr("รายงานทำงานล่วงเวลา"));
    pnlEmp->setTitle(tr("เลือกพนักงาน"));
    pnlMain->setTitle(tr("งวดการจ่ายเงิน"));
    m_otBox->setTitle(tr("เงื่อนไขการทำงานล่วงเวลา"));
    chkOTAccept->setText(tr("ล่วงเวลาที่อนุมัติ"));
    chkOTNotAccept->setText(tr("ล่วงเวลาที่ไม่อนุมัติ"));
    m_modeBox->setTitle(tr("เงื่อนไขแสดงรายงาน"));
    rdoSch->setText(tr("แสดงรายงานตามงวด"));
    rdoDate->setText(tr("แสดงรายงานตามวันที่"));
}

void TfrmEmpOTRP::FormCreate()
{
    ShowTimeModeSelectable = true;
    m_schDock = kronivo::makeForm<TfrmSchDock>(this);
    m_timeDock = kronivo::makeForm<TfrmTimeDock>(this);
    m_empDock = kronivo::makeForm<TfrmEmDock>(this);
    m_schDock->SetOnSchTypeChange([this](TfrmWISchedule &picker) { m_typeCheck.Changed(picker); });
    DockCriteria(m_empDock, pnlEmp, m_schDock, m_timeDock, pnlMain);
    m_empDock->SetPayTypeID(m_schDock->GetSchTypeID());
    m_empDock->SetEmpDataset(GetDMSelectEmp()->adsSelectEmp);
    m_typeCheck.AgainstAcceptedText = true;
    m_typeCheck.SetEmployeeDock(m_empDock);
    m_typeCheck.Start(m_schDock->GetSchTypeID());
    ShowCriteriaMode();
}

void TfrmEmpOTRP::SetByPayPeriod(bool byPeriod)
{
    (byPeriod ? rdoSch : rdoDate)->setChecked(true);
}

void TfrmEmpOTRP::ShowCriteriaMode()
{
    const bool byPeriod = rdoSch->isChecked();
    m_schDock->setVisible(byPeriod);
    m_timeDock->setVisible(!byPeriod);
    m_empDock->SetPayTypeEnabled(byPeriod);
}

bool TfrmEmpOTRP::Prepare(TVLMReportDM *reportModule)
{
    auto *module = qobject_cast<TDMEmpOT *>(reportModule);
    if (!module)
        return false;
    TVLMADODataset *days = module->adsEmpOTRP;
    ResetDatasets({days});
    TWHEREItems &items = days->WHEREItems();
    items.ItemByName(QStringLiteral("ToTalOT")).SetActiveValue(0); // only days with overtime
    QString name;
    if (chkOTAccept->isChecked() && !chkOTNotAccept->isChecked()) {
        items.ItemByName(QStringLiteral("IsOTAccept")).SetActiveValue(1);
        name = tr("รายงานล่วงเวลาที่อนุมัติ");
    } else if (chkOTNotAccept->isChecked() && !chkOTAccept->isChecked()) {
        TWHEREItem &notAccepted = items.ItemByName(QStringLiteral("OT"));
        notAccepted.Items().ItemByName(QStringLiteral("nullOT")).SetEnabled(true);
        notAccepted.Items().ItemByName(QStringLiteral("NotOT")).SetActiveValue(0);
        notAccepted.SetEnabled(true);
        name = tr("รายงานล่วงเวลาที่ไม่อนุมัติ");
    } else {
        name = tr("รายงานล่วงเวลาทั้งหมด");
    }
    if (m_empDock->HasEmpList())
        m_empDock->FillEmpCodeItem(&items.ItemByName(QStringLiteral("EMPCODE")));
    if (m_empDock->HasDomain())
        items.ItemByName(QStringLiteral("DomainID")).SetActiveValue(m_empDock->GetDomainID());
    if (m_empDock->HasShift())
        items.ItemByName(QStringLiteral("ShiftID")).SetActiveValue(m_empDock->GetShiftID());
    TDateTime first = 0, last = 0;
    if (rdoSch->isChecked()) {
        // A report of a pay period needs one: none refuses instead of taking today.
        if (!ChosenPayPeriod(m_schDock, first, last))
            return false;
        items.ItemByName(QStringLiteral("PaymentTypeID")).SetActiveValue(m_schDock->GetSchTypeID());
    } else {
        first = m_timeDock->GetStartDate();
        last = m_timeDock->GetEndDate();
    }
    items.ItemByName(QStringLiteral("WSt")).SetActiveValue(WhereDateValue(days, zu::datePart(first)));
    items.ItemByName(QStringLiteral("WSp")).SetActiveValue(WhereDateValue(days, zu::datePart(last)));
    for (TVLMADODataset *lookup : {module->adsDomainLP, module->adsShiftLP})
        if (!lookup->active())
            lookup->open();
    module->SetHourMinuteMode(ShowTimeMode == 1);
    SetReportParams(module,
                    {QStringLiteral("AName"), QStringLiteral("AShowType"), QStringLiteral("ASchPayDate"), QStringLiteral("AspF"),
                     QStringLiteral("AspV"), QStringLiteral("ASchID"), QStringLiteral("AUnitTime"), QStringLiteral("AShowTime"),
                     QStringLiteral("ARangeText")},
                    {name, m_schDock->GetSchTypeText(), ShortDateText(m_schDock->GetPaymentDate()), QString(QChar(220)),
                     QString(QChar(219)), m_schDock->GetScheduleText(), GetTimeUnitCaption(ShowTimeMode, false), ShowTimeMode,
                     ShortDateText(first) + QStringLiteral(" - ") + ShortDateText(last)});
    module->LoadProject(QStringLiteral("EmpOTRP.rav"));
    if (!module->SelectReport(kReportName))
        kronivo::showWarning(ReportText::CanNotSelectReport());
    RegisterReportDatasets(module, kReportName, {days});
    module->SetBindMode(TVLMReportDM::bmCustom);
    return true;
}

bool TfrmEmpOTRP::IsNoData()
{
    auto *module = qobject_cast<TDMEmpOT *>(GetReportDM());
    return !module || !HasRows(module->adsEmpOTRP);
}
