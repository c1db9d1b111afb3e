/*
 * One weekday of a shift: TShiftPeriod spans, each with In, Out and an optional break, plus the
 * day's start time, date offset and working flag. LoadDayRow first resolves every period column of
 * a row, then clears and refills the periods. OrderTimes then puts the times in order across
 * midnight, and the auto flags are applied last. The start offsets feed TEmpShift's logical days.
 * The overtime window and the break spans are built from the complete periods.
 */
#include "timebill/shifts/empshiftday.h"

#include "timebill/shifts/empshift.h"
#include "timeobject/values/timemodelerror.h"
#include "timeobject/values/timeunits.h"

#include <array>
#include <iterator>
#include <utility>
#include <vector>

using namespace kronivo;

namespace {
// Stored shift times carry a reference date (2001-01-01); any value past
// this day of the scale is a calendar date whose time of day alone counts.
constexpr double kLastPureTimeDay = 3000.0;

// Pure times such as 0.375 (09:00) pass unchanged; larger values lose their date part.
TDateTime storedTimeOfDay(TDateTime stored)
{
    return stored > kLastPureTimeDay ? zu::timePart(stored) : stored;
}

// The columns of a weekday row's periods, in the order a missing one is
// named: BreakMinCount1, In1, BreakTime1, Out1, BreakMinCount2, ...
enum class PeriodColumn { BreakMinCount, In, BreakTime, Out };
constexpr const char *kPeriodColumnPrefixes[] = {"BreakMinCount", "In", "BreakTime", "Out"};

// "In" of period 1 is "In1". The names of the periods a stored day holds,
// and of the one after them that ends the count, are made once: a shift is
// loaded for every punch, each of its days asking for them by name.
QString column(PeriodColumn kind, int period)
{
    // One name more than the default period count, because the counting loop asks for the pair
    // after the last one.
    constexpr int kNamed = TEmpShiftDay::kDefaultPeriods + 1;
    // Built once, on the first call; the names of later periods are made again on each call.
    static const auto named = [] {
        std::array<std::array<QString, kNamed>, std::size(kPeriodColumnPrefixes)> names;
        for (size_t k = 0; k < names.size(); ++k)
            for (int p = 1; p <= kNamed; ++p)
                names[k][size_t(p - 1)] = QString::fromLatin1(kPeriodColumnPrefixes[k]) + QString::number(p);
        return names;
    }();
    const auto k = size_t(kind);
    if (period >= 1 && period <= kNamed)
        return named[k][size_t(period - 1)];
    return QString::fromLatin1(kPeriodColumnPrefixes[k]) + QString::number(period);
}

// Where a period's columns are in the row.
struct PeriodPlaces {
    // -1 stands for a column not yet looked up.
    int breakMinCount = -1, in = -1, breakTime = -1, out = -1;
};
} // namespace

TEmpShiftDay::TEmpShiftDay(TEmpShift *shift)
    : Shift(shift)
    , m_startTime(TVLMTimeValue::kindNeutral)
{
    m_startTime.SetRawValue(0.0);
    // A day owned by a shift is sized by the shift; a free day takes the default period count
    // here.
    if (!shift)
        SetPeriodCount(kDefaultPeriods);
}

std::unique_ptr<TVLMTimeSpan> TEmpShiftDay::NewSpan() const
{
    // The base set creates its spans through this, which is what lets GetPeriod cast every span to
    // TShiftPeriod.
    return std::make_unique<TShiftPeriod>();
}

void TEmpShiftDay::SpanAdded(TVLMTimeSpan &span, int index)
{
    // Periods are numbered from 1 by their position.
    static_cast<TShiftPeriod &>(span).SetNumber(index + 1);
}

TShiftPeriod &TEmpShiftDay::GetPeriod(int index) const
{
    if (index < 0 || index >= GetCount())
        throw TimeModelError(QStringLiteral("Period index out of bound (%1)").arg(index));
    return static_cast<TShiftPeriod &>(*GetSpan(index));
}

