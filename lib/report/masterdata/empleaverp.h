#pragma once
// The leave report: the leave records of the chosen employees (codes, a
// department or a shift) over a pay period or a range of dates.

#include "report/employees/emprangeform.h"
#include "report/reportformfor.h"
#include "report/vlmreportdm.h"

class TVLMADODataset;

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

class TfrmEmpLeaveRP : public kronivo::report::ReportFormFor<TDMEmpLeaveRP, kronivo::report::EmployeeRangeReportForm> {
    Q_OBJECT
public:
    explicit TfrmEmpLeaveRP(QWidget *parent = nullptr);

    void Translate() override;

protected:
    void FormCreate() override;
    bool PrepareModule(TDMEmpLeaveRP *module) override;
    TDataSet *ReportRows(TDMEmpLeaveRP *module) override;
};
