/*
 * Builds the report of absent and incomplete attendance days. The module declares one query of
 * time-card days joined with employee data and adds calculated name and kind fields. The form
 * turns its choices into WHERE values and report parameters. The filters are declared once in the
 * constructor, and PrepareModule switches them on and gives them values on each run, before the
 * layout reads the rows.
 */
#include "report/absence/empisvalidrp.h"

#include "dataset/filtering/vlmadodataset.h"
#include "report/employees/empdock.h"
#include "report/pickers/timedock.h"
#include "report/pickers/wischedule.h"
#include "report/reportclock.h"
#include "report/reportstrings.h"
#include "report/shared/daycolumns.h"
#include "report/shared/modulesetup.h"
#include "report/shared/queryconditions.h"
#include "report/shared/timetexts.h"
#include "timebill/status/specworkflags.h"
#include "timeobject/attendance/daystatus.h"
#include "timeobject/stores/employeestore.h"
#include "timeobject/stores/timebillstore.h"
#include "ui/prompts/promptservice.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>

namespace {

const QString kEmpIsValidReport = QStringLiteral("rptEmpIsValid");
// The day-status code of an absence; the query matches it against ET.SpecWorkFlag, and the
// calculation uses it to fetch the caption.
constexpr int kAbsentStatus = kronivo::codeOf(kronivo::DayStatus::Absence);

QString rowText(TDataSet &rows, const char *field)
{
    // Reads a source column's text by its Latin-1 name during the row calculation.
    return rows.fieldByName(QString::fromLatin1(field))->asString();
}

} // namespace

