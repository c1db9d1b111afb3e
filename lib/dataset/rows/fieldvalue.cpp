/*
 * Converts values to and from the cells the row buffer stores for each field type. toCellValue
 * checks a value being assigned and reports why it does not fit. cellFromDriver coerces what a
 * query returns without failing. cellToBindValue turns a cell back into an SQL parameter for a
 * dialect. cellText and cellsEqual serve display and comparison. Date text in the storage form
 * takes a fast path, with a per-thread cache of the last day seen.
 */
#include "dataset/rows/fieldvalue.h"

#include "dataset/schema/sqlvalue.h"
#include "zu/values/zudatetime.h"

#include <QtCore/QDateTime>
#include <cmath>

namespace kronivo {

namespace {

// The storage form "yyyy-MM-dd HH:mm:ss.zzz" read without QDate parsing:
// opening a large query reads one such text per row and column.
bool parseDigits(const QChar *p, int n, int &out)
{
    // Any non-digit fails, so a sign or a space sends the caller to the general parser. n is at
    // most 4 here, so v cannot overflow.
    int v = 0;
    for (int i = 0; i < n; ++i) {
        const char16_t c = p[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + (c - u'0');
    }
    out = v;
    return true;
}

std::optional<TDateTime> fastStorageText(const QString &text)
{
    // Only the 19-character form without ".zzz" and the 23-character form with it take the fast
    // path.
    if (text.size() != 23 && text.size() != 19)
        return zu::parseStorageText(text);
    const QChar *p = text.constData();
    int y, mo, d, h, mi, s, ms = 0;
    // Separators are checked before any digits are read; a T is accepted in place of the space.
    if (p[4] != u'-' || p[7] != u'-' || (p[10] != u' ' && p[10] != u'T') || p[13] != u':' || p[16] != u':'
        || !parseDigits(p, 4, y) || !parseDigits(p + 5, 2, mo) || !parseDigits(p + 8, 2, d) || !parseDigits(p + 11, 2, h)
        || !parseDigits(p + 14, 2, mi) || !parseDigits(p + 17, 2, s))
        return zu::parseStorageText(text);
    if (text.size() == 23 && (p[19] != u'.' || !parseDigits(p + 20, 3, ms)))
        return zu::parseStorageText(text);
    // Clock parts out of range give no value at all rather than a retry; day and month are checked
    // by QDate::isValid below.
    if (h > 23 || mi > 59 || s > 59)
        return std::nullopt;
    // Rows read in time order repeat the day of the row before: the calendar
    // is worked out once a day.
    thread_local int lastDate = -1;
    thread_local qint64 lastDays = 0;
    // One integer key per calendar day, e.g. year 1, month 2, day 3 gives (1*100+2)*100+3 = 10203.
    const int date = (y * 100 + mo) * 100 + d;
    // An invalid day returns before lastDate is updated, so the cache only ever holds a valid day.
    if (date != lastDate) {
        if (!QDate::isValid(y, mo, d))
            return std::nullopt;
        lastDays = zu::dateTimeEpoch().daysTo(QDate(y, mo, d));
        lastDate = date;
    }
    const qint64 days = lastDays;
    // ms stays 0 in the 19-character form.
    return zu::fromMilliseconds(days * zu::kMsPerDay + h * zu::kMsPerHour + mi * zu::kMsPerMinute + s * zu::kMsPerSecond + ms);
}

// A QDateTime goes through the SQL value reader for DateTime columns, and text goes through the
// storage-text parser. Anything else is read as a numeric TDateTime snapped to the millisecond; a
// non-finite or unreadable number gives none.
std::optional<TDateTime> dateTimeOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime: {
        const QVariant v = fromSqlValue(value, ColumnType::DateTime);
        return v.isNull() ? std::nullopt : std::optional<TDateTime>(v.toDouble());
    }
    case QMetaType::QDate: return zu::fromQDate(value.toDate());
    case QMetaType::QString: return fastStorageText(value.toString().trimmed());
    default: {
        bool ok = false;
        const double v = value.toDouble(&ok);
        if (!ok || !std::isfinite(v))
            return std::nullopt;
        return zu::snapToMillisecond(v);
    }
    }
}

bool isTextual(const QVariant &v)
{
    return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray;
}

} // namespace

