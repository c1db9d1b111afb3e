#pragma once
// The fixed rows every working database starts with: the attendance summary
// types, the leave types, one calendar row for every date of a span of
// years, a day shift and the monthly and half-monthly pay-period types.

#include "dataset/connection/database.h"

namespace kronivo::dbprep {

inline constexpr int kCalendarFirstYear = 2020;
inline constexpr int kCalendarLastYear = 2035;

bool addReferenceRows(Database &db, QString *error);

} // namespace kronivo::dbprep
