#pragma once
// How report fields turn into text.
//
// Formats:
//   ""            dates as dd/MM/yyyy (with hh:mm when they hold a time),
//                 numbers in their shortest form, other values as text
//   "0.00", "#,##0.0", "0"
//                 numbers: as many decimals as zeros after the point,
//                 thousands separated when the pattern has a comma
//   "hmm"         a number of hours as hours and minutes ("7:30"), to the
//                 nearest minute
//   anything else, for dates and times: a date-time pattern (dd, MM, yyyy,
//                 hh, mm, ss, ddd, MMMM...)
// NULL is always the empty text.

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <optional>

namespace kronivo::report {

QString formatValue(const QVariant &value, const QString &format = {});

// Whether two field values are the same key (numbers by value, else as text).
bool sameValue(const QVariant &a, const QVariant &b);

// The moment a date or date-time value stands for (a date at midnight).
std::optional<QDateTime> dateTimeValue(const QVariant &value);

} // namespace kronivo::report
