#pragma once
// The leave report: the leave records of the chosen employees (codes, a
// department or a shift) over a pay period or a range of dates.

#include "report/employees/paytypecheck.h"
#include "report/vlmreportdm.h"
#include "report/vlmreportform.h"

class QGroupBox;
class QRadioButton;
class TVLMADODataset;
class TfrmEmDock;
class TfrmSchDock;
class TfrmTimeDock;

class TDMEmpLeaveRP : public TVLMReportDM {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TDMEmpLeaveRP(QObject *parent = nullptr);
    TVLMADODataset *adsEmp;   // employees with their leave records
    TVLMADODataset *adsLeave; // the leave types
    TVLMADODataset *adsDomainLP;
    TVLMADODataset *adsShiftLP;

private:
    TVLMExtraFields m_leaveName;
};

class TfrmEmpLeaveRP : public TVLMReportForm {
    Q_OBJECT
public:
    explicit TfrmEmpLeaveRP(QWidget *parent = nullptr);
    const QMetaObject *ReportDMClass() const override { return &TDMEmpLeaveRP::staticMetaObject; }

    void SetByPayPeriod(bool byPeriod);
    TfrmEmDock *EmployeeDock() const { return m_empDock; }
    TfrmSchDock *PeriodDock() const { return m_schDock; }
    TfrmTimeDock *DateDock() const { return m_timeDock; }

    void Translate() override;

protected:
    void FormCreate() override;
    bool Prepare(TVLMReportDM *module) override;
    bool IsNoData() override;

private:
    void ShowCriteriaMode();

    QGroupBox *pnlEmp, *pnlMain, *m_modeBox;
    QRadioButton *rdoSch, *rdoDate;
    TfrmEmDock *m_empDock = nullptr;
    TfrmSchDock *m_schDock = nullptr;
    TfrmTimeDock *m_timeDock = nullptr;
    TPayTypeChangeCheck m_typeCheck;
};