void TEmpShiftDay::EnsurePeriodCount(int count)
{
    // Only grows: spans beyond count are kept, so GetCount can exceed m_periodCount.
    while (GetCount() < count)
        AppendEmptySpan();
}

void TEmpShiftDay::SetPeriodCount(int count)
{
    m_periodCount = count;
    EnsurePeriodCount(count);
}

bool TEmpShiftDay::LoadFromDataset(const DataRow &row)
{
    return LoadDayRow(row, nullptr);
}

bool TEmpShiftDay::LoadDayRow(const DataRow &row, QString *error)
{
    int pairs = 0;
    // Counts consecutive In/Out pairs from 1 and stops at the first gap: In1, Out1, In2, Out2 and
    // In4, Out4 give 2.
    while (rowHasColumn(row, column(PeriodColumn::In, pairs + 1)) && rowHasColumn(row, column(PeriodColumn::Out, pairs + 1)))
        ++pairs;
    SetPeriodCount(pairs);

    const auto missing = [error](const QString &name) {
        if (error)
            *error = QStringLiteral("Field '%1' not found").arg(name);
        return false;
    };
    const int dateOffSet = row.columnIndex(QStringLiteral("DateOffSet"));
    const int notWorking = row.columnIndex(QStringLiteral("IsNotWorkingDay"));
    if (dateOffSet < 0)
        return missing(QStringLiteral("DateOffSet"));
    if (notWorking < 0)
        return missing(QStringLiteral("IsNotWorkingDay"));
    // Each period's columns are looked up once and read by their place.
    std::vector<PeriodPlaces> places(static_cast<size_t>(GetCount()));
    for (int i = 1; i <= GetCount(); ++i) {
        PeriodPlaces &at = places[size_t(i - 1)];
        const std::pair<PeriodColumn, int *> columns[] = {{PeriodColumn::BreakMinCount, &at.breakMinCount},
                                                          {PeriodColumn::In, &at.in},
                                                          {PeriodColumn::BreakTime, &at.breakTime},
                                                          {PeriodColumn::Out, &at.out}};
        for (const auto &[kind, place] : columns) {
            *place = row.columnIndex(column(kind, i));
            if (*place < 0)
                return missing(column(kind, i));
        }
    }

    DateOffSet = int(readIntegerAt(row, dateOffSet, 0));
    // The day's own times are relative to its date; an offset set by a
    // caller for other work is dropped, as the stored values are relative.
    SetTimeOffset(0);
    ClearPeriods();
    // Only the time of day is kept; the date offset is added when the start is read.
    m_startTime.SetRawValue(zu::timePart(readDateTime(row, QStringLiteral("StartTime"), 0.0)));

    for (int i = 1; i <= GetCount(); ++i) {
        const PeriodPlaces &at = places[size_t(i - 1)];
        TShiftPeriod &period = GetPeriod(i - 1);
        period.SetBreakMinCount(int(readIntegerAt(row, at.breakMinCount, 0)));
        const auto load = [&](int place, TShiftTime &value) {
            // A NULL time stays empty after ClearPeriods. Any other time gets DateOffSet days
            // added, so an offset of 1 puts every time on the following day.
            if (!rowIsNullAt(row, place))
                value.SetTime(storedTimeOfDay(readDateTimeAt(row, place)) + DateOffSet);
        };
        load(at.in, period.In());
        // With no break minutes, the stored break time is not read and stays cleared.
        if (period.GetBreakMinCount() >= 1)
            load(at.breakTime, period.BreakTime());
        load(at.out, period.Out());
    }
    // Runs after all periods are filled, because each time is compared with the one before it.
    OrderTimes();

    IsNotWorkingDay = readIntegerAt(row, notWorking, 0) == 1;
    WeekDay = int(readInteger(row, QStringLiteral("WeekDay"), 0));
    // Last, because it marks periods that must already exist.
    SetAutoFlag(readText(row, QStringLiteral("AutoFlag")));
    return true;
}

