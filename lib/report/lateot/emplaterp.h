#pragma once
// The late/early report: the time card days of the chosen employees that
// carry the late-in or early-out marks (outside the allowance "L"/"E",
// within it "F"/"V", or both), grouped by employee, with the employee's
// stored late/early summary rows of the pay period.

#include "report/employees/paytypecheck.h"
#include "report/vlmreportdm.h"
#include "report/vlmreportform.h"

class QCheckBox;
class QGroupBox;
class QRadioButton;
class TVLMADODataset;
class TVLMMemoryData;
class TVLMXlsReport;
class TdmAttnSumTypeLookup;
class TfrmEmDock;
class TfrmSchDock;
class TfrmTimeDock;

class TDMEmpLateRP : public TVLMReportDM {
    Q_OBJECT
public:
    enum : int { rkInLimit = 111, rkOutLimit = 222, rkAll = 333 };

    Q_INVOKABLE explicit TDMEmpLateRP(QObject *parent = nullptr);
    ~TDMEmpLateRP() override;

    TVLMADODataset *adsEmp;               // the employees; the two below follow it
    TVLMADODataset *adsEmpTimeBillLateRP; // the employee's marked days
    TVLMADODataset *adsEmpAttnSum;        // the employee's late/early summary rows of the period
    TVLMADODataset *adsShiftLP;
    TVLMADODataset *adsDomainLP;
    TVLMMemoryData *memLP;
    TVLMXlsReport *xrpEmpLate;

    int ReportKind = rkOutLimit;

private:
    void EmployeeScrolled();
    TVLMExtraFields m_employeeFields, m_dayFields, m_summaryFields;
    std::unique_ptr<TdmAttnSumTypeLookup> m_types;
};

class TfrmEmpLateRP : public TVLMReportForm {
    Q_OBJECT
public:
    explicit TfrmEmpLateRP(QWidget *parent = nullptr);
    const QMetaObject *ReportDMClass() const override { return &TDMEmpLateRP::staticMetaObject; }
    bool IsExcelSupported() const override { return true; }

    void SetByPayPeriod(bool byPeriod);
    TfrmEmDock *EmployeeDock() const { return m_empDock; }
    TfrmSchDock *PeriodDock() const { return m_schDock; }
    TfrmTimeDock *DateDock() const { return m_timeDock; }
    QCheckBox *OutsideCheck() const { return chkFlagLE; }
    QCheckBox *InsideCheck() const { return chkFlagFV; }

    void Translate() override;

protected:
    void FormCreate() override;
    bool Prepare(TVLMReportDM *module) override;
    bool IsNoData() override { return !m_prepared; }
    bool Output() override;

private:
    bool PrepareRun(TDMEmpLateRP &module);
    void ShowCriteriaMode();

    QGroupBox *m_modeBox, *pnlMain, *m_kindBox, *pnlEmp;
    QRadioButton *rdoSch, *rdoDate;
    QCheckBox *chkFlagLE, *chkFlagFV;
    TfrmEmDock *m_empDock = nullptr;
    TfrmSchDock *m_schDock = nullptr;
    TfrmTimeDock *m_timeDock = nullptr;
    TPayTypeChangeCheck m_typeCheck;
    bool m_prepared = false;
};
