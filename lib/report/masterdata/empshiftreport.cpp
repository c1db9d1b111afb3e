/*
 * Builds the shift timetable report from a master query of shifts and a detail query of weekday
 * rows, which carries a calculated day-name column. The master's afterScroll handler keeps the two
 * in step by reopening the detail for each shift the cursor lands on. The form's two checkboxes
 * act as an exclusive pair beside a shift combo filled from the time-bill lookup. PrepareModule
 * arms the shift condition when one real shift is chosen. It refuses with a message when the
 * choice gives no valid filter, and otherwise binds the layout to the master query.
 */
#include "report/masterdata/empshiftreport.h"

#include "dataset/filtering/vlmadodataset.h"
#include "report/datasetrows.h"
#include "report/pickers/lookupcombo.h"
#include "report/reportstrings.h"
#include "report/shared/emptimebilllookup.h"
#include "report/shared/modulesetup.h"
#include "report/shared/timetexts.h"
#include "timebill/stores/shiftstore.h"
#include "ui/prompts/promptservice.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QVBoxLayout>

namespace {
const QString kEmpShiftReport = QStringLiteral("rptEmpShift");
}

TDMEmpShiftReport::TDMEmpShiftReport(QObject *parent)
    : TVLMReportDM(parent)
{
    idsEmpShift = AddQuery(QStringLiteral("idsEmpShift"), kronivo::ShiftsQuery());
    idsEmpShift->WHEREItems().AddItem(QStringLiteral("EMPSHIFTID"), QVariant()).SetFieldName(QStringLiteral("PK_EMPSHIFTID"));
    // The shift condition starts disabled, so the master lists every shift until PrepareModule
    // arms it.
    idsEmpShift->WHEREItems().DisableAll(true);
    idsEmpShiftDetail = AddQuery(QStringLiteral("idsEmpShiftDetail"), kronivo::ShiftDaysQuery());
    // Unlike the master's condition, this one is not disabled: afterScroll sets it to the current
    // shift's key before every open.
    idsEmpShiftDetail->WHEREItems().AddItem(QStringLiteral("EmpShiftID"), QVariant()).SetFieldName(QStringLiteral("EMPSHIFTID"));
    ExtraField dayName;
    dayName.def = TFieldDef(QStringLiteral("xfDayName"), TFieldType::ftString, 50);
    dayName.kind = TFieldKind::fkCalculated;
    m_detailFields.fields = {dayName};
    // The handler runs for each detail row. A missing or null WeekDay leaves xfDayName empty
    // instead of failing.
    m_detailFields.onCalcFields = [](TDataSet &rows) {
        QString name;
        const TField *weekDay = rows.findField(QStringLiteral("WeekDay"));
        if (weekDay && !weekDay->isNull())
            name = DayNameIn(weekDay->asInteger(), true, ProgramLanguage()); // as the layout prints
        rows.fieldByName(QStringLiteral("xfDayName"))->setValue(name);
    };
    // The dataset points at this module's own m_detailFields member.
    idsEmpShiftDetail->ExtraFields = &m_detailFields;
    // The weekday rows follow the shift the layout is on.
    idsEmpShift->afterScroll = [this](TDataSet &shifts) {
        // The detail is closed first, so when the master is at eof it stays closed and shows no
        // rows left over from the previous shift.
        idsEmpShiftDetail->close();
        if (shifts.eof())
            return;
        idsEmpShiftDetail->WHEREItems()
            .ItemByName(QStringLiteral("EmpShiftID"))
            .SetActiveValue(shifts.fieldByName(QStringLiteral("PK_EMPSHIFTID"))->asInteger());
        idsEmpShiftDetail->open();
    };
    AddConnection(QStringLiteral("rdsEmpShift"), idsEmpShift);
    AddConnection(QStringLiteral("rdsEmpShiftDetail"), idsEmpShiftDetail);
    SetMasterDataset(idsEmpShift);
}

TDMEmpShiftReport::~TDMEmpShiftReport()
{
    // The handler captures this. Clearing it keeps a scroll of the shift query during teardown
    // from calling into a module already being destroyed.
    idsEmpShift->afterScroll = nullptr;
}

