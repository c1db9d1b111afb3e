#include "report/summary/periodrangeform.h"

#include "dataset/vlmadodataset.h"
#include "report/employees/empdock.h"
#include "report/employees/selectempdm.h"
#include "report/pickers/schrangedock.h"
#include "report/shared/reportutils.h"
#include "ui/vlmbaseform.h"

#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

TVLMPeriodRangeReportForm::TVLMPeriodRangeReportForm(QWidget *parent)
    : TVLMReportForm(parent)
    , pnlEmp(new QGroupBox(this))
    , pnlMain(new QGroupBox(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    auto *left = new QVBoxLayout;
    left->addWidget(pnlEmp);
    left->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(pnlMain);
    right->addStretch();
    layout->addLayout(left, 1);
    layout->addLayout(right, 1);
}

void TVLMPeriodRangeReportForm::Translate()
{
    pnlEmp->setTitle(tr("เลือกพนักงาน"));
    pnlMain->setTitle(PeriodBoxTitle());
}

void TVLMPeriodRangeReportForm::FormCreate()
{
    ShowTimeModeSelectable = true;
    m_rangeDock = kronivo::makeForm<TfrmSchRangeDock>(this);
    m_empDock = kronivo::makeForm<TfrmEmDock>(this);
    m_rangeDock->SetOnSchTypeChange([this](TfrmWISchedule &picker) { m_typeCheck.Changed(picker); });
    DockCriteria(m_empDock, pnlEmp, m_rangeDock, nullptr, pnlMain);
    m_empDock->SetPayTypeID(m_rangeDock->GetSchTypeID());
    m_empDock->SetEmpDataset(GetDMSelectEmp()->adsSelectEmp);
    m_empDock->SetShiftChecked(true);
    m_typeCheck.SetEmployeeDock(m_empDock);
    m_typeCheck.Start(m_rangeDock->GetSchTypeID());
}

void TVLMPeriodRangeReportForm::ArmEmployeeItems(TWHEREItems &items, const QString &codeItem, const QString &domainItem,
                                                 const QString &shiftItem) const
{
    if (m_empDock->HasEmpList() && !codeItem.isEmpty())
        m_empDock->FillEmpCodeItem(&items.ItemByName(codeItem));
    if (m_empDock->HasDomain() && !domainItem.isEmpty())
        items.ItemByName(domainItem).SetActiveValue(m_empDock->GetDomainID());
    if (m_empDock->HasShift() && !shiftItem.isEmpty())
        items.ItemByName(shiftItem).SetActiveValue(m_empDock->GetShiftID());
}