// Null always succeeds as a null cell. Text is trimmed before it is parsed, so " 42 " becomes 42
// for an integer field.
bool toCellValue(const QVariant &value, TFieldType type, QVariant &cell, QString &error)
{
    if (value.isNull()) {
        cell = QVariant();
        return true;
    }
    const QString text = isTextual(value) ? value.toString().trimmed() : QString();
    bool ok = true;
    switch (type) {
    case TFieldType::ftString:
        cell = value.typeId() == QMetaType::QString ? value : QVariant(value.toString());
        ok = value.canConvert<QString>();
        break;
    case TFieldType::ftInteger: {
        // A double is truncated toward zero, e.g. 3.9 gives 3 and -3.9 gives -3. A magnitude of
        // 2147483648 or more fails instead of wrapping.
        if (value.typeId() == QMetaType::Double) {
            const double d = value.toDouble();
            ok = std::isfinite(d) && std::abs(d) < 2147483648.0;
            cell = ok ? QVariant(int(std::trunc(d))) : QVariant();
        } else {
            cell = isTextual(value) ? QVariant(text.toInt(&ok)) : QVariant(value.toInt(&ok));
        }
        break;
    }
    case TFieldType::ftLargeint:
        cell = isTextual(value) ? QVariant(text.toLongLong(&ok)) : QVariant(value.toLongLong(&ok));
        break;
    case TFieldType::ftBoolean:
        // As text, only true, false, 1 or 0 are accepted, in any case; "yes" fails.
        if (isTextual(value)) {
            const QString t = text.toLower();
            ok = t == u"true" || t == u"false" || t == u"1" || t == u"0";
            cell = t == u"true" || t == u"1";
        } else {
            ok = value.canConvert<bool>();
            cell = value.toBool();
        }
        break;
    case TFieldType::ftFloat: cell = isTextual(value) ? QVariant(text.toDouble(&ok)) : QVariant(value.toDouble(&ok)); break;
    case TFieldType::ftDateTime: {
        const auto dt = dateTimeOf(value);
        ok = dt.has_value();
        cell = ok ? QVariant(*dt) : QVariant();
        break;
    }
    case TFieldType::ftBlob:
        // Only byte arrays and strings count as blob input.
        ok = value.typeId() == QMetaType::QByteArray || value.typeId() == QMetaType::QString;
        cell = value.toByteArray();
        break;
    case TFieldType::ftVariant:
    case TFieldType::ftUnknown: cell = value; break;
    }
    // On failure the cell is reset to null, and the message quotes the input as given.
    if (!ok) {
        error = QStringLiteral("'%1' is not a valid value for this field").arg(value.toString());
        cell = QVariant();
    }
    return ok;
}

// Never fails: values that cannot be read become 0 through QVariant conversion, and a date that
// cannot be read becomes null.
QVariant cellFromDriver(const QVariant &value, TFieldType type)
{
    if (value.isNull())
        return QVariant();
    switch (type) {
    case TFieldType::ftString: return value.typeId() == QMetaType::QString ? value : QVariant(value.toString());
    case TFieldType::ftInteger: return value.toInt();
    case TFieldType::ftLargeint: return value.toLongLong();
    // True for any nonzero integer reading or for the text true in any case, e.g. "2" is true and
    // "yes" is false.
    case TFieldType::ftBoolean: return value.toInt() != 0 || value.toString().compare(u"true", Qt::CaseInsensitive) == 0;
    case TFieldType::ftFloat: return value.toDouble();
    case TFieldType::ftDateTime: {
        const auto dt = dateTimeOf(value);
        return dt ? QVariant(*dt) : QVariant();
    }
    case TFieldType::ftBlob: return value.toByteArray();
    default: return value;
    }
}

// Each type hands its cell to the SQL value writer for the matching column type and dialect;
// ftVariant and ftUnknown pass through unchanged.
QVariant cellToBindValue(const QVariant &cell, TFieldType type, SqlDialect dialect)
{
    switch (type) {
    case TFieldType::ftString: return toSqlValue(cell, ColumnType::Text, dialect);
    case TFieldType::ftInteger: return toSqlValue(cell, ColumnType::Integer, dialect);
    case TFieldType::ftLargeint: return toSqlValue(cell, ColumnType::BigInt, dialect);
    case TFieldType::ftFloat: return toSqlValue(cell, ColumnType::Double, dialect);
    case TFieldType::ftDateTime: return toSqlValue(cell, ColumnType::DateTime, dialect);
    case TFieldType::ftBlob: return toSqlValue(cell, ColumnType::Blob, dialect);
    case TFieldType::ftBoolean: // flags are integers 0/1
        // A null flag binds as a null of type int rather than as an untyped null.
        return cell.isNull() ? QVariant(QMetaType::fromType<int>()) : QVariant(cell.toBool() ? 1 : 0);
    default: return cell;
    }
}

QString cellText(const QVariant &cell, TFieldType type)
{
    if (cell.isNull())
        return QString();
    if (type == TFieldType::ftDateTime)
        return zu::toStorageText(cell.toDouble());
    if (type == TFieldType::ftBoolean)
        return cell.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return cell.toString();
}

// Null equals only null. Text-like types honour the case and partial options, where partial means
// a starts with b, so argument order matters. Other types ignore both options and compare by
// value, with integers widened to 64 bits.
bool cellsEqual(const QVariant &a, const QVariant &b, TFieldType type, bool caseInsensitive, bool partial)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    switch (type) {
    case TFieldType::ftString:
    case TFieldType::ftVariant:
    case TFieldType::ftUnknown: {
        const Qt::CaseSensitivity cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
        const QString sa = a.toString(), sb = b.toString();
        return partial ? sa.startsWith(sb, cs) : sa.compare(sb, cs) == 0;
    }
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint: return a.toLongLong() == b.toLongLong();
    case TFieldType::ftBoolean: return a.toBool() == b.toBool();
    case TFieldType::ftFloat:
    case TFieldType::ftDateTime: return a.toDouble() == b.toDouble();
    case TFieldType::ftBlob: return a.toByteArray() == b.toByteArray();
    }
    return false;
}

} // namespace kronivo
