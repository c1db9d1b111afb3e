/*
 * Converts values between the suite's form and what the SQL driver binds or returns, going by the
 * column's declared type rather than the type the driver reports. fromSqlValue reads any driver
 * value: numbers come from native integers, bools, doubles or decimal text and bytes, and
 * date-times from QDateTime, QDate, storage text or a day count, while anything unreadable becomes
 * a null QVariant. toSqlValue first passes the value through fromSqlValue and then binds nulls as
 * typed nulls and date-times as storage text, so both directions share the same readers.
 */
#include "dataset/schema/sqlvalue.h"

#include "zu/values/zudatetime.h"
#include "zu/values/zuvariant.h"

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QLocale>

#include <cmath>
#include <optional>

namespace kronivo {

namespace {

// The type a typed null is bound with; DateTime maps to QString because date-times are bound as
// text.
QMetaType boundTypeOf(ColumnType type)
{
    switch (type) {
    case ColumnType::Integer: return QMetaType::fromType<int>();
    case ColumnType::BigInt: return QMetaType::fromType<qlonglong>();
    case ColumnType::Double: return QMetaType::fromType<double>();
    case ColumnType::Text: return QMetaType::fromType<QString>();
    case ColumnType::DateTime: return QMetaType::fromType<QString>();
    case ColumnType::Blob: return QMetaType::fromType<QByteArray>();
    }
    return QMetaType::fromType<QString>();
}

// Numbers and bools are read by value (a bool column of another tool is 0/1).
bool isNumberOrBool(const QVariant &value)
{
    return zu::isNumberVariant(value) || value.typeId() == QMetaType::Bool;
}

// Numbers arrive as integers, doubles, decimal text or bytes depending on the
// driver and the stored affinity; they are read by value.
std::optional<double> readNumber(const QVariant &value)
{
    // Numbers and bools are taken directly, so true reads as 1.0.
    if (isNumberOrBool(value))
        return value.toDouble();
    QString text;
    if (value.typeId() == QMetaType::QString)
        text = value.toString();
    else if (value.typeId() == QMetaType::QByteArray)
        text = QString::fromLatin1(value.toByteArray());
    else
        return std::nullopt;
    bool ok = false;
    // The C locale reads "1.5" whatever the system locale is, and the trim accepts " 42 ".
    const double number = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok)
        return std::nullopt;
    return number;
}

// Native integer types and integer text are read exactly as 64-bit; anything else goes through
// readNumber and is rounded, so "1e3" gives 1000 and "2.5" gives 3.
std::optional<qint64> readInteger(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::Bool:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: return value.toLongLong();
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        bool ok = false;
        const qint64 number = value.toString().trimmed().toLongLong(&ok);
        if (ok)
            return number;
        break;
    }
    default: break;
    }
    const std::optional<double> number = readNumber(value);
    // NaN and infinities give no integer instead of passing them to llround.
    if (!number || !std::isfinite(*number))
        return std::nullopt;
    return std::llround(*number);
}

// Wall-clock fields only: a timestamp is a naive local time in both dialects.
TDateTime fromWallClock(const QDateTime &value)
{
    // Only the date and time fields are used; the QDateTime's time zone plays no part.
    const QDate d = value.date();
    const QTime t = value.time();
    return zu::encodeDateTime(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec());
}

std::optional<TDateTime> readDateTime(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (!dt.isValid())
            return std::nullopt;
        return fromWallClock(dt);
    }
    case QMetaType::QDate: {
        const QDate d = value.toDate();
        if (!d.isValid())
            return std::nullopt;
        return zu::fromQDate(d);
    }
    case QMetaType::QString:
    case QMetaType::QByteArray: return zu::parseStorageText(value.toString().trimmed());
    default:
        // A number is taken as a TDateTime day count and snapped to the millisecond.
        if (isNumberOrBool(value))
            return zu::snapToMillisecond(value.toDouble());
        return std::nullopt;
    }
}

} // namespace

QVariant toSqlValue(const QVariant &value, ColumnType type, SqlDialect dialect)
{
    Q_UNUSED(dialect);
    // Normalising first means a date-time given as a QDateTime, text or a double is bound in the
    // same form.
    const QVariant suiteValue = fromSqlValue(value, type);
    if (suiteValue.isNull())
        return QVariant(boundTypeOf(type));
    // Date-times are bound as invariant text in both dialects: PostgreSQL
    // casts it to its timestamp column without the time-zone conversion the
    // driver would apply to a QDateTime.
    if (type == ColumnType::DateTime)
        return zu::toStorageText(suiteValue.toDouble());
    // NaN and infinities in a Double column are bound as NULL.
    if (type == ColumnType::Double && !std::isfinite(suiteValue.toDouble()))
        return QVariant(boundTypeOf(type));
    return suiteValue;
}

QVariant fromSqlValue(const QVariant &value, ColumnType type)
{
    // Invalid and null inputs both give a null QVariant, standing for SQL NULL.
    if (!value.isValid() || value.isNull())
        return {};
    switch (type) {
    case ColumnType::Integer: {
        // Integer and BigInt share readInteger and differ only in the type they return.
        const std::optional<qint64> n = readInteger(value);
        return n ? QVariant(int(*n)) : QVariant();
    }
    case ColumnType::BigInt: {
        const std::optional<qint64> n = readInteger(value);
        return n ? QVariant(qlonglong(*n)) : QVariant();
    }
    case ColumnType::Double: {
        const std::optional<double> n = readNumber(value);
        return n ? QVariant(*n) : QVariant();
    }
    case ColumnType::Text:
        // Bytes are decoded as UTF-8 and every other type goes through toString.
        return value.typeId() == QMetaType::QByteArray ? QVariant(QString::fromUtf8(value.toByteArray()))
                                                       : QVariant(value.toString());
    case ColumnType::DateTime: {
        const std::optional<TDateTime> t = readDateTime(value);
        return t ? QVariant(*t) : QVariant();
    }
    case ColumnType::Blob:
        // A string given for a Blob is stored as its UTF-8 bytes.
        return value.typeId() == QMetaType::QString ? QVariant(value.toString().toUtf8()) : QVariant(value.toByteArray());
    }
    return {};
}

} // namespace kronivo
