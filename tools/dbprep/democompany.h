#pragma once
// The demonstration company added on top of the initial rows: two
// departments, about fifty employees, a day shift and a night shift, monthly
// and semi-monthly pay periods, a few holidays, three months of punches with
// the untidy cases real terminals produce, and some leave. Always the same
// rows: fixed dates and a fixed seed.

#include "dataset/connection/database.h"

#include <QtCore/QDate>

namespace kronivo::dbprep {

inline constexpr int kDemoEmployees = 50;
inline constexpr quint32 kDemoSeed = 20250101;
inline constexpr int kDemoYear = 2025;
QDate demoFirstDay(); // first day with punches
QDate demoLastDay();  // last day with punches

bool addDemoCompany(Database &db, QString *error);

} // namespace kronivo::dbprep
