/*
 * Builds shift-detail rows in their stored layout. storedTime puts an "hh:mm" text on the
 * reference date that the day offset selects. dayRow fills one weekday row's header columns, then
 * the In, Out, BreakTime and BreakMinCount columns for each pair slot, padding unused slots with
 * NULL times and zero minutes. officeWeek calls dayRow for each of the seven days.
 */
#pragma once
// Shift-detail rows as the editors store them: times on the reference date
// 2001-01-01, or 2000-12-31 for a day whose DateOffSet is -1.

#include "timeobject/rows/datarow.h"

#include <QtCore/QString>
#include <optional>

namespace shiftfixture {

struct Period {
    const char *in = nullptr; // "hh:mm" or nullptr for NULL
    const char *out = nullptr;
    const char *pause = nullptr;
    int pauseMinutes = 0;
};

// With dateOffset -1, "22:00" becomes 2000-12-31 22:00; any negative offset uses that date.
inline QVariant storedTime(const char *hhmm, int dateOffset)
{
    if (!hhmm)
        return QVariant();
    const QString text = QString::fromLatin1(hhmm);
    const TDateTime reference = dateOffset < 0 ? zu::encodeDate(2000, 12, 31) : zu::encodeDate(2001, 1, 1);
    return reference + zu::encodeTime(text.left(2).toInt(), text.mid(3, 2).toInt());
}

inline kronivo::MemoryRow dayRow(int weekDay, const char *start, int dateOffset, std::initializer_list<Period> periods,
                                 int pairs = 6, bool notWorking = false, const char *autoFlag = nullptr)
{
    using kronivo::ColumnType;
    kronivo::MemoryRow row;
    row.set("EMPSHIFTID", ColumnType::Integer, 1)
        .set("WeekDay", ColumnType::Integer, weekDay)
        .set("DateOffSet", ColumnType::Integer, dateOffset)
        .set("StartTime", ColumnType::DateTime, storedTime(start, dateOffset))
        .set("IsNotWorkingDay", ColumnType::Integer, notWorking ? 1 : 0)
        .set("AutoFlag", ColumnType::Text, autoFlag ? QVariant(QString::fromLatin1(autoFlag)) : QVariant());
    // Periods are used in order. Given two periods and pairs 6, slots 3 to 6 get Period{}, which
    // writes NULL times and 0 minutes; periods beyond pairs are ignored.
    auto it = periods.begin();
    for (int k = 1; k <= pairs; ++k) {
        const Period p = it != periods.end() ? *it++ : Period{};
        row.set(QStringLiteral("In%1").arg(k), ColumnType::DateTime, storedTime(p.in, dateOffset))
            .set(QStringLiteral("Out%1").arg(k), ColumnType::DateTime, storedTime(p.out, dateOffset))
            .set(QStringLiteral("BreakTime%1").arg(k), ColumnType::DateTime, storedTime(p.pause, dateOffset))
            .set(QStringLiteral("BreakMinCount%1").arg(k), ColumnType::Integer, p.pauseMinutes);
    }
    return row;
}

// A week of the same day shift, 06:00 start, 08-12 and 13-17.
inline kronivo::MemoryRows officeWeek()
{
    kronivo::MemoryRows rows;
    // Days 6 and 7 are flagged as not working, but they keep the same times.
    for (int d = 1; d <= 7; ++d)
        rows.push_back(dayRow(d, "06:00", 0, {{"08:00", "12:00"}, {"13:00", "17:00"}}, 6, d >= 6));
    return rows;
}

} // namespace shiftfixture
