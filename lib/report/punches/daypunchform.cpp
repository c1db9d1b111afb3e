/*
 * Implements the criteria panel shared by one-day punch reports. It offers a source choice (time
 * cards or raw punches), a day, a shift-day-start checkbox, and either a shift combo or an
 * employee dock, depending on the ShiftChoice given at construction. Controls that belong to the
 * other mode are never created, and Translate and FormCreate test them before use. ArmEmployees
 * writes the employee conditions into a DayPunchDM and returns the chosen shift, which MakeChoice
 * then packs with the other settings into the Choice that BuildRows consumes.
 */
#include "report/punches/daypunchform.h"

#include "dataset/filtering/vlmadodataset.h"
#include "report/employees/empdock.h"
#include "report/employees/selectempdm.h"
#include "report/pickers/lookupcombo.h"
#include "report/reportclock.h"
#include "report/shared/criteriadocking.h"
#include "report/shared/emptimebilllookup.h"
#include "report/shared/queryconditions.h"
#include "ui/forms/datebox.h"
#include "ui/forms/gridhelpers.h"
#include "ui/forms/vlmbaseform.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

DayPunchForm::DayPunchForm(ShiftChoice shiftChoice, QWidget *parent)
    : TVLMReportForm(parent)
    , m_criteria(new QGroupBox(this))
    , m_shiftChoice(shiftChoice)
    , cbUseTable(new QComboBox(m_criteria))
    , m_dateLabel(new QLabel(m_criteria))
    , m_date(new kronivo::DateBox(m_criteria))
    , chkCheckTime(new QCheckBox(m_criteria))
{
    auto *grid = new QGridLayout(m_criteria);
    grid->addWidget(cbUseTable, 0, 0, 1, 2);
    grid->addWidget(m_dateLabel, 1, 0);
    grid->addWidget(m_date, 1, 1);
    grid->addWidget(chkCheckTime, 2, 0, 1, 2);
    // In shift-box mode, the shift combo starts disabled and follows its checkbox, so a shift is
    // only chosen while the box is ticked.
    if (shiftChoice == ShiftChoice::ShiftBox) {
        chkShiftType = new QCheckBox(m_criteria);
        lcbEmpShift = new LookupCombo(m_criteria);
        grid->addWidget(chkShiftType, 3, 0);
        grid->addWidget(lcbEmpShift, 3, 1);
        lcbEmpShift->setEnabled(false);
        connect(chkShiftType, &QCheckBox::toggled, lcbEmpShift, &QWidget::setEnabled);
    }
    grid->setColumnStretch(1, 1);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    // Only the employee-dock mode gets the left column; FormCreate fills pnlEmp later.
    if (shiftChoice == ShiftChoice::EmployeeDock) {
        pnlEmp = new QGroupBox(this);
        auto *left = new QVBoxLayout;
        left->addWidget(pnlEmp);
        left->addStretch();
        layout->addLayout(left, 1);
    }
    auto *right = new QVBoxLayout;
    right->addWidget(m_criteria);
    right->addStretch();
    layout->addLayout(right, 1);
}

void DayPunchForm::Translate()
{
    m_criteria->setTitle(tr("เงื่อนไขแสดงรายงาน"));
    // The chosen index is kept across re-translation. Item 0 carries false (time cards) and item 1
    // true (raw punches), matching SetRawPunches; on the first call the index is -1, so time cards
    // are selected.
    const int index = cbUseTable->currentIndex();
    cbUseTable->clear();
    cbUseTable->addItem(tr("จากตารางเวลาสรุป"), false);
    cbUseTable->addItem(tr("จากตารางเวลาจริง"), true);
    cbUseTable->setCurrentIndex(index < 0 ? 0 : index);
    m_dateLabel->setText(DateLabelText());
    chkCheckTime->setText(tr("ใช้เวลาเริ่มต้นวันของกะ"));
    if (chkShiftType)
        chkShiftType->setText(tr("เลือกเฉพาะพนักงานประเภท"));
    if (pnlEmp)
        pnlEmp->setTitle(tr("เลือกพนักงาน"));
}

