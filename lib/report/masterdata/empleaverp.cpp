/*
 * Builds the leave report's module and form. The module's query joins employees to their leave
 * rows. Each row gets a LeaveName looked up by matching LeaveTypeID against PK_EMPLeaveTypeID in
 * the leave-type query. PrepareModule takes the range from the pay-period dock or the date dock,
 * filters employees and leave dates, and opens the lookups. It then hands the joined rows to the
 * layout with period and range parameters.
 */
#include "report/masterdata/empleaverp.h"

#include "dataset/filtering/vlmadodataset.h"
#include "report/employees/empdock.h"
#include "report/pickers/timedock.h"
#include "report/pickers/wischedule.h"
#include "report/reportclock.h"
#include "report/reportstrings.h"
#include "report/shared/modulesetup.h"
#include "report/shared/queryconditions.h"
#include "report/shared/timetexts.h"
#include "timeobject/stores/employeestore.h"
#include "timeobject/stores/leavestore.h"
#include "ui/forms/vlmbaseform.h"
#include "ui/prompts/promptservice.h"

namespace {

const QString kEmpLeaveReport = QStringLiteral("rptEmpLeaveRP");

} // namespace

TDMEmpLeaveRP::TDMEmpLeaveRP(QObject *parent)
    : TVLMReportDM(parent)
{
    adsEmp = AddQuery(QStringLiteral("adsEmp"), kronivo::EmployeesWithLeaveQuery());
    adsEmp->setTypeTables({kronivo::kEmployeeTable, kronivo::kLeaveTable});
    adsEmp->setFieldType(QStringLiteral("EmpID"), TFieldType::ftInteger);
    TWHEREItems &items = adsEmp->WHEREItems();
    items.AddItem(QStringLiteral("EmpCode"), QVariant(), ctIn).SetFieldName(QStringLiteral("EM.EMPCode"));
    items.AddItem(QStringLiteral("DoMainID"), QVariant()).SetFieldName(QStringLiteral("EM.DomainID"));
    items.AddItem(QStringLiteral("ShiftID"), QVariant()).SetFieldName(QStringLiteral("EM.ShiftID"));
    // StartDate and StopDate bound the leave date inclusively at both ends.
    items.AddItem(QStringLiteral("StartDate"), QVariant(), ctMoreThanAndEqual).SetFieldName(QStringLiteral("LV.LeaveDate"));
    items.AddItem(QStringLiteral("StopDate"), QVariant(), ctLessThanAndEqual).SetFieldName(QStringLiteral("LV.LeaveDate"));
    items.DisableAll(true);
    adsLeave = AddQuery(QStringLiteral("adsLeave"), kronivo::LeaveTypesQuery());
    // Names resolve only while adsLeave is open, and PrepareModule opens it.
    ExtraField leaveName;
    leaveName.def = TFieldDef(QStringLiteral("LeaveName"), TFieldType::ftString, 100);
    leaveName.kind = TFieldKind::fkLookup;
    leaveName.lookupDataSet = adsLeave;
    leaveName.lookupKeyFields = QStringLiteral("PK_EMPLeaveTypeID");
    leaveName.lookupResultField = QStringLiteral("LeaveName");
    leaveName.keyFields = QStringLiteral("LeaveTypeID");
    m_leaveName.fields = {leaveName};
    adsEmp->ExtraFields = &m_leaveName;
    AddDomainShiftLookups(*this, adsDomainLP, adsShiftLP);
    AddConnection(QStringLiteral("rdsEmp"), adsEmp);
    AddConnection(QStringLiteral("rdsLeave"), adsLeave);
    SetMasterDataset(adsEmp);
}

TfrmEmpLeaveRP::TfrmEmpLeaveRP(QWidget *parent)
    : ReportFormFor(parent)
{}

void TfrmEmpLeaveRP::Translate()
{
    EmployeeRangeReportForm::Translate();
    setWindowTitle(tr("รายงานการลางาน"));
}

void TfrmEmpLeaveRP::FormCreate()
{
    EmployeeRangeReportForm::FormCreate();
    // Done after the base FormCreate, with the employee dock in place.
    EmployeeDock()->SetShiftChecked(true);
}

bool TfrmEmpLeaveRP::PrepareModule(TDMEmpLeaveRP *module)
{
    ResetDatasets({module->adsEmp, module->adsLeave});
    TWHEREItems &items = module->adsEmp->WHEREItems();
    FillEmployeeItems(items, QStringLiteral("EmpCode"), QStringLiteral("DoMainID"), QStringLiteral("ShiftID"));
    TDateTime first = 0, last = 0;
    // Unlike a failed range check, this path always goes ahead: the range is read straight from
    // the active dock.
    if (ByPayPeriod()) {
        first = PeriodDock()->BeginDate();
        last = PeriodDock()->EndDate();
    } else {
        first = DateDock()->GetStartDate();
        last = DateDock()->GetEndDate();
    }
    // The whole of the last day: leave rows may carry a time.
    items.ItemByName(QStringLiteral("StartDate")).SetActiveValue(WhereDateValue(module->adsEmp, zu::datePart(first)));
    // Example: a last date of 31 March 14:00 becomes 31 March 00:00, then 1 April 00:00, then 31
    // March 23:59:59.999 after subtracting one millisecond (1/86400000 of a day).
    items.ItemByName(QStringLiteral("StopDate"))
        .SetActiveValue(WhereDateValue(module->adsEmp, zu::datePart(last) + 1 - 1.0 / 86400000.0));
    // adsLeave is opened here along with the domain and shift lookups, since the LeaveName field
    // reads from it.
    for (TVLMADODataset *lookup : {module->adsDomainLP, module->adsShiftLP, module->adsLeave})
        if (!lookup->active())
            lookup->open();
    UseReportLayout(*module, QStringLiteral("EmpLeaveRP.rav"), kEmpLeaveReport, {module->adsEmp});
    SetReportParams(module,
                    {QStringLiteral("ASchPayDate"), QStringLiteral("AShowType"), QStringLiteral("ShowSch"),
                     QStringLiteral("ADateSt"), QStringLiteral("ADateSp")},
                    {ShortDateText(PeriodDock()->GetPaymentDate()), PeriodDock()->GetSchTypeText(),
                     PeriodDock()->GetScheduleText(), ShortDateText(first), ShortDateText(last)});
    return true;
}

// The employee-and-leave query supplies the report's rows.
TDataSet *TfrmEmpLeaveRP::ReportRows(TDMEmpLeaveRP *module)
{
    return module->adsEmp;
}
