// The shift editors' checks of a day row: periods filled without gaps, and
// every bound after the one before it, measured from the day's start.

#include "timebill/shifts/empshift.h"
#include "zu/values/zudatetime.h"

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <optional>

using namespace kronivo;
using zu::kMsPerDay;
using zu::kMsPerMinute;

namespace {

// A row as the editors wrote it: no offsets applied, no ordering.
struct DayRowTimes {
    int weekDay = 0;
    bool notWorking = false;
    qint64 startMs = 0; // StartTime's time of day + DateOffSet days
    std::vector<std::optional<qint64>> in, out, pause;
    std::vector<int> pauseMinutes;
};

// A NULL column gives nullopt, which the checks treat as an unfilled bound; otherwise the stored
// date-time in milliseconds.
std::optional<qint64> storedMs(const DataRow &row, const QString &name)
{
    if (rowIsNull(row, name))
        return std::nullopt;
    return zu::toMilliseconds(readDateTime(row, name));
}

DayRowTimes readDayRow(const DataRow &row, int periods)
{
    DayRowTimes day;
    day.weekDay = int(readInteger(row, QStringLiteral("WeekDay"), 0));
    day.notWorking = readInteger(row, QStringLiteral("IsNotWorkingDay"), 0) == 1;
    // Only StartTime's time of day counts, then DateOffSet whole days are added: StartTime 22:00
    // with DateOffSet -1 gives 79,200,000 - 86,400,000 = -7,200,000, two hours before midnight.
    day.startMs = zu::toMilliseconds(zu::timePart(readDateTime(row, QStringLiteral("StartTime"), 0.0)))
                  + readInteger(row, QStringLiteral("DateOffSet"), 0) * kMsPerDay;
    for (int k = 1; k <= periods; ++k) {
        day.in.push_back(storedMs(row, QStringLiteral("In%1").arg(k)));
        day.out.push_back(storedMs(row, QStringLiteral("Out%1").arg(k)));
        day.pause.push_back(storedMs(row, QStringLiteral("BreakTime%1").arg(k)));
        day.pauseMinutes.push_back(int(readInteger(row, QStringLiteral("BreakMinCount%1").arg(k), 0)));
    }
    return day;
}

// Counts In/Out column pairs from 1 upwards and stops at the first number lacking either column,
// so a row with In1..In4 and Out1..Out4 gives 4.
int countPairs(const DataRow &row)
{
    int pairs = 0;
    while (rowHasColumn(row, QStringLiteral("In%1").arg(pairs + 1)) && rowHasColumn(row, QStringLiteral("Out%1").arg(pairs + 1)))
        ++pairs;
    return pairs;
}

QString dayName(int index)
{
    QString name;
    TEmpShift::GetDayName(index, name);
    return name;
}

bool checkPeriods(const DayRowTimes &day, const QString &name, QStringList &messages)
{
    if (day.notWorking)
        return true;
    // Number of the latest empty period; a filled period after it is a gap, e.g. 1 filled, 2
    // empty, 3 filled reports period 2.
    int lastEmpty = 0;
    for (size_t i = 0; i < day.in.size(); ++i) {
        const int number = int(i) + 1;
        const bool hasIn = day.in[i].has_value();
        const bool hasOut = day.out[i].has_value();
        if (hasIn && hasOut) {
            if (lastEmpty > 0) {
                messages << name + QCoreApplication::translate("ShiftValidation", " ลงเวลาข้ามช่วงที่ ") + QString::number(lastEmpty);
                return false;
            }
        } else if (hasIn || hasOut) {
            messages << name + QCoreApplication::translate("ShiftValidation", " การลงเวลา In Out ช่วงที่ ") + QString::number(number)
                            + QCoreApplication::translate("ShiftValidation", " ไม่ถูกต้อง");
            return false;
        } else if (number == 1) {
            messages << name + QCoreApplication::translate("ShiftValidation", " ต้องมีการลงเวลาอย่างน้อย 1 ช่วง");
            return false;
        } else {
            lastEmpty = number;
        }
    }
    return true;
}

// Position within the logical day, from its start, in [0, one day).
qint64 measure(const DayRowTimes &day, qint64 valueMs)
{
    // C++ % keeps the dividend's sign, so adding a day and taking the remainder again folds
    // negatives into range: with the start at -2 h, In 06:00 measures 8 h and In 22:00 measures 0.
    return ((valueMs - day.startMs) % kMsPerDay + kMsPerDay) % kMsPerDay;
}

bool checkOrder(const DayRowTimes &day, const QString &name, QStringList &messages)
{
    qint64 previous = 0;
    bool first = true;
    for (size_t i = 0; i < day.in.size(); ++i) {
        for (int end = 0; end < 2; ++end) {
            const auto &value = end == 0 ? day.in[i] : day.out[i];
            // The first empty bound ends the walk, so only the bounds before it are ordered.
            if (!value)
                return true;
            const qint64 m = measure(day, *value);
            // In1 must lie strictly after the day's start (one exactly at the start measures 0 and
            // fails) and each later bound strictly after the one before; since measures wrap at
            // one day, all bounds must fit within one day from the start.
            if (first ? m <= 0 : m <= previous) {
                messages << name + QCoreApplication::translate("ShiftValidation", " การลงเวลาช่อง ")
                                + (end == 0 ? QStringLiteral("In") : QStringLiteral("Out")) + QString::number(i + 1)
                                + QCoreApplication::translate("ShiftValidation", "ไม่ถูกต้อง");
                return false;
            }
            previous = m;
            first = false;
        }
    }
    return true;
}

// A break must lie inside its own period; one typed before its In would
// otherwise move every later bound of the day on by a day.
bool checkBreaks(const DayRowTimes &day, const QString &name, QStringList &messages)
{
    if (day.notWorking)
        return true;
    for (size_t i = 0; i < day.in.size(); ++i) {
        // Periods without both bounds, a break time or at least one minute have no break to check,
        // as in TShiftPeriod::HasBreak.
        if (!day.in[i] || !day.out[i] || !day.pause[i] || day.pauseMinutes[i] < 1)
            continue;
        const qint64 from = measure(day, *day.in[i]);
        const qint64 to = measure(day, *day.out[i]);
        const qint64 pause = measure(day, *day.pause[i]);
        // With In 08:00, Out 17:00 and a 60-minute break at 16:30, the break ends at 17:30, past
        // Out, and the day fails.
        if (pause < from || pause + day.pauseMinutes[i] * kMsPerMinute > to) {
            messages << name + QCoreApplication::translate("ShiftValidation", " เวลาพักช่วงที่ ") + QString::number(i + 1)
                            + QCoreApplication::translate("ShiftValidation", " ไม่อยู่ในช่วงเวลาทำงาน");
            return false;
        }
    }
    return true;
}

} // namespace

