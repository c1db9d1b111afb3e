/*
 * Builds the late-arrival and early-leave report. The data module keeps three queries: employees
 * as the master, their flagged time-card days, and their late/early attendance summaries for a pay
 * period. It also keeps lookup tables, a memory table and a workbook export. Every filter item
 * starts disabled. A run enables the ones it needs and fills in values, then opens the employee
 * query. Each move to another employee reopens both detail queries for that employee's key. The
 * form chooses which of the two flag kinds to include, by pay period or by dates, and Output sends
 * the prepared module either to the workbook or to the layout.
 */
#include "report/lateot/emplaterp.h"

#include "dataset/filtering/vlmadodataset.h"
#include "dataset/rows/memorydata.h"
#include "report/datasetrows.h"
#include "report/employees/empdock.h"
#include "report/pickers/attnsumtypelookup.h"
#include "report/pickers/timedock.h"
#include "report/pickers/wischedule.h"
#include "report/reportclock.h"
#include "report/reportstrings.h"
#include "report/shared/daycolumns.h"
#include "report/shared/flagletters.h"
#include "report/shared/modulesetup.h"
#include "report/shared/queryconditions.h"
#include "report/shared/timetexts.h"
#include "report/vlmxlsreport.h"
#include "timeobject/attendance/daystatus.h"
#include "timeobject/stores/attnsumstore.h"
#include "timeobject/stores/employeestore.h"
#include "timeobject/stores/timebillstore.h"
#include "timeobject/values/timeunits.h"
#include "ui/prompts/promptservice.h"
#include "ui/uiparameters.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QRadioButton>

namespace {

const QString kEmpLateReport = QStringLiteral("rptEmpLateRP");

// The In (or Out) flags of the six slots containing the letter, anywhere.
void addFlagGroup(TWHEREItems &items, const QString &name, const QString &inLetter, const QString &outLetter)
{
    // The group's twelve items are OR-ed, so a day matches when any In slot contains inLetter or
    // any Out slot contains outLetter.
    TWHEREItem &group = items.Add();
    group.SetItemName(name);
    group.Items().SetLogicType(lgtOr);
    for (int slot = 1; slot <= 6; ++slot) {
        group.Items()
            .AddItem(QStringLiteral("In%1Flag").arg(slot), inLetter, ctContains)
            .SetFieldName(QStringLiteral("ET.In%1Flag").arg(slot));
        group.Items()
            .AddItem(QStringLiteral("Out%1Flag").arg(slot), outLetter, ctContains)
            .SetFieldName(QStringLiteral("ET.Out%1Flag").arg(slot));
    }
}

// An OR group of ATTNTypeID items, each with its own name.
void addTypeGroup(TWHEREItems &items, const QString &name, const QString &first, const QString &second)
{
    // Both items filter the same ATTNTypeID field but have different names, so each can be given
    // its own value later.
    TWHEREItem &group = items.Add();
    group.SetItemName(name);
    group.Items().SetLogicType(lgtOr);
    group.Items().AddItem(first, QVariant()).SetFieldName(QStringLiteral("ATTNTypeID"));
    group.Items().AddItem(second, QVariant()).SetFieldName(QStringLiteral("ATTNTypeID"));
}

// Calculated fields get no value from the query; the dataset's onCalcFields handler fills them for
// each row.
ExtraField calculated(const QString &name, TFieldType type, int size = 0)
{
    ExtraField field;
    field.def = TFieldDef(name, type, size);
    field.kind = TFieldKind::fkCalculated;
    return field;
}

// For example, slotFields("In") gives In1Flag through In6Flag.
QStringList slotFields(const char *side)
{
    QStringList names;
    for (int slot = 1; slot <= 6; ++slot)
        names << QStringLiteral("%1%2Flag").arg(QString::fromLatin1(side)).arg(slot);
    return names;
}

} // namespace

