/*
 * Builds the two punch reports of a day that have one row per employee. TDMEmpPunchInRP walks the
 * ordered source once and folds each employee's punches, or one time card, into a row with an in
 * time and an out time. Its flag decides whether the out time is kept and whether the two
 * full-name columns exist. TDMEmpInOutRP sets that flag, adds the Excel output over the same table
 * and can reorder the time card query by first In. Each form's PrepareModule clears the rows, arms
 * the employees and builds the rows, then sets the parameters and the layout.
 */
#include "report/punches/punchinrp.h"

#include "dataset/filtering/vlmadodataset.h"
#include "dataset/rows/memorydata.h"
#include "report/datasetrows.h"
#include "report/reportstrings.h"
#include "report/shared/modulesetup.h"
#include "report/shared/queryconditions.h"
#include "report/shared/timetexts.h"
#include "report/vlmxlsreport.h"
#include "ui/prompts/promptservice.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QRadioButton>

namespace {

// Nine columns are shared by both reports. The first-in / last-out report adds the two full-name
// columns, which FillRows writes only under the same flag.
std::vector<TFieldDef> punchInFields(bool firstInLastOut)
{
    std::vector<TFieldDef> fields{TFieldDef(QStringLiteral("mDateST"), TFieldType::ftDateTime),
                                  TFieldDef(QStringLiteral("mDateSP"), TFieldType::ftDateTime),
                                  TFieldDef(QStringLiteral("mECode"), TFieldType::ftString, 20),
                                  TFieldDef(QStringLiteral("mFName"), TFieldType::ftString, 50),
                                  TFieldDef(QStringLiteral("mLName"), TFieldType::ftString, 50),
                                  TFieldDef(QStringLiteral("mInTime"), TFieldType::ftDateTime),
                                  TFieldDef(QStringLiteral("mOutTime"), TFieldType::ftDateTime),
                                  TFieldDef(QStringLiteral("mShiftID"), TFieldType::ftInteger),
                                  TFieldDef(QStringLiteral("mShiftName"), TFieldType::ftString, 50)};
    if (firstInLastOut) {
        fields.emplace_back(QStringLiteral("mEnNameAll"), TFieldType::ftString, 50);
        fields.emplace_back(QStringLiteral("mNameAll"), TFieldType::ftString, 50);
    }
    return fields;
}

// A missing field reads as an empty string, so the name joins below never see a null.
QString text(const TDataSet &rows, const char *name)
{
    const TField *field = rows.findField(QString::fromLatin1(name));
    return field ? field->asString() : QString();
}

const QString kPunchInReport = QStringLiteral("rptEmpPunchInRP");
const QString kInOutReport = QStringLiteral("rptEmpInOutTimeRP");

} // namespace

TDMEmpPunchInRP::TDMEmpPunchInRP(QObject *parent)
    : TDMEmpPunchInRP(false, parent)
{}

// The flag fixes the columns at construction and is kept for FillRows. The public constructor
// passes false, which gives the clock-in report.
TDMEmpPunchInRP::TDMEmpPunchInRP(bool firstInLastOut, QObject *parent)
    : DayPunchDM(parent)
    , m_firstInLastOut(firstInLastOut)
{
    MakeRowTable(QStringLiteral("memPunchIn"), QStringLiteral("rdsMemPunchIn"), punchInFields(firstInLastOut));
    memPunchIn = Rows;
}

