/*
 * Builds the employee list report: a data module with one employee query and a form whose two
 * radio buttons choose all employees or one shift. The shift comes from a combo filled from the
 * time-bill lookup's shifts. PrepareModule closes the query and arms the shift condition only when
 * a real shift is chosen. It then binds the report layout to that query, which ReportRows also
 * returns as the report's rows.
 */
#include "report/masterdata/emplistrp.h"

#include "dataset/filtering/vlmadodataset.h"
#include "report/datasetrows.h"
#include "report/pickers/lookupcombo.h"
#include "report/reportstrings.h"
#include "report/shared/emptimebilllookup.h"
#include "report/shared/modulesetup.h"
#include "timebill/stores/shiftstore.h"
#include "timeobject/stores/employeestore.h"
#include "ui/forms/gridhelpers.h"
#include "ui/prompts/promptservice.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace {
const QString kEmpListReport = QStringLiteral("rptEmpListRP");
}

TDMEmpListRP::TDMEmpListRP(QObject *parent)
    : TVLMReportDM(parent)
{
    adsEmpList = AddQuery(QStringLiteral("adsEmpList"), kronivo::EmployeeListQuery());
    adsEmpList->setTypeTables({kronivo::kEmployeeTable, kronivo::kLiveShiftTable});
    adsEmpList->WHEREItems().AddItem(QStringLiteral("EMPSHIFTID"), QVariant()).SetFieldName(QStringLiteral("EF.PK_EMPSHIFTID"));
    adsEmpList->WHEREItems().AddItem(QStringLiteral("EMPCODE"), QVariant()).SetFieldName(QStringLiteral("EM.EMPCode"));
    // Both conditions start disabled, so a freshly built module selects every employee until
    // PrepareModule changes them.
    adsEmpList->WHEREItems().DisableAll(true);
    AddConnection(QStringLiteral("rdsEmpList"), adsEmpList);
    SetMasterDataset(adsEmpList);
}

TfrmEmpListRP::TfrmEmpListRP(QWidget *parent)
    : ReportFormFor(parent)
    , m_box(new QGroupBox(this))
    , rdoSelectShift(new QRadioButton(m_box))
    , rdoAllShift(new QRadioButton(m_box))
    , lcbEmpShift(new LookupCombo(m_box))
{
    auto *grid = new QGridLayout(m_box);
    grid->addWidget(rdoSelectShift, 0, 0);
    grid->addWidget(lcbEmpShift, 0, 1);
    grid->addWidget(rdoAllShift, 1, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(m_box);
    layout->addStretch();
    // The two radio buttons share m_box as parent, so Qt keeps them mutually exclusive. The form
    // starts on "all" with the combo disabled, and the toggled connection below enables the combo
    // exactly while the select-shift button is checked.
    rdoAllShift->setChecked(true);
    lcbEmpShift->setEnabled(false);
    connect(rdoSelectShift, &QRadioButton::toggled, lcbEmpShift, &QWidget::setEnabled);
}

void TfrmEmpListRP::Translate()
{
    setWindowTitle(tr("รายงานรายชื่อพนักงาน"));
    m_box->setTitle(tr("เงื่อนไขแสดงรายงาน"));
    rdoSelectShift->setText(tr("เลือกเฉพาะประเภท"));
    rdoAllShift->setText(tr("แสดงรายชื่อพนักงานทั้งหมดทุกประเภท"));
}

void TfrmEmpListRP::FormCreate()
{
    TDMEmpTimeBillLookUp *lookup = GetEmpTimeBillLookup();
    lcbEmpShift->SetListSource(lookup->idsEmpShift, QStringLiteral("PK_EMPSHIFTID"), {QStringLiteral("SHIFTNAME")});
    // The combo is preset to the shift GetFirstShiftID returns from the same lookup dataset,
    // though it stays disabled until the select-shift button is checked.
    lcbEmpShift->SetValue(GetFirstShiftID(lookup->idsEmpShift));
}

// Checking one button unchecks the other, and the toggled connection enables or disables the combo
// to match.
void TfrmEmpListRP::SetOneShift(bool oneShift)
{
    (oneShift ? rdoSelectShift : rdoAllShift)->setChecked(true);
}

bool TfrmEmpListRP::PrepareModule(TDMEmpListRP *module)
{
    // The query is closed before its conditions change, so the new condition applies when it is
    // next opened.
    module->adsEmpList->close();
    module->adsEmpList->WHEREItems().DisableAll(false);
    const QVariant shift = lcbEmpShift->Value();
    // A null key or 0 counts as no shift. With select-shift checked and an empty combo, the shift
    // condition is simply left without a value. This form does not reject that case, unlike the
    // shift timetable report.
    if (rdoSelectShift->isChecked() && !shift.isNull() && shift.toInt() != 0)
        module->adsEmpList->WHEREItems().ItemByName(QStringLiteral("EMPSHIFTID")).SetActiveValue(shift.toInt());
    // The form has no criteria it refuses, so it always goes on to bind the layout and return
    // true.
    UseReportLayout(*module, QStringLiteral("EMPListRP.rav"), kEmpListReport, {module->adsEmpList});
    return true;
}

TDataSet *TfrmEmpListRP::ReportRows(TDMEmpListRP *module)
{
    return module->adsEmpList;
}
