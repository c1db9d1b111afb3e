#pragma once
// The summary over a range of pay periods: one row per chosen employee,
// summed over the stored summaries of the periods numbered begin..end of a
// type and year, with the leave, incomplete and working days of the dates
// the periods span.

#include "report/reportformfor.h"
#include "report/summary/periodrangeform.h"
#include "report/summary/periodsummarydm.h"

class XlsReport;

class TDMSumScheduleRP : public PeriodSummaryDM {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TDMSumScheduleRP(QObject *parent = nullptr);

    // Fills MemSUM for the employees adsEmp selects (armed by the caller),
    // over begin..end; false when there is no employee.
    bool Fill(int typeId, int year, int beginNo, int endNo, TDateTime begin, TDateTime end);

    XlsReport *xrpSumSchedule;
};

class TfrmSumScheduleRP : public kronivo::report::ReportFormFor<TDMSumScheduleRP, PeriodRangeReportForm> {
    Q_OBJECT
public:
    explicit TfrmSumScheduleRP(QWidget *parent = nullptr);
    bool IsExcelSupported() const override { return true; }

protected:
    bool PrepareModule(TDMSumScheduleRP *module) override;
    bool IsNoData() override;
    bool Output() override;
    QString PeriodBoxTitle() const override;
};