TDMEmpIsValidRP::TDMEmpIsValidRP(QObject *parent)
    : TVLMReportDM(parent)
{
    adsCheckTime = AddQuery(QStringLiteral("adsCheckTime"), kronivo::AbsenceReportCardsQuery());
    adsCheckTime->setTypeTables({kronivo::kTimeBillTable, kronivo::kEmployeeTable});
    for (const char *column : {"EDVCode", "EFName", "ELName", "ETitle", "EPos"})
        adsCheckTime->setFieldType(QString::fromLatin1(column), TFieldType::ftString);
    adsCheckTime->setFieldType(QStringLiteral("ERuleID"), TFieldType::ftInteger);
    TWHEREItems &items = adsCheckTime->WHEREItems();
    // PaymentTypeID limits the rows to the employees of one pay-period type; it gets its value
    // only in pay-period mode.
    items.AddItem(QStringLiteral("PaymentTypeID"), 0).SetFieldName(QStringLiteral("EM.PaymentTypeID"));
    // ctIn matches EMPCode against the list of chosen codes.
    items.AddItem(QStringLiteral("EMPCODE"), QVariant(), ctIn).SetFieldName(QStringLiteral("EM.EMPCode"));
    items.AddItem(QStringLiteral("ShiftID"), QVariant()).SetFieldName(QStringLiteral("EM.ShiftID"));
    items.AddItem(QStringLiteral("DomainID"), QVariant()).SetFieldName(QStringLiteral("EM.DomainID"));
    // Wst and Wsp bound ET.WorkDate inclusively at both ends.
    items.AddItem(QStringLiteral("Wst"), QVariant(), ctMoreThanAndEqual).SetFieldName(QStringLiteral("ET.WorkDate"));
    items.AddItem(QStringLiteral("Wsp"), QVariant(), ctLessThanAndEqual).SetFieldName(QStringLiteral("ET.WorkDate"));
    // The items above start disabled, and PrepareModule switches on only what the form supplies;
    // the kind group is added afterwards and enabled explicitly on each run.
    items.DisableAll(true);
    // The days of the chosen kinds: absent, incomplete, or either.
    TWHEREItem &kinds = items.Add();
    kinds.SetItemName(QStringLiteral("IsValidAndAbsent"));
    // The two kinds are ORed, so a day is listed when either enabled condition holds;
    // PrepareModule enables each kind from its own check box.
    kinds.Items().SetLogicType(lgtOr);
    kinds.Items().AddItem(QStringLiteral("Absent"), kAbsentStatus).SetFieldName(QStringLiteral("ET.SpecWorkFlag"));
    // IsValid = 0 marks an incomplete day.
    kinds.Items().AddItem(QStringLiteral("IsValid"), 0).SetFieldName(QStringLiteral("ET.IsValid"));

    // The shared day fields come first, and this report's calculated fields are appended after
    // them.
    AddTimeCardDayFields(m_dayFields);
    const auto add = [this](const char *name, TFieldType type, int size) {
        ExtraField field;
        field.def = TFieldDef(QString::fromLatin1(name), type, size);
        field.kind = TFieldKind::fkCalculated;
        m_dayFields.fields.push_back(field);
    };
    add("xfNameAll", TFieldType::ftString, 200);
    add("xfNameAllTH", TFieldType::ftString, 200);
    add("xfIsAbsent", TFieldType::ftInteger, 0);
    add("xfIsIncomplete", TFieldType::ftInteger, 0);
    add("xfKindText", TFieldType::ftString, 60); // what the day lacks, as the layout prints it
    // Runs for each row after the shared calculation. With EMPCode 0012, FirstNameEN Ann and
    // LastNameEN Lee, xfNameAll is "CODE 0012  Ann  Lee"; xfNameAllTH is built the same way from
    // EFName and ELName.
    m_dayFields.onCalcFields = [](TDataSet &rows) {
        CalcTimeCardDayFields(rows);
        const QString code = QStringLiteral("CODE ") + rowText(rows, "EMPCode") + QStringLiteral("  ");
        rows.fieldByName(QStringLiteral("xfNameAll"))
            ->setValue(code + rowText(rows, "FirstNameEN") + QStringLiteral("  ") + rowText(rows, "LastNameEN"));
        rows.fieldByName(QStringLiteral("xfNameAllTH"))
            ->setValue(code + rowText(rows, "EFName") + QStringLiteral("  ") + rowText(rows, "ELName"));
        const TField *status = rows.fieldByName(QStringLiteral("SpecWorkFlag"));
        const TField *valid = rows.fieldByName(QStringLiteral("IsValid"));
        // A null status or a null IsValid counts as neither absent nor incomplete, so such a day
        // gets 0 in both flags.
        const bool isAbsent = !status->isNull() && kronivo::dayStatusOf(status->asInteger()) == kronivo::DayStatus::Absence;
        const bool isIncomplete = !valid->isNull() && valid->asInteger() == 0;
        rows.fieldByName(QStringLiteral("xfIsAbsent"))->setValue(isAbsent ? 1 : 0);
        rows.fieldByName(QStringLiteral("xfIsIncomplete"))->setValue(isIncomplete ? 1 : 0);
        // xfKindText lists the absence caption from the status table and then the incomplete text,
        // joined by ", ". A day that is both shows both, and one that is neither gets an empty
        // text.
        QStringList kinds;
        if (isAbsent)
            kinds << GetSpecWorkFlags().FindByCode(kAbsentStatus)->GetCaption();
        if (isIncomplete)
            kinds << TfrmEmpIsValidRP::tr("ลงเวลาไม่ครบ");
        rows.fieldByName(QStringLiteral("xfKindText"))->setValue(kinds.join(QStringLiteral(", ")));
    };
    // The dataset keeps the address of m_dayFields, which lives as long as the module and is
    // complete by this point.
    adsCheckTime->ExtraFields = &m_dayFields;
    AddDomainShiftLookups(*this, adsDomainLP, adsShiftLP);
    // The layout reads the rows under the connection name rdsEmpValidRP.
    AddConnection(QStringLiteral("rdsEmpValidRP"), adsCheckTime);
    SetMasterDataset(adsCheckTime);
}

TfrmEmpIsValidRP::TfrmEmpIsValidRP(QWidget *parent)
    : ReportFormFor(parent)
    , m_kindBox(AddCheckPairBox(chkIsvalid, chkAbsent))
{}

void TfrmEmpIsValidRP::Translate()
{
    EmployeeRangeReportForm::Translate();
    setWindowTitle(tr("รายงานการขาดงาน และการลงเวลาไม่ครบ"));
    m_kindBox->setTitle(tr("เลือกประเภทการแสดงรายงาน"));
    chkIsvalid->setText(tr("แสดงการลงเวลาไม่ครบ"));
    chkAbsent->setText(tr("แสดงการขาดงาน"));
}

