/*
 * Produces the daily summary report for one work date. The module's query returns employees with
 * their time cards of that date, with calculated fields for the English name, day status and hour
 * texts plus a looked-up shift name, and it feeds both the report layout and an Excel report. The
 * form collects employees and the date; PrepareModule arms the query for that one day, opens the
 * shift lookup, selects the layout and sets its parameters, then sets custom binding. The module's
 * calculated fields read the hour mode that PrepareModule sets.
 */
#include "report/summary/sumdatebillrp.h"

#include "dataset/filtering/vlmadodataset.h"
#include "report/employees/empdock.h"
#include "report/employees/selectempdm.h"
#include "report/reportclock.h"
#include "report/reportstrings.h"
#include "report/shared/criteriadocking.h"
#include "report/shared/daycolumns.h"
#include "report/shared/layouttexts.h"
#include "report/shared/modulesetup.h"
#include "report/shared/queryconditions.h"
#include "report/shared/summaryrow.h"
#include "report/shared/timetexts.h"
#include "report/vlmxlsreport.h"
#include "timebill/status/specworkflags.h"
#include "timebill/stores/shiftstore.h"
#include "timeobject/stores/attnsumstore.h"
#include "timeobject/stores/employeestore.h"
#include "timeobject/stores/timebillstore.h"
#include "ui/forms/datebox.h"
#include "ui/forms/vlmbaseform.h"
#include "ui/prompts/promptservice.h"

#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace {

const QString kDateBillSumReport = QStringLiteral("rptEmpDateBillSum");
// The hour columns that each get a text twin named with an "s" prefix, e.g. TotalOT gives
// sTotalOT, and that the Excel report treats as hours.
const QStringList kDateBillTotals{QStringLiteral("TotalWorkTime"), QStringLiteral("TotalRegularTime"), QStringLiteral("TotalOT")};

} // namespace