void TDMEmpPunchInRP::FillRows(TVLMADODataset *source, bool rawPunches)
{
    // One row per employee: the source is ordered by shift and code, so an
    // employee's punches (oldest first) or time card stand together.
    for (source->first(); !source->eof();) {
        // The loop header only starts at the first row. Each branch below moves the source on
        // itself, and the raw branch moves past a whole employee.
        const QString code = text(*source, "EMPCode");
        const QVariantList row{WindowBegin,
                               WindowEnd,
                               code,
                               text(*source, "FName"),
                               text(*source, "LName"),
                               source->fieldByName(QStringLiteral("ShiftID"))->value()};
        // These are the full name, the English full name and the shift name, all taken from the
        // group's first row. The name parts are joined with two spaces.
        const QVariantList names{text(*source, "FName") + QStringLiteral("  ") + text(*source, "LName"),
                                 text(*source, "FirstNameEN") + QStringLiteral("  ") + text(*source, "LastNameEN"),
                                 text(*source, "SHIFTNAME")};
        QVariant in, out;
        // The first row's punch is the in time, and each later row with the same code overwrites
        // the out time. For example, punches 07:55, 12:01 and 17:03 give in 07:55 and out 17:03,
        // and a single punch gives the same time for both.
        if (rawPunches) {
            in = out = source->fieldByName(QStringLiteral("WorkTime"))->value();
            for (source->next(); !source->eof() && text(*source, "EMPCode") == code; source->next())
                out = source->fieldByName(QStringLiteral("WorkTime"))->value();
            if (!m_firstInLastOut)
                out = QVariant(); // the clock-in report: the first punch only
        } else {
            in = TimeCardEdge(*source, true);
            out = TimeCardEdge(*source, false);
            source->next();
        }
        memPunchIn->append();
        SetFieldValues(memPunchIn,
                       {QStringLiteral("mDateST"), QStringLiteral("mDateSP"), QStringLiteral("mECode"), QStringLiteral("mFName"),
                        QStringLiteral("mLName"), QStringLiteral("mShiftID")},
                       row);
        SetFieldValues(memPunchIn, {QStringLiteral("mInTime"), QStringLiteral("mOutTime")}, {in, out});
        // The clock-in report heads its shifts by name too.
        SetFieldValues(memPunchIn, {QStringLiteral("mShiftName")}, {names.at(2)});
        if (m_firstInLastOut)
            SetFieldValues(memPunchIn, {QStringLiteral("mNameAll"), QStringLiteral("mEnNameAll")}, {names.at(0), names.at(1)});
        memPunchIn->post();
    }
}

TDMEmpInOutRP::TDMEmpInOutRP(QObject *parent)
    : TDMEmpPunchInRP(true, parent)
{
    xrpEmpPunchIn = AddXlsReport(QStringLiteral("xrpEmpPunchIn"), QStringLiteral("xlsEmpInOut.xls"));
    xrpEmpPunchIn->DataSources = {{memPunchIn, QStringLiteral("ALEmpInOut"), QStringLiteral("RngMemInOut"), {}, {}, {}}};
}

void TDMEmpInOutRP::SetTimeCardOrder(bool byTimeIn)
{
    // The default order groups cards by shift, then code, then work date. By time in, cards sort
    // on In1 to In6 in turn, each wrapped in NullsLastOrder, and only then on shift and code.
    QString order = QStringLiteral("HM.ShiftID, HM.EMPCode, HG.WorkDate");
    if (byTimeIn) {
        QStringList terms;
        for (int slot = 1; slot <= 6; ++slot)
            terms << NullsLastOrder(QStringLiteral("HG.In%1").arg(slot));
        order = terms.join(QStringLiteral(", ")) + QStringLiteral(", HM.ShiftID, HM.EMPCode");
    }
    // The query is closed before its text changes, so the new order is used when it is next
    // opened.
    adsUseTimebill->close();
    adsUseTimebill->setCommandText(TimeCardSql(order));
}

// -- clock-in ------------------------------------------------------------------------

TfrmEmpPunchInRP::TfrmEmpPunchInRP(QWidget *parent)
    : ReportFormFor(ShiftChoice::ShiftBox, parent)
{}

QString TfrmEmpPunchInRP::DateLabelText() const
{
    return tr("เลือกวันที่เข้างาน");
}

bool TfrmEmpPunchInRP::PrepareModule(TDMEmpPunchInRP *module)
{
    // Bad criteria still return true, because ClearRows has left the table empty and the run ends
    // with the no-data message.
    module->ClearRows();
    const QVariant shift = ArmEmployees(*module);
    // ShiftChoiceMissing is checked first, so BuildRows is skipped when the shift box is ticked
    // without a shift.
    if (ShiftChoiceMissing() || !module->BuildRows(MakeChoice(shift))) {
        kronivo::showError(ReportText::SelectValidCriteria());
        return true;
    }
    module->SetParam(QStringLiteral("AnameRP"),
                     RawPunches() ? tr("รายงานเวลาเข้างานของพนักงาน จากตารางจริง") : tr("รายงานเวลาเข้างานของพนักงาน จากตารางสรุป"));
    module->SetParam(QStringLiteral("ADate"), ShortDateText(module->WindowBegin));
    UseReportLayout(*module, QStringLiteral("EMPPunchInRP.rav"), kPunchInReport, {module->memPunchIn});
    return true;
}

bool TfrmEmpPunchInRP::IsNoData()
{
    TDMEmpPunchInRP *module = ReportModule();
    return !module || !module->memPunchIn->active() || module->memPunchIn->isEmpty();
}

// -- first in, last out ------------------------------------------------------------------

