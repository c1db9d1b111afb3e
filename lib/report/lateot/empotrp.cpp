/*
 * Builds the overtime report's data module and its form. The module holds one query of time card
 * days joined to employees, whose filter conditions are all switched off when it is built. Each
 * run, PrepareModule resets the query and sets only the conditions the user's choices call for:
 * overtime present, the acceptance choice, employees, pay-period type and the date range. It then
 * opens the domain and shift lookups, sets the layout's parameters and points the layout at the
 * days. Calculated fields on each day give the accepted overtime and both hour figures as text.
 */
#include "report/lateot/empotrp.h"

#include "dataset/filtering/vlmadodataset.h"
#include "report/pickers/wischedule.h"
#include "report/reportclock.h"
#include "report/reportstrings.h"
#include "report/shared/daycolumns.h"
#include "report/shared/modulesetup.h"
#include "report/shared/queryconditions.h"
#include "report/shared/timetexts.h"
#include "timeobject/stores/employeestore.h"
#include "timeobject/stores/timebillstore.h"
#include "timeobject/values/timeunits.h"
#include "ui/forms/vlmbaseform.h"
#include "ui/prompts/promptservice.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>

namespace {

const QString kEmpOTReport = QStringLiteral("rptEmpOTRP");

} // namespace

TDMEmpOT::TDMEmpOT(QObject *parent)
    : TVLMReportDM(parent)
{
    // The listed employee columns get fixed string and integer types on the day rows.
    adsEmpOTRP = AddQuery(QStringLiteral("adsEmpOTRP"), kronivo::OvertimeReportCardsQuery());
    adsEmpOTRP->setTypeTables({kronivo::kTimeBillTable, kronivo::kEmployeeTable});
    for (const char *column : {"EDVCode", "EFName", "ELName", "ETitle", "EPos"})
        adsEmpOTRP->setFieldType(QString::fromLatin1(column), TFieldType::ftString);
    for (const char *column : {"ESHIFID", "ERuleID", "DoMainID"})
        adsEmpOTRP->setFieldType(QString::fromLatin1(column), TFieldType::ftInteger);
    TWHEREItems &items = adsEmpOTRP->WHEREItems();
    // WSt and WSp bound the work date inclusively at both ends.
    items.AddItem(QStringLiteral("WSt"), QVariant(), ctMoreThanAndEqual).SetFieldName(QStringLiteral("ET.WorkDate"));
    items.AddItem(QStringLiteral("WSp"), QVariant(), ctLessThanAndEqual).SetFieldName(QStringLiteral("ET.WorkDate"));
    items.AddItem(QStringLiteral("PaymentTypeID"), QVariant()).SetFieldName(QStringLiteral("EM.PaymentTypeID"));
    // Paired with the value 0 that PrepareModule sets, this keeps only days whose TotalOT differs
    // from zero.
    items.AddItem(QStringLiteral("ToTalOT"), QVariant(), ctNotEqual).SetFieldName(QStringLiteral("ET.TotalOT"));
    items.AddItem(QStringLiteral("EMPCODE"), QVariant(), ctIn).SetFieldName(QStringLiteral("EM.EMPCode"));
    items.AddItem(QStringLiteral("DomainID"), QVariant()).SetFieldName(QStringLiteral("EM.DomainID"));
    items.AddItem(QStringLiteral("ShiftID"), QVariant()).SetFieldName(QStringLiteral("EM.ShiftID"));
    items.AddItem(QStringLiteral("IsOTAccept"), QVariant()).SetFieldName(QStringLiteral("ET.IsOTAccept"));
    // A nested OR group: IsOTAccept is NULL or equals a value. PrepareModule sets that value to 0,
    // so the group matches undecided and rejected days alike.
    TWHEREItem &notAccepted = items.Add();
    notAccepted.SetItemName(QStringLiteral("OT"));
    notAccepted.Items().SetLogicType(lgtOr);
    notAccepted.Items().AddItem(QStringLiteral("nullOT"), QVariant(), ctIsNull).SetFieldName(QStringLiteral("ET.IsOTAccept"));
    notAccepted.Items().AddItem(QStringLiteral("NotOT"), QVariant()).SetFieldName(QStringLiteral("ET.IsOTAccept"));
    // Everything above starts off; PrepareModule sets the conditions for each run.
    items.DisableAll(true);

    AddTimeCardDayFields(m_dayFields);
    // On top of the shared time card day fields: xfSumOT as a number, and sTotalOT and sSumOT as
    // 10-character texts.
    for (const char *name : {"xfSumOT"}) {
        ExtraField field;
        field.def = TFieldDef(QString::fromLatin1(name), TFieldType::ftFloat);
        field.kind = TFieldKind::fkCalculated;
        m_dayFields.fields.push_back(field);
    }
    for (const char *name : {"sTotalOT", "sSumOT"}) {
        ExtraField field;
        field.def = TFieldDef(QString::fromLatin1(name), TFieldType::ftString, 10);
        field.kind = TFieldKind::fkCalculated;
        m_dayFields.fields.push_back(field);
    }
    // Example: TotalOT 2.5 and IsOTAccept 1 give xfSumOT 2.5. With IsOTAccept 0 or NULL, xfSumOT
    // is 0. A NULL TotalOT is passed on as a null value to sTotalOT, while sSumOT still gets the
    // text for 0.
    m_dayFields.onCalcFields = [this](TDataSet &rows) {
        CalcTimeCardDayFields(rows);
        const TField *total = rows.fieldByName(QStringLiteral("TotalOT"));
        const TField *accepted = rows.fieldByName(QStringLiteral("IsOTAccept"));
        const double overtime = total->isNull() ? 0 : total->asFloat();
        const double sum = !accepted->isNull() && accepted->asInteger() != 0 ? overtime : 0;
        rows.fieldByName(QStringLiteral("xfSumOT"))->setValue(sum);
        rows.fieldByName(QStringLiteral("sTotalOT"))
            ->setValue(ReportHoursText(total->isNull() ? QVariant() : QVariant(overtime), IsHourMinuteMode()));
        rows.fieldByName(QStringLiteral("sSumOT"))->setValue(ReportHoursText(sum, IsHourMinuteMode()));
    };
    // The module keeps the field set as a member; the query holds only a pointer to it.
    adsEmpOTRP->ExtraFields = &m_dayFields;
    AddDomainShiftLookups(*this, adsDomainLP, adsShiftLP);
    AddConnection(QStringLiteral("rdsEmpOTRP"), adsEmpOTRP);
    SetMasterDataset(adsEmpOTRP);
}

