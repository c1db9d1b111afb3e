#pragma once
// One employee's records over a range of dates as the engine reads them:
// the employee, the shift (the pay period's copy, or the current shift),
// the time cards and the leave; and attendance summaries over them, over
// the whole range or a span of it (the summaries over pay periods read an
// employee's year once and cut it per period). One object serves a whole
// report run: its engine keeps only its prepared statements between
// employees; each employee's shift, cards and leave are read as stored.

#include "timebill/engine/shiftplan.h"
#include "timebill/engine/summarylist.h"
#include "zu/values/zudatetime.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <span>
#include <vector>

namespace kronivo {
class Database;
} // namespace kronivo
class TdmBasicTimeBillMain;
class TDataSet;
class TVLMADODataset;
class TVLMTimeBillSummary;

namespace kronivo::report {

struct CalendarDay {
    TDateTime date = 0;
    bool holiday = false;
};

// The GB_CALENDAR rows of first..last (whole days), oldest first, read
// through the query (its items "DateST" and "DateSP").
bool LoadCalendarDays(TVLMADODataset *calendar, TDateTime first, TDateTime last, std::vector<CalendarDay> &days);
int CountCalendarDays(const std::vector<CalendarDay> &days, TDateTime first, TDateTime last);

class EmployeeRecords {
public:
    EmployeeRecords();
    ~EmployeeRecords();

    enum ShiftChoice { WithShift, WithoutShift };

    // Reads the employee's records of first..last (whole days) from the
    // report database; the shift of the pay period (0: the current shift)
    // unless told to skip it. False, with the reason, when there is no
    // report database, the employee is not found or a read fails.
    bool Load(int empId, int scheduleId, TDateTime first, TDateTime last, ShiftChoice shift = WithShift);
    QString ErrorString() const { return m_error; }

    const engine::Employee &Employee() const { return m_employee; }
    // Null when the employee has no shift (or it was not read).
    const engine::ShiftPlan *Shift() const { return m_hasShift ? &m_shift : nullptr; }
    const std::vector<engine::DayCard> &Cards() const { return m_cards; }
    // The time cards of one day (whole days), in the order read.
    std::span<const engine::DayCard> CardsOn(TDateTime day) const;
    const std::vector<engine::Leave> &Leave() const { return m_leave; }

    // A summary over the loaded leave and the given day records (the
    // loaded time cards when null); it reads them, so it lives no longer
    // than this object's next Load.
    std::unique_ptr<TVLMTimeBillSummary> MakeSummary(const std::vector<engine::DayCard> *records = nullptr) const;

    // -- over a span begin..end (whole days) of the loaded range ----------------------------

    // The calendar days from the later of the hire date and begin to end,
    // less the employee's days off (time cards with WorkingFlag 1) there.
    int WorkingDays(const std::vector<CalendarDay> &calendar, TDateTime begin, TDateTime end) const;
    // The time cards whose IsValid is 0.
    int IncompleteDays(TDateTime begin, TDateTime end) const;
    // The row's sCode<n> from the calendar days of the span (n counted from
    // startDay, DayColumnIndex; the day's last card gives the code); false
    // when the span has no calendar day.
    bool WriteDayCodes(TDataSet &row, const std::vector<CalendarDay> &calendar, TDateTime begin, TDateTime end,
                       int startDay) const;
    // The leave into the leave fields by leave type 0.. (FillLeaveSums);
    // false when it does not sum.
    bool WriteLeaveSums(TDataSet &row, TDateTime begin, TDateTime end, const QStringList &fields) const;

private:
    std::unique_ptr<TdmBasicTimeBillMain> m_engine;
    engine::Employee m_employee;
    engine::ShiftPlan m_shift;
    bool m_hasShift = false;
    std::vector<engine::DayCard> m_cards;
    QHash<engine::Ms, std::pair<int, int>> m_cardsOfDay; // first index and count by work date
    std::vector<engine::Leave> m_leave;
    QString m_error;
};

} // namespace kronivo::report
