#pragma once
// One employee's attendance over a span of pay periods, read once and
// then cut into the periods the summary reports print: the time cards
// (working days, incomplete days, day codes), the leave (leave sums) and
// the stored summary rows. A yearly run over thousands of employees reads
// each employee's year in a few statements instead of a few per period.

#include "timebill/engine/empattnsumitem.h"
#include "timebill/engine/enginetypes.h"
#include "zu/zudatetime.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <memory>
#include <vector>

class TDataSet;
class TVLMADODataset;

namespace kronivo::engine {
class PeriodStore;
}

namespace kronivo::report {

struct CalendarDay {
    TDateTime date = 0;
    bool holiday = false;
};

// The GB_CALENDAR rows of first..last (whole days), oldest first, read
// through the query (its items "DateST" and "DateSP").
bool LoadCalendarDays(TVLMADODataset *calendar, TDateTime first, TDateTime last, std::vector<CalendarDay> &days);
int CountCalendarDays(const std::vector<CalendarDay> &days, TDateTime first, TDateTime last);

class EmployeeSpan {
public:
    EmployeeSpan();
    ~EmployeeSpan();

    // Reads the employee, the time cards and leave of first..last, and the
    // stored summary rows of `summaryRows` (armed by the caller; its item
    // "EmpID" is set here). False, with the reason, when a read fails.
    bool Load(int empId, TDateTime first, TDateTime last, TVLMADODataset *summaryRows);
    QString ErrorString() const { return m_error; }
    const TVLMEmpAttnSumList &SummaryRows() const { return m_summaryRows; }

    // The calendar days from the later of the hire date and begin to end,
    // less the employee's days off (time cards with WorkingFlag 1) there.
    int WorkingDays(const std::vector<CalendarDay> &calendar, TDateTime begin, TDateTime end) const;
    // The time cards of begin..end whose IsValid is 0.
    int IncompleteDays(TDateTime begin, TDateTime end) const;
    // The row's sCode<n> from the calendar days of begin..end (n counted
    // from startDay, DayColumnIndex); false when the span has no calendar day.
    bool WriteDayCodes(TDataSet &row, const std::vector<CalendarDay> &calendar, TDateTime begin, TDateTime end,
                       int startDay) const;
    // The leave of begin..end into the five leave fields (SummaryLeaveFields);
    // false when it does not sum.
    bool WriteLeaveSums(TDataSet &row, TDateTime begin, TDateTime end);

private:
    std::unique_ptr<kronivo::engine::PeriodStore> m_store;
    kronivo::engine::Employee m_employee;
    std::vector<kronivo::engine::DayCard> m_cards;
    QHash<kronivo::engine::Ms, int> m_cardOfDay; // index into m_cards by work date
    std::vector<kronivo::engine::Leave> m_leave;
    TVLMEmpAttnSumList m_summaryRows;
    QString m_error;
};

} // namespace kronivo::report