TDMEmpLateRP::TDMEmpLateRP(QObject *parent)
    : TVLMReportDM(parent)
    , m_types(std::make_unique<TdmAttnSumTypeLookup>())
{
    adsEmp = AddQuery(QStringLiteral("adsEmp"), kronivo::EmployeesByCodeQuery());
    TWHEREItems &employees = adsEmp->WHEREItems();
    // The criteria item names differ from the column names (EMPCODE against EMPCode), and
    // FillEmployeeItems addresses these items by their item names.
    employees.AddItem(QStringLiteral("EMPCODE"), QVariant(), ctIn).SetFieldName(QStringLiteral("EMPCode"));
    employees.AddItem(QStringLiteral("PayTypeID"), QVariant()).SetFieldName(QStringLiteral("PaymentTypeID"));
    employees.AddItem(QStringLiteral("DomainID"), QVariant());
    employees.AddItem(QStringLiteral("ShiftID"), QVariant());
    employees.AddItem(QStringLiteral("Startdate"), QVariant(), ctLessThanAndEqual);
    // Every item starts off, so nothing filters the query until PrepareRun enables and fills the
    // items.
    employees.DisableAll(true);
    m_employeeFields.fields = {calculated(QStringLiteral("xfNameAll"), TFieldType::ftString, 150),
                               calculated(QStringLiteral("xfNameAllEN"), TFieldType::ftString, 150)};
    m_employeeFields.onCalcFields = [](TDataSet &rows) {
        const auto text = [&rows](const char *name) { return rows.fieldByName(QString::fromLatin1(name))->asString(); };
        // The full name is the first name, two spaces, then the last name, built in Thai and in
        // English.
        rows.fieldByName(QStringLiteral("xfNameAll"))->setValue(text("FirstNameTH") + QStringLiteral("  ") + text("LastNameTH"));
        rows.fieldByName(QStringLiteral("xfNameAllEN"))
            ->setValue(text("FirstNameEN") + QStringLiteral("  ") + text("LastNameEN"));
    };
    adsEmp->ExtraFields = &m_employeeFields;
    // Each move to another employee reopens the two detail queries for that employee.
    adsEmp->afterScroll = [this](TDataSet &) { EmployeeScrolled(); };

    adsEmpTimeBillLateRP = AddQuery(QStringLiteral("adsEmpTimeBillLateRP"), kronivo::LateReportCardsQuery());
    // Column types come from these two tables, and the setFieldType calls fix the types of the
    // columns named there.
    adsEmpTimeBillLateRP->setTypeTables({kronivo::kTimeBillTable, kronivo::kEmployeeTable});
    for (const char *column : {"FName", "LName", "DvCode", "EPos", "EMtitle"})
        adsEmpTimeBillLateRP->setFieldType(QString::fromLatin1(column), TFieldType::ftString);
    adsEmpTimeBillLateRP->setFieldType(QStringLiteral("DoMainID"), TFieldType::ftInteger);
    TWHEREItems &days = adsEmpTimeBillLateRP->WHEREItems();
    TWHEREItem &flags = days.Add();
    flags.SetItemName(QStringLiteral("InOutFlag"));
    // The two flag groups are OR-ed: with both enabled, a day matches if it shows either kind of
    // flag.
    flags.Items().SetLogicType(lgtOr);
    addFlagGroup(flags.Items(), QStringLiteral("InOutLE"), kronivo::flags::kLate, kronivo::flags::kEarly);
    addFlagGroup(flags.Items(), QStringLiteral("InOutFV"), kronivo::flags::kLateAllowed, kronivo::flags::kEarlyAllowed);
    days.AddItem(QStringLiteral("DateStart"), QVariant(), ctMoreThanAndEqual).SetFieldName(QStringLiteral("ET.WorkDate"));
    days.AddItem(QStringLiteral("DateStop"), QVariant(), ctLessThanAndEqual).SetFieldName(QStringLiteral("ET.WorkDate"));
    days.AddItem(QStringLiteral("DomainID"), QVariant()).SetFieldName(QStringLiteral("EM.DomainID"));
    days.AddItem(QStringLiteral("ShiftID"), QVariant()).SetFieldName(QStringLiteral("EM.ShiftID"));
    days.AddItem(QStringLiteral("EmpID"), QVariant()).SetFieldName(QStringLiteral("ET.EMPID"));
    days.DisableAll(true);
    AddTimeCardDayFields(m_dayFields);
    for (const char *name : {"SumLate", "SumEarly", "SumSPLate", "SumSPEarly"})
        m_dayFields.fields.push_back(calculated(QString::fromLatin1(name), TFieldType::ftInteger));
    m_dayFields.onCalcFields = [](TDataSet &rows) {
        CalcTimeCardDayFields(rows);
        const QStringList ins = slotFields("In"), outs = slotFields("Out");
        // Each value is what FindTextInFields returns for the letter over the six In fields (late
        // kinds) or the six Out fields (early kinds) of the current row.
        rows.fieldByName(QStringLiteral("SumLate"))->setValue(FindTextInFields(ins, kronivo::flags::kLate, &rows));
        rows.fieldByName(QStringLiteral("SumEarly"))->setValue(FindTextInFields(outs, kronivo::flags::kEarly, &rows));
        rows.fieldByName(QStringLiteral("SumSPLate"))->setValue(FindTextInFields(ins, kronivo::flags::kLateAllowed, &rows));
        rows.fieldByName(QStringLiteral("SumSPEarly"))->setValue(FindTextInFields(outs, kronivo::flags::kEarlyAllowed, &rows));
    };
    adsEmpTimeBillLateRP->ExtraFields = &m_dayFields;

    adsEmpAttnSum = AddQuery(QStringLiteral("adsEmpAttnSum"), kronivo::AttnSumsByTypeQuery());
    TWHEREItems &sums = adsEmpAttnSum->WHEREItems();
    sums.AddItem(QStringLiteral("EMPID"), QVariant());
    sums.AddItem(QStringLiteral("ScheduleID"), QVariant());
    TWHEREItem &types = sums.Add();
    types.SetItemName(QStringLiteral("AttnType"));
    types.Items().SetLogicType(lgtOr);
    addTypeGroup(types.Items(), QStringLiteral("LateType"), QStringLiteral("Late"), QStringLiteral("Early"));
    addTypeGroup(types.Items(), QStringLiteral("LimLateType"), QStringLiteral("LimLate"), QStringLiteral("LimEarly"));
    sums.DisableAll(true);
    ExtraField typeName;
    typeName.def = TFieldDef(QStringLiteral("xfTypeName"), TFieldType::ftString, 100);
    typeName.kind = TFieldKind::fkLookup;
    // The type name is looked up in the in-memory type table by matching ATTNTypeID to its
    // AttnTypeID.
    typeName.lookupDataSet = &m_types->memAttnSumType();
    typeName.lookupKeyFields = QStringLiteral("AttnTypeID");
    typeName.lookupResultField = QStringLiteral("Description");
    typeName.keyFields = QStringLiteral("ATTNTypeID");
    // The lookup field must stay first in the list, because NameSummaryTypesIn changes
    // fields.front().
    m_summaryFields.fields = {typeName, calculated(QStringLiteral("sAmountHour"), TFieldType::ftString, 10)};
    m_summaryFields.onCalcFields = [this](TDataSet &rows) {
        const TField *hours = rows.fieldByName(QStringLiteral("AmountHour"));
        rows.fieldByName(QStringLiteral("sAmountHour"))
            ->setValue(ReportHoursText(hours->isNull() ? QVariant() : QVariant(hours->asFloat()), IsHourMinuteMode()));
    };
    adsEmpAttnSum->ExtraFields = &m_summaryFields;

    AddDomainShiftLookups(*this, adsDomainLP, adsShiftLP);
    memLP = AddMemoryTable(QStringLiteral("memLP"), {TFieldDef(QStringLiteral("memID"), TFieldType::ftInteger),
                                                     TFieldDef(QStringLiteral("memName"), TFieldType::ftString, 50)});
    // Each connection makes a dataset available to the report layout under the given name.
    AddConnection(QStringLiteral("rdsEmp"), adsEmp);
    AddConnection(QStringLiteral("rdsEmpTimeBillLateRP"), adsEmpTimeBillLateRP);
    AddConnection(QStringLiteral("rdsEmpAttnSum"), adsEmpAttnSum);
    AddConnection(QStringLiteral("rdsEmpAttnSumType"), &m_types->memAttnSumType());
    AddConnection(QStringLiteral("RvDmemLP"), memLP);

    xrpEmpLate = AddXlsReport(QStringLiteral("xrpEmpLate"), QStringLiteral("xlsEmpLate.xls"));
    // The time-card range sits under the ALEmpMain range, so day rows are written per employee.
    xrpEmpLate->DataSources = {
        {adsEmp, QStringLiteral("ALEmpMain"), QStringLiteral("rngEmpMain"), {}, {}, {}},
        {adsEmpTimeBillLateRP, QStringLiteral("ALTimebill"), QStringLiteral("rngTimebill"), QStringLiteral("ALEmpMain"), {}, {}},
    };
    SetMasterDataset(adsEmp);
}

