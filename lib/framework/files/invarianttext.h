#pragma once
// One text form for numbers and dates in files, whatever the user's locale:
// floats with a decimal point in their shortest exact form, dates as
// "yyyy-MM-dd HH:mm:ss.zzz". Readers also take what older files hold: the
// user's locale, a decimal comma, day-first dates and Thai Buddhist years.

#include "zu/values/zudatetime.h"

#include <QtCore/QString>
#include <optional>

namespace kronivo {

enum class DateTimePart { DateTime, Date, Time };

QString formatInvariantFloat(double value);
std::optional<double> parseFloatText(const QString &text);

QString formatInvariantDateTime(TDateTime value, DateTimePart part);
// Date part: whole days only; Time part: the fraction only.
std::optional<TDateTime> parseDateTimeText(const QString &text, DateTimePart part);

// A year as written: one of the Thai Buddhist era (2300 and later) becomes
// the common era's year, any other stays as it is.
int commonEraYear(int year);

// Decimal integers, also "$1F" and "0x1F" hexadecimal; out of 32-bit range refused.
std::optional<qint32> parseIntegerText(const QString &text);

} // namespace kronivo
