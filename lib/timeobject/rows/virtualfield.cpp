/*
 * Gives typed reads and writes of one named column of a DataRow through the name-based helpers of
 * datarow. index() asks the row for the column on every call, so the binding follows a row whose
 * columns change. An unset row or a missing column reads as NULL or the type's default and refuses
 * every write.
 */
#include "timeobject/rows/virtualfield.h"

using namespace kronivo;

int TVLMVirtualField::index() const
{
    return m_row ? m_row->columnIndex(m_fieldName) : -1;
}

bool TVLMVirtualField::IsBound() const
{
    return index() >= 0;
}

bool TVLMVirtualField::IsNull() const
{
    const int at = index();
    return at < 0 || m_row->columnValue(at).isNull();
}

QVariant TVLMVirtualField::GetAsVariant() const
{
    const int at = index();
    return at < 0 ? QVariant() : m_row->columnValue(at);
}

ColumnType TVLMVirtualField::GetType() const
{
    const int at = index();
    return at < 0 ? ColumnType::Text : m_row->columnType(at);
}

bool TVLMVirtualField::GetAsBoolean() const
{
    return m_row && readFlag(*m_row, m_fieldName, false);
}

TDateTime TVLMVirtualField::GetAsDateTime() const
{
    return variantToDateTime(GetAsVariant()).value_or(zu::kEmptyDateTime);
}

double TVLMVirtualField::GetAsFloat() const
{
    return variantToNumber(GetAsVariant()).value_or(0.0);
}

qint64 TVLMVirtualField::GetAsInteger() const
{
    return m_row ? readInteger(*m_row, m_fieldName, 0) : 0;
}

QString TVLMVirtualField::GetAsString() const
{
    return m_row ? readText(*m_row, m_fieldName) : QString();
}

bool TVLMVirtualField::SetAsBoolean(bool value)
{
    return m_row && writeFlag(*m_row, m_fieldName, value);
}

bool TVLMVirtualField::SetAsDateTime(TDateTime value)
{
    return m_row && writeDateTime(*m_row, m_fieldName, value);
}

bool TVLMVirtualField::SetAsFloat(double value)
{
    return m_row && writeValue(*m_row, m_fieldName, value);
}

bool TVLMVirtualField::SetAsInteger(qint64 value)
{
    return m_row && writeValue(*m_row, m_fieldName, value);
}

bool TVLMVirtualField::SetAsString(const QString &value)
{
    return m_row && writeValue(*m_row, m_fieldName, value);
}

bool TVLMVirtualField::ClearField()
{
    // An already null column is not written. The result is true when the column exists, and false
    // when it is missing or no row is set.
    if (IsNull())
        return IsBound();
    return writeNull(*m_row, m_fieldName);
}