QString TEmpShift::Validation::ShiftText() const
{
    QString text;
    // Each message is preceded by a CRLF, so a non-empty text starts with a line break; no
    // messages give an empty text.
    for (const QString &message : messages)
        text += QStringLiteral("\r\n") + message;
    return text;
}

TEmpShift::Validation TEmpShift::ValidateDayRow(const DataRow &row)
{
    Validation result;
    const DayRowTimes day = readDayRow(row, countPairs(row));
    // WeekDay is 1-based while GetDayName takes a 0-based index.
    const QString name = dayName(day.weekDay - 1);
    // The checks short-circuit, so only the first failing check adds its message.
    result.valid = checkPeriods(day, name, result.messages) && checkOrder(day, name, result.messages)
                   && checkBreaks(day, name, result.messages);
    return result;
}

TEmpShift::Validation TEmpShift::ValidateAndLoad(const MemoryRows &detail, const DataRow *master)
{
    Validation result;
    // No rows give an invalid result with no message.
    if (detail.empty()) {
        result.valid = false;
        return result;
    }
    std::vector<const MemoryRow *> rows;
    for (const MemoryRow &row : detail)
        rows.push_back(&row);
    // Pointers are sorted, leaving detail in its own order for LoadFromDatasets; stable so rows
    // with equal WeekDay keep their relative order.
    std::stable_sort(rows.begin(), rows.end(), [](const MemoryRow *a, const MemoryRow *b) {
        return readInteger(*a, QStringLiteral("WeekDay")) < readInteger(*b, QStringLiteral("WeekDay"));
    });
    std::vector<DayRowTimes> days;
    for (const MemoryRow *row : rows)
        days.push_back(readDayRow(*row, PeriodsPerDay));

    // Names come from the position after sorting; the check comes before && result.valid so every
    // day is checked and all period messages are gathered.
    for (size_t i = 0; i < days.size(); ++i)
        result.valid = checkPeriods(days[i], dayName(int(i)), result.messages) && result.valid;
    // Order and break checks run only when every day's periods passed; within one day the break
    // check runs only if its order check passed.
    if (result.valid)
        for (size_t i = 0; i < days.size(); ++i)
            result.valid = checkOrder(days[i], dayName(int(i)), result.messages)
                           && checkBreaks(days[i], dayName(int(i)), result.messages) && result.valid;
    if (!result.valid)
        return result;
    QString error;
    // Only a fully valid week is loaded, so a load error becomes the sole message.
    if (!LoadFromDatasets(detail, master, &error)) {
        result.valid = false;
        result.messages << error;
    }
    return result;
}
