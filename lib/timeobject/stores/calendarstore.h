#pragma once
// GB_CALENDAR: the holidays of the calendar's years.

#include "dataset/connection/database.h"
#include "timeobject/attendance/calendar.h"
#include "timeobject/records/enginerecords.h"
#include "timeobject/stores/statementcache.h"

#include <set>

namespace kronivo {

// Last year to next year around `year`, rebuilt from the table: a holiday
// deleted since the previous load is gone.
bool LoadHolidayCalendar(Database &db, TVLMCalendar &calendar, int year, QString *error = nullptr);

// The engine's holidays, read on the cache of prepared statements the
// caller's other stores share, each failure's text in its errorString().
class CalendarStore {
public:
    explicit CalendarStore(StatementCache &statements);

    // The holidays with first <= date <= last (days), added to `holidays`.
    bool holidays(engine::Ms first, engine::Ms last, std::set<engine::Ms> &holidays);

private:
    StatementCache &m_statements;
};

} // namespace kronivo
