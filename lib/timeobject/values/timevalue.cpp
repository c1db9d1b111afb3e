/*
 * Holds a raw stored time, an empty flag and a flag-letter text. Callers see the raw time
 * converted: GetTime applies the read mode and adds the controller's offset, and SetTime applies
 * the read mode and removes the offset before storing. A kind given to the constructor is fixed
 * for good. CompareTimeValues orders values by converted time, then by kind and inclusivity, and
 * TVLMTimeValueList sorts its pointers with it.
 */
#include "timeobject/values/timevalue.h"

#include "timeobject/values/timeunits.h"

#include <algorithm>
#include <cmath>

TVLMTimeValue::TVLMTimeValue() = default;

TVLMTimeValue::TVLMTimeValue(quint8 kind)
{
    // The kind is set before it is marked fixed; the reverse order would have SetKind ignore it.
    SetKind(kind);
    m_kindFixed = true;
}

TDateTime TVLMTimeValue::GetRawValue() const
{
    return m_raw;
}

void TVLMTimeValue::SetRawValue(TDateTime value)
{
    // Infinite values are stored as they are rather than passed to the snapping; any set marks the
    // value non-empty.
    m_raw = std::isfinite(value) ? zu::snapToMillisecond(value) : value;
    m_empty = false;
}

bool TVLMTimeValue::IsEmpty() const
{
    return m_empty;
}

void TVLMTimeValue::SetFlags(const QString &flags)
{
    m_flags = flags;
}

QString TVLMTimeValue::GetFlags() const
{
    return m_flags;
}

// The read mode is applied before the offset in both directions. Example: with offset 1.0,
// SetTime(45000.25) stores 44999.25, and GetTime adds 1.0 back to return 45000.25.
TDateTime TVLMTimeValue::ConvertValue(bool reading, TDateTime value) const
{
    if (m_readMode == readDatePart)
        value = zu::datePart(value);
    else if (m_readMode == readTimePart)
        value = zu::timePart(value);
    if (m_controller) {
        if (reading)
            m_controller->AddOffset(value);
        else
            m_controller->RemoveOffset(value);
    }
    // Offsets are whole days or ms-exact; snapping keeps sums equal to the
    // value a caller would compute by hand.
    return std::isfinite(value) ? zu::snapToMillisecond(value) : value;
}

// The source's converted time is stored through this value's own controller, so both read the same
// time even when their offsets differ; flags are left untouched.
void TVLMTimeValue::AssignValue(const TVLMTimeValue &source)
{
    if (source.IsEmpty())
        Clear();
    else
        SetTime(source.GetTime());
}

void TVLMTimeValue::AssignMode(const TVLMTimeValue &source, int mode)
{
    // An unknown mode changes nothing; assignTimeAddFlags keeps this value's letters and adds the
    // source's.
    switch (mode) {
    case assignAll: Assign(source); break;
    case assignTimeOnly: AssignValue(source); break;
    case assignTimeAddFlags:
        AssignValue(source);
        AddFlagsToValue(*this, source.GetFlags());
        break;
    default: break;
    }
}

void TVLMTimeValue::Clear()
{
    m_raw = zu::kEmptyDateTime;
    m_empty = true;
    m_flags.clear();
}

// The amount is turned into days first, so 90 minutes sets 0.0625 days.
void TVLMTimeValue::SetInUnit(quint8 unit, double amount)
{
    SetTime(kronivo::UnitsToDays(unit, amount));
}

void TVLMTimeValue::Assign(const TVLMTimeValue &source)
{
    // Time and flags are copied, but kind and inclusive flag stay this value's own.
    if (&source == this)
        return;
    AssignValue(source);
    SetFlags(source.GetFlags());
}

TDateTime TVLMTimeValue::GetTime() const
{
    if (IsEmpty())
        return zu::kEmptyDateTime;
    return ConvertValue(true, GetRawValue());
}

void TVLMTimeValue::SetTime(TDateTime value)
{
    SetRawValue(ConvertValue(false, value));
}

void TVLMTimeValue::SetKind(quint8 kind)
{
    if (!m_kindFixed)
        m_kind = kind;
}

void AddFlagsToValue(TVLMTimeValue &value, const QString &letters)
{
    QString flags = value.GetFlags();
    kronivo::AddFlagLetters(flags, letters);
    value.SetFlags(flags);
}

int CompareTimeValues(const TVLMTimeValue &a, const TVLMTimeValue &b)
{
    const TDateTime ta = a.GetTime();
    const TDateTime tb = b.GetTime();
    if (ta < tb)
        return -1;
    if (ta > tb)
        return 1;
    if (std::isinf(a.GetRawValue()))
        return 0;
    // At equal times an In ranks after an Out, so a span starting where another stops sorts after
    // it.
    if (a.GetKind() != b.GetKind())
        return a.GetKind() == TVLMTimeValue::kindIn ? 1 : -1;
    if (a.IsInclusive() == b.IsInclusive())
        return 0;
    // An inclusive Out covers the instant and ranks after an exclusive one; an inclusive In
    // reaches the instant and ranks before an exclusive one.
    if (a.GetKind() == TVLMTimeValue::kindOut)
        return a.IsInclusive() ? 1 : -1;
    return a.IsInclusive() ? -1 : 1;
}

void TVLMTimeValueList::Sort(bool descending)
{
    // std::sort is not stable, so values that compare equal may change their relative order.
    std::sort(m_items.begin(), m_items.end(), [descending](const TVLMTimeValue *x, const TVLMTimeValue *y) {
        const int c = CompareTimeValues(*x, *y);
        return descending ? c > 0 : c < 0;
    });
}
