#pragma once
// The base module of the summaries over pay periods: the employees, the
// stored summary rows of the chosen pay periods, the calendar and the
// shift and department lookups, and the summary table the layout prints.
// A fill keeps what it could not do in Problems (a period without calendar
// days, an employee whose data does not read or whose leave does not sum):
// the run goes on, the rows stay, and the form tells the user once.

#include "report/vlmreportdm.h"

#include "report/shared/employeerecords.h"
#include "timebill/engine/empattnsumitem.h"

#include <QtCore/QStringList>

#include <functional>
#include <map>
#include <memory>

class TVLMADODataset;
class TVLMMemoryData;

struct PayPeriodRow {
    int id = 0;
    int no = 0;
    int monthOf = 0;
    TDateTime begin = 0, end = 0;
};

class PeriodSummaryDM : public TVLMReportDM {
    Q_OBJECT
public:
    // The employees in the order given (an ORDER BY list).
    PeriodSummaryDM(const QString &employeeOrder, QObject *parent);

    TVLMADODataset *adsEmp;      // items EmpCode (IN), DomainID, ShiftID, PaymentTypeID, Startdate (<=)
    TVLMADODataset *adsAttnSum;  // items EmpID (IN), PayTypeID, YearOf, beginSch (>=), endSch (<=), ScheduleID
    TVLMADODataset *adsSchedule; // items PaymentSchTypeID, YearOf
    TVLMADODataset *adsCalenDar; // items DateST, DateSP
    TVLMADODataset *adsDomainLP;
    TVLMADODataset *adsShiftLP;
    TVLMMemoryData *MemSUM = nullptr;

    QStringList Problems;
    // How many employees' stored summary rows one query reads.
    int StoredRowsBlock = 50;

    // The pay periods of the type and year, by number.
    bool LoadPayPeriods(int typeId, int year, std::vector<PayPeriodRow> &periods);
    // Copies the current employee of adsEmp into the row being inserted:
    // memID, memCode, memFName, memLName, memShiftID, memShiftName and,
    // where the table has them, the names run together.
    void CopyEmployee(const QString &nameGap);
    // The row of the summaries with day codes: the summary row without the
    // validity counts and the names run together, then sCode1..sCode31,
    // MonthIndex and MonthIndexName (the pay period's number and month).
    static std::vector<TFieldDef> DayCodeRowFields();
    // "แสดงหน่วยเวลาเป็นแบบทศนิยม" or "...ชั่วโมงและนาที".
    static QString TimeUnitCaption(int mode);

protected:
    // Made by the derived module's constructor.
    void MakeSummaryTable(const std::vector<TFieldDef> &fields);
    // Starts a fill: Problems and MemSUM emptied, adsEmp open. False when
    // it lists no employee.
    bool StartFill();
    // One row per employee of adsEmp over begin..end, appended from the last
    // employee back (the table reads in adsEmp's order without moving rows):
    // the employee copied in (names joined by nameGap), read into m_records
    // and its stored rows loaded (StoredRows), then fillRow(code, empId,
    // loaded) writes the rest. An employee whose data does not read is listed
    // in Problems and keeps its row. Ends on the first row.
    void FillEmployeeRows(const QString &nameGap, TDateTime begin, TDateTime end,
                          const std::function<void(const QString &code, int empId, bool loaded)> &fillRow);
    // Ends the row: hour texts, post.
    void PostRow();
    void Progress(int position, int count, const QString &code);
    // Called at each row of adsEmp as a fill walks it from the last row
    // back: at every StoredRowsBlock-th, the stored summary rows of
    // adsAttnSum as the caller armed it, of the next StoredRowsBlock
    // employees, in one query, sorted into a list per employee (memory stays
    // small however many employees). A read that fails is kept in Problems
    // (the rows have no stored sums).
    void LoadStoredRows(int row, int position);
    // The employee's stored rows (an empty list when there are none).
    const TVLMEmpAttnSumList &StoredRows(int empId) const;

    kronivo::report::EmployeeRecords m_records; // read without the shift
    std::vector<kronivo::report::CalendarDay> m_calendar;

private:
    std::map<int, std::unique_ptr<TVLMEmpAttnSumList>> m_storedRows;
    TVLMEmpAttnSumList m_noRows;
};
