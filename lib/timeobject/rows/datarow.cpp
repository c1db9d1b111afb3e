/*
 * Implements the in-memory row and the name-based reads and writes that work on any DataRow. Each
 * reader resolves a name with columnIndex and fetches the value through valueAt, which turns a
 * missing column (-1) into a null QVariant. It then converts the value with variantToNumber or
 * variantToDateTime, so a missing column, NULL and an unreadable value all end in the caller's
 * fallback. Writers resolve the name the same way and hand the value to setColumnValue, which may
 * refuse it.
 */
#include "timeobject/rows/datarow.h"

#include <cmath>
#include <optional>

namespace kronivo {

MemoryRow &MemoryRow::set(const QString &name, ColumnType type, const QVariant &value, bool readOnly)
{
    // An existing column keeps its type and read-only mark and takes the new value directly, even
    // when it is read-only, because this path does not go through setColumnValue.
    const int at = columnIndex(name);
    if (at >= 0)
        m_columns[size_t(at)].value = value;
    else
        m_columns.push_back(Column{name, type, value, readOnly});
    return *this;
}

int MemoryRow::columnIndex(const QString &name) const
{
    // Only the wanted name is trimmed; a stored name with surrounding spaces never matches.
    const QString wanted = name.trimmed();
    // Names equal but for case have the same length: the length alone
    // passes over most columns without comparing their names.
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].name.size() == wanted.size() && m_columns[i].name.compare(wanted, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

bool MemoryRow::setColumnValue(int index, const QVariant &value)
{
    // at() throws std::out_of_range for an index outside the row rather than writing anywhere.
    Column &column = m_columns.at(size_t(index));
    if (column.readOnly)
        return false;
    column.value = value;
    return true;
}

bool rowHasColumn(const DataRow &row, const QString &name)
{
    return row.columnIndex(name) >= 0;
}

namespace {
QVariant valueAt(const DataRow &row, int index)
{
    // A -1 from columnIndex becomes a null QVariant, so every reader below treats a missing column
    // as NULL.
    return index < 0 ? QVariant() : row.columnValue(index);
}

QVariant valueOf(const DataRow &row, const QString &name)
{
    return valueAt(row, row.columnIndex(name));
}
} // namespace

bool rowIsNull(const DataRow &row, const QString &name)
{
    return rowIsNullAt(row, row.columnIndex(name));
}

bool rowIsNullAt(const DataRow &row, int index)
{
    const QVariant v = valueAt(row, index);
    return !v.isValid() || v.isNull();
}

std::optional<double> variantToNumber(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    double number = 0.0;
    switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool() ? 1.0 : 0.0;
    case QMetaType::QString: number = value.toString().trimmed().toDouble(&ok); break;
    default: number = value.toDouble(&ok); break;
    }
    if (!ok)
        return std::nullopt;
    return number;
}

std::optional<TDateTime> variantToDateTime(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::QDateTime: return zu::fromQDateTime(value.toDateTime());
    case QMetaType::QDate: return zu::fromQDate(value.toDate());
    case QMetaType::QString:
        // Text that parseStorageText does not take falls through and is tried as a number below.
        if (auto parsed = zu::parseStorageText(value.toString()))
            return parsed;
        break;
    default: break;
    }
    // A number is taken as a TDateTime and snapped to a whole millisecond.
    if (auto number = variantToNumber(value))
        return zu::snapToMillisecond(*number);
    return std::nullopt;
}

qint64 readInteger(const DataRow &row, const QString &name, qint64 fallback)
{
    return readIntegerAt(row, row.columnIndex(name), fallback);
}

qint64 readIntegerAt(const DataRow &row, int index, qint64 fallback)
{
    const auto number = variantToNumber(valueAt(row, index));
    // llround rounds halves away from zero: 2.5 gives 3, -2.5 gives -3 and 2.4 gives 2.
    return number ? static_cast<qint64>(std::llround(*number)) : fallback;
}

double readFloat(const DataRow &row, const QString &name, double fallback)
{
    return variantToNumber(valueOf(row, name)).value_or(fallback);
}

bool readFlag(const DataRow &row, const QString &name, bool fallback)
{
    const QVariant v = valueOf(row, name);
    // Only the words true and false are checked as text, in any case. Other text such as "0" or
    // "1" goes on as a number, and text like "yes" gives the fallback.
    if (v.typeId() == QMetaType::QString) {
        const QString text = v.toString().trimmed();
        if (text.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0)
            return false;
    }
    const auto number = variantToNumber(v);
    return number ? *number != 0.0 : fallback;
}

TDateTime readDateTime(const DataRow &row, const QString &name, TDateTime fallback)
{
    return readDateTimeAt(row, row.columnIndex(name), fallback);
}

TDateTime readDateTimeAt(const DataRow &row, int index, TDateTime fallback)
{
    return variantToDateTime(valueAt(row, index)).value_or(fallback);
}

QString readText(const DataRow &row, const QString &name, const QString &fallback)
{
    const QVariant v = valueOf(row, name);
    if (!v.isValid() || v.isNull())
        return fallback;
    return v.toString();
}

bool writeValue(DataRow &row, const QString &name, const QVariant &value)
{
    const int at = row.columnIndex(name);
    return at >= 0 && row.setColumnValue(at, value);
}

bool writeFlag(DataRow &row, const QString &name, bool value)
{
    return writeValue(row, name, value ? 1 : 0);
}

bool writeDateTime(DataRow &row, const QString &name, TDateTime value)
{
    // The value is written as a number snapped to the millisecond, the same snapping
    // variantToDateTime applies when a number is read back.
    return writeValue(row, name, zu::snapToMillisecond(value));
}

bool writeNull(DataRow &row, const QString &name)
{
    return writeValue(row, name, QVariant());
}

} // namespace kronivo