TDMSumdateBillRP::TDMSumdateBillRP(QObject *parent)
    : TVLMReportDM(parent)
{
    adsSumDateBillRP = AddQuery(QStringLiteral("adsSumDateBillRP"), kronivo::EmployeesWithCardsQuery());
    adsSumDateBillRP->setTypeTables({kronivo::kTimeBillTable, kronivo::kEmployeeTable});
    // These columns are typed as strings in the dataset.
    for (const char *column : {"DVCode", "FName", "TName", "LName"})
        adsSumDateBillRP->setFieldType(QString::fromLatin1(column), TFieldType::ftString);
    TWHEREItems &items = adsSumDateBillRP->WHEREItems();
    items.AddItem(QStringLiteral("EmpCode"), QVariant(), ctIn).SetFieldName(QStringLiteral("EM.EMPCode"));
    // BeginDate and EndDate both bind E1.WorkDate, so giving them the same value selects a single
    // day.
    items.AddItem(QStringLiteral("BeginDate"), QVariant(), ctMoreThanAndEqual).SetFieldName(QStringLiteral("E1.WorkDate"));
    items.AddItem(QStringLiteral("EndDate"), QVariant(), ctLessThanAndEqual).SetFieldName(QStringLiteral("E1.WorkDate"));
    items.AddItem(QStringLiteral("DoMainID"), QVariant()).SetFieldName(QStringLiteral("EM.DomainID"));
    items.AddItem(QStringLiteral("ShiftID"), QVariant()).SetFieldName(QStringLiteral("EM.ShiftID"));
    items.DisableAll(true);

    adsDateAttnSumType = AddQuery(QStringLiteral("adsDateAttnSumType"), kronivo::AttnSumTypesQuery());
    adsShiftLP = AddQuery(QStringLiteral("adsShiftLP"), kronivo::ShiftNamesQuery());

    // The shared time-card day fields come first; the fields added below join the same list and
    // are filled per row by onCalcFields.
    AddTimeCardDayFields(m_dayFields);
    ExtraField englishName;
    englishName.def = TFieldDef(QStringLiteral("EnNameAll"), TFieldType::ftString, 150);
    englishName.kind = TFieldKind::fkCalculated;
    m_dayFields.fields.push_back(englishName);
    for (const QString &total : kDateBillTotals) {
        ExtraField text;
        text.def = TFieldDef(QStringLiteral("s") + total, TFieldType::ftString, 10);
        text.kind = TFieldKind::fkCalculated;
        m_dayFields.fields.push_back(text);
    }
    ExtraField status;
    status.def = TFieldDef(QStringLiteral("DayStatus"), TFieldType::ftString, 120);
    status.kind = TFieldKind::fkCalculated;
    m_dayFields.fields.push_back(status);
    ExtraField shiftName;
    shiftName.def = TFieldDef(QStringLiteral("xfEShiftName"), TFieldType::ftString, 100);
    // Each row's ShiftID is matched to PK_EMPSHIFTID in adsShiftLP to give SHIFTNAME, so
    // adsShiftLP has to be open when rows are read.
    shiftName.kind = TFieldKind::fkLookup;
    shiftName.lookupDataSet = adsShiftLP;
    shiftName.lookupKeyFields = QStringLiteral("PK_EMPSHIFTID");
    shiftName.lookupResultField = QStringLiteral("SHIFTNAME");
    shiftName.keyFields = QStringLiteral("ShiftID");
    m_dayFields.fields.push_back(shiftName);
    m_dayFields.onCalcFields = [this](TDataSet &rows) {
        // The shared day fields are calculated first, then this report's own fields.
        CalcTimeCardDayFields(rows);
        // First and last English names are joined by two spaces, e.g. "A" and "B" give "A  B".
        rows.fieldByName(QStringLiteral("EnNameAll"))
            ->setValue(rows.fieldByName(QStringLiteral("FirstNameEN"))->asString() + QStringLiteral("  ")
                       + rows.fieldByName(QStringLiteral("LastNameEN"))->asString());
        const TField *code = rows.fieldByName(QStringLiteral("SpecWorkFlag"));
        // A null or unknown SpecWorkFlag leaves DayStatus unset.
        if (const TVLMSpecWorkFlag *known = code->isNull() ? nullptr : GetSpecWorkFlags().FindByCode(code->asInteger()))
            rows.fieldByName(QStringLiteral("DayStatus"))->setValue(known->GetCaption());
        // Each total is written as text in the hour mode that is current when the row is
        // calculated.
        for (const QString &total : kDateBillTotals)
            rows.fieldByName(QStringLiteral("s") + total)
                ->setValue(ReportHoursText(rows.fieldByName(total)->value(), IsHourMinuteMode()));
    };
    // The query keeps a pointer to m_dayFields, a member that lives as long as this module.
    adsSumDateBillRP->ExtraFields = &m_dayFields;

    AddConnection(QStringLiteral("rdsSumDateBillRP"), adsSumDateBillRP);
    AddConnection(QStringLiteral("rdsDateAttnSumType"), adsDateAttnSumType);
    AddConnection(QStringLiteral("rdsShiftLP"), adsShiftLP);
    xrpSumDateBillRP = AddXlsReport(QStringLiteral("xrpSumDateBillRP"), QStringLiteral("xlsSumDateBill.xls"));
    // The Excel report reads the query's rows as ALSumDate into the range rngSumDateBill.
    xrpSumDateBillRP->DataSources = {
        {adsSumDateBillRP, QStringLiteral("ALSumDate"), QStringLiteral("rngSumDateBill"), {}, {}, {}}};
    xrpSumDateBillRP->SetHourFields(QStringLiteral("ALSumDate"), kDateBillTotals);
    SetMasterDataset(adsSumDateBillRP);
}

TfrmSumDateBillRP::TfrmSumDateBillRP(QWidget *parent)
    : ReportFormFor(parent)
    , pnlEmp(new QGroupBox(this))
    , m_dateBox(new QGroupBox(this))
    , m_dateLabel(new QLabel(m_dateBox))
    , edtSendDate(new kronivo::DateBox(m_dateBox))
{
    auto *date = new QHBoxLayout(m_dateBox);
    date->addWidget(m_dateLabel);
    date->addWidget(edtSendDate);
    date->addStretch(1);
    // The column layout starts empty with pnlEmp as parent; FormCreate adds the employee dock to
    // it.
    new QVBoxLayout(pnlEmp);
    auto *right = new QVBoxLayout;
    right->addWidget(m_dateBox);
    right->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(pnlEmp, 1);
    layout->addLayout(right, 1);
}

