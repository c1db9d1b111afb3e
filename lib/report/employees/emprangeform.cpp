/*
 * Lays the form out in two columns: the employee group on the left, and the mode choice and period
 * group on the right. FormCreate makes the period, date and employee docks and places them into
 * those groups. The mode radio buttons drive ShowCriteriaMode, which shows one of the two range
 * docks. Type changes of the period dock go to the PayTypeChangeCheck, which starts on the dock's
 * initial type only after the employee dock has its pay type and dataset.
 */
#include "report/employees/emprangeform.h"

#include "dataset/filtering/whereitems.h"
#include "report/employees/empdock.h"
#include "report/employees/selectempdm.h"
#include "report/pickers/timedock.h"
#include "report/pickers/wischedule.h"
#include "report/shared/criteriadocking.h"
#include "ui/forms/vlmbaseform.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace kronivo::report {

EmployeeRangeReportForm::EmployeeRangeReportForm(QWidget *parent)
    : TVLMReportForm(parent)
    , pnlEmp(new QGroupBox(this))
    , pnlMain(new QGroupBox(this))
    , m_modeBox(new QGroupBox(this))
    , rdoSch(new QRadioButton(m_modeBox))
    , rdoDate(new QRadioButton(m_modeBox))
    , m_columns(new QHBoxLayout(this))
    , m_rightColumn(new QVBoxLayout)
{
    auto *mode = new QVBoxLayout(m_modeBox);
    mode->addWidget(rdoSch);
    mode->addWidget(rdoDate);
    auto *left = new QVBoxLayout;
    left->addWidget(pnlEmp);
    left->addStretch();
    m_rightColumn->addWidget(m_modeBox);
    m_rightColumn->addWidget(pnlMain);
    // The stretch stays last in the right column, and AddCriteriaBox inserts above it.
    m_rightColumn->addStretch();
    m_columns->setContentsMargins(8, 8, 8, 8);
    m_columns->addLayout(left, 1);
    m_columns->addLayout(m_rightColumn, 1);
    rdoSch->setChecked(true);
    // Only rdoSch is connected. Checking rdoDate unchecks rdoSch in their exclusive pair, so this
    // toggled signal fires for either choice.
    connect(rdoSch, &QRadioButton::toggled, this, [this] { ShowCriteriaMode(); });
}

void EmployeeRangeReportForm::Translate()
{
    pnlEmp->setTitle(tr("เลือกพนักงาน"));
    pnlMain->setTitle(tr("งวดการจ่ายเงิน"));
    m_modeBox->setTitle(tr("เงื่อนไขการแสดงรายงาน"));
    rdoSch->setText(tr("แสดงรายงานตามงวด"));
    rdoDate->setText(tr("แสดงรายงานตามวันที่"));
}

void EmployeeRangeReportForm::FormCreate()
{
    m_schDock = MakePeriodDock();
    m_timeDock = kronivo::makeForm<TfrmTimeDock>(this);
    m_empDock = kronivo::makeForm<TfrmEmDock>(this);
    // Changed asks nothing until Start runs, so type changes made while docking only record the
    // type.
    m_schDock->SetOnSchTypeChange([this](TfrmWISchedule &picker) { m_typeCheck.Changed(picker); });
    DockCriteria(m_empDock, pnlEmp, m_schDock, m_timeDock, pnlMain);
    m_empDock->SetPayTypeID(m_schDock->GetSchTypeID());
    m_empDock->SetEmpDataset(GetDMSelectEmp()->adsSelectEmp);
    m_typeCheck.SetEmployeeDock(m_empDock);
    m_typeCheck.Start(m_schDock->GetSchTypeID());
    // Applies the current mode to the docks just made. Before this point the handler returned
    // early without them.
    ShowCriteriaMode();
}

TfrmSchDock *EmployeeRangeReportForm::MakePeriodDock()
{
    return kronivo::makeForm<TfrmSchDock>(this);
}

void EmployeeRangeReportForm::AddCriteriaBox(QWidget *box, Qt::Alignment alignment)
{
    // count() - 1 is the index of the trailing stretch, so each added box lands below the earlier
    // ones.
    m_rightColumn->insertWidget(m_rightColumn->count() - 1, box, 0, alignment);
}

void EmployeeRangeReportForm::SetByPayPeriod(bool byPeriod)
{
    (byPeriod ? rdoSch : rdoDate)->setChecked(true);
}

void EmployeeRangeReportForm::FixCriteriaMode(bool byPeriod)
{
    SetByPayPeriod(byPeriod);
    m_modeBox->hide();
}

bool EmployeeRangeReportForm::ByPayPeriod() const
{
    return rdoSch->isChecked();
}

void EmployeeRangeReportForm::ShowCriteriaMode()
{
    if (!m_empDock)
        return; // before FormCreate: it shows the mode once the docks are made
    const bool byPeriod = ByPayPeriod();
    m_schDock->setVisible(byPeriod);
    m_timeDock->setVisible(!byPeriod);
    m_empDock->SetPayTypeEnabled(byPeriod);
}

void EmployeeRangeReportForm::FillEmployeeItems(TWHEREItems &items, const QString &codeItem, const QString &domainItem,
                                                const QString &shiftItem) const
{
    m_empDock->FillWHEREItems(items, codeItem, domainItem, shiftItem);
}

bool EmployeeRangeReportForm::ChosenRange(TDateTime &first, TDateTime &last) const
{
    if (ByPayPeriod())
        return ChosenPayPeriod(m_schDock, first, last);
    // With an invalid date dock the caller's dates are left untouched, yet the range still counts
    // as chosen.
    if (m_timeDock->IsValid()) {
        first = m_timeDock->GetStartDate();
        last = m_timeDock->GetEndDate();
    }
    return true;
}

QGroupBox *EmployeeRangeReportForm::AddCheckPairBox(QCheckBox *&first, QCheckBox *&second)
{
    auto *box = new QGroupBox(this);
    first = new QCheckBox(box);
    second = new QCheckBox(box);
    auto *checks = new QVBoxLayout(box);
    checks->addWidget(first);
    checks->addWidget(second);
    AddCriteriaBox(box);
    first->setChecked(true);
    KeepOneChecked(first, second);
    return box;
}

void EmployeeRangeReportForm::KeepOneChecked(QCheckBox *first, QCheckBox *second)
{
    const auto keep = [](QCheckBox *clicked, QCheckBox *other) {
        // This runs on clicked only, which setChecked from code does not emit. A user click that
        // would leave both boxes unchecked is undone at once.
        if (!clicked->isChecked() && !other->isChecked())
            clicked->setChecked(true);
    };
    QObject::connect(first, &QCheckBox::clicked, first, [=] { keep(first, second); });
    QObject::connect(second, &QCheckBox::clicked, second, [=] { keep(second, first); });
}

} // namespace kronivo::report