TfrmEmpInOutRP::TfrmEmpInOutRP(QWidget *parent)
    : ReportFormFor(ShiftChoice::ShiftBox, parent)
    , rdoEcodeFilter(new QRadioButton(m_criteria))
    , rdoTimeinFilter(new QRadioButton(m_criteria))
{
    // The radios are placed at rows 4 and 5, spanning two columns, only when the criteria box has
    // a grid layout.
    if (auto *grid = qobject_cast<QGridLayout *>(m_criteria->layout())) {
        grid->addWidget(rdoEcodeFilter, 4, 0, 1, 2);
        grid->addWidget(rdoTimeinFilter, 5, 0, 1, 2);
    }
    rdoEcodeFilter->setChecked(true);
}

void TfrmEmpInOutRP::Translate()
{
    DayPunchForm::Translate();
    rdoEcodeFilter->setText(tr("เรียงข้อมูลตามรหัสพนักงาน"));
    rdoTimeinFilter->setText(tr("เรียงข้อมูลตามเวลาเข้างาน"));
}

void TfrmEmpInOutRP::SourceChanged()
{
    // Raw punches force the employee-code order and disable the time-in choice. Time cards enable
    // it again but leave the checked radio as it is.
    DayPunchForm::SourceChanged();
    // Raw punches come by employee only.
    if (RawPunches())
        rdoEcodeFilter->setChecked(true);
    rdoTimeinFilter->setEnabled(!RawPunches());
}

bool TfrmEmpInOutRP::PrepareModule(TDMEmpInOutRP *module)
{
    // Report names go to both outputs before the rows exist. SetTimeCardOrder must run before
    // BuildRows so the time card query uses the chosen order, and time-in order applies to time
    // cards only.
    const bool raw = RawPunches();
    const QString name = raw ? tr("รายงานเวลาเข้าออกพนักงาน จากตารางจริง") : tr("รายงานเวลาเข้าออกพนักงาน จากตารางสรุป");
    module->SetParam(QStringLiteral("ANameRP"), name);
    XlsReport &excel = *module->xrpEmpPunchIn;
    excel.SetParam(QStringLiteral("ReportName"), name);
    excel.SetParam(QStringLiteral("EnReportName"),
                   raw ? QStringLiteral("DAILY IN-OUT TIMELOG REPORT") : QStringLiteral("DAILY IN-OUT TIMEBILL REPORT"));
    module->SetTimeCardOrder(!raw && rdoTimeinFilter->isChecked());
    module->ClearRows();
    const QVariant shift = ArmEmployees(*module);
    const DayPunchDM::Choice choice = MakeChoice(shift);
    // The window counts from the shift's start only for raw punches, with the shift day start box
    // ticked and a shift chosen. With every shift (a null id), both outputs say the window is that
    // of the day.
    const bool shiftStart = choice.rawPunches && choice.shiftDayStart && !shift.isNull();
    excel.SetParam(QStringLiteral("pmEnStartTimeStatus"),
                   shiftStart ? QStringLiteral("From WorkShift Data") : QStringLiteral("of the Day"));
    excel.SetParam(QStringLiteral("pmStartTimeStatus"), shiftStart ? tr("ของกะ") : tr("ของวัน"));
    // Unlike the clock-in form, bad criteria here show information and return false.
    if (ShiftChoiceMissing() || !module->BuildRows(choice)) {
        kronivo::showInformation(ReportText::SelectValidCriteria());
        return false;
    }
    const QString format = QStringLiteral("dd/MM/yy hh:mm");
    // The window bounds go to Excel as text, with a two-digit day, month and year followed by
    // hours and minutes.
    excel.SetParam(QStringLiteral("pmBeginDate"), zu::toQDateTime(module->WindowBegin).toString(format));
    excel.SetParam(QStringLiteral("pmEndDate"), zu::toQDateTime(module->WindowEnd).toString(format));
    // AInTime is 1 for a window that starts at the shift and 0 otherwise. ADate takes the date
    // part of the chosen date, not WindowBegin.
    SetReportParams(module, {QStringLiteral("AInTime"), QStringLiteral("ADate")},
                    {shiftStart ? 1 : 0, ShortDateText(zu::datePart(choice.date))});
    UseReportLayout(*module, QStringLiteral("EMPInOutTimeRP.rav"), kInOutReport, {module->memPunchIn});
    return true;
}

bool TfrmEmpInOutRP::IsNoData()
{
    TDMEmpInOutRP *module = ReportModule();
    return !module || !module->memPunchIn->active() || module->memPunchIn->isEmpty();
}

// Excel mode with a TDMEmpInOutRP module runs the Excel report and returns its result; anything
// else goes to the base output.
bool TfrmEmpInOutRP::Output()
{
    auto *module = qobject_cast<TDMEmpInOutRP *>(GetReportDM());
    if (ExcelMode && module)
        return module->xrpEmpPunchIn->Report();
    return TVLMReportForm::Output();
}
