#pragma once
// The criteria form of the summaries over a range of pay periods: the
// shared employee-and-period form, by pay period only, with the pay-period
// range picker (year, type, begin and end period) in place of the one-period
// picker and the employee dock's shift box checked.

#include "report/employees/emprangeform.h"

class SchRangeDock;

class PeriodRangeReportForm : public kronivo::report::EmployeeRangeReportForm {
    Q_OBJECT
public:
    explicit PeriodRangeReportForm(QWidget *parent = nullptr);

    SchRangeDock *RangeDock() const;

    void Translate() override;

protected:
    void FormCreate() override;
    TfrmSchDock *MakePeriodDock() override;
    // The title of the picker's group box.
    virtual QString PeriodBoxTitle() const = 0;
};
