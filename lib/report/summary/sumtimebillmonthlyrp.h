#pragma once
// The pay-period summary with day codes: one row per chosen employee for
// one pay period, its stored summary, leave and working days, and a code
// for each day of the period ("/" day off, "//" holiday, the day status
// letter, "-" nothing).

#include "report/employees/emprangeform.h"
#include "report/reportformfor.h"
#include "report/summary/periodsummarydm.h"

class QPushButton;
class XlsReport;

class TDMSumTimeBillMonthlyRP : public PeriodSummaryDM {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TDMSumTimeBillMonthlyRP(QObject *parent = nullptr);

    // Fills MemSUM for the employees adsEmp selects (armed by the caller)
    // over the pay period; sets D1..D31 from its first calendar day.
    bool Fill(int scheduleId, TDateTime begin, TDateTime end);

    XlsReport *xrpTimebillMonthly;
};

class TfrmSumTimeBillMonthlyRP
    : public kronivo::report::ReportFormFor<TDMSumTimeBillMonthlyRP, kronivo::report::EmployeeRangeReportForm> {
    Q_OBJECT
public:
    explicit TfrmSumTimeBillMonthlyRP(QWidget *parent = nullptr);
    bool IsExcelSupported() const override { return true; }

    void Translate() override;

protected:
    void FormCreate() override;
    bool PrepareModule(TDMSumTimeBillMonthlyRP *module) override;
    bool IsNoData() override;
    bool Output() override;

private:
    QPushButton *Button1;
};