void TfrmEmpIsValidRP::FormCreate()
{
    EmployeeRangeReportForm::FormCreate();
    // The employee dock starts with shift selection checked.
    EmployeeDock()->SetShiftChecked(true);
}

bool TfrmEmpIsValidRP::PrepareModule(TDMEmpIsValidRP *module)
{
    TVLMADODataset *days = module->adsCheckTime;
    // A report of a pay period needs one: none refuses instead of taking today.
    TDateTime first = zu::datePart(zu::fromQDateTime(kronivo::report::reportNow()));
    TDateTime last = first;
    if (!ChosenRange(first, last))
        return false;
    ResetDatasets({days});
    TWHEREItems &items = days->WHEREItems();
    FillEmployeeItems(items, QStringLiteral("EMPCODE"), QStringLiteral("DomainID"), QStringLiteral("ShiftID"));

    const bool incomplete = chkIsvalid->isChecked();
    const bool absent = chkAbsent->isChecked();
    TWHEREItem &kinds = items.ItemByName(QStringLiteral("IsValidAndAbsent"));
    kinds.Items().ItemByName(QStringLiteral("IsValid")).SetEnabled(incomplete);
    kinds.Items().ItemByName(QStringLiteral("Absent")).SetEnabled(absent);
    kinds.SetEnabled(true);
    // Incomplete counts 1 and absent 2, so only incomplete gives 1, only absent 2 and both 3, and
    // that picks the title; with neither box checked, 0 falls to the combined title.
    const int reportType = (incomplete ? 1 : 0) + (absent ? 2 : 0);
    const QString name = reportType == 1   ? tr("รายงานการลงเวลาไม่ครบ")
                         : reportType == 2 ? tr("รายงานการขาดงาน")
                                           : tr("รายงานการขาดงาน และการลงเวลาไม่ครบ");
    SetReportParams(module, {QStringLiteral("AReportName"), QStringLiteral("AReportType")}, {name, reportType});

    // Pay-period mode sends select mode 0 and the period description. Date mode sends 1 with the
    // two dates and empty pay-date and show-type texts.
    if (ByPayPeriod()) {
        // The period is one of a pay-period type: its employees.
        items.ItemByName(QStringLiteral("PaymentTypeID")).SetActiveValue(PeriodDock()->GetSchTypeID());
        // The period text is the schedule text, followed by the month name when the dock has one.
        QString period = PeriodDock()->GetScheduleText();
        if (!PeriodDock()->GetMonthName().isEmpty())
            period += tr(" เดือน ") + PeriodDock()->GetMonthName();
        SetReportParams(module,
                        {QStringLiteral("ASelectMode"), QStringLiteral("ASchPayDate"), QStringLiteral("AShowType"),
                         QStringLiteral("AspF"), QStringLiteral("AspV")},
                        {0, period, PeriodDock()->GetSchTypeText(), QString(QChar(220)), QString(QChar(219))});
    } else {
        SetReportParams(module,
                        {QStringLiteral("ASelectMode"), QStringLiteral("AST"), QStringLiteral("ASP"),
                         QStringLiteral("ASchPayDate"), QStringLiteral("AShowType")},
                        {1, ShortDateText(first), ShortDateText(last), QString(), QString()});
    }
    // ARangeText is sent in both modes.
    SetReportParams(module, {QStringLiteral("ARangeText")}, {ShortDateText(first) + QStringLiteral(" - ") + ShortDateText(last)});
    // Only the date parts of the range bound WorkDate, formatted for this dataset by
    // WhereDateValue.
    SetWHEREValues(days, {QStringLiteral("WSt"), QStringLiteral("WSP")},
                   {WhereDateValue(days, zu::datePart(first)), WhereDateValue(days, zu::datePart(last))});
    // The domain and shift lookups are opened on the first run and are left open for later runs.
    for (TVLMADODataset *lookup : {module->adsDomainLP, module->adsShiftLP})
        if (!lookup->active())
            lookup->open();
    // EmpIsValidRP.rav is the layout, and its rows come from the days query.
    UseReportLayout(*module, QStringLiteral("EmpIsValidRP.rav"), kEmpIsValidReport, {days});
    return true;
}

TDataSet *TfrmEmpIsValidRP::ReportRows(TDMEmpIsValidRP *module)
{
    // The report's rows are the days query that PrepareModule filtered.
    return module->adsCheckTime;
}
