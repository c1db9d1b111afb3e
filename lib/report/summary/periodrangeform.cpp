/*
 * Builds the pay-period range criteria form on the shared employee-range form: criteria mode fixed
 * at construction, the range picker supplied through MakePeriodDock, and the shift box checked
 * after the base FormCreate.
 */
#include "report/summary/periodrangeform.h"

#include "report/employees/empdock.h"
#include "report/pickers/schrangedock.h"
#include "ui/forms/vlmbaseform.h"

#include <QtWidgets/QGroupBox>

PeriodRangeReportForm::PeriodRangeReportForm(QWidget *parent)
    : EmployeeRangeReportForm(parent)
{
    FixCriteriaMode(true);
}

SchRangeDock *PeriodRangeReportForm::RangeDock() const
{
    // The cast relies on the period dock being the SchRangeDock that MakePeriodDock makes.
    return static_cast<SchRangeDock *>(PeriodDock());
}

void PeriodRangeReportForm::Translate()
{
    EmployeeRangeReportForm::Translate();
    pnlMain->setTitle(PeriodBoxTitle());
}

void PeriodRangeReportForm::FormCreate()
{
    ShowTimeModeSelectable = true;
    EmployeeRangeReportForm::FormCreate();
    EmployeeDock()->SetShiftChecked(true);
}

TfrmSchDock *PeriodRangeReportForm::MakePeriodDock()
{
    return kronivo::makeForm<SchRangeDock>(this);
}
