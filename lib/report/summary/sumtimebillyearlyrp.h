#pragma once
// The yearly summary by pay period: for each chosen employee one row per
// pay period of a type and year, from a begin to an end period number,
// with the period's summed stored summary, leave, working days and a code
// for each day of the period.

#include "report/reportformfor.h"
#include "report/summary/periodrangeform.h"
#include "report/summary/periodsummarydm.h"

class TDMSumTimeBillYearlyRP : public PeriodSummaryDM {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TDMSumTimeBillYearlyRP(QObject *parent = nullptr);

    // Fills MemSUM for the employees adsEmp selects (armed by the caller):
    // per employee the periods beginNo..endNo of the type and year that
    // exist, in ascending number; the employees in reverse of adsEmp's
    // order. The day numbers D1..D31 follow the first period with calendar
    // days. False when the data cannot be read at all.
    bool Fill(int typeId, int year, int beginNo, int endNo);
};

class TfrmSumTimeBillYearlyRP : public kronivo::report::ReportFormFor<TDMSumTimeBillYearlyRP, PeriodRangeReportForm> {
    Q_OBJECT
public:
    explicit TfrmSumTimeBillYearlyRP(QWidget *parent = nullptr);

protected:
    void FormCreate() override;
    bool PrepareModule(TDMSumTimeBillYearlyRP *module) override;
    bool IsNoData() override;
    QString PeriodBoxTitle() const override;
};
