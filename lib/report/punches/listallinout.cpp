#include "report/punches/listallinout.h"

#include "dataset/memorydata.h"
#include "dataset/vlmadodataset.h"
#include "report/employees/empdock.h"
#include "report/reportstrings.h"
#include "report/shared/reportutils.h"
#include "timeobject/daystatus.h"
#include "ui/promptservice.h"

#include <QtCore/QCoreApplication>

namespace {

const QString kReportName = QStringLiteral("rptEmpListAllInOut");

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

QString ioName(const QVariant &flag)
{
    if (flag.isNull())
        return {};
    switch (flag.toInt()) {
    case kronivo::codeOf(kronivo::PunchInOut::In): return QCoreApplication::translate("TDMEmpListAllInOut", "เวลาเข้า");
    case kronivo::codeOf(kronivo::PunchInOut::Out): return QCoreApplication::translate("TDMEmpListAllInOut", "เวลาออก");
    default: return {};
    }
}

} // namespace

TDMEmpListAllInOut::TDMEmpListAllInOut(QObject *parent)
    : TVLMDayPunchDM(parent)
{
    MakeRowTable(QStringLiteral("memListAllInOut"), QStringLiteral("rdsMemListAllInOut"), listFields());
    memListAllInOut = Rows;
    TVLMExtraField name;
    name.def = TFieldDef(QStringLiteral("xfIOName"), TFieldType::ftString, 20);
    name.kind = TFieldKind::fkCalculated;
    m_ioName.fields = {name};
    m_ioName.onCalcFields = [](TDataSet &rows) {
        rows.fieldByName(QStringLiteral("xfIOName"))->setValue(ioName(rows.fieldByName(QStringLiteral("InOutFlag"))->value()));
    };
    adsUseTimeLog->ExtraFields = &m_ioName;
    // A row filled from a time card slot gets its kind here.
    memListAllInOut->beforePost = [](TDataSet &rows) {
        rows.fieldByName(QStringLiteral("xfIOName"))->setValue(ioName(rows.fieldByName(QStringLiteral("InOutFlag"))->value()));
    };
    AddConnection(QStringLiteral("rdsEmpShiftLP"), adsEmpShiftLP);
}

void TDMEmpListAllInOut::FillRows(TVLMADODataset *source, bool rawPunches)
{
    FillPunchRows(source, memListAllInOut, rawPunches, WindowBegin, WindowEnd);
}

TfrmEmpListAllInOut::TfrmEmpListAllInOut(QWidget *parent)
    : TVLMDayPunchForm(ShiftChoice::EmployeeDock, parent)
{}

bool TfrmEmpListAllInOut::Prepare(TVLMReportDM *reportModule)
{
    auto *module = qobject_cast<TDMEmpListAllInOut *>(reportModule);
    if (!module)
        return false;
    module->ClearRows();
    const QVariant shift = ArmEmployees(*module);
    if (!module->BuildRows(MakeChoice(shift)) || (EmployeeDock()->HasShift() && shift.toInt() == 0)) {
        kronivo::showError(ReportText::SelectValidCriteria());
        return true; // the empty table gives the no-data message
    }
    module->SetParam(QStringLiteral("ANameRP"), RawPunches() ? tr("รายงานสถานะเวลาการเข้าออกของพนักงาน จากตารางจริง")
                                                             : tr("รายงานสถานะเวลาเข้าออกของพนักงาน จากตารางสรุป"));
    module->SetParam(QStringLiteral("ADate"), ShortDateText(module->WindowBegin));
    module->LoadProject(QStringLiteral("EmpListAllInOut.rav"));
    if (!module->SelectReport(kReportName))
        kronivo::showWarning(ReportText::CanNotSelectReport());
    RegisterReportDatasets(module, kReportName, {module->memListAllInOut});
    module->SetBindMode(TVLMReportDM::bmCustom);
    return true;
}

bool TfrmEmpListAllInOut::IsNoData()
{
    auto *module = qobject_cast<TDMEmpListAllInOut *>(GetReportDM());
    return !module || !module->memListAllInOut->active() || module->memListAllInOut->isEmpty();
}
