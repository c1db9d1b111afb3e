/*
 * Builds a shift period whose In and Out are shift times able to be marked automatic and whose
 * break is a neutral one, and keeps that break in step with the span's own assign, clear and
 * controller binding, so it carries the day's offset like In and Out.
 */
#include "timebill/shifts/shiftperiod.h"

#include "timeobject/values/timeunits.h"

TShiftPeriod::TShiftPeriod()
    : TVLMTimeSpan(std::make_unique<TShiftTime>(TVLMTimeValue::kindIn), std::make_unique<TShiftTime>(TVLMTimeValue::kindOut))
    , m_breakTime(TVLMTimeValue::kindNeutral)
{}

TDateTime TShiftPeriod::GetBreakEnd() const
{
    // The break end is the break time plus BreakMinCount minutes converted to days, then snapped
    // to the millisecond: a 12:00 break of 60 minutes ends at 13:00.
    return zu::snapToMillisecond(m_breakTime.GetTime() + kronivo::UnitsToDays(kronivo::tuMinutes, m_breakMinCount));
}

std::optional<TDateTime> TShiftPeriod::GetAutoTime(bool whichIn) const
{
    const TShiftTime &end = whichIn ? In() : Out();
    if (!end.GetIsAuto() || end.IsEmpty())
        return std::nullopt;
    return end.GetTime();
}

void TShiftPeriod::Assign(const TVLMTimeSpan &source)
{
    TVLMTimeSpan::Assign(source);
    if (const auto *period = dynamic_cast<const TShiftPeriod *>(&source))
        m_breakTime.Assign(period->BreakTime());
}

void TShiftPeriod::Clear()
{
    TVLMTimeSpan::Clear();
    m_breakTime.Clear();
}

void TShiftPeriod::BindValues(TVLMTimeOffsetController *controller)
{
    TVLMTimeSpan::BindValues(controller);
    m_breakTime.SetController(controller);
}
