#pragma once
// GB_CALENDAR: the holidays of the calendar's years.

#include "dataset/connection/database.h"
#include "timeobject/attendance/calendar.h"

namespace kronivo {

// Last year to next year around `year`, rebuilt from the table: a holiday
// deleted since the previous load is gone.
bool LoadHolidayCalendar(Database &db, TVLMCalendar &calendar, int year, QString *error = nullptr);

} // namespace kronivo