TDMEmpLateRP::~TDMEmpLateRP()
{
    // The scroll handler reaches into the module; none may run while it goes.
    adsEmp->afterScroll = nullptr;
}

void TDMEmpLateRP::EmployeeScrolled()
{
    for (TVLMADODataset *detail : {adsEmpTimeBillLateRP, adsEmpAttnSum}) {
        detail->close();
        // Only a run arms the link; until then the details stay closed.
        TWHEREItem *link = detail->WHEREItems().FindItem(detail == adsEmpAttnSum ? QStringLiteral("EMPID")
                                                                                 : QStringLiteral("EmpID"));
        if (!link || !link->Enabled())
            continue;
        // eof together with bof means the employee query has no rows, so there is no key to link
        // by.
        if (adsEmp->eof() && adsEmp->bof())
            continue;
        // The detail link is the employee's primary key, not the employee code used in the
        // criteria.
        link->SetValue(adsEmp->fieldByName(QStringLiteral("PK_EMPID"))->value());
        detail->open();
    }
}

void TDMEmpLateRP::NameSummaryTypesIn(int languageId)
{
    // Switches the type-name lookup to the English column for English and to the Thai column
    // otherwise; it must run before the summary query opens.
    m_summaryFields.fields.front().lookupResultField = languageId == kronivo::ui::kLangEnglish ? QStringLiteral("DescriptionEN")
                                                                                               : QStringLiteral("Description");
}

