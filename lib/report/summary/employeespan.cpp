/*
 * Gathers one employee's data for a span of dates and derives what a summary row needs from it.
 * Load fetches the employee, day cards and leave through a PeriodStore kept across calls, indexes
 * the cards by date, and optionally reads the stored summary rows. The other methods then work on
 * that data in memory, together with a calendar list from LoadCalendarDays, so Load must succeed
 * before they are called.
 */
#include "report/summary/employeespan.h"

#include "dataset/vlmadodataset.h"
#include "report/reportdatabase.h"
#include "report/shared/reportutils.h"
#include "report/shared/summaryrow.h"
#include "timebill/engine/periodstore.h"
#include "timebill/engine/timebillsummary.h"

#include <algorithm>

using namespace kronivo::engine;

namespace kronivo::report {

namespace {

bool within(Ms date, TDateTime begin, TDateTime end)
{
    // Both bounds are cut to whole days, and the comparison is inclusive in milliseconds.
    return date >= toMs(zu::datePart(begin)) && date <= toMs(zu::datePart(end));
}

} // namespace

bool LoadCalendarDays(TVLMADODataset *calendar, TDateTime first, TDateTime last, std::vector<CalendarDay> &days)
{
    days.clear();
    if (!calendar)
        return false;
    // The record count that OpenDateRange returns is ignored; success is judged by whether the
    // dataset became active.
    OpenDateRange(calendar, zu::datePart(first), zu::datePart(last));
    if (!calendar->active())
        return false;
    for (calendar->first(); !calendar->eof(); calendar->next()) {
        const TField *holiday = calendar->findField(QStringLiteral("IsHoliday"));
        // A missing IsHoliday field or a null value counts as a working day; only the value 1
        // marks a holiday.
        days.push_back({zu::datePart(calendar->fieldByName(QStringLiteral("PK_Date"))->asDateTime()),
                        holiday && !holiday->isNull() && holiday->asInteger() == 1});
    }
    calendar->close();
    // The dataset is closed once it has been read, and sorting puts the list in date order
    // whatever order the rows came in.
    std::sort(days.begin(), days.end(), [](const CalendarDay &a, const CalendarDay &b) { return a.date < b.date; });
    return true;
}

int CountCalendarDays(const std::vector<CalendarDay> &days, TDateTime first, TDateTime last)
{
    // Counts the days inside the inclusive span by their date part. A list covering a whole month
    // with a span of the 5th to the 9th gives 5.
    return int(std::count_if(days.begin(), days.end(), [&](const CalendarDay &day) {
        return day.date >= zu::datePart(first) && day.date <= zu::datePart(last);
    }));
}

EmployeeSpan::EmployeeSpan() = default;
EmployeeSpan::~EmployeeSpan() = default;

bool EmployeeSpan::Load(int empId, TDateTime first, TDateTime last, TVLMADODataset *summaryRows)
{
    // Every member is cleared first, so a failed load never leaves behind data of the previous
    // employee.
    m_error.clear();
    m_cards.clear();
    m_cardOfDay.clear();
    m_leave.clear();
    m_summaryRows.Clear();
    Database *db = reportMainDatabase();
    if (!db) {
        m_error = QStringLiteral("no report database");
        return false;
    }
    // One store for the run: it keeps its prepared statements.
    if (!m_store || &m_store->db() != db)
        m_store = std::make_unique<PeriodStore>(*db);
    bool found = false;
    const Ms from = toMs(zu::datePart(first)), to = toMs(zu::datePart(last));
    // The order matters: cards and leave load only after the employee is found. The found flag
    // then decides which error message is kept.
    if (!m_store->loadEmployee(empId, m_employee, &found) || !found || !m_store->loadCards(empId, from, to, m_cards)
        || !m_store->loadLeave(empId, from, to, m_leave)) {
        m_error = found ? m_store->errorString() : QStringLiteral("employee %1 not found").arg(empId);
        return false;
    }
    for (size_t i = 0; i < m_cards.size(); ++i)
        m_cardOfDay.insert(dateOf(m_cards[i].workDate), int(i));
    // The summary-rows dataset is optional. When one is given, it is re-filtered to this employee;
    // an empty result is not an error, only a failed open or a failed load is.
    if (summaryRows) {
        summaryRows->close();
        SetWHEREValues(summaryRows, {QStringLiteral("EmpID")}, {empId});
        summaryRows->open();
        if (!summaryRows->active()) {
            m_error = QStringLiteral("the summary rows of employee %1 cannot be read").arg(empId);
            return false;
        }
        if (!summaryRows->isEmpty() && !m_summaryRows.LoadFromDataset(summaryRows)) {
            m_error = QStringLiteral("a summary row of employee %1 does not load").arg(empId);
            return false;
        }
        summaryRows->close();
    }
    return true;
}

int EmployeeSpan::WorkingDays(const std::vector<CalendarDay> &calendar, TDateTime begin, TDateTime end) const
{
    TDateTime from = zu::datePart(begin);
    // A start date of kNoTime means there is no start bound. Otherwise counting begins at the
    // later of the span's start and the employee's start.
    if (m_employee.startDate != kNoTime)
        from = std::max(from, zu::datePart(fromMs(m_employee.startDate)));
    const int daysOff = int(std::count_if(m_cards.begin(), m_cards.end(), [&](const DayCard &card) {
        // Days off are cards with workingFlag 1 inside the clipped span. With 23 calendar days and
        // 8 such cards the result is 15. Unlike CountWorkingDays, the result is not clamped at
        // zero here.
        return card.workingFlag == 1 && within(card.workDate, from, end);
    }));
    return CountCalendarDays(calendar, from, end) - daysOff;
}

int EmployeeSpan::IncompleteDays(TDateTime begin, TDateTime end) const
{
    // Counts the cards inside the span whose isValid flag is false.
    return int(std::count_if(m_cards.begin(), m_cards.end(),
                             [&](const DayCard &card) { return !card.isValid && within(card.workDate, begin, end); }));
}

bool EmployeeSpan::WriteDayCodes(TDataSet &row, const std::vector<CalendarDay> &calendar, TDateTime begin, TDateTime end,
                                 int startDay) const
{
    bool any = false;
    for (const CalendarDay &day : calendar) {
        if (day.date < zu::datePart(begin) || day.date > zu::datePart(end))
            continue;
        any = true;
        // -1 marks a calendar day that has no card; DayCode then gets a null QVariant in place of
        // the special work flag.
        const int index = m_cardOfDay.value(toMs(day.date), -1);
        const DayCard *card = index < 0 ? nullptr : &m_cards[size_t(index)];
        const bool hasCard = card != nullptr;
        const QString code = DayCode(hasCard ? QVariant(card->specWorkFlag) : QVariant(), day.holiday,
                                     hasCard && card->workingFlag == 1);
        // A day for which DayCode gives an empty code leaves its column unchanged.
        if (code.isEmpty())
            continue;
        // The column number comes from DayColumnIndex with the start day; if the row has no such
        // column, the day is skipped.
        if (TField *target = row.findField(QStringLiteral("sCode%1").arg(DayColumnIndex(startDay, day.date))))
            target->setValue(code);
    }
    // Returns true when at least one calendar day fell in the span, even if no code was written.
    return any;
}

bool EmployeeSpan::WriteLeaveSums(TDataSet &row, TDateTime begin, TDateTime end)
{
    // Only leave dated inside the span goes into the summary.
    std::vector<Leave> leave;
    for (const Leave &l : m_leave)
        if (within(l.leaveDate, begin, end))
            leave.push_back(l);
    const std::vector<DayCard> noCards;
    // The summary gets the employee and the span's leave, but an empty card list. The local
    // vectors it points to outlive it within this function.
    TVLMTimeBillSummary summary(nullptr, &m_employee, nullptr, &leave, &noCards);
    return FillLeaveSums(&row, &summary, SummaryLeaveFields());
}

} // namespace kronivo::report
