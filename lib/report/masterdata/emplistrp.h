#pragma once
// The employee list report: every employee, or those of one shift,
// grouped by shift.

#include "report/vlmreportdm.h"
#include "report/vlmreportform.h"

class QGroupBox;
class QRadioButton;
class TVLMADODataset;
class TVLMLookupCombo;

class TDMEmpListRP : public TVLMReportDM {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TDMEmpListRP(QObject *parent = nullptr);
    TVLMADODataset *adsEmpList;
};

class TfrmEmpListRP : public TVLMReportForm {
    Q_OBJECT
public:
    explicit TfrmEmpListRP(QWidget *parent = nullptr);
    const QMetaObject *ReportDMClass() const override { return &TDMEmpListRP::staticMetaObject; }

    // Only the shift (true), or every employee.
    void SetOneShift(bool oneShift);
    TVLMLookupCombo *ShiftCombo() const { return lcbEmpShift; }

    void Translate() override;

protected:
    void FormCreate() override;
    bool Prepare(TVLMReportDM *module) override;
    bool IsNoData() override;

private:
    QGroupBox *m_box;
    QRadioButton *rdoSelectShift, *rdoAllShift;
    TVLMLookupCombo *lcbEmpShift;
};
