#pragma once
// Decimal hours written as hours and minutes ("7:30"), as time cards,
// reports and their layouts show them.

#include <QtCore/QString>

namespace kronivo {

// Decimal hours as h:mm: minutes of the fraction rounded down. Amounts are
// stored to four decimals (two hours as 1.9992), which this reads a minute
// short: what is shown to a user takes the rounded form below.
QString FormatHoursHMM(double hours);
// Minutes rounded to the nearest minute, halves to the even minute: how
// every report, workbook and window shows hours as h:mm.
QString FormatHoursHMMRounded(double hours);
// The hours in whole minutes by the same rule (1.9992 hours are 120
// minutes), the sign kept; 0 for what is no number.
qint64 NearestMinutes(double hours);

} // namespace kronivo
