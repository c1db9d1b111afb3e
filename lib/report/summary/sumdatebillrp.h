#pragma once
// The daily summary: for one date, a line per chosen employee with a time
// card that day: the In and Out times with their flag letters as codes, the
// day status and the day's hours worked, regular and overtime.

#include "report/reportformfor.h"
#include "report/vlmreportdm.h"
#include "report/vlmreportform.h"

#include "zu/values/zudatetime.h"

class QGroupBox;
class QLabel;
namespace kronivo {
class DateBox;
}
class TVLMADODataset;
class XlsReport;
class TfrmEmDock;

class TDMSumdateBillRP : public TVLMReportDM {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TDMSumdateBillRP(QObject *parent = nullptr);

    TVLMADODataset *adsSumDateBillRP;   // the employees with their time card of the date
    TVLMADODataset *adsDateAttnSumType; // the summary type names
    TVLMADODataset *adsShiftLP;
    XlsReport *xrpSumDateBillRP;

private:
    TVLMExtraFields m_dayFields;
};

class TfrmSumDateBillRP : public kronivo::report::ReportFormFor<TDMSumdateBillRP, TVLMReportForm> {
    Q_OBJECT
public:
    explicit TfrmSumDateBillRP(QWidget *parent = nullptr);

    bool IsExcelSupported() const override { return true; }

    // The chosen date; today when the edit is empty.
    TDateTime WorkDate() const;
    void SetWorkDate(TDateTime date);
    TfrmEmDock *EmployeeDock() const { return m_empDock; }

    void Translate() override;

protected:
    void FormCreate() override;
    bool PrepareModule(TDMSumdateBillRP *module) override;
    TDataSet *ReportRows(TDMSumdateBillRP *module) override;

private:
    QGroupBox *pnlEmp, *m_dateBox;
    QLabel *m_dateLabel;
    kronivo::DateBox *edtSendDate;
    TfrmEmDock *m_empDock = nullptr;
};
