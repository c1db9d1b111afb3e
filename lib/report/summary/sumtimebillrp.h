#pragma once
// The attendance summary of a pay period (the stored summary rows of the
// period) and of any range of dates (computed at report time from the time
// cards of the range): one row per employee with the working days, the
// counts and hours of the summary, the leave in days and, for a pay period,
// the days with missing punches.

#include "report/employees/emprangeform.h"
#include "report/reportformfor.h"
#include "report/vlmreportdm.h"

#include "timebill/engine/empattnsumitem.h"

#include <QtCore/QStringList>

class TVLMADODataset;
class TVLMMemoryData;
class XlsReport;

class TDMSumTimeBillRP : public TVLMReportDM {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TDMSumTimeBillRP(QObject *parent = nullptr);
    ~TDMSumTimeBillRP() override;

    TVLMADODataset *adsEmp;        // the employees of the report
    TVLMADODataset *adsEmpSumMain; // an employee's stored summary rows of the pay period
    TVLMADODataset *adsCalenDar;
    TVLMADODataset *adsHoliday;
    TVLMADODataset *adsShiftLP;
    TVLMMemoryData *MemSUM; // the report's rows
    XlsReport *xrpSumTimebill;

    TDateTime BeginDate = 0;
    TDateTime EndDate = 0;
    int ScheduleID = 0; // the pay period of the stored rows

    // One row per employee of adsEmp (opened here): from the stored rows of
    // ScheduleID, or computed over BeginDate..EndDate. A row that cannot
    // be completed is kept with what it has and its code listed in
    // FailedCodes.
    void FillFromStoredRows();
    void FillComputed();
    QStringList FailedCodes;

private:
    struct Run;
    void Fill(bool computed);
    bool FillStoredAmounts(Run &run, int empId);
    bool FillComputedAmounts(Run &run, int empId);

    TVLMEmpAttnSumList m_storedRows;
};

// The pay-period summary's criteria: a pay period and the employees.
class TfrmSumTimeBillRP : public kronivo::report::ReportFormFor<TDMSumTimeBillRP, kronivo::report::EmployeeRangeReportForm> {
    Q_OBJECT
public:
    explicit TfrmSumTimeBillRP(QWidget *parent = nullptr);
    bool IsExcelSupported() const override { return true; }

    // The rows as a grid in an Excel file the user chooses (every summary
    // column under its caption); false when cancelled, empty or failed.
    bool SaveGridExcel();

    void Translate() override;

protected:
    void FormCreate() override;
    bool PrepareModule(TDMSumTimeBillRP *module) override;
    TDataSet *ReportRows(TDMSumTimeBillRP *module) override;
};

// The date-range summary's criteria: a range of dates and the employees.
class TfrmBetweenDateTimebill
    : public kronivo::report::ReportFormFor<TDMSumTimeBillRP, kronivo::report::EmployeeRangeReportForm> {
    Q_OBJECT
public:
    explicit TfrmBetweenDateTimebill(QWidget *parent = nullptr);

    void Translate() override;

protected:
    void FormCreate() override;
    bool PrepareModule(TDMSumTimeBillRP *module) override;
    TDataSet *ReportRows(TDMSumTimeBillRP *module) override;
};
