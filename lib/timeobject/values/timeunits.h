#pragma once
// Units of time and the small arithmetic that every total, late, early and
// overtime figure of the suite goes through. Durations inside the model are
// days; they become hours, minutes or seconds only here.

#include "zu/values/zudatetime.h"
#include "zu/values/zuhours.h"

#include <QtCore/QString>
#include <QtCore/QtGlobal>

namespace kronivo {

// Time unit codes as stored and passed around the attendance model.
enum TimeUnit : quint8 {
    tuDays = 0,
    tuHours = 1,
    tuMinutes = 2,
    tuSeconds = 3,
};

// Units of the code per day; any unknown code counts as days.
double UnitsPerDay(quint8 unit);

// X × 10^Digits, plus 0.5, truncated toward zero, divided by 10^Digits.
// Binary noise below the ninth decimal of the scaled figure is removed
// first, so that a decimal half (2.675 hours at two digits) rounds as
// written instead of as its nearest double happens to lie.
double RoundToDigits(double x, int digits);

double UnitsToDays(quint8 unit, double amount);
// Rounded with RoundToDigits when digits >= 0; unrounded when negative.
double DaysToUnits(quint8 unit, int digits, double days);

// Flag-letter texts: a set of single letters whose order carries no meaning.
// For each letter of `letters`: appended when `model` holds it and `flags`
// lacks it; its first occurrence deleted when `model` lacks it.
void SyncFlagLetters(QString &flags, const QString &letters, const QString &model);
void AddFlagLetters(QString &flags, const QString &letters);
void RemoveFlagLetters(QString &flags, const QString &letters);

// Language identifiers used by the month names.
inline constexpr int kLangEnglish = 9;
inline constexpr int kLangThai = 30;

// Fills name for months 1..12 in English (9) or Thai (30); leaves it as it
// was for any other language or month.
void GetMonthName(int month, int languageId, QString &name);

} // namespace kronivo
