#pragma once
// The absence and incomplete-punch report: the time card days of the
// chosen employees over a pay period or a range of dates that are absences
// (day status 2), that lack punches (IsValid 0), or either.

#include "report/employees/emprangeform.h"
#include "report/reportformfor.h"
#include "report/vlmreportdm.h"

class QCheckBox;
class QGroupBox;
class TVLMADODataset;

class TDMEmpIsValidRP : public TVLMReportDM {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TDMEmpIsValidRP(QObject *parent = nullptr);
    TVLMADODataset *adsCheckTime; // the days, with their employee
    TVLMADODataset *adsDomainLP;
    TVLMADODataset *adsShiftLP;

private:
    TVLMExtraFields m_dayFields;
};

class TfrmEmpIsValidRP : public kronivo::report::ReportFormFor<TDMEmpIsValidRP, kronivo::report::EmployeeRangeReportForm> {
    Q_OBJECT
public:
    explicit TfrmEmpIsValidRP(QWidget *parent = nullptr);

    QCheckBox *IncompleteCheck() const { return chkIsvalid; }
    QCheckBox *AbsentCheck() const { return chkAbsent; }

    void Translate() override;

protected:
    void FormCreate() override;
    bool PrepareModule(TDMEmpIsValidRP *module) override;
    TDataSet *ReportRows(TDMEmpIsValidRP *module) override;

private:
    QCheckBox *chkIsvalid = nullptr, *chkAbsent = nullptr; // made with the box below
    QGroupBox *m_kindBox;
};
