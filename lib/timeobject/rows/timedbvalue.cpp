/*
 * Stores a TVLMTimeValue in a bound row. The value column holds either a date-time or, with
 * UseUnit, an amount in Unit, and an optional flag column holds the flags. Each accessor checks
 * IsBound and falls back to the base's in-memory value when the column is missing.
 */
#include "timeobject/rows/timedbvalue.h"

#include "timeobject/values/timeunits.h"

namespace {
constexpr int kStoredDigits = 4;
}

void TVLMTimeDBValue::SetDataSet(kronivo::DataRow *row)
{
    m_valueField.SetDataSet(row);
    m_flagField.SetDataSet(row);
}

TDateTime TVLMTimeDBValue::GetRawValue() const
{
    if (!m_valueField.IsBound())
        return TVLMTimeValue::GetRawValue();
    // A NULL amount must read as empty; without this check GetAsFloat would give 0 and the value
    // would become UnitsToDays of 0.
    if (!UseUnit)
        return m_valueField.GetAsDateTime();
    if (m_valueField.IsNull())
        return zu::kEmptyDateTime;
    return kronivo::UnitsToDays(Unit, m_valueField.GetAsFloat());
}

void TVLMTimeDBValue::SetRawValue(TDateTime value)
{
    TVLMTimeValue::SetRawValue(value);
    if (!m_valueField.IsBound())
        return;
    if (UseUnit)
        m_valueField.SetAsFloat(kronivo::DaysToUnits(Unit, kStoredDigits, m_raw));
    else
        m_valueField.SetAsDateTime(m_raw);
}

bool TVLMTimeDBValue::IsEmpty() const
{
    return m_valueField.IsBound() ? m_valueField.IsNull() : TVLMTimeValue::IsEmpty();
}

void TVLMTimeDBValue::SetFlags(const QString &flags)
{
    TVLMTimeValue::SetFlags(flags);
    if (m_flagField.IsBound())
        m_flagField.SetAsString(flags);
}

QString TVLMTimeDBValue::GetFlags() const
{
    return m_flagField.IsBound() ? m_flagField.GetAsString() : TVLMTimeValue::GetFlags();
}

void TVLMTimeDBValue::Clear()
{
    TVLMTimeValue::Clear();
    m_valueField.ClearField();
    m_flagField.ClearField();
}

void TVLMTimeDBValue::SetInUnit(quint8 unit, double amount)
{
    // Writing the amount itself keeps it exact in the column, with no round trip through days and
    // no rounding to four digits.
    if (UseUnit && unit == Unit && m_valueField.IsBound()) {
        TVLMTimeValue::SetRawValue(kronivo::UnitsToDays(unit, amount));
        m_valueField.SetAsFloat(amount);
        return;
    }
    TVLMTimeValue::SetInUnit(unit, amount);
}
