#pragma once
// The holiday calendar: one item per day of a range of whole years, so a
// date is found by its position. Filled from GB_CALENDAR rows.

#include "timeobject/rows/datarow.h"

#include <memory>
#include <vector>

class TVLMCalendarItem {
public:
    virtual ~TVLMCalendarItem() = default;
    // Holiday flags are read by value: 1, true, a 64-bit 1 or "1" alike.
    virtual bool LoadFromDataset(const kronivo::DataRow &row);

    bool IsHoliday = false;
    QString Description;
    TDateTime Date = 0.0;
};

// The items of a calendar, one per day in date order; owned.
class TVLMCalendarItems {
public:
    TVLMCalendarItem &Add(std::unique_ptr<TVLMCalendarItem> item)
    {
        m_items.push_back(std::move(item));
        return *m_items.back();
    }
    TVLMCalendarItem &GetItem(int index) const { return *m_items.at(size_t(index)); }
    int Count() const { return int(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    void Reserve(int count) { m_items.reserve(size_t(count)); }

private:
    std::vector<std::unique_ptr<TVLMCalendarItem>> m_items;
};

class TVLMCalendar {
public:
    // Nothing when the years are already loaded (the flags stay); otherwise
    // a fresh item per day from 1 January of first to 31 December of last.
    void SetYears(int first, int last);
    int GetFirstYear() const { return m_firstYear; }
    int GetLastYear() const { return m_lastYear; }
    int Count() const { return m_items.Count(); }
    TVLMCalendarItem &GetItem(int index) const { return m_items.GetItem(index); }
    const TVLMCalendarItems &Items() const { return m_items; }

    TVLMCalendarItem *FindItem(TDateTime date) const; // nullptr outside the years
    bool IsHoliday(TDateTime date) const;
    // The item at the date's position, clamped to the range; the calendar
    // must hold at least one item.
    TVLMCalendarItem &ItemNear(TDateTime date) const;

    // Each row with a date inside the range updates its item; items of
    // dates without a row keep their values.
    bool LoadFromDataset(const kronivo::MemoryRows &rows);
    // Fresh items for the same years, then the rows: a holiday deleted from
    // the table is gone after a reload.
    bool Reload(const kronivo::MemoryRows &rows);

private:
    void rebuild(int first, int last);
    qint64 positionOf(TDateTime date) const;

    TVLMCalendarItems m_items;
    int m_firstYear = 0;
    int m_lastYear = 0;
};
