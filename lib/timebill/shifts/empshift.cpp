/*
 * Holds seven TEmpShiftDay objects, Monday first, each linked back to this shift so that it can
 * read the next weekday's start. The logical-day functions combine a date's start offset with the
 * next weekday's to bound the stretch of time that belongs to that date. GetLogicalWeekDay and
 * GetWorkDate run the other way, from a moment back to its weekday and date. Loading fills the
 * days from detail rows and the shared rules from a master row.
 */
#include "timebill/shifts/empshift.h"

#include "timeobject/values/timemodelerror.h"
#include "zu/values/zudatetime.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDate>

using namespace kronivo;
using zu::kMsPerDay;

namespace {
// Stands in for a StartMinOT of 0 (minutes).
constexpr double kMinimalStartMinOT = 0.0001;
} // namespace

TEmpShift::TEmpShift()
{
    // Days that belong to a shift do not size themselves, so the period count is set here.
    for (int weekDay = 1; weekDay <= kDaysPerWeek; ++weekDay) {
        auto day = std::make_unique<TEmpShiftDay>(this);
        day->WeekDay = weekDay;
        day->SetPeriodCount(PeriodsPerDay);
        m_days.push_back(std::move(day));
    }
}

TEmpShiftDay &TEmpShift::GetDay(int weekDay) const
{
    // WeekDay is 1-based, matching QDate::dayOfWeek (1 Monday, 7 Sunday).
    if (weekDay < 1 || weekDay > GetDayCount())
        throw TimeModelError(QStringLiteral("Day index out of bound (%1)").arg(weekDay));
    return *m_days[size_t(weekDay - 1)];
}

TEmpShiftDay &TEmpShift::GetDayOfDate(TDateTime date) const
{
    return GetDay(zu::toQDate(date).dayOfWeek());
}

bool TEmpShift::LoadFromDatasets(const MemoryRows &detail, const DataRow *master, QString *error)
{
    // Stops at the first bad row. The days loaded before it keep their new values, and the master
    // row is then not read.
    for (const MemoryRow &row : detail)
        if (!LoadDetailRow(row, error))
            return false;
    if (master)
        LoadMasterRow(*master);
    return true;
}

bool TEmpShift::LoadDetailRow(const DataRow &row, QString *error)
{
    const int weekDay = int(readInteger(row, QStringLiteral("WeekDay"), 0));
    // Checked here so that a bad WeekDay gives false with a message rather than GetDay's
    // exception.
    if (weekDay < 1 || weekDay > GetDayCount()) {
        if (error)
            *error = QStringLiteral("Day index out of bound (%1)").arg(weekDay);
        return false;
    }
    return GetDay(weekDay).LoadDayRow(row, error);
}

void TEmpShift::LoadMasterRow(const DataRow &master)
{
    LateTimeAllow = int(readInteger(master, QStringLiteral("LateTimeAllow"), 0));
    EarlyTimeAllow = int(readInteger(master, QStringLiteral("EarlyTimeAllow"), 0));
    StartMinOT = readFloat(master, QStringLiteral("StartMinOT"), 0);
    StopMinOT = int(readInteger(master, QStringLiteral("StopMinOT"), 0));
    IgnoreTimeMin = int(readInteger(master, QStringLiteral("IgnoreTimeMin"), 0));
    // By value: a Boolean, an integer or a 64-bit number from the driver.
    IsCalcByTotal = readInteger(master, QStringLiteral("IsCalcByTotal"), 0) == 1;
}

double TEmpShift::GetStartMinOT()
{
    // The non-const form stores the replacement, so later reads of the field see 0.0001; the const
    // form only returns it.
    if (StartMinOT == 0.0)
        StartMinOT = kMinimalStartMinOT;
    return StartMinOT;
}

double TEmpShift::GetStartMinOT() const
{
    return StartMinOT == 0.0 ? kMinimalStartMinOT : StartMinOT;
}

void TEmpShift::GetDayName(int index, QString &name)
{
    static const char *const names[] = {QT_TRANSLATE_NOOP("TEmpShift", "วันจันทร์"), QT_TRANSLATE_NOOP("TEmpShift", "วันอังคาร"),
                                        QT_TRANSLATE_NOOP("TEmpShift", "วันพุธ"),   QT_TRANSLATE_NOOP("TEmpShift", "วันพฤหัส"),
                                        QT_TRANSLATE_NOOP("TEmpShift", "วันศุกร์"),  QT_TRANSLATE_NOOP("TEmpShift", "วันเสาร์"),
                                        QT_TRANSLATE_NOOP("TEmpShift", "วันอาทิตย์")};
    if (index >= 0 && index < int(std::size(names)))
        name = QCoreApplication::translate("TEmpShift", names[index]);
}