// A time earlier than the one before it lies on the next day (a period that
// passes midnight). Breaks are placed inside their own period afterwards, so
// a break typed before its In cannot push the later bounds a day on; such a
// break is dropped (the editors refuse it, see the validation).
void TEmpShiftDay::OrderTimes()
{
    const TShiftTime *previous = nullptr;
    for (int i = 0; i < GetCount(); ++i) {
        TShiftPeriod &period = GetPeriod(i);
        // Each time is compared with the already adjusted time before it, and at most one day is
        // added. Example: In 22:00 and Out 06:00 make Out 06:00 of the next day; an In2 of 07:00
        // is then compared with that moved Out and moves on too.
        for (TShiftTime *value : {&period.In(), &period.Out()}) {
            if (value->IsEmpty())
                continue;
            if (previous && value->GetTime() < previous->GetTime())
                value->SetTime(value->GetTime() + 1.0);
            previous = value;
        }
        if (!period.HasBreak())
            continue;
        TShiftTime &pause = period.BreakTime();
        // A break earlier than its In is first taken to lie after midnight.
        if (!period.In().IsEmpty() && pause.GetTime() < period.In().GetTime())
            pause.SetTime(pause.GetTime() + 1.0);
        // The break is kept only inside a complete period, starting no earlier than its In and
        // ending no later than its Out.
        const bool inside = period.IsComplete() && pause.GetTime() >= period.In().GetTime()
                            && period.GetBreakEnd() <= period.Out().GetTime();
        if (!inside)
            pause.Clear();
    }
}

TDateTime TEmpShiftDay::GetStartTime()
{
    // A start stored with a day part is reduced to its time of day in place: a raw value of 1.25
    // becomes 0.25 (06:00).
    if (m_startTime.GetRawValue() >= 1.0)
        m_startTime.SetRawValue(zu::timePart(m_startTime.GetRawValue()));
    return m_startTime.GetRawValue();
}

TDateTime TEmpShiftDay::GetStartOffset()
{
    // The start time plus the date offset in days, snapped to the millisecond; TEmpShift adds it
    // to a date to begin the logical day.
    return zu::snapToMillisecond(GetStartTime() + DateOffSet);
}

TDateTime TEmpShiftDay::GetNextDayStart()
{
    if (!Shift)
        return GetStartOffset();
    // WeekDay % 7 + 1 wraps Sunday (7) round to Monday (1). A day without a shift treats the next
    // day as starting like itself.
    return Shift->GetDay(WeekDay % 7 + 1).GetStartOffset();
}

int TEmpShiftDay::CountCompletePeriods() const
{
    int count = 0;
    // Only the first m_periodCount periods count, since extra spans may remain from a larger
    // count.
    for (int i = 0; i < std::min(m_periodCount, GetCount()); ++i)
        if (GetPeriod(i).IsComplete())
            ++count;
    return count;
}

int TEmpShiftDay::LastCompletePeriodIndex() const
{
    // -1 when the day has no periods to count or none is complete; otherwise the number of
    // complete periods less one.
    if (m_periodCount == 0)
        return -1;
    int count = 0;
    for (int i = 0; i < GetCount(); ++i)
        if (GetPeriod(i).IsComplete())
            ++count;
    return count - 1;
}

std::optional<TDateTime> TEmpShiftDay::GetOTStart() const
{
    if (!Shift || IsNotWorkingDay)
        return std::nullopt;
    const int last = LastCompletePeriodIndex();
    if (last < 0)
        return std::nullopt;
    const TDateTime out = GetPeriod(last).Out().GetTime();
    // Example: a last complete Out of 17:00 and a StartMinOT of 30 give an overtime start of
    // 17:30. There is none without a shift or on a day off.
    return zu::snapToMillisecond(out + UnitsToDays(tuMinutes, Shift->GetStartMinOT()));
}

std::optional<TDateTime> TEmpShiftDay::GetOTStop() const
{
    const auto start = GetOTStart();
    if (!start)
        return std::nullopt;
    // Shift is non-null here, since GetOTStart returned a value. With a StopMinOT of 120, the
    // window above ends at 19:30.
    return zu::snapToMillisecond(*start + UnitsToDays(tuMinutes, Shift->StopMinOT));
}

