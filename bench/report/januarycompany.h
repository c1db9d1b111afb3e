#pragma once
// The report benchmarks' company: bench/timebill's company (its employees,
// shift and January pay period) with January punched and built by the
// time-bill engine, so the reports read real time cards and summaries.

#include "dataset/database.h"

namespace kronivo::bench {

// On the company (createCompany): January's punches, then the engine's build of the current pay periods
// (KRONIVO_BENCH_THREADS threads, 4 by default). False with the reason.
bool BuildJanuary(Database &db, const QString &connection, int employees, QString *error);

} // namespace kronivo::bench
