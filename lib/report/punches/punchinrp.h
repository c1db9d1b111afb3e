#pragma once
// The punch reports of one day with one row per employee: the clock-in
// report (the first punch, or the first In and last Out of the time card)
// and the first-in / last-out report (the earliest and latest punch, or
// the first In and last Out), the latter also to Excel.

#include "report/punches/daypunchform.h"
#include "report/reportformfor.h"

class QRadioButton;
class XlsReport;

class TDMEmpPunchInRP : public DayPunchDM {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TDMEmpPunchInRP(QObject *parent = nullptr);
    TVLMMemoryData *memPunchIn;

protected:
    TDMEmpPunchInRP(bool firstInLastOut, QObject *parent);
    void FillRows(TVLMADODataset *source, bool rawPunches) override;

private:
    bool m_firstInLastOut;
};

class TDMEmpInOutRP : public TDMEmpPunchInRP {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TDMEmpInOutRP(QObject *parent = nullptr);
    XlsReport *xrpEmpPunchIn;
    // The time cards by employee code, or by their first In.
    void SetTimeCardOrder(bool byTimeIn);
};

class TfrmEmpPunchInRP : public kronivo::report::ReportFormFor<TDMEmpPunchInRP, DayPunchForm> {
    Q_OBJECT
public:
    explicit TfrmEmpPunchInRP(QWidget *parent = nullptr);

protected:
    QString DateLabelText() const override;
    bool PrepareModule(TDMEmpPunchInRP *module) override;
    bool IsNoData() override;
};

class TfrmEmpInOutRP : public kronivo::report::ReportFormFor<TDMEmpInOutRP, DayPunchForm> {
    Q_OBJECT
public:
    explicit TfrmEmpInOutRP(QWidget *parent = nullptr);
    bool IsExcelSupported() const override { return true; }
    QRadioButton *ByTimeInRadio() const { return rdoTimeinFilter; }

    void Translate() override;

protected:
    bool PrepareModule(TDMEmpInOutRP *module) override;
    bool IsNoData() override;
    bool Output() override;
    void SourceChanged() override;

private:
    QRadioButton *rdoEcodeFilter, *rdoTimeinFilter;
};