QString DayPunchForm::DateLabelText() const
{
    return tr("เลือกวันที่ตรวจสอบ");
}

void DayPunchForm::FormCreate()
{
    m_date->setDate(kronivo::report::reportToday());
    if (lcbEmpShift) {
        lcbEmpShift->SetListSource(GetEmpTimeBillLookup()->idsEmpShift, QStringLiteral("PK_EMPSHIFTID"),
                                   {QStringLiteral("SHIFTNAME")});
        SelectFirstLookupValue(lcbEmpShift);
    }
    // The dock is built inside pnlEmp and starts with its shift filter checked.
    if (m_shiftChoice == ShiftChoice::EmployeeDock) {
        m_empDock = kronivo::makeForm<TfrmEmDock>(this);
        auto *column = new QVBoxLayout(pnlEmp);
        DockEmployeeDock(m_empDock, pnlEmp);
        column->addWidget(m_empDock);
        column->addStretch();
        m_empDock->SetEmpDataset(GetDMSelectEmp()->adsSelectEmp);
        m_empDock->SetShiftChecked(true);
    }
    // Connected after setup, then called once, so the checkbox matches the initial source even
    // though no index change has happened yet.
    connect(cbUseTable, &QComboBox::currentIndexChanged, this, &DayPunchForm::SourceChanged);
    SourceChanged();
}

bool DayPunchForm::RawPunches() const
{
    return cbUseTable->currentData().toBool();
}

void DayPunchForm::SetRawPunches(bool raw)
{
    cbUseTable->setCurrentIndex(raw ? 1 : 0);
}

void DayPunchForm::SourceChanged()
{
    // The shift's day start bounds raw punches only; time cards are of their date.
    const bool raw = RawPunches();
    // For time cards the checkbox is forced off and disabled, so MakeChoice can never ask for a
    // shift day start with time cards.
    chkCheckTime->setChecked(raw);
    chkCheckTime->setEnabled(raw);
}

QVariant DayPunchForm::ArmEmployees(DayPunchDM &module) const
{
    // adsEmp is reset before any item is set, so conditions from an earlier run do not carry over.
    ResetDatasets({module.adsEmp});
    TWHEREItems &items = module.adsEmp->WHEREItems();
    QVariant shift;
    if (m_empDock) {
        if (m_empDock->HasEmpList())
            m_empDock->FillEmpCodeItem(&items.ItemByName(QStringLiteral("EmpCode")));
        if (m_empDock->HasDomain())
            items.ItemByName(QStringLiteral("DomainID")).SetActiveValue(m_empDock->GetDomainID());
        if (m_empDock->HasShift())
            shift = m_empDock->GetShiftID();
    } else if (chkShiftType->isChecked() && lcbEmpShift->HasValue()) {
        shift = lcbEmpShift->Value();
    }
    if (!shift.isNull())
        items.ItemByName(QStringLiteral("ShiftID")).SetActiveValue(shift);
    // Null when no shift was picked; the caller puts this value into Choice.shiftId, where null
    // means every shift.
    return shift;
}

bool DayPunchForm::ShiftChoiceMissing() const
{
    // True only in shift-box mode when the box is ticked but the combo has no value, a case a
    // caller can refuse before building.
    return chkShiftType && chkShiftType->isChecked() && !lcbEmpShift->HasValue();
}

DayPunchDM::Choice DayPunchForm::MakeChoice(const QVariant &shiftId) const
{
    DayPunchDM::Choice choice;
    choice.rawPunches = RawPunches();
    const QDate date = m_date->date();
    // An empty or invalid date box falls back to the report clock's today instead of producing a 0
    // date.
    choice.date = zu::fromQDate(date.isValid() ? date : kronivo::report::reportToday());
    choice.shiftDayStart = chkCheckTime->isChecked();
    choice.shiftId = shiftId;
    return choice;
}
