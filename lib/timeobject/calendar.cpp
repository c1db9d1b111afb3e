/*
 * Keeps one item per day for a range of whole years, with the holiday flag and description loaded
 * from rows. rebuild lays the days out from 1 January of the first year to 31 December of the
 * last. Lookups index the vector by the whole-day offset from the first item. Loading fills only
 * days inside the range, and Reload rebuilds first so earlier holiday marks are dropped.
 */
#include "timeobject/calendar.h"

#include <QtCore/QDate>
#include <cassert>

using namespace kronivo;

bool TVLMCalendarItem::LoadFromDataset(const TDataRow &row)
{
    // Only the date part is kept; a NULL or missing PK_Date reads as 0.0.
    Date = zu::datePart(readDateTime(row, QStringLiteral("PK_Date"), 0.0));
    IsHoliday = readFlag(row, QStringLiteral("IsHoliday"), false);
    Description = readText(row, QStringLiteral("Description"));
    return true;
}

void TVLMCalendar::SetYears(int first, int last)
{
    // Same range: the items and their loaded holiday flags are kept.
    if (first == m_firstYear && last == m_lastYear)
        return;
    rebuild(first, last);
}

void TVLMCalendar::rebuild(int first, int last)
{
    std::vector<std::unique_ptr<TVLMCalendarItem>> items;
    // A range with first < 1 or last < first leaves the calendar empty, but the years are still
    // recorded.
    if (first >= 1 && last >= first) {
        const TDateTime from = zu::fromQDate(QDate(first, 1, 1));
        const TDateTime to = zu::fromQDate(QDate(last, 12, 31));
        // Dates count days, so for the year 2024 alone this reserves 366 items.
        items.reserve(size_t(to - from + 1));
        for (TDateTime day = from; day <= to; day += 1.0) {
            auto item = std::make_unique<TVLMCalendarItem>();
            item->Date = day;
            items.push_back(std::move(item));
        }
    }
    m_items = std::move(items);
    m_firstYear = first;
    m_lastYear = last;
}

qint64 TVLMCalendar::positionOf(TDateTime date) const
{
    if (m_items.empty())
        return -1;
    // Time of day is dropped: 3 January 2024 at 14:00 with first year 2024 gives 2. A date before
    // the range gives a negative value.
    return qint64(zu::datePart(date) - m_items.front()->Date);
}

TVLMCalendarItem *TVLMCalendar::FindItem(TDateTime date) const
{
    const int year = zu::toQDate(date).year();
    // The year check keeps the position inside the vector, since every year in the range is fully
    // laid out.
    if (m_items.empty() || year < m_firstYear || year > m_lastYear)
        return nullptr;
    return m_items.at(size_t(positionOf(date))).get();
}

bool TVLMCalendar::IsHoliday(TDateTime date) const
{
    const TVLMCalendarItem *item = FindItem(date);
    // Days outside the range, or with no items, are never holidays.
    return item && item->IsHoliday;
}

TVLMCalendarItem &TVLMCalendar::ItemNear(TDateTime date) const
{
    assert(!m_items.empty());
    // Requires a non-empty calendar. Dates before the range clamp to the first day and dates after
    // it to the last.
    const qint64 at = std::clamp<qint64>(positionOf(date), 0, qint64(m_items.size()) - 1);
    return *m_items[size_t(at)];
}

bool TVLMCalendar::LoadFromDataset(const TMemoryRows &rows)
{
    for (const TMemoryRow &row : rows) {
        // Rows with a NULL date are skipped, as are dates outside the range; a later row for the
        // same day overwrites an earlier one.
        if (rowIsNull(row, QStringLiteral("PK_Date")))
            continue;
        if (TVLMCalendarItem *item = FindItem(readDateTime(row, QStringLiteral("PK_Date"))))
            item->LoadFromDataset(row);
    }
    return true;
}

bool TVLMCalendar::Reload(const TMemoryRows &rows)
{
    // Unlike SetYears, this always rebuilds, so holidays that are no longer in the rows are
    // cleared.
    rebuild(m_firstYear, m_lastYear);
    return LoadFromDataset(rows);
}
