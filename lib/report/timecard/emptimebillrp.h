#pragma once
// The period time card report's module: the chosen employees, and for the
// employee the layout is on, one line per date of the range (the calendar
// joined with the time cards: In and Out with their flag letters, the day
// status, the totals and the leave text), the employee's attendance
// summary over the range and, per day, the summary lines the day makes.
//
// The days and summaries follow the employees: moving to an employee fills
// them (the layout engine moves the employees itself, so a run with ten
// thousand employees holds one employee's days at a time).

#include "report/vlmreportdm.h"

#include "timebill/engine/shiftplan.h"
#include "timebill/engine/summarylist.h"
#include "zu/values/zudatetime.h"

#include <functional>
#include <memory>

namespace kronivo::report {
class EmployeeRecords;
}
class TVLMADODataset;
class TVLMMemoryData;
class TVLMTimeBillSummary;
class XlsReport;

class TDMEmpTimeBillRP : public TVLMReportDM {
    Q_OBJECT
public:
    enum : quint8 { lgThai = 0, lgEnglish = 1 };

    Q_INVOKABLE explicit TDMEmpTimeBillRP(QObject *parent = nullptr);
    ~TDMEmpTimeBillRP() override;

    TVLMADODataset *adsMainEmpTimeBillRP;  // the employees
    TVLMADODataset *adsSelectDateTimeBill; // the current employee's time cards of the range ("AllItem": the conditions)
    TVLMADODataset *adsCalendar;           // the dates of the range
    TVLMADODataset *adsLeave;              // the current employee's leave of the range, with its type
    TVLMADODataset *adsEmpPayTypeLP;
    TVLMADODataset *adsDomainLP;
    TVLMADODataset *adsShiftLP;
    TVLMMemoryData *memEmpTimeBillRP; // the days of the current employee
    TVLMMemoryData *memSum;           // the current employee's summary
    TVLMMemoryData *memDateDetail;    // the summary lines of the current day
    XlsReport *xrpTimebill;

    quint8 Language = lgThai;
    // Only the dates with a time card that meets the conditions, instead of every date.
    bool CardsOnly = false;
    // The summary lines stay those SummaryItemsBuilder made (the conditions').
    bool KeepSummaryItems = false;
    bool ShowEmployeeSummary = false;
    bool ShowDaySummary = false;
    TDateTime BeginDate = 0;
    TDateTime EndDate = 0;
    // The pay period whose copy of the shift the summaries use (0: the current shift).
    int ScheduleID = 0;
    std::function<void(TVLMSummaryBaseList &)> SummaryItemsBuilder;

    // Reads the dates of BeginDate..EndDate; run once the range is set.
    bool LoadCalendar();
    // The days of the employee into memEmpTimeBillRP.
    bool FillDays(int empId);
    // The employee's summary over the range into memSum; false when the
    // employee's data cannot be read.
    bool ComputeEmployee(int empId, int shiftId);
    // The summary lines of the current day into memDateDetail.
    bool ComputeDay();

    // Abbreviated weekday of the date: "จ.".."อา." or "Mon.".."Sun.".
    QString GetDayName(TDateTime date) const;
    // The day as the card's first column shows it: "17 จ.", or "17 มี.ค. จ."
    // when the card's dates run over more than one month.
    QString DayText(const QDate &date) const;
    // Hours as the report shows them: "7:30" in hours:minutes mode, else "7.50"; empty for null.
    QString HoursText(const QVariant &hours) const;

private:
    void EmployeeScrolled();
    void DayScrolled();
    void WriteSummaryRows(TVLMMemoryData &table, bool skipWorkLines);

    struct CalendarDay {
        TDateTime date;
        QVariant isHoliday, isWorkingDay, description;
    };
    std::vector<CalendarDay> m_calendar;
    TVLMExtraFields m_employeeFields;
    std::vector<kronivo::engine::DayCard> m_dayRecord;
    // Before the summaries that read them.
    std::unique_ptr<kronivo::report::EmployeeRecords> m_records;
    std::unique_ptr<TVLMTimeBillSummary> m_summary;
    std::unique_ptr<TVLMTimeBillSummary> m_daySummary;
    int m_filledEmpId = -1;
};