TfrmEmpLateRP::TfrmEmpLateRP(QWidget *parent)
    : EmployeeRangeReportForm(parent)
    , m_kindBox(AddCheckPairBox(chkFlagLE, chkFlagFV))
{}

void TfrmEmpLateRP::Translate()
{
    EmployeeRangeReportForm::Translate();
    setWindowTitle(tr("รายงานการมาสาย"));
    rdoSch->setText(tr("แสดงรายการตามงวด"));
    rdoDate->setText(tr("แสดงรายการตามวันที่"));
    m_kindBox->setTitle(tr("แสดงประเภทรายงาน"));
    chkFlagLE->setText(tr("มาสายนอกช่วง"));
    chkFlagFV->setText(tr("มาสายในช่วง"));
    pnlEmp->setTitle(tr("รายละเอียดพนักงาน"));
}

void TfrmEmpLateRP::FormCreate()
{
    ShowTimeModeSelectable = true;
    EmployeeRangeReportForm::FormCreate();
    // Both dates start on the date part of the report clock's current time.
    const TDateTime today = zu::datePart(zu::fromQDateTime(kronivo::report::reportNow()));
    DateDock()->SetStartDate(today);
    DateDock()->SetEndDate(today);
    // On after the form is made; the first switch of the mode turns it off.
    EmployeeDock()->SetPayTypeEnabled(true);
}

void TfrmEmpLateRP::ShowCriteriaMode()
{
    EmployeeRangeReportForm::ShowCriteriaMode();
    // The dock can still be null here, as this may run before the employee dock exists.
    if (EmployeeDock())
        EmployeeDock()->SetPayTypeEnabled(false);
}

bool TfrmEmpLateRP::Prepare(TVLMReportDM *reportModule)
{
    auto *module = qobject_cast<TDMEmpLateRP *>(reportModule);
    // A module of another type fails the run; m_prepared records the outcome either way.
    m_prepared = module && PrepareRun(*module);
    return m_prepared;
}

