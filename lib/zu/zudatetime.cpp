/*
 * A TDateTime counts days from the epoch date: whole days form the integer part and the time of
 * day the fraction. Conversions go through whole milliseconds, rounded once, so dates and times
 * combine without floating-point drift. splitMs floors negative values, so times before the epoch
 * still get a time of day in range. Storage text is a fixed-width date and time with milliseconds,
 * and parsing accepts that form and a few variants.
 */
#include "zu/zudatetime.h"

#include <cmath>
#include <cstdio>

namespace zu {

QDate dateTimeEpoch() { return QDate(1899, 12, 30); }

TDateTime snapToMillisecond(TDateTime value)
{
    // A value off 0.5 by less than half a millisecond rounds to the same millisecond and comes
    // back as exactly 0.5.
    return std::round(value * kMsPerDay) / kMsPerDay;
}

qint64 toMilliseconds(TDateTime value)
{
    return static_cast<qint64>(std::llround(value * kMsPerDay));
}

TDateTime fromMilliseconds(qint64 ms)
{
    return static_cast<double>(ms) / kMsPerDay;
}

TDateTime encodeDate(int year, int month, int day)
{
    return static_cast<double>(dateTimeEpoch().daysTo(QDate(year, month, day)));
}

TDateTime encodeTime(int hour, int minute, int second, int ms)
{
    // Example: 6:00:00.000 is 21600000 ms, a quarter day, giving 0.25.
    const qint64 total = hour * kMsPerHour + minute * kMsPerMinute + second * kMsPerSecond + ms;
    return fromMilliseconds(total);
}

TDateTime encodeDateTime(int year, int month, int day, int hour, int minute, int second, int ms)
{
    const qint64 days = dateTimeEpoch().daysTo(QDate(year, month, day));
    // Date and time are summed as milliseconds before the single division, so noon on the day
    // after the epoch gives exactly 1.5.
    const qint64 total = days * kMsPerDay + hour * kMsPerHour + minute * kMsPerMinute + second * kMsPerSecond + ms;
    return fromMilliseconds(total);
}

namespace {
// Splits whole milliseconds into days and the time of day in [0, kMsPerDay).
void splitMs(qint64 ms, qint64 &days, qint64 &msOfDay)
{
    days = ms / kMsPerDay;
    msOfDay = ms % kMsPerDay;
    // C++ division truncates toward zero, so a negative remainder is moved into the previous day:
    // -0.25 becomes day -1 at 18:00.
    if (msOfDay < 0) {
        msOfDay += kMsPerDay;
        --days;
    }
}
} // namespace

QDateTime toQDateTime(TDateTime value)
{
    qint64 days = 0, msOfDay = 0;
    splitMs(toMilliseconds(value), days, msOfDay);
    // UTC as a plain label: the value is naive wall-clock time, and a local
    // zone would move or reject times that fall into a daylight-saving gap.
    return QDateTime(dateTimeEpoch().addDays(days), QTime::fromMSecsSinceStartOfDay(int(msOfDay)), Qt::UTC);
}

TDateTime fromQDateTime(const QDateTime &value)
{
    // The date and time fields are read as they stand, with no conversion between zones.
    const qint64 days = dateTimeEpoch().daysTo(value.date());
    return fromMilliseconds(days * kMsPerDay + value.time().msecsSinceStartOfDay());
}

QDate toQDate(TDateTime value) { return toQDateTime(value).date(); }

TDateTime fromQDate(const QDate &date) { return static_cast<double>(dateTimeEpoch().daysTo(date)); }

TDateTime datePart(TDateTime value)
{
    qint64 days = 0, msOfDay = 0;
    splitMs(toMilliseconds(value), days, msOfDay);
    // Floors rather than truncates: -0.25 gives -1.
    return static_cast<double>(days);
}

TDateTime timePart(TDateTime value)
{
    qint64 days = 0, msOfDay = 0;
    splitMs(toMilliseconds(value), days, msOfDay);
    return fromMilliseconds(msOfDay);
}

QString toStorageText(TDateTime value)
{
    qint64 days = 0, msOfDay = 0;
    splitMs(toMilliseconds(value), days, msOfDay);
    int year = 0, month = 0, day = 0;
    dateTimeEpoch().addDays(days).getDate(&year, &month, &day);
    // %04d cannot write these years as four digits, so they take the slower Qt formatter.
    if (year < 1 || year > 9999)
        return toQDateTime(value).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    // Digit by digit: QDateTime's formatter reads its pattern on every
    // call, and a batch save writes hundreds of thousands of these.
    char text[32];
    // Hours, minutes, seconds and milliseconds all come from the millisecond of the day; 64800000
    // gives 18:00:00.000.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", year, month, day, int(msOfDay / 3600000),
                  int(msOfDay / 60000 % 60), int(msOfDay / 1000 % 60), int(msOfDay % 1000));
    return QString::fromLatin1(text);
}

std::optional<TDateTime> parseStorageText(const QString &text)
{
    const QString t = text.trimmed();
    // Text too short to hold a yyyy-MM-dd date is rejected.
    if (t.length() < 10)
        return std::nullopt;
    const QDate date = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return std::nullopt;
    // A bare date means midnight.
    if (t.length() == 10)
        return fromQDate(date);
    const QChar separator = t.at(10);
    if (separator != QLatin1Char(' ') && separator != QLatin1Char('T'))
        return std::nullopt;
    QString clock = t.mid(11);
    // Fractions of any length up to milliseconds ("05.5" from PostgreSQL).
    int ms = 0;
    const int dot = clock.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        QString fraction = clock.mid(dot + 1);
        // Example: the fraction 5 becomes 500 ms and 123456 becomes 123 ms; digits past the third
        // are dropped, not rounded.
        if (fraction.isEmpty() || fraction.length() > 9)
            return std::nullopt;
        for (QChar c : fraction)
            if (!c.isDigit())
                return std::nullopt;
        fraction = (fraction + QStringLiteral("000")).left(3);
        ms = fraction.toInt();
        clock = clock.left(dot);
    }
    QTime time = QTime::fromString(clock, QStringLiteral("HH:mm:ss"));
    if (!time.isValid())
        time = QTime::fromString(clock, QStringLiteral("HH:mm"));
    if (!time.isValid())
        return std::nullopt;
    const qint64 days = dateTimeEpoch().daysTo(date);
    return fromMilliseconds(days * kMsPerDay + time.msecsSinceStartOfDay() + ms);
}

} // namespace zu
