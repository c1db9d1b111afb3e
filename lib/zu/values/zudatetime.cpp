#include "zu/values/zudatetime.h"

#include <algorithm>
#include <cmath>

namespace zu {

QDate dateTimeEpoch()
{
    // 1899-12-30 by its Julian day: every conversion starts here, and
    // building the date from year, month and day works the calendar out.
    constexpr qint64 kEpochJulianDay = 2415019;
    return QDate::fromJulianDay(kEpochJulianDay);
}

TDateTime snapToMillisecond(TDateTime value)
{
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
    const qint64 total = hour * kMsPerHour + minute * kMsPerMinute + second * kMsPerSecond + ms;
    return fromMilliseconds(total);
}

TDateTime encodeDateTime(int year, int month, int day, int hour, int minute, int second, int ms)
{
    const qint64 days = dateTimeEpoch().daysTo(QDate(year, month, day));
    const qint64 total = days * kMsPerDay + hour * kMsPerHour + minute * kMsPerMinute + second * kMsPerSecond + ms;
    return fromMilliseconds(total);
}

namespace {
// Splits whole milliseconds into days and the time of day in [0, kMsPerDay).
void splitMs(qint64 ms, qint64 &days, qint64 &msOfDay)
{
    days = ms / kMsPerDay;
    msOfDay = ms % kMsPerDay;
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
    const qint64 days = dateTimeEpoch().daysTo(value.date());
    return fromMilliseconds(days * kMsPerDay + value.time().msecsSinceStartOfDay());
}

QDate toQDate(TDateTime value)
{
    return toQDateTime(value).date();
}

TDateTime fromQDate(const QDate &date)
{
    return static_cast<double>(dateTimeEpoch().daysTo(date));
}

TDateTime datePart(TDateTime value)
{
    qint64 days = 0, msOfDay = 0;
    splitMs(toMilliseconds(value), days, msOfDay);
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
    if (year < 1 || year > 9999)
        return toQDateTime(value).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    // Digit by digit: QDateTime's formatter reads its pattern on every
    // call (and printf its format), and a batch save writes hundreds of
    // thousands of these.
    char16_t text[23];
    const auto put = [&text](int at, int value, int digits) {
        for (int i = at + digits - 1; i >= at; --i, value /= 10)
            text[i] = char16_t(u'0' + value % 10);
    };
    put(0, year, 4);
    text[4] = u'-';
    put(5, month, 2);
    text[7] = u'-';
    put(8, day, 2);
    text[10] = u' ';
    put(11, int(msOfDay / 3600000), 2);
    text[13] = u':';
    put(14, int(msOfDay / 60000 % 60), 2);
    text[16] = u':';
    put(17, int(msOfDay / 1000 % 60), 2);
    text[19] = u'.';
    put(20, int(msOfDay % 1000), 3);
    return QString(reinterpret_cast<const QChar *>(text), 23);
}

namespace {

// The digits at t[from, from + count) as a number; -1 when one is no digit.
int digitsAt(QStringView t, qsizetype from, qsizetype count)
{
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = t[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// The exact form the suite stores, "yyyy-MM-dd[ HH:mm[:ss][.f…]]", read
// digit by digit: QDate/QTime::fromString read their pattern on every
// call, and a report reads hundreds of thousands of these. Anything else
// (or a value out of range) answers nullopt and takes the general path.
std::optional<TDateTime> parseStrictStorageText(QStringView t)
{
    if (t.size() < 10 || t[4] != u'-' || t[7] != u'-')
        return std::nullopt;
    const int year = digitsAt(t, 0, 4), month = digitsAt(t, 5, 2), day = digitsAt(t, 8, 2);
    if (year < 1 || month < 0 || day < 0 || !QDate::isValid(year, month, day))
        return std::nullopt;
    const qint64 days = dateTimeEpoch().daysTo(QDate(year, month, day));
    if (t.size() == 10)
        return fromMilliseconds(days * kMsPerDay);
    if ((t[10] != u' ' && t[10] != u'T') || t.size() < 16 || t[13] != u':')
        return std::nullopt;
    const int hour = digitsAt(t, 11, 2), minute = digitsAt(t, 14, 2);
    int second = 0;
    qsizetype rest = 16;
    if (t.size() >= 19 && t[16] == u':') {
        second = digitsAt(t, 17, 2);
        rest = 19;
    }
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    int ms = 0;
    if (rest < t.size()) {
        const qsizetype digits = t.size() - rest - 1;
        if (t[rest] != u'.' || digits < 1 || digits > 9 || digitsAt(t, rest + 1, digits) < 0)
            return std::nullopt;
        ms = digitsAt(t, rest + 1, std::min<qsizetype>(digits, 3));
        for (qsizetype i = digits; i < 3; ++i)
            ms *= 10;
    }
    return fromMilliseconds(days * kMsPerDay + ((hour * 60 + minute) * 60 + second) * 1000 + ms);
}

} // namespace

bool isStorageText(const QString &text)
{
    const QStringView t(text);
    if (t.size() != 23 || t[4] != u'-' || t[7] != u'-' || t[10] != u' ' || t[13] != u':' || t[16] != u':' || t[19] != u'.')
        return false;
    const int year = digitsAt(t, 0, 4), month = digitsAt(t, 5, 2), day = digitsAt(t, 8, 2);
    const int hour = digitsAt(t, 11, 2), minute = digitsAt(t, 14, 2), second = digitsAt(t, 17, 2);
    return year >= 1 && QDate::isValid(year, month, day) && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0
           && second <= 59 && digitsAt(t, 20, 3) >= 0;
}

std::optional<TDateTime> parseStorageText(const QString &text)
{
    if (const auto strict = parseStrictStorageText(QStringView(text).trimmed()))
        return strict;
    const QString t = text.trimmed();
    if (t.length() < 10)
        return std::nullopt;
    const QDate date = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return std::nullopt;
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
