#pragma once
// "Now" for the report forms: KRONIVO_TODAY when set (tests and
// demonstrations), else the system clock; tests may fix it directly.

#include <QtCore/QDateTime>

namespace kronivo::report {

QDateTime reportNow();
QDate reportToday();
// Fixes the clock (an invalid value returns to the environment or system clock).
void setReportNow(const QDateTime &now);

} // namespace kronivo::report
