#pragma once
// Values written with the pattern languages the stored text-export layouts
// use (those of the suite's Windows predecessor), so that a layout written
// there renders the same here.
//
// Date-time patterns: yyyy / yy, m / mm (month number), mmm / mmmm (month
// name), d / dd, ddd / dddd (day name), h / hh, n / nn (minutes; m and mm
// right after an hour also mean minutes), s / ss, z / zzz, am/pm and a/p
// (twelve-hour clock), "/" and ":" as themselves, text between single or
// double quotes as it stands; letters compare without regard to case; any
// other character stands for itself.
//
// Number patterns: up to three sections "positive;negative;zero"; "0" a
// digit always shown, "#" a digit shown when significant, "." the decimal
// point, "," anywhere in the integer part groups thousands, "E+" / "E-" /
// "e+" / "e-" followed by zeros an exponent (the sign of "+" always shown),
// quoted text and other characters as they stand. An empty pattern writes
// the shortest form with up to 15 significant digits.

#include "zu/values/zudatetime.h"

#include <QtCore/QString>

namespace zu {

QString formatDateTime(QStringView pattern, TDateTime value);
QString formatFloat(QStringView pattern, double value);

} // namespace zu
