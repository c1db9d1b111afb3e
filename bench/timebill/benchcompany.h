#pragma once
// The benchmarks' company: 2,000 employees (or fewer) on one day shift and a
// monthly pay period, and their punches day by day: four a working day,
// now and then a duplicate, overtime or an afternoon break, with leave and
// edit-log rows on a few days when asked. Shared by the benchmarks that
// need a company of that size.

#include "dataset/connection/database.h"
#include "zu/values/zudatetime.h"

namespace kronivo::bench {

// A positive integer from the environment; the fallback when unset or not one.
int envInt(const char *name, int fallback);

// The main schema and the company's employees, shift and pay period.
bool createCompany(Database &db, int employees);
// Punches of the days [first, last); *count grows by the punches written.
bool addPunches(Database &db, int employees, TDateTime first, TDateTime last, bool withLeave, qint64 *count);

} // namespace kronivo::bench
