#pragma once
// GB_CALENDAR: the days of the calendar's years with their holiday and
// working-day flags. The statements on the table live here: the screens'
// and reports' queries (each with a (1=1) condition that where items
// narrow), the demo data's holiday marks and the engine's holiday reads.

#include "dataset/connection/database.h"
#include "timeobject/attendance/calendar.h"
#include "timeobject/records/enginerecords.h"
#include "timeobject/stores/statementcache.h"
#include "timeobject/stores/storestatement.h"

#include <set>

namespace kronivo {

// The table, for datasets that write back to it.
inline const QString kCalendarTable = QStringLiteral("GB_CALENDAR");

// Every column of the days, by date.
QString CalendarDaysQuery();
// The dates alone, unordered.
QString CalendarDatesQuery();
// The dates with their holiday flag, unordered.
QString CalendarHolidayFlagsQuery();

// Marks `day` a holiday named `description`.
SqlStatement MarkHolidayStatement(TDateTime day, const QString &description);
// The days flagged holidays (any flag but 0).
int CountHolidays(Database &db);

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