void TfrmSumDateBillRP::Translate()
{
    setWindowTitle(tr("รายงานสรุปรายวัน"));
    pnlEmp->setTitle(tr("เลือกพนักงาน"));
    m_dateBox->setTitle(tr("แสดงรายงานตามวันที่"));
    m_dateLabel->setText(tr("เลือกวันที่"));
}

void TfrmSumDateBillRP::FormCreate()
{
    ShowTimeModeSelectable = true;
    m_empDock = kronivo::makeForm<TfrmEmDock>(this);
    DockEmployeeDock(m_empDock, pnlEmp);
    // The dock is added only when pnlEmp carries the column layout the constructor gave it.
    if (auto *column = qobject_cast<QVBoxLayout *>(pnlEmp->layout())) {
        column->addWidget(m_empDock);
        column->addStretch();
    }
    m_empDock->SetShiftChecked(true);
    m_empDock->SetEmpDataset(GetDMSelectEmp()->adsSelectEmp);
    // The date box starts on the report's today.
    SetWorkDate(zu::fromQDate(kronivo::report::reportToday()));
}

TDateTime TfrmSumDateBillRP::WorkDate() const
{
    const QDate date = edtSendDate->date();
    // An empty or invalid date falls back to today, so the report always has a date.
    return date.isValid() ? zu::fromQDate(date) : zu::fromQDate(kronivo::report::reportToday());
}

void TfrmSumDateBillRP::SetWorkDate(TDateTime date)
{
    edtSendDate->setDate(zu::toQDate(date));
}

bool TfrmSumDateBillRP::PrepareModule(TDMSumdateBillRP *module)
{
    TVLMADODataset *days = module->adsSumDateBillRP;
    ResetDatasets({days});
    m_empDock->FillWHEREItems(days->WHEREItems(), QStringLiteral("EmpCode"), QStringLiteral("DoMainID"),
                              QStringLiteral("ShiftID"));
    // The time part is dropped so the whole day is compared.
    const TDateTime date = zu::datePart(WorkDate());
    SetWHEREValues(days, {QStringLiteral("BeginDate"), QStringLiteral("EndDate")},
                   {WhereDateValue(days, date), WhereDateValue(days, date)});
    // Opened here so the xfEShiftName lookup has rows to match when the report rows are
    // calculated.
    if (!module->adsShiftLP->active())
        module->adsShiftLP->open();
    // ShowTimeMode 1 selects hours and minutes; the hour texts written in onCalcFields follow it.
    module->SetHourMinuteMode(ShowTimeMode == 1);
    module->LoadProject(QStringLiteral("EmpDateBillSum.rav"));
    // A failed selection shows an error but does not stop preparation; the method still returns
    // true.
    if (!module->SelectReport(kDateBillSumReport))
        kronivo::showError(ReportText::CanNotSelectReport());
    TranslateLayoutTexts(*module, ProgramLanguage());
    RegisterReportDatasets(module, kDateBillSumReport, {days});
    // Adate gets the short date, AspV and AspF the characters with codes 219 and 220, AShowTime
    // the mode number and AUnitTime its caption.
    SetReportParams(
        module,
        {QStringLiteral("Adate"), QStringLiteral("AspV"), QStringLiteral("AspF"), QStringLiteral("AShowTime"),
         QStringLiteral("AUnitTime")},
        {ShortDateText(date), QString(QChar(219)), QString(QChar(220)), ShowTimeMode, TimeStatusCaption(ShowTimeMode)});
    XlsReport &excel = *module->xrpSumDateBillRP;
    // The Excel report gets the unit caption in both languages and the date as text.
    excel.SetParam(QStringLiteral("pmUnitType"), GetTimeUnitCaption(ShowTimeMode, false));
    excel.SetParam(QStringLiteral("pmEnUnitType"), GetTimeUnitCaption(ShowTimeMode, true));
    excel.SetParam(QStringLiteral("pmWorkDate"), ShortDateText(date));
    module->SetBindMode(TVLMReportDM::bmCustom);
    return true;
}

TDataSet *TfrmSumDateBillRP::ReportRows(TDMSumdateBillRP *module)
{
    // The report rows come straight from the module's query, not from a memory table.
    return module->adsSumDateBillRP;
}
