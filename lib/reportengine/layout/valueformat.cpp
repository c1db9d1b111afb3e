/*
 * Turns row values into report text and compares them. formatValue picks a rule by the value's
 * type: dates and date-times, times, numbers (the "hmm" hours format, a digit pattern, or plain),
 * booleans, then plain text. Date-only values share the date-time path through dateTimeValue.
 */
#include "reportengine/layout/valueformat.h"

#include "zu/values/zuhours.h"
#include "zu/values/zuvariant.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>

#include <cmath>

namespace kronivo::report {

std::optional<QDateTime> dateTimeValue(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    // A plain date becomes midnight of that day, which formatDateTime then prints without a time.
    if (value.typeId() == QMetaType::QDate)
        return QDateTime(value.toDate(), QTime(0, 0));
    return std::nullopt;
}

namespace {

// Only patterns made of 0, #, comma and point count, so "0.00" and "#,##0" qualify while "0.00%"
// does not.
bool isNumberPattern(const QString &format)
{
    if (format.isEmpty())
        return false;
    for (QChar c : format) {
        if (c != u'0' && c != u'#' && c != u',' && c != u'.')
            return false;
    }
    return true;
}

// The digits after the point set the decimals, and a comma before it turns grouping on. "#,##0.00"
// gives 2 decimals with grouping; "0" gives none.
QString formatNumber(double number, const QString &pattern)
{
    const int point = pattern.indexOf(u'.');
    const int decimals = point < 0 ? 0 : int(pattern.size() - point - 1);
    const bool grouped = pattern.left(point < 0 ? pattern.size() : point).contains(u',');
    QLocale locale = QLocale::c();
    if (!grouped)
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
    else
        locale.setNumberOptions({});
    // -0.00 reads as a fault on a report.
    const double rounded = std::round(number * std::pow(10.0, decimals)) / std::pow(10.0, decimals);
    // -0.004 at 2 decimals rounds to -0.0, which compares equal to 0 and so prints as "0.00".
    return locale.toString(rounded == 0 ? 0.0 : rounded, 'f', decimals);
}

QString formatDateTime(const QDateTime &dateTime, const QString &format)
{
    if (!format.isEmpty())
        return QLocale::c().toString(dateTime, format);
    // A date-time at exactly midnight prints as a date only.
    if (dateTime.time() == QTime(0, 0))
        return QLocale::c().toString(dateTime.date(), QStringLiteral("dd/MM/yyyy"));
    return QLocale::c().toString(dateTime, QStringLiteral("dd/MM/yyyy hh:mm"));
}

} // namespace

QString formatValue(const QVariant &value, const QString &format)
{
    if (value.isNull() || !value.isValid())
        return {};
    if (const std::optional<QDateTime> moment = dateTimeValue(value))
        return formatDateTime(*moment, format);
    if (value.typeId() == QMetaType::QTime)
        return QLocale::c().toString(value.toTime(), format.isEmpty() ? QStringLiteral("hh:mm") : format);
    if (zu::isNumberVariant(value)) {
        const double number = value.toDouble();
        if (format.compare(QLatin1String("hmm"), Qt::CaseInsensitive) == 0)
            return FormatHoursHMMRounded(number);
        if (isNumberPattern(format))
            return formatNumber(number, format);
        // Doubles and floats print with up to 15 significant digits; other numeric types print
        // through QVariant's own text.
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
            return QString::number(number, 'g', 15);
        return value.toString();
    }
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return value.toString();
}

// Two nulls match each other and never any non-null value. Numbers compare as doubles, so int 3
// equals double 3.0; everything else compares by its string form.
bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    if (zu::isNumberVariant(a) && zu::isNumberVariant(b))
        return a.toDouble() == b.toDouble();
    return a.toString() == b.toString();
}

} // namespace kronivo::report