bool TfrmEmpLateRP::PrepareRun(TDMEmpLateRP &module)
{
    const bool byPeriod = ByPayPeriod();
    // Only date mode checks the order of the dates; in period mode the dates come from
    // ChosenRange.
    if (!byPeriod && DateDock()->GetEndDate() < DateDock()->GetStartDate())
        return false;
    module.SetHourMinuteMode(ShowTimeMode == 1);
    module.NameSummaryTypesIn(ProgramLanguage());
    TDateTime first = 0, last = 0;
    // Codes alone are criteria enough: without a period or valid dates the range stays empty.
    const bool hasCodes = EmployeeDock()->HasEmpList();
    if (byPeriod) {
        if (!ChosenRange(first, last) && !hasCodes)
            return false;
    } else {
        if (!DateDock()->IsValid() && !hasCodes)
            return false;
        first = DateDock()->GetStartDate();
        last = DateDock()->GetEndDate();
    }
    // The lookups are opened only once and stay open for later runs.
    for (TVLMADODataset *lookup : {module.adsShiftLP, module.adsDomainLP})
        if (!lookup->active())
            lookup->open();
    ResetDatasets({module.adsEmp, module.adsEmpTimeBillLateRP, module.adsEmpAttnSum});
    TWHEREItems &employees = module.adsEmp->WHEREItems();
    FillEmployeeItems(employees, QStringLiteral("EMPCODE"), QStringLiteral("DomainID"), QStringLiteral("ShiftID"));

    TWHEREItems &days = module.adsEmpTimeBillLateRP->WHEREItems();
    days.ItemByName(QStringLiteral("EmpID")).SetEnabled(true);
    TWHEREItem &flags = days.ItemByName(QStringLiteral("InOutFlag"));
    flags.SetEnabled(true);
    for (const auto &[name, box] :
         {std::pair{QStringLiteral("InOutLE"), chkFlagLE}, std::pair{QStringLiteral("InOutFV"), chkFlagFV}}) {
        TWHEREItem &group = flags.Items().ItemByName(name);
        // A group follows its check box, while every flag item inside it is enabled, so turning
        // the box back on needs no other step.
        group.SetEnabled(box->isChecked());
        for (int i = 0; i < group.Items().Count(); ++i)
            group.Items().At(i).SetEnabled(true);
    }
    // Neither box checked falls through to the in-limit branch, and AChkParam becomes 2.
    const bool both = chkFlagLE->isChecked() && chkFlagFV->isChecked();
    const char *title = nullptr;
    QString englishName;
    if (both) {
        module.ReportKind = TDMEmpLateRP::rkAll;
        title = QT_TR_NOOP("รายงานรวมการมาสายทั้งหมด");
        englishName = QStringLiteral("LATE ALL REPORT");
    } else if (chkFlagLE->isChecked()) {
        module.ReportKind = TDMEmpLateRP::rkOutLimit;
        title = QT_TR_NOOP("รายงานการมาสายของพนักงาน");
        englishName = QStringLiteral("LATE OUTLIMIT REWPORT");
    } else {
        module.ReportKind = TDMEmpLateRP::rkInLimit;
        title = QT_TR_NOOP("รายงานการมาสายอยู่ในช่วงของพนักงาน");
        englishName = QStringLiteral("LATE INLIMIT REPORT");
    }
    // The page prints in the program's language; the workbook's template
    // names the report in Thai and in English side by side.
    module.SetParam(QStringLiteral("AReportName"), tr(title));
    // The workbook gets the untranslated source title.
    module.xrpEmpLate->SetParam(QStringLiteral("reportName"), QString::fromUtf8(title));
    module.xrpEmpLate->SetParam(QStringLiteral("reportEnName"), englishName);
    if (EmployeeDock()->HasDomain())
        module.SetParam(QStringLiteral("ADomainName"), tr(" แผนก ") + EmployeeDock()->GetDomainText());

    // Only employees whose start date is on or before the last day of the range are listed.
    employees.ItemByName(QStringLiteral("Startdate")).SetActiveValue(WhereDateValue(module.adsEmp, zu::datePart(last)));
    days.ItemByName(QStringLiteral("DateStart")).SetActiveValue(WhereDateValue(module.adsEmpTimeBillLateRP, zu::datePart(first)));
    days.ItemByName(QStringLiteral("DateStop")).SetActiveValue(WhereDateValue(module.adsEmpTimeBillLateRP, zu::datePart(last)));
    TWHEREItems &sums = module.adsEmpAttnSum->WHEREItems();
    const QString caption = TimeStatusCaption(ShowTimeMode);
    if (byPeriod) {
        // Enabled with no value; EmployeeScrolled sets it to each employee's key.
        sums.ItemByName(QStringLiteral("EMPID")).SetEnabled(true);
        sums.ItemByName(QStringLiteral("ScheduleID")).SetActiveValue(PeriodDock()->GetScheduleID());
        TWHEREItem &types = sums.ItemByName(QStringLiteral("AttnType"));
        types.SetEnabled(true);
        const bool outside = module.ReportKind != TDMEmpLateRP::rkInLimit;
        const bool inside = module.ReportKind != TDMEmpLateRP::rkOutLimit;
        // The other kind's group stays enabled without values: it matches nothing.
        const auto arm = [&types](const QString &group, const QString &late, const QString &early, bool on, int a, int b) {
            TWHEREItem &item = types.Items().ItemByName(group);
            item.SetEnabled(true);
            item.Items().ItemByName(late).SetActiveValue(on ? QVariant(a) : QVariant());
            item.Items().ItemByName(early).SetActiveValue(on ? QVariant(b) : QVariant());
        };
        arm(QStringLiteral("LateType"), QStringLiteral("Late"), QStringLiteral("Early"), outside, 3, 4);
        arm(QStringLiteral("LimLateType"), QStringLiteral("LimLate"), QStringLiteral("LimEarly"), inside, 5, 6);
        // ShowSch 1 with ShowDate 0 selects the period header; the date branch passes the reverse.
        SetReportParams(&module,
                        {QStringLiteral("AUnitName"), QStringLiteral("ASChID"), QStringLiteral("ASchPayDate"),
                         QStringLiteral("AShowType"), QStringLiteral("ShowSch"), QStringLiteral("ShowDate")},
                        {caption, PeriodDock()->GetScheduleText(), ShortDateText(PeriodDock()->GetPaymentDate()),
                         PeriodDock()->GetSchTypeText(), 1, 0});
    } else {
        // Summary rows belong to pay periods: none for a range of dates.
        sums.ItemByName(QStringLiteral("ScheduleID")).SetActiveValue(0);
        SetReportParams(&module,
                        {QStringLiteral("ADateST"), QStringLiteral("AdateSP"), QStringLiteral("ShowDate"),
                         QStringLiteral("ShowSch"), QStringLiteral("AUnitName")},
                        {ShortDateText(first), ShortDateText(last), 1, 0, caption});
    }
    SetReportParams(
        &module, {QStringLiteral("AspV"), QStringLiteral("AspF"), QStringLiteral("ARangeText")},
        {QString(QChar(219)), QString(QChar(220)), ShortDateText(first) + QStringLiteral(" - ") + ShortDateText(last)});
    XlsReport &excel = *module.xrpEmpLate;
    // The workbook's parameters are set in both modes, so in date mode the period values are
    // whatever the period dock holds.
    excel.SetParam(QStringLiteral("pmSchName"), PeriodDock()->GetSchTypeText());
    excel.SetParam(QStringLiteral("pmUnitType"), GetTimeUnitCaption(ShowTimeMode, false));
    excel.SetParam(QStringLiteral("pmEnUnitType"), GetTimeUnitCaption(ShowTimeMode, true));
    excel.SetParam(QStringLiteral("pmSchPaydate"), ShortDateText(PeriodDock()->GetPaymentDate()));
    excel.SetParam(QStringLiteral("pmSchID"), PeriodDock()->GetScheduleNo());
    excel.SetParam(QStringLiteral("pmdateST"), ShortDateText(first));
    excel.SetParam(QStringLiteral("pmdateSP"), ShortDateText(last));

    // The layout is chosen before the employee query opens, and opening it runs EmployeeScrolled
    // for the first employee.
    UseReportLayout(module, QStringLiteral("EmpLateRP.rav"), kEmpLateReport, {module.adsEmp});
    module.adsEmp->open();
    // With no matching employees the run stops, and AChkParam is not set.
    if (!HasRows(module.adsEmp))
        return false;
    module.SetParam(QStringLiteral("AChkParam"), both ? int(TDMEmpLateRP::rkAll) : chkFlagLE->isChecked() ? 1 : 2);
    return true;
}

bool TfrmEmpLateRP::Output()
{
    auto *module = qobject_cast<TDMEmpLateRP *>(GetReportDM());
    // In workbook mode the module's workbook export writes the output instead of the layout;
    // without a module of this type the base output runs.
    if (ExcelMode && module)
        return module->xrpEmpLate->Report();
    return TVLMReportForm::Output();
}
