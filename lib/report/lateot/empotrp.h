#pragma once
// The overtime report: the time card days with overtime of the chosen
// employees over a pay period or a range of dates, the overtime accepted,
// not accepted (or undecided), or both.

#include "report/employees/emprangeform.h"
#include "report/reportformfor.h"
#include "report/vlmreportdm.h"

class QCheckBox;
class QGroupBox;
class TVLMADODataset;

class TDMEmpOT : public TVLMReportDM {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TDMEmpOT(QObject *parent = nullptr);
    TVLMADODataset *adsEmpOTRP;
    TVLMADODataset *adsDomainLP;
    TVLMADODataset *adsShiftLP;

private:
    TVLMExtraFields m_dayFields;
};

class TfrmEmpOTRP : public kronivo::report::ReportFormFor<TDMEmpOT, kronivo::report::EmployeeRangeReportForm> {
    Q_OBJECT
public:
    explicit TfrmEmpOTRP(QWidget *parent = nullptr);

    QCheckBox *AcceptedCheck() const { return chkOTAccept; }
    QCheckBox *NotAcceptedCheck() const { return chkOTNotAccept; }

    void Translate() override;

protected:
    void FormCreate() override;
    bool PrepareModule(TDMEmpOT *module) override;
    TDataSet *ReportRows(TDMEmpOT *module) override;

private:
    QCheckBox *chkOTAccept = nullptr, *chkOTNotAccept = nullptr; // made with the box below
    QGroupBox *m_otBox;
};
