#pragma once
// The late/early report: the time card days of the chosen employees that
// carry the late-in or early-out marks (outside the allowance "L"/"E",
// within it "F"/"V", or both), grouped by employee, with the employee's
// stored late/early summary rows of the pay period.

#include "report/employees/emprangeform.h"
#include "report/vlmreportdm.h"

class QCheckBox;
class QGroupBox;
class TVLMADODataset;
class TVLMMemoryData;
class XlsReport;
class TdmAttnSumTypeLookup;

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
    XlsReport *xrpEmpLate;

    int ReportKind = rkOutLimit;

    // The summary rows' type names in the report's language (30 Thai, 9 English).
    void NameSummaryTypesIn(int languageId);

private:
    void EmployeeScrolled();
    TVLMExtraFields m_employeeFields, m_dayFields, m_summaryFields;
    std::unique_ptr<TdmAttnSumTypeLookup> m_types;
};

class TfrmEmpLateRP : public kronivo::report::EmployeeRangeReportForm {
    Q_OBJECT
public:
    explicit TfrmEmpLateRP(QWidget *parent = nullptr);
    const QMetaObject *ReportDMClass() const override { return &TDMEmpLateRP::staticMetaObject; }
    bool IsExcelSupported() const override { return true; }

    QCheckBox *OutsideCheck() const { return chkFlagLE; }
    QCheckBox *InsideCheck() const { return chkFlagFV; }

    void Translate() override;

protected:
    void FormCreate() override;
    // Every switch of the mode lets the employee picker list all pay-period types.
    void ShowCriteriaMode() override;
    bool Prepare(TVLMReportDM *module) override;
    bool IsNoData() override { return !m_prepared; }
    bool Output() override;

private:
    bool PrepareRun(TDMEmpLateRP &module);

    QCheckBox *chkFlagLE = nullptr, *chkFlagFV = nullptr; // made with the box below
    QGroupBox *m_kindBox;
    bool m_prepared = false;
};
