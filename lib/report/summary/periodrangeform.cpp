#include "report/summary/periodrangeform.h"

#include "report/employees/empdock.h"
#include "report/pickers/schrangedock.h"
#include "ui/vlmbaseform.h"

#include <QtWidgets/QGroupBox>

TVLMPeriodRangeReportForm::TVLMPeriodRangeReportForm(QWidget *parent)
    : EmployeeRangeReportForm(parent)
{
    FixCriteriaMode(true);
}

TfrmSchRangeDock *TVLMPeriodRangeReportForm::RangeDock() const
{
    return static_cast<TfrmSchRangeDock *>(PeriodDock());
}

void TVLMPeriodRangeReportForm::Translate()
{
    EmployeeRangeReportForm::Translate();
    pnlMain->setTitle(PeriodBoxTitle());
}

void TVLMPeriodRangeReportForm::FormCreate()
{
    ShowTimeModeSelectable = true;
    EmployeeRangeReportForm::FormCreate();
    EmployeeDock()->SetShiftChecked(true);
}

TfrmSchDock *TVLMPeriodRangeReportForm::MakePeriodDock()
{
    return kronivo::makeForm<TfrmSchRangeDock>(this);
}