// The check boxes are declared ahead of m_otBox in the class. Their nullptr initializers therefore
// run before AddCheckPairBox fills them in, and moving them below m_otBox would reset them to
// null.
TfrmEmpOTRP::TfrmEmpOTRP(QWidget *parent)
    : ReportFormFor(parent)
    , m_otBox(AddCheckPairBox(chkOTAccept, chkOTNotAccept))
{}

void TfrmEmpOTRP::Translate()
{
    EmployeeRangeReportForm::Translate();
    setWindowTitle(tr("รายงานทำงานล่วงเวลา"));
    m_otBox->setTitle(tr("เงื่อนไขการทำงานล่วงเวลา"));
    chkOTAccept->setText(tr("ล่วงเวลาที่อนุมัติ"));
    chkOTNotAccept->setText(tr("ล่วงเวลาที่ไม่อนุมัติ"));
    m_modeBox->setTitle(tr("เงื่อนไขแสดงรายงาน"));
}

void TfrmEmpOTRP::FormCreate()
{
    // Both settings are made before the base FormCreate runs.
    ShowTimeModeSelectable = true;
    // Any codes make a change of pay-period type ask.
    m_typeCheck.AgainstAcceptedText = true;
    EmployeeRangeReportForm::FormCreate();
}

// Choices: only "accepted" sets IsOTAccept = 1; only "not accepted" turns on the NULL-or-0 group.
// Both or neither add no acceptance filter and give the "all" title.
bool TfrmEmpOTRP::PrepareModule(TDMEmpOT *module)
{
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
    // Fills the employee code, domain and shift conditions from the employee picker.
    FillEmployeeItems(items, QStringLiteral("EMPCODE"), QStringLiteral("DomainID"), QStringLiteral("ShiftID"));
    TDateTime first = 0, last = 0;
    // The conditions are already set by now; a failed range only stops the run before any query
    // opens.
    if (!ChosenRange(first, last))
        return false;
    // The pay-period type is filtered only in pay-period mode, not for a free date range.
    if (ByPayPeriod())
        items.ItemByName(QStringLiteral("PaymentTypeID")).SetActiveValue(PeriodDock()->GetSchTypeID());
    // Only the date parts are used, so both end days are included whole.
    items.ItemByName(QStringLiteral("WSt")).SetActiveValue(WhereDateValue(days, zu::datePart(first)));
    items.ItemByName(QStringLiteral("WSp")).SetActiveValue(WhereDateValue(days, zu::datePart(last)));
    // Only closed lookups are opened; open ones are left as they are.
    for (TVLMADODataset *lookup : {module->adsDomainLP, module->adsShiftLP})
        if (!lookup->active())
            lookup->open();
    // The calculated hour texts read this mode, so it must be set before the rows are fetched.
    module->SetHourMinuteMode(ShowTimeMode == 1);
    SetReportParams(module,
                    {QStringLiteral("AName"), QStringLiteral("AShowType"), QStringLiteral("ASchPayDate"), QStringLiteral("AspF"),
                     QStringLiteral("AspV"), QStringLiteral("ASchID"), QStringLiteral("AUnitTime"), QStringLiteral("AShowTime"),
                     QStringLiteral("ARangeText")},
                    {name, PeriodDock()->GetSchTypeText(), ShortDateText(PeriodDock()->GetPaymentDate()), QString(QChar(220)),
                     QString(QChar(219)), PeriodDock()->GetScheduleText(), TimeStatusCaption(ShowTimeMode), ShowTimeMode,
                     ShortDateText(first) + QStringLiteral(" - ") + ShortDateText(last)});
    // The layout reads the day rows.
    UseReportLayout(*module, QStringLiteral("EmpOTRP.rav"), kEmpOTReport, {days});
    return true;
}

// The day query supplies the report's rows.
TDataSet *TfrmEmpOTRP::ReportRows(TDMEmpOT *module)
{
    return module->adsEmpOTRP;
}
