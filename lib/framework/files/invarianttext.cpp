/*
 * Writes floats and date-times in one locale-free form and reads them back leniently. Each parser
 * tries the strict form first, then the user's locale, then fixed older forms, and answers nullopt
 * when none fits. Date-time reading ends by cutting the value down to the part asked for. Thai
 * Buddhist years are moved to the common era only on the older-form path.
 */
#include "framework/files/invarianttext.h"

#include <QtCore/QLocale>

namespace kronivo {

namespace {

// Years written in the Thai Buddhist era are 543 years ahead.
constexpr int kBuddhistEraOffsetYears = 543;
// With these values, a written 2567 becomes 2024, while 2299 stays as written.
constexpr int kFirstBuddhistEraYear = 2300;

QDateTime fixBuddhistYear(const QDateTime &dt)
{
    if (!dt.isValid())
        return dt;
    const int written = dt.date().year();
    const int year = commonEraYear(written);
    return year == written ? dt : QDateTime(dt.date().addYears(year - written), dt.time());
}

std::optional<QDateTime> parseLegacyDateTime(const QString &text)
{
    const QLocale system = QLocale::system();
    QDateTime dt = system.toDateTime(text, QLocale::ShortFormat);
    if (!dt.isValid())
        dt = system.toDateTime(text, QLocale::LongFormat);
    // The forms are tried in order and the first valid one wins. Day-first comes before
    // month-first, so "3/4/2020 1:00:00 PM" is read as 3 April.
    static const char *const forms[] = {
        "d/M/yyyy H:mm:ss",
        "d/M/yyyy H:mm",
        "d/M/yyyy h:mm:ss AP",
        "M/d/yyyy h:mm:ss AP",
        "d/M/yyyy",
        "d.M.yyyy H:mm:ss",
        "d.M.yyyy",
        "yyyy/M/d H:mm:ss",
        "yyyy/M/d",
        "d-M-yyyy H:mm:ss",
        "d-M-yyyy",
    };
    for (const char *form : forms) {
        if (dt.isValid())
            break;
        dt = QDateTime::fromString(text, QString::fromLatin1(form));
    }
    if (!dt.isValid()) {
        // As a last resort, a date alone in the short locale form is taken at midnight.
        if (const QDate d = system.toDate(text, QLocale::ShortFormat); d.isValid())
            dt = QDateTime(d, QTime(0, 0));
    }
    if (!dt.isValid())
        return std::nullopt;
    return fixBuddhistYear(dt);
}

std::optional<TDateTime> parseTimeOfDay(const QString &text)
{
    static const char *const forms[] = {"H:mm:ss.zzz", "H:mm:ss", "H:mm", "h:mm:ss AP", "h:mm AP"};
    // The first match wins: "7:05" fails the two forms with seconds and matches H:mm, giving
    // 25,500,000 ms since midnight.
    for (const char *form : forms) {
        const QTime t = QTime::fromString(text, QString::fromLatin1(form));
        if (t.isValid())
            return zu::fromMilliseconds(t.msecsSinceStartOfDay());
    }
    const QTime t = QLocale::system().toTime(text, QLocale::ShortFormat);
    if (t.isValid())
        return zu::fromMilliseconds(t.msecsSinceStartOfDay());
    return std::nullopt;
}

} // namespace

int commonEraYear(int year)
{
    return year >= kFirstBuddhistEraYear ? year - kBuddhistEraOffsetYears : year;
}

QString formatInvariantFloat(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

std::optional<double> parseFloatText(const QString &text)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    double value = QLocale::c().toDouble(trimmed, &ok);
    if (ok)
        return value;
    value = QLocale::system().toDouble(trimmed, &ok);
    if (ok)
        return value;
    // Catches a decimal comma under a locale whose decimal point is a dot, so "3,5" gives 3.5.
    // Text that also has a dot, or has two commas, is refused.
    if (trimmed.count(QLatin1Char(',')) == 1 && !trimmed.contains(QLatin1Char('.'))) {
        value = QLocale::c().toDouble(QString(trimmed).replace(QLatin1Char(','), QLatin1Char('.')), &ok);
        if (ok)
            return value;
    }
    return std::nullopt;
}

QString formatInvariantDateTime(TDateTime value, DateTimePart part)
{
    const QString full = zu::toStorageText(value);
    switch (part) {
    // The storage text is "yyyy-MM-dd HH:mm:ss.zzz": the first ten characters are the date, and
    // index 11 starts the time after the space.
    case DateTimePart::Date: return full.left(10);
    case DateTimePart::Time: return full.mid(11);
    case DateTimePart::DateTime: break;
    }
    return full;
}

std::optional<TDateTime> parseDateTimeText(const QString &text, DateTimePart part)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    if (part == DateTimePart::Time) {
        // Time text is tried as a bare time first, so "7:05" is not handed to the date parsers.
        if (auto t = parseTimeOfDay(trimmed))
            return t;
    }
    std::optional<TDateTime> value = zu::parseStorageText(trimmed);
    if (!value) {
        if (auto dt = parseLegacyDateTime(trimmed))
            value = zu::fromQDateTime(*dt);
    }
    if (!value)
        return std::nullopt;
    switch (part) {
    case DateTimePart::Date: return zu::datePart(*value);
    case DateTimePart::Time: return zu::timePart(*value);
    case DateTimePart::DateTime: break;
    }
    return value;
}

std::optional<qint32> parseIntegerText(const QString &text)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    qint64 value = 0;
    if (trimmed.startsWith(QLatin1Char('$')))
        value = trimmed.mid(1).toLongLong(&ok, 16);
    else if (trimmed.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = trimmed.mid(2).toLongLong(&ok, 16);
    else
        value = trimmed.toLongLong(&ok, 10);
    // The value is parsed as 64-bit, so an out-of-range value such as 2147483648 is refused
    // instead of wrapping; "$1F" and "0x1F" both give 31.
    if (!ok || value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(value);
}

} // namespace kronivo
