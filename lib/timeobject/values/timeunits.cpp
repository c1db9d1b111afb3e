/*
 * Converts between days and the unit codes through one table, UnitsPerDay, and rounds figures with
 * a noise-cleaning step before the half is added. Also edits flag-letter texts as sets of letters,
 * so each is added or removed at most once per call, and gives month names in two languages.
 */
#include "timeobject/values/timeunits.h"

#include <QtCore/QStringList>
#include <cmath>

namespace kronivo {

namespace {
// Scaled figures are cleaned of binary noise at this resolution before the
// half is added; far below any digit a caller asks for.
constexpr double kNoiseResolution = 1e9;
// Beyond this magnitude the cleaning step would itself lose precision.
constexpr double kNoiseCleanLimit = 1e6;
} // namespace

double UnitsPerDay(quint8 unit)
{
    switch (unit) {
    case tuHours: return zu::kHoursPerDay;
    case tuMinutes: return zu::kMinutesPerDay;
    case tuSeconds: return zu::kSecondsPerDay;
    // Any code outside the three known ones yields 1.0, so amounts in it are taken as days.
    default: return 1.0;
    }
}

double RoundToDigits(double x, int digits)
{
    // Infinities and NaN are returned as they are.
    if (!std::isfinite(x))
        return x;
    const double scale = std::pow(10.0, digits);
    double scaled = x * scale;
    // Example: 2.675 hours at two digits scales to 267.49999999999997, is cleaned to 267.5, plus
    // 0.5 and truncated gives 268, so the result is 2.68.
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
    // A negative digits value skips rounding, as TotalTime uses with -1 to round only the sum.
    return digits >= 0 ? RoundToDigits(units, digits) : units;
}

void SyncFlagLetters(QString &flags, const QString &letters, const QString &model)
{
    // Letters are taken in order and each is looked up once, so only the first occurrence of a
    // letter in flags is removed. Example: flags AB, letters BC, model C gives AC.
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
    // With the letters as the model, every letter is wanted, so each missing one is appended.
    SyncFlagLetters(flags, letters, letters);
}

void RemoveFlagLetters(QString &flags, const QString &letters)
{
    // An empty model wants no letter, so the first occurrence of each is removed.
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
    // A month outside 1..12 returns before any lookup, leaving name unchanged.
    if (month < 1 || month > 12)
        return;
    if (languageId == kLangEnglish)
        name = english.at(month - 1);
    else if (languageId == kLangThai)
        name = thai.at(month - 1);
}

} // namespace kronivo