void TEmpShiftDay::GetBreakSpans(TVLMTimeSpanSet *target) const
{
    if (!target)
        return;
    // Existing spans are emptied before the count drops to 0.
    for (int i = 0; i < target->GetCount(); ++i)
        target->GetSpan(i)->Clear();
    target->SetSpanCount(0);
    for (int i = 0; i <= LastCompletePeriodIndex(); ++i) {
        const TShiftPeriod &period = GetPeriod(i);
        // A period without a break still adds an empty span, so span i of target belongs to period
        // i. Period 1 without a break and period 2 with one give an empty span 0 and a break span
        // 1.
        if (period.HasBreak())
            target->AddSpan(period.BreakTime().GetTime(), period.GetBreakEnd());
        else
            target->SetSpanCount(target->GetCount() + 1);
    }
}

void TEmpShiftDay::SetAutoFlag(const QString &text)
{
    m_autoFlag = text;
    for (int i = 0; i < GetCount(); ++i) {
        TShiftPeriod &period = GetPeriod(i);
        const QString number = QString::number(i + 1);
        // Finds the first occurrence of the period number; the letters up to the next bar, or to
        // the end, are its flags. In "|1I|2IO|", period 1 gets an automatic In and period 2 gets
        // both.
        const int at = text.indexOf(number);
        QString letters;
        if (at >= 0) {
            const int from = at + number.length();
            const int bar = text.indexOf(QLatin1Char('|'), from);
            letters = text.mid(from, bar < 0 ? -1 : bar - from);
        }
        period.In().SetIsAuto(letters.contains(QLatin1Char('I')));
        period.Out().SetIsAuto(letters.contains(QLatin1Char('O')));
    }
}

QString TEmpShiftDay::GetAutoFlag() const
{
    // Opens with a bar and closes each period with one. A day without automatic times gives just
    // "|", and period 2 with only an automatic Out gives "|2O|".
    QString text = QStringLiteral("|");
    for (int i = 0; i < GetCount(); ++i) {
        const TShiftPeriod &period = GetPeriod(i);
        if (!period.HasAutoTime())
            continue;
        text += QString::number(i + 1);
        if (period.In().GetIsAuto())
            text += QLatin1Char('I');
        if (period.Out().GetIsAuto())
            text += QLatin1Char('O');
        text += QLatin1Char('|');
    }
    return text;
}

void TEmpShiftDay::ClearPeriods()
{
    for (int i = 0; i < GetCount(); ++i)
        GetPeriod(i).Clear();
}

void TEmpShiftDay::Assign(const TVLMTimeSpanSet &source)
{
    const auto *day = dynamic_cast<const TEmpShiftDay *>(&source);
    // Any other set is copied as a plain span set.
    if (!day) {
        TVLMTimeSpanSet::Assign(source);
        return;
    }
    if (day == this)
        return;
    // GetStartTime is non-const because it may reduce the source's start, and the copy gets the
    // reduced value.
    auto &from = const_cast<TEmpShiftDay &>(*day);
    m_periodCount = day->m_periodCount;
    m_startTime.Assign(from.m_startTime);
    m_startTime.SetRawValue(from.GetStartTime());
    IsNotWorkingDay = day->IsNotWorkingDay;
    WeekDay = day->WeekDay;
    DateOffSet = day->DateOffSet;
    // The periods are replaced only when the source has some, and each copied period gets its
    // break minutes and auto marks set after its Assign. The Shift link is not copied, so the day
    // stays tied to its own shift.
    if (day->GetCount() > 0) {
        DeleteAllSpans();
        SetTimeOffset(day->GetTimeOffset());
        for (int i = 0; i < day->GetCount(); ++i) {
            TShiftPeriod &period = static_cast<TShiftPeriod &>(*AppendEmptySpan());
            period.Assign(day->GetPeriod(i));
            period.SetBreakMinCount(day->GetPeriod(i).GetBreakMinCount());
            period.In().SetIsAuto(day->GetPeriod(i).In().GetIsAuto());
            period.Out().SetIsAuto(day->GetPeriod(i).Out().GetIsAuto());
        }
    }
    m_autoFlag = day->m_autoFlag;
}
