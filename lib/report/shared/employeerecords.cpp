/*
 * Reads one employee's records through a time-bill engine and answers questions over spans of
 * them. Load clears the previous employee's state, reuses the engine while the report database
 * stays the same, and reads the employee, optionally the shift, then the cards and the leave. It
 * then indexes the cards by work date. The span methods and summaries read only that loaded state.
 * The calendar days they take come from LoadCalendarDays, sorted by date.
 */
#include "report/shared/employeerecords.h"

#include "dataset/filtering/vlmadodataset.h"
#include "report/reportdatabase.h"
#include "report/shared/daycodes.h"
#include "report/shared/queryconditions.h"
#include "report/shared/summaryamounts.h"
#include "timebill/engine/timebillmain.h"
#include "timebill/engine/timebillsummary.h"
#include "timeobject/attendance/daystatus.h"

#include <algorithm>

using namespace kronivo::engine;

namespace kronivo::report {

namespace {

// Both ends are inclusive and cut to whole days; the date is compared as engine milliseconds.
bool within(Ms date, TDateTime begin, TDateTime end)
{
    return date >= toMs(zu::datePart(begin)) && date <= toMs(zu::datePart(end));
}

} // namespace

bool LoadCalendarDays(TVLMADODataset *calendar, TDateTime first, TDateTime last, std::vector<CalendarDay> &days)
{
    // The list is cleared first, so a failure leaves it empty.
    days.clear();
    if (!calendar)
        return false;
    OpenDateRange(calendar, zu::datePart(first), zu::datePart(last));
    if (!calendar->active())
        return false;
    for (calendar->first(); !calendar->eof(); calendar->next()) {
        const TField *holiday = calendar->findField(QStringLiteral("IsHoliday"));
        // A day counts as a holiday only when the IsHoliday field exists, is not null and equals
        // 1.
        days.push_back({zu::datePart(calendar->fieldByName(QStringLiteral("PK_Date"))->asDateTime()),
                        holiday && !holiday->isNull() && holiday->asInteger() == 1});
    }
    calendar->close();
    // Sorted by date here, so the result is oldest first whatever order the query returns.
    std::sort(days.begin(), days.end(), [](const CalendarDay &a, const CalendarDay &b) { return a.date < b.date; });
    return true;
}

int CountCalendarDays(const std::vector<CalendarDay> &days, TDateTime first, TDateTime last)
{
    return int(std::count_if(days.begin(), days.end(), [&](const CalendarDay &day) {
        // Inclusive on both ends: the 1st to the 3rd counts three listed days.
        return day.date >= zu::datePart(first) && day.date <= zu::datePart(last);
    }));
}

EmployeeRecords::EmployeeRecords() = default;
EmployeeRecords::~EmployeeRecords() = default;

bool EmployeeRecords::Load(int empId, int scheduleId, TDateTime first, TDateTime last, ShiftChoice shift)
{
    // All of the previous employee's state is reset before any read, so a failed Load leaves none
    // of it behind.
    m_cards.clear();
    m_cardsOfDay.clear();
    m_leave.clear();
    m_hasShift = false;
    m_error.clear();
    Database *db = reportMainDatabase();
    if (!db) {
        m_error = QStringLiteral("no report database");
        return false;
    }
    // A new engine is built only when there is none or the report database changed; otherwise its
    // prepared statements are reused.
    if (!m_engine || &m_engine->Db() != db)
        m_engine = std::make_unique<TdmBasicTimeBillMain>(*db);
    bool found = false;
    const Ms begin = toMs(zu::datePart(first));
    const Ms end = toMs(zu::datePart(last));
    // The reads stop at the first failure. The shift is read only when WithShift is given, and
    // m_hasShift records whether one exists.
    if (!m_engine->LoadEmployee(empId, m_employee, &found) || !found
        || (shift == WithShift && !m_engine->LoadShiftPlan(m_employee, scheduleId, m_shift, &m_hasShift))
        || !m_engine->LoadCards(empId, begin, end, m_cards) || !m_engine->LoadLeave(empId, begin, end, m_leave)) {
        // When the employee was not found, even if LoadEmployee itself failed, the text names the
        // id instead of the engine's error.
        m_error = found ? m_engine->ErrorString() : QStringLiteral("employee %1 not found").arg(empId);
        return false;
    }
    // The cards come by work date: each day's cards lie together.
    for (size_t i = 0; i < m_cards.size(); ++i) {
        // This relies on each day's cards lying together: cards dated A, A, B give A as (0, 2) and
        // B as (2, 1).
        auto &day = m_cardsOfDay[dateOf(m_cards[i].workDate)];
        if (day.second == 0)
            day.first = int(i);
        ++day.second;
    }
    return true;
}

std::span<const DayCard> EmployeeRecords::CardsOn(TDateTime day) const
{
    const auto found = m_cardsOfDay.constFind(toMs(zu::datePart(day)));
    if (found == m_cardsOfDay.constEnd())
        return {};
    return std::span<const DayCard>(m_cards).subspan(size_t(found->first), size_t(found->second));
}

std::unique_ptr<TVLMTimeBillSummary> EmployeeRecords::MakeSummary(const std::vector<DayCard> *records) const
{
    // The summary holds pointers into this object's employee, shift, leave and cards, so it must
    // not outlive them.
    return std::make_unique<TVLMTimeBillSummary>(nullptr, &m_employee, Shift(), &m_leave, records ? records : &m_cards);
}

int EmployeeRecords::WorkingDays(const std::vector<CalendarDay> &calendar, TDateTime begin, TDateTime end) const
{
    TDateTime from = zu::datePart(begin);
    // Days before the hire date do not count; a missing start date leaves begin as it is.
    if (m_employee.startDate != kNoTime)
        from = std::max(from, zu::datePart(fromMs(m_employee.startDate)));
    const int daysOff = int(std::count_if(m_cards.begin(), m_cards.end(), [&](const DayCard &card) {
        return card.workingFlag == kronivo::DayKind::Off && within(card.workDate, from, end);
    }));
    // For example, 30 calendar days in the span with 4 day-off cards gives 26.
    return CountCalendarDays(calendar, from, end) - daysOff;
}

int EmployeeRecords::IncompleteDays(TDateTime begin, TDateTime end) const
{
    return int(std::count_if(m_cards.begin(), m_cards.end(),
                             [&](const DayCard &card) { return !card.isValid && within(card.workDate, begin, end); }));
}

bool EmployeeRecords::WriteDayCodes(TDataSet &row, const std::vector<CalendarDay> &calendar, TDateTime begin, TDateTime end,
                                    int startDay) const
{
    bool any = false;
    for (const CalendarDay &day : calendar) {
        if (day.date < zu::datePart(begin) || day.date > zu::datePart(end))
            continue;
        any = true;
        const std::span<const DayCard> cards = CardsOn(day.date);
        // With several cards on one day, the last card read decides the code.
        const DayCard *card = cards.empty() ? nullptr : &cards.back();
        const QString code = DayCode(card ? QVariant(kronivo::codeOf(card->specWorkFlag)) : QVariant(), day.holiday,
                                     card && card->workingFlag == kronivo::DayKind::Off);
        if (code.isEmpty())
            continue;
        // A day whose column has no field in the row is skipped, but it still counts towards the
        // returned true.
        if (TField *target = row.findField(QStringLiteral("sCode%1").arg(DayColumnIndex(startDay, day.date))))
            target->setValue(code);
    }
    return any;
}

bool EmployeeRecords::WriteLeaveSums(TDataSet &row, TDateTime begin, TDateTime end, const QStringList &fields) const
{
    // Only leave dated within the span is summed, through a summary given no cards and no shift.
    std::vector<engine::Leave> leave;
    for (const engine::Leave &l : m_leave)
        if (within(l.leaveDate, begin, end))
            leave.push_back(l);
    const std::vector<DayCard> noCards;
    TVLMTimeBillSummary summary(nullptr, &m_employee, nullptr, &leave, &noCards);
    return FillLeaveSums(&row, &summary, fields);
}

} // namespace kronivo::report
