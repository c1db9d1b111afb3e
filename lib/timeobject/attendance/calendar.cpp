/*
 * Keeps one item per day for a range of whole years and finds a date's item by subtracting the
 * first item's day from the date's day part, so the items must stay contiguous and in date order.
 * SetYears rebuilds only when the range changes, so loaded flags stay. Reload always rebuilds and
 * then applies the rows, so a holiday that is gone from the rows is cleared.
 */
#include "timeobject/attendance/calendar.h"

#include <QtCore/QDate>
#include <cassert>

using namespace kronivo;

bool TVLMCalendarItem::LoadFromDataset(const DataRow &row)
{
    Date = zu::datePart(readDateTime(row, QStringLiteral("PK_Date"), 0.0));
    IsHoliday = readFlag(row, QStringLiteral("IsHoliday"), false);
    Description = readText(row, QStringLiteral("Description"));
    return true;
}

void TVLMCalendar::SetYears(int first, int last)
{
    if (first == m_firstYear && last == m_lastYear)
        return;
    rebuild(first, last);
}

void TVLMCalendar::rebuild(int first, int last)
{
    TVLMCalendarItems items;
    // A range with first below 1 or last before first leaves no items, yet the years are still
    // recorded.
    if (first >= 1 && last >= first) {
        const TDateTime from = zu::fromQDate(QDate(first, 1, 1));
        const TDateTime to = zu::fromQDate(QDate(last, 12, 31));
        // The span plus one counts both ends: for 2024 alone, 31 December minus 1 January is 365,
        // so there are 366 items.
        items.Reserve(int(to - from + 1));
        for (TDateTime day = from; day <= to; day += 1.0)
            items.Add(std::make_unique<TVLMCalendarItem>()).Date = day;
    }
    m_items = std::move(items);
    m_firstYear = first;
    m_lastYear = last;
}

qint64 TVLMCalendar::positionOf(TDateTime date) const
{
    if (m_items.IsEmpty())
        return -1;
    // With items from 1 January 2024, a date of 3 January 2024 at 14:00 gives its day part minus
    // the first date, which is 2.
    return qint64(zu::datePart(date) - m_items.GetItem(0).Date);
}

TVLMCalendarItem *TVLMCalendar::FindItem(TDateTime date) const
{
    const int year = zu::toQDate(date).year();
    // The year test keeps positionOf inside the items, because the items cover exactly the whole
    // years.
    if (m_items.IsEmpty() || year < m_firstYear || year > m_lastYear)
        return nullptr;
    return &m_items.GetItem(int(positionOf(date)));
}

bool TVLMCalendar::IsHoliday(TDateTime date) const
{
    const TVLMCalendarItem *item = FindItem(date);
    return item && item->IsHoliday;
}

TVLMCalendarItem &TVLMCalendar::ItemNear(TDateTime date) const
{
    assert(!m_items.IsEmpty());
    // Dates before the first day or after the last day take the first or last item.
    const qint64 at = std::clamp<qint64>(positionOf(date), 0, qint64(m_items.Count()) - 1);
    return m_items.GetItem(int(at));
}

bool TVLMCalendar::LoadFromDataset(const MemoryRows &rows)
{
    for (const MemoryRow &row : rows) {
        if (rowIsNull(row, QStringLiteral("PK_Date")))
            continue;
        if (TVLMCalendarItem *item = FindItem(readDateTime(row, QStringLiteral("PK_Date"))))
            item->LoadFromDataset(row);
    }
    return true;
}

bool TVLMCalendar::Reload(const MemoryRows &rows)
{
    rebuild(m_firstYear, m_lastYear);
    return LoadFromDataset(rows);
}
