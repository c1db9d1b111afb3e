/*
 * Owns a span's two end values, forces them to kinds In and Out, and judges durations, positions
 * and overlaps from their converted times and inclusive flags. The offset the ends read through
 * comes from one of two controllers. A shared controller, set by a span set, takes precedence.
 * Otherwise an own controller is created on the first SetTimeOffset. BindValues hands whichever
 * applies to both ends, so changing that controller's offset moves both ends at once.
 */
#include "timeobject/values/timespan.h"

#include "timeobject/values/timemodelerror.h"
#include "timeobject/values/timeunits.h"

#include <cmath>

TVLMTimeSpan::TVLMTimeSpan()
    : TVLMTimeSpan(std::make_unique<TVLMTimeValue>(TVLMTimeValue::kindIn),
                   std::make_unique<TVLMTimeValue>(TVLMTimeValue::kindOut))
{}

// Delegating first creates and adopts the ends, so the times below are stored through whatever
// controller is bound, none at this point.
TVLMTimeSpan::TVLMTimeSpan(TDateTime start, TDateTime stop, bool startInclusive, bool stopInclusive)
    : TVLMTimeSpan()
{
    m_start->SetTime(start);
    m_stop->SetTime(stop);
    m_start->SetInclusive(startInclusive);
    m_stop->SetInclusive(stopInclusive);
}

TVLMTimeSpan::TVLMTimeSpan(std::unique_ptr<TVLMTimeValue> start, std::unique_ptr<TVLMTimeValue> stop)
    : m_start(std::move(start))
    , m_stop(std::move(stop))
{
    adopt();
}

TVLMTimeSpan::~TVLMTimeSpan() = default;

// SetKind only takes effect on a value whose kind was not fixed at construction, so ends handed in
// by a subclass are forced to In and Out here.
void TVLMTimeSpan::adopt()
{
    m_start->SetKind(TVLMTimeValue::kindIn);
    m_stop->SetKind(TVLMTimeValue::kindOut);
    m_start->SetOwnerSpan(this);
    m_stop->SetOwnerSpan(this);
}

void TVLMTimeSpan::Assign(const TVLMTimeSpan &source)
{
    AssignSpan(source, TVLMTimeValue::assignAll);
}

void TVLMTimeSpan::AssignSpan(const TVLMTimeSpan &source, int mode)
{
    if (&source == this)
        return;
    // SetTimeOffset raises for a span bound to a set's controller, so such a span keeps the set's
    // offset and only the ends are copied.
    if (!m_sharedController)
        SetTimeOffset(source.GetTimeOffset());
    m_start->AssignMode(source.Start(), mode);
    m_stop->AssignMode(source.Stop(), mode);
}

double TVLMTimeSpan::GetTimeOffset() const
{
    if (m_sharedController)
        return m_sharedController->GetOffset();
    if (m_ownController)
        return m_ownController->GetOffset();
    return 0.0;
}

void TVLMTimeSpan::SetTimeOffset(double days)
{
    if (m_sharedController)
        throw kronivo::TimeModelError(QStringLiteral("Cannot set timeoffset when using offsetcontroller"));
    // The own controller is created lazily and bound before the offset changes, so both ends read
    // through it from then on.
    if (!m_ownController)
        m_ownController = std::make_unique<TVLMTimeOffsetController>();
    BindValues(m_ownController.get());
    m_ownController->SetOffset(days);
}

void TVLMTimeSpan::SetController(TVLMTimeOffsetController *controller)
{
    // Binding the same controller again is skipped; nullptr detaches the span and falls back to
    // the own controller, which may be null, leaving the ends unconverted.
    if (controller && controller == m_sharedController)
        return;
    m_sharedController = controller;
    BindValues(controller ? controller : m_ownController.get());
}

void TVLMTimeSpan::BindValues(TVLMTimeOffsetController *controller)
{
    m_start->SetController(controller);
    m_stop->SetController(controller);
}

bool TVLMTimeSpan::IsFinite() const
{
    return !std::isinf(m_start->GetRawValue()) && !std::isinf(m_stop->GetRawValue());
}

void TVLMTimeSpan::Clear()
{
    m_start->Clear();
    m_stop->Clear();
}

// The infinity check comes before the completeness check, so an infinite span with one empty end
// still raises. Example: 8:00 to 17:00 is 0.375 days, which is 9 hours in tuHours.
double TVLMTimeSpan::Duration(quint8 unit, int digits) const
{
    if (!IsFinite())
        throw kronivo::TimeModelError(QStringLiteral("Cannot calculate total time for infinity range"));
    if (!IsComplete())
        return 0.0;
    return kronivo::DaysToUnits(unit, digits, m_stop->GetTime() - m_start->GetTime());
}

int TVLMTimeSpan::PositionOfTime(TDateTime dayOffset, TDateTime time) const
{
    if (IsEmpty())
        return posEmpty;
    const TDateTime t = zu::snapToMillisecond(dayOffset + time);
    const TDateTime start = m_start->GetTime();
    const TDateTime stop = m_stop->GetTime();
    if (start > t)
        return posBefore;
    if (stop < t)
        return posAfter;
    // Equal times are settled by the end's flag: a time equal to an exclusive Start counts as
    // before, one equal to an exclusive Stop as after.
    if (t == start)
        return m_start->IsInclusive() ? posInside : posBefore;
    if (t == stop)
        return m_stop->IsInclusive() ? posInside : posAfter;
    return posInside;
}

int TVLMTimeSpan::PositionOfValue(const TVLMTimeValue &value) const
{
    if (IsEmpty())
        return posEmpty;
    if (CompareTimeValues(value, *m_start) < 0)
        return posBefore;
    if (CompareTimeValues(value, *m_stop) > 0)
        return posAfter;
    return posInside;
}

bool TVLMTimeSpan::Overlaps(const TVLMTimeSpan &other) const
{
    // The first pair catches the other span lying inside this one, the second this one inside the
    // other. Spans that only touch do not overlap whatever their flags, because CompareTimeValues
    // orders an In after an Out at the same time.
    auto inside = [](const TVLMTimeSpan &span, const TVLMTimeValue &value) { return span.PositionOfValue(value) == posInside; };
    return inside(*this, other.Start()) || inside(*this, other.Stop()) || inside(other, Start()) || inside(other, Stop());
}
