#pragma once
// The employee list report: every employee, or those of one shift,
// grouped by shift.

#include "report/reportformfor.h"
#include "report/vlmreportdm.h"
#include "report/vlmreportform.h"

class QGroupBox;
class QRadioButton;
class TVLMADODataset;
class LookupCombo;

class TDMEmpListRP : public TVLMReportDM {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TDMEmpListRP(QObject *parent = nullptr);
    TVLMADODataset *adsEmpList;
};

class TfrmEmpListRP : public kronivo::report::ReportFormFor<TDMEmpListRP, TVLMReportForm> {
    Q_OBJECT
public:
    explicit TfrmEmpListRP(QWidget *parent = nullptr);

    // Only the shift (true), or every employee.
    void SetOneShift(bool oneShift);
    LookupCombo *ShiftCombo() const { return lcbEmpShift; }

    void Translate() override;

protected:
    void FormCreate() override;
    bool PrepareModule(TDMEmpListRP *module) override;
    TDataSet *ReportRows(TDMEmpListRP *module) override;

private:
    QGroupBox *m_box;
    QRadioButton *rdoSelectShift, *rdoAllShift;
    LookupCombo *lcbEmpShift;
};
