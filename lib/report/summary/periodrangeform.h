#pragma once
// The criteria form of the summaries over a range of pay periods: the
// pay-period range picker (year, type, begin and end period) and the
// employee dock (codes, department, shift; shift box checked), with the
// employee-list check when the pay-period type changes.

#include "report/employees/paytypecheck.h"
#include "report/vlmreportform.h"

class QGroupBox;
class TWHEREItems;
class TfrmEmDock;
class TfrmSchRangeDock;

class TVLMPeriodRangeReportForm : public TVLMReportForm {
    Q_OBJECT
public:
    explicit TVLMPeriodRangeReportForm(QWidget *parent = nullptr);

    TfrmSchRangeDock *RangeDock() const { return m_rangeDock; }
    TfrmEmDock *EmployeeDock() const { return m_empDock; }

    void Translate() override;

protected:
    void FormCreate() override;
    // Arms the items named (empty: none) with the dock's codes, department and shift.
    void ArmEmployeeItems(TWHEREItems &items, const QString &codeItem, const QString &domainItem, const QString &shiftItem) const;
    // The title of the picker's group box.
    virtual QString PeriodBoxTitle() const = 0;

    QGroupBox *pnlEmp, *pnlMain;

private:
    TfrmSchRangeDock *m_rangeDock = nullptr;
    TfrmEmDock *m_empDock = nullptr;
    TPayTypeChangeCheck m_typeCheck;
};
