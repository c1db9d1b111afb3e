/*
 * Converts amounts between days and hours, minutes or seconds, rounds to decimal digits, edits
 * flag strings letter by letter, names months, and formats hour amounts as H:MM. DaysToUnits
 * scales by UnitsPerDay and then rounds with RoundToDigits unless digits is negative. The two H:MM
 * formatters share formatHours and differ only in whether the leftover seconds round the minutes.
 */
#include "timeobject/timeunits.h"

#include <QtCore/QStringList>
#include <cmath>

namespace kronivo {

namespace {
// Scaled figures are cleaned of binary noise at this resolution before the
// half is added; far below any digit a caller asks for.
constexpr double kNoiseResolution = 1e9;
// Beyond this magnitude the cleaning step would itself lose precision.
constexpr double kNoiseCleanLimit = 1e6;

using zu::kMsPerHour;
using zu::kMsPerMinute;
} // namespace

double UnitsPerDay(quint8 unit)
{
    switch (unit) {
    case tuHours: return zu::kHoursPerDay;
    case tuMinutes: return zu::kMinutesPerDay;
    case tuSeconds: return zu::kSecondsPerDay;
    // Any other unit counts as days, a factor of 1.
    default: return 1.0;
    }
}

double RoundToDigits(double x, int digits)
{
    // NaN and infinities come back unchanged.
    if (!std::isfinite(x))
        return x;
    const double scale = std::pow(10.0, digits);
    double scaled = x * scale;
    // For example, 2.675 with 2 digits scales to 267.49999999999997, is cleaned to 267.5, then
    // gives 268 / 100 = 2.68. At |scaled| >= 1e6 the cleaning is skipped.
    if (std::fabs(scaled) < kNoiseCleanLimit)
        scaled = std::nearbyint(scaled * kNoiseResolution) / kNoiseResolution;
    return std::trunc(scaled + 0.5) / scale;
}

double UnitsToDays(quint8 unit, double amount)
{
    return amount / UnitsPerDay(unit);
}

double DaysToUnits(quint8 unit, int digits, double days)
{
    const double units = days * UnitsPerDay(unit);
    // A negative digits leaves the amount unrounded.
    return digits >= 0 ? RoundToDigits(units, digits) : units;
}

void SyncFlagLetters(QString &flags, const QString &letters, const QString &model)
{
    // For each of `letters`, flags ends up holding it exactly when model does. A missing letter is
    // appended at the end and a present one loses only its first occurrence. For example, flags
    // "AB", letters "BC", model "C" gives "AC".
    for (const QChar letter : letters) {
        const bool wanted = model.contains(letter);
        const int at = flags.indexOf(letter);
        if (wanted && at < 0)
            flags.append(letter);
        else if (!wanted && at >= 0)
            flags.remove(at, 1);
    }
}

void AddFlagLetters(QString &flags, const QString &letters)
{
    // The model is the letters themselves, so every one is wanted.
    SyncFlagLetters(flags, letters, letters);
}

void RemoveFlagLetters(QString &flags, const QString &letters)
{
    // An empty model, so none is wanted.
    SyncFlagLetters(flags, letters, QString());
}

void GetMonthName(int month, int languageId, QString &name)
{
    static const QStringList english = {QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
                                        QStringLiteral("April"),   QStringLiteral("May"),      QStringLiteral("June"),
                                        QStringLiteral("July"),    QStringLiteral("August"),   QStringLiteral("September"),
                                        QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};
    static const QStringList thai = {QStringLiteral("มกราคม"),  QStringLiteral("กุมภาพันธ์"),  QStringLiteral("มีนาคม"),
                                     QStringLiteral("เมษายน"),  QStringLiteral("พฤษภาคม"),  QStringLiteral("มิถุนายน"),
                                     QStringLiteral("กรกฎาคม"), QStringLiteral("สิงหาคม"),   QStringLiteral("กันยายน"),
                                     QStringLiteral("ตุลาคม"),   QStringLiteral("พฤศจิกายน"), QStringLiteral("ธันวาคม")};
    // For a month outside 1..12 or a language neither English nor Thai, name keeps whatever it
    // held.
    if (month < 1 || month > 12)
        return;
    if (languageId == kLangEnglish)
        name = english.at(month - 1);
    else if (languageId == kLangThai)
        name = thai.at(month - 1);
}

namespace {
// Hours are worked on as whole milliseconds so that 7.1 hours is 7:06, not
// the 7:05 that the binary fraction 0.0999… would give.
QString formatHours(double hours, bool roundMinutes)
{
    if (!std::isfinite(hours))
        return QString();
    // The value's magnitude is worked on here, and the sign is added at the end.
    qint64 ms = std::llround(std::fabs(hours) * double(kMsPerHour));
    qint64 whole = ms / kMsPerHour;
    const qint64 rest = ms % kMsPerHour;
    qint64 minutes = rest / kMsPerMinute;
    if (roundMinutes) {
        const qint64 remainder = rest % kMsPerMinute;
        // Exactly half a minute rounds to the even minute: 7:05:30 becomes 7:06, while 7:06:30
        // stays 7:06.
        if (remainder * 2 > kMsPerMinute || (remainder * 2 == kMsPerMinute && minutes % 2 == 1))
            ++minutes;
        // A round-up to 60 carries into the hours: 7:59:45 gives 8:00.
        if (minutes == 60) {
            minutes = 0;
            ++whole;
        }
    }
    // The sign appears only when something nonzero is shown, so -0.0001 hours, 360 ms, prints
    // "0:00", not "-0:00". Hours are not padded, while minutes are always two digits.
    const bool negative = hours < 0 && (whole > 0 || minutes > 0);
    return QStringLiteral("%1%2:%3")
        .arg(negative ? QStringLiteral("-") : QString())
        .arg(whole)
        .arg(minutes, 2, 10, QLatin1Char('0'));
}
} // namespace

QString FormatHoursHMM(double hours)
{
    return formatHours(hours, false);
}

QString FormatHoursHMMRounded(double hours)
{
    return formatHours(hours, true);
}

} // namespace kronivo