TfrmEmpShiftReport::TfrmEmpShiftReport(QWidget *parent)
    : ReportFormFor(parent)
    , m_box(new QGroupBox(this))
    , chkOneType(new QCheckBox(m_box))
    , chkAllType(new QCheckBox(m_box))
    , lcbEmpShift(new LookupCombo(m_box))
{
    auto *grid = new QGridLayout(m_box);
    grid->addWidget(chkOneType, 0, 0);
    grid->addWidget(lcbEmpShift, 0, 1);
    grid->addWidget(chkAllType, 1, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(m_box);
    layout->addStretch();
    // The form starts with "all shifts" checked and the combo disabled.
    chkAllType->setChecked(true);
    lcbEmpShift->setEnabled(false);
    // clicked fires only on user clicks and drives the pairing. toggled also fires on the
    // setChecked calls made by Clicked, so the combo's enabled state follows every change.
    connect(chkOneType, &QCheckBox::clicked, this, [this] { Clicked(chkOneType, chkAllType); });
    connect(chkAllType, &QCheckBox::clicked, this, [this] { Clicked(chkAllType, chkOneType); });
    connect(chkOneType, &QCheckBox::toggled, lcbEmpShift, &QWidget::setEnabled);
}

void TfrmEmpShiftReport::Translate()
{
    setWindowTitle(tr("รายงานตารางเวลาการทำงาน"));
    m_box->setTitle(tr("เงื่อนไขแสดงรายงาน"));
    chkOneType->setText(tr("เลือกเฉพาะพนักงานประเภท"));
    chkAllType->setText(tr("แสดงเวลาทำงานของพนักงานทุกประเภท"));
}

void TfrmEmpShiftReport::FormCreate()
{
    TDMEmpTimeBillLookUp *lookup = GetEmpTimeBillLookup();
    lcbEmpShift->SetListSource(lookup->idsEmpShift, QStringLiteral("PK_EMPSHIFTID"), {QStringLiteral("SHIFTNAME")});
    lcbEmpShift->SetValue(GetFirstShiftID(lookup->idsEmpShift));
}

// Suppose "one" is checked. Clicking "all" checks it and clears "one". Clicking "one" again while
// it is the only box checked would clear it, but because "all" is clear it is checked again. So
// exactly one box is checked after any click.
void TfrmEmpShiftReport::Clicked(QCheckBox *clicked, QCheckBox *other)
{
    // The two boxes exclude each other and are never both clear.
    if (clicked->isChecked())
        other->setChecked(false);
    else if (!other->isChecked())
        clicked->setChecked(true);
}

bool TfrmEmpShiftReport::PrepareModule(TDMEmpShiftReport *module)
{
    const QVariant shift = lcbEmpShift->Value();
    const bool hasShift = !shift.isNull() && shift.toInt() != 0;
    // Mode 0 means all shifts, mode 1 means one shift with a real key, and mode 2 covers anything
    // else. For example, "one" checked with an empty or 0 combo gives mode 2.
    const int mode = chkAllType->isChecked() ? 0 : chkOneType->isChecked() && hasShift ? 1 : 2;
    module->idsEmpShift->close();
    module->idsEmpShift->WHEREItems().DisableAll(false);
    // Conditions are reset and armed before the mode check. A refused run therefore still leaves
    // the shift query closed with its conditions changed, and nothing reopens it here.
    if (chkOneType->isChecked() && hasShift)
        module->idsEmpShift->WHEREItems().ItemByName(QStringLiteral("EMPSHIFTID")).SetActiveValue(shift.toInt());
    if (mode == 2) {
        // The user is told why, and false is returned before the layout is bound.
        kronivo::showInformation(ReportText::SelectValidCriteria());
        return false;
    }
    UseReportLayout(*module, QStringLiteral("EMPShift.rav"), kEmpShiftReport, {module->idsEmpShift});
    return true;
}

TDataSet *TfrmEmpShiftReport::ReportRows(TDMEmpShiftReport *module)
{
    return module->idsEmpShift;
}