qint64 TEmpShift::startOffsetMs(int weekDay) const
{
    return zu::toMilliseconds(GetDay(weekDay).GetStartOffset());
}

qint64 TEmpShift::nextDayStartMs(int weekDay) const
{
    return zu::toMilliseconds(GetDay(weekDay).GetNextDayStart());
}

TDateTime TEmpShift::GetLogicalDayStart(TDateTime date) const
{
    const TDateTime day = zu::datePart(date);
    // Example: a Monday whose day starts at 06:00 begins its logical day at Monday 06:00.
    return zu::fromMilliseconds(zu::toMilliseconds(day) + startOffsetMs(zu::toQDate(day).dayOfWeek()));
}

TDateTime TEmpShift::GetLogicalDayStop(TDateTime date) const
{
    const TDateTime day = zu::datePart(date);
    // Ends where the next weekday's logical day begins: Monday starting at 06:00 and Tuesday at
    // 05:00 give Monday a logical day up to Tuesday 05:00.
    return zu::fromMilliseconds(zu::toMilliseconds(day) + kMsPerDay + nextDayStartMs(zu::toQDate(day).dayOfWeek()));
}

TDateTime TEmpShift::GetLogicalDayEnd(TDateTime date) const
{
    return zu::fromMilliseconds(zu::toMilliseconds(GetLogicalDayStop(date)) - 1);
}

// Positions on a week scale in ms: weekday d at 00:00 is d × one day. Each
// weekday's logical day is [d + start(d), d + 1 + start(d + 1)); the seven of
// them tile the week, which wraps both ways.
int TEmpShift::GetLogicalWeekDay(TDateTime time) const
{
    const qint64 ms = zu::toMilliseconds(time);
    // The remainder is negative for times before the scale's zero, so it is moved into 0..one day.
    qint64 msOfDay = ms % kMsPerDay;
    if (msOfDay < 0)
        msOfDay += kMsPerDay;
    const qint64 week = kDaysPerWeek * kMsPerDay;
    const qint64 w = zu::toQDate(time).dayOfWeek() * kMsPerDay + msOfDay;
    // The shifted candidates catch logical days that wrap. With Monday starting at 06:00, Monday
    // 03:00 is w = 1 day + 3 h, which lies in no day's range. Its w + week, 8 days + 3 h, lies in
    // Sunday's range [7 days + start(7), 8 days + 6 h), so the result is 7.
    for (qint64 candidate : {w, w + week, w - week}) {
        for (int d = 1; d <= kDaysPerWeek; ++d) {
            const qint64 from = d * kMsPerDay + startOffsetMs(d);
            const qint64 to = (d + 1) * kMsPerDay + nextDayStartMs(d);
            if (from <= candidate && candidate < to)
                return d;
        }
    }
    return zu::toQDate(time).dayOfWeek(); // start offsets that leave a gap
}

TDateTime TEmpShift::GetWorkDate(TDateTime time) const
{
    const int d = GetLogicalWeekDay(time);
    const TDateTime today = zu::datePart(time);
    // The logical weekday picks the date among up to two days either way, and the range check
    // confirms it, so Monday 03:00 in the example above gives Sunday's date.
    for (int shift = -2; shift <= 2; ++shift) {
        const TDateTime candidate = today + shift;
        if (zu::toQDate(candidate).dayOfWeek() != d)
            continue;
        if (GetLogicalDayStart(candidate) <= time && time < GetLogicalDayStop(candidate))
            return candidate;
    }
    return today;
}

void TEmpShift::Assign(const TEmpShift &source)
{
    if (&source == this)
        return;
    PeriodsPerDay = source.PeriodsPerDay;
    LateTimeAllow = source.LateTimeAllow;
    EarlyTimeAllow = source.EarlyTimeAllow;
    // Read through the const getter, so a source value of 0 arrives as 0.0001.
    StartMinOT = source.GetStartMinOT();
    StopMinOT = source.StopMinOT;
    IgnoreTimeMin = source.IgnoreTimeMin;
    IsCalcByTotal = source.IsCalcByTotal;
    // A source without days leaves this shift's own days as they were.
    if (source.GetDayCount() == 0)
        return;
    // The copy's days stay linked to this shift, so that the next weekday's
    // start (the end of a logical day) is read from the copy itself.
    m_days.clear();
    for (int i = 0; i < source.GetDayCount(); ++i) {
        auto day = std::make_unique<TEmpShiftDay>(this);
        day->Assign(*source.m_days[size_t(i)]);
        m_days.push_back(std::move(day));
    }
}
