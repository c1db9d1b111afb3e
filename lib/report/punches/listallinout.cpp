/*
 * Builds the all-punches report. TDMEmpListAllInOut keeps one memory table, which FillPunchRows
 * fills with a row per raw punch or per filled time card slot. Each row's kind is named from its
 * InOutFlag twice: by a calculated field on the raw punch source, and again just before the row is
 * posted. TfrmEmpListAllInOut arms the employees from the dock, has the module build the rows,
 * then sets the title and date parameters and picks the layout.
 */
#include "report/punches/listallinout.h"

#include "dataset/filtering/vlmadodataset.h"
#include "dataset/rows/memorydata.h"
#include "report/employees/empdock.h"
#include "report/punches/punchrows.h"
#include "report/reportstrings.h"
#include "report/shared/modulesetup.h"
#include "report/shared/timetexts.h"
#include "timeobject/attendance/daystatus.h"
#include "ui/prompts/promptservice.h"

#include <QtCore/QCoreApplication>

namespace {

const QString kListAllInOutReport = QStringLiteral("rptEmpListAllInOut");

// Columns of memListAllInOut. xfIOName is stored here, so rows copied from raw punches and rows
// made from time card slots both carry their kind.
std::vector<TFieldDef> listFields()
{
    return {TFieldDef(QStringLiteral("mDateST"), TFieldType::ftDateTime),
            TFieldDef(QStringLiteral("mDateSP"), TFieldType::ftDateTime),
            TFieldDef(QStringLiteral("mECode"), TFieldType::ftString, 20),
            TFieldDef(QStringLiteral("mFName"), TFieldType::ftString, 50),
            TFieldDef(QStringLiteral("mLName"), TFieldType::ftString, 50),
            TFieldDef(QStringLiteral("mShiftName"), TFieldType::ftString, 50),
            TFieldDef(QStringLiteral("xfIOName"), TFieldType::ftString, 20),
            TFieldDef(QStringLiteral("mShiftID"), TFieldType::ftInteger),
            TFieldDef(QStringLiteral("WorkTime"), TFieldType::ftDateTime),
            TFieldDef(QStringLiteral("InOutFlag"), TFieldType::ftInteger),
            TFieldDef(QStringLiteral("Processed"), TFieldType::ftInteger),
            TFieldDef(QStringLiteral("Cancelled"), TFieldType::ftInteger),
            TFieldDef(QStringLiteral("Source"), TFieldType::ftInteger)};
}

// A null flag gives an empty text. Otherwise punchInOutOf maps the number to In or Out, each with
// its own translated text, and any other kind gives an empty text.
QString ioName(const QVariant &flag)
{
    if (flag.isNull())
        return {};
    switch (kronivo::punchInOutOf(flag.toInt())) {
    case kronivo::PunchInOut::In: return QCoreApplication::translate("TDMEmpListAllInOut", "เวลาเข้า");
    case kronivo::PunchInOut::Out: return QCoreApplication::translate("TDMEmpListAllInOut", "เวลาออก");
    default: return {};
    }
}

} // namespace

TDMEmpListAllInOut::TDMEmpListAllInOut(QObject *parent)
    : DayPunchDM(parent)
{
    MakeRowTable(QStringLiteral("memListAllInOut"), QStringLiteral("rdsMemListAllInOut"), listFields());
    memListAllInOut = Rows;
    // The calculated kind sits on adsUseTimeLog, the raw punch source, so AppendPunchRow finds an
    // xfIOName value there to copy.
    ExtraField name;
    name.def = TFieldDef(QStringLiteral("xfIOName"), TFieldType::ftString, 20);
    name.kind = TFieldKind::fkCalculated;
    m_ioName.fields = {name};
    m_ioName.onCalcFields = [](TDataSet &rows) {
        rows.fieldByName(QStringLiteral("xfIOName"))->setValue(ioName(rows.fieldByName(QStringLiteral("InOutFlag"))->value()));
    };
    adsUseTimeLog->ExtraFields = &m_ioName;
    // A row filled from a time card slot gets its kind here.
    memListAllInOut->beforePost = [](TDataSet &rows) {
        // This runs on every post, so a copied raw row also has its kind set again from the same
        // InOutFlag.
        rows.fieldByName(QStringLiteral("xfIOName"))->setValue(ioName(rows.fieldByName(QStringLiteral("InOutFlag"))->value()));
    };
    AddConnection(QStringLiteral("rdsEmpShiftLP"), adsEmpShiftLP);
}

void TDMEmpListAllInOut::FillRows(TVLMADODataset *source, bool rawPunches)
{
    // Every row gets WindowBegin and WindowEnd as its mDateST and mDateSP.
    FillPunchRows(source, memListAllInOut, rawPunches, WindowBegin, WindowEnd);
}

TfrmEmpListAllInOut::TfrmEmpListAllInOut(QWidget *parent)
    : ReportFormFor(ShiftChoice::EmployeeDock, parent)
{}

bool TfrmEmpListAllInOut::PrepareModule(TDMEmpListAllInOut *module)
{
    // Cleared first so that a rejected build leaves an empty table for IsNoData.
    module->ClearRows();
    const QVariant shift = ArmEmployees(*module);
    // The criteria are rejected when the build fails, or when the dock reports a shift but the
    // chosen id converts to 0; a null id also converts to 0.
    if (!module->BuildRows(MakeChoice(shift)) || (EmployeeDock()->HasShift() && shift.toInt() == 0)) {
        kronivo::showError(ReportText::SelectValidCriteria());
        return true; // the empty table gives the no-data message
    }
    module->SetParam(QStringLiteral("ANameRP"), RawPunches() ? tr("รายงานสถานะเวลาการเข้าออกของพนักงาน จากตารางจริง")
                                                             : tr("รายงานสถานะเวลาเข้าออกของพนักงาน จากตารางสรุป"));
    module->SetParam(QStringLiteral("ADate"), ShortDateText(module->WindowBegin));
    UseReportLayout(*module, QStringLiteral("EmpListAllInOut.rav"), kListAllInOutReport, {module->memListAllInOut});
    return true;
}

bool TfrmEmpListAllInOut::IsNoData()
{
    TDMEmpListAllInOut *module = ReportModule();
    // There is no data when the module is missing, or when its table is closed or has no rows.
    return !module || !module->memListAllInOut->active() || module->memListAllInOut->isEmpty();
}
