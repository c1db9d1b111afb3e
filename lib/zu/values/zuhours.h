#pragma once
// Decimal hours written as hours and minutes ("7:30"), as time cards,
// reports and their layouts show them.

#include <QtCore/QString>

namespace kronivo {

// Decimal hours as h:mm: minutes of the fraction rounded down.
QString FormatHoursHMM(double hours);
// Minutes rounded to the nearest minute, halves to the even minute.
QString FormatHoursHMMRounded(double hours);

} // namespace kronivo
