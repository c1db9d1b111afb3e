#pragma once
// TDateTime: days since 1899-12-30 as a double; the fraction is the time of
// day. Every value that enters the system is snapped to a whole millisecond,
// so that arithmetic with the suite's constants (0.001 day, 23:59:59.999)
// stays exact after a round trip through text or the database.

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <optional>

using TDateTime = double;

namespace zu {

// Milliseconds in each unit of time, the one definition of these for the
// whole suite. Whole numbers, so that sums of whole milliseconds stay exact;
// TDateTime arithmetic turns them into doubles where it needs them.
inline constexpr qint64 kMsPerSecond = 1000;
inline constexpr qint64 kMsPerMinute = 60 * kMsPerSecond;
inline constexpr qint64 kMsPerHour = 60 * kMsPerMinute;
inline constexpr qint64 kMsPerDay = 24 * kMsPerHour;
inline constexpr double kSecondsPerDay = 86400.0;
inline constexpr double kMinutesPerDay = 1440.0;
inline constexpr double kHoursPerDay = 24.0;

// The value the design uses for "no time"; emptiness is still tracked
// explicitly wherever -1.0 could be a real time.
inline constexpr TDateTime kEmptyDateTime = -1.0;

// Day 0 of the TDateTime scale.
QDate dateTimeEpoch();

// Rounds to the nearest whole millisecond (half away from zero).
TDateTime snapToMillisecond(TDateTime value);

// Whole milliseconds since the epoch, and back. Exact for snapped values.
qint64 toMilliseconds(TDateTime value);
TDateTime fromMilliseconds(qint64 ms);

TDateTime encodeDate(int year, int month, int day);
TDateTime encodeTime(int hour, int minute, int second = 0, int ms = 0);
TDateTime encodeDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int ms = 0);

// Naive wall-clock conversions: no time zone, no daylight saving.
QDateTime toQDateTime(TDateTime value);
TDateTime fromQDateTime(const QDateTime &value);
QDate toQDate(TDateTime value);
TDateTime fromQDate(const QDate &date);

// Whole days (the date part, rounded towards minus infinity for
// negative values so that the time of day is always in [0, 1)).
TDateTime datePart(TDateTime value);
TDateTime timePart(TDateTime value);

// Invariant text forms: "yyyy-MM-dd HH:mm:ss.zzz" (the SQLite storage form
// and the form written to INI files), and parsing that also accepts
// "yyyy-MM-dd", "yyyy-MM-ddTHH:mm:ss[.zzz]" and "yyyy-MM-dd HH:mm[:ss]".
QString toStorageText(TDateTime value);
std::optional<TDateTime> parseStorageText(const QString &text);
// Whether text is exactly what toStorageText writes for the time it
// reads from it: "yyyy-MM-dd HH:mm:ss.zzz" with a valid date and time.
bool isStorageText(const QString &text);

} // namespace zu
