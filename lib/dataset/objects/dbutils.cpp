/*
 * Reads and writes single fields by sorting each field's data type into a small kind number and
 * choosing a conversion for each kind. Getters fall back to the caller's default on a missing or
 * NULL field; the float and string getters also fall back when a conversion raises. Setters run
 * each write inside tryWrite, so a raised dataset error becomes false.
 */
#include "dataset/objects/dbutils.h"

#include "dataset/rows/dataset.h"

#include <QtCore/QLocale>
#include <cmath>
#include <exception>

namespace {

bool isMissingOrNull(const TField *field)
{
    return !field || field->isNull();
}

// Writes and answers whether the field took the value.
template <class Write>
bool tryWrite(Write write)
{
    // Every setter writes through here, so whatever setValue raises (wrong state, read-only,
    // unconvertible value) comes back as false.
    try {
        write();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace

int GetFieldKind(const TField *field)
{
    // A missing field counts as other (7), which every setter refuses.
    if (!field)
        return 7;
    switch (field->dataType()) {
    case TFieldType::ftString: return 0;
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint: return 1;
    case TFieldType::ftBoolean: return 2;
    case TFieldType::ftFloat: return 3;
    case TFieldType::ftDateTime: return 4;
    case TFieldType::ftVariant: return 5;
    case TFieldType::ftBlob: return 6;
    default: return 7;
    }
}

int GetFieldAsInteger(const TField *field, int defaultValue)
{
    return isMissingOrNull(field) ? defaultValue : field->asInteger();
}

TDateTime GetFieldAsDateTime(const TField *field, TDateTime defaultValue)
{
    return isMissingOrNull(field) ? defaultValue : field->asDateTime();
}

// The value, or the default for a missing or NULL field or a failed conversion.
template <class T, class Read>
T readOrDefault(const TField *field, const T &defaultValue, Read read)
{
    if (isMissingOrNull(field))
        return defaultValue;
    try {
        return read(*field);
    } catch (const std::exception &) {
        return defaultValue;
    }
}

double GetFieldAsFloat(const TField *field, double defaultValue)
{
    return readOrDefault(field, defaultValue, [](const TField &f) { return f.asFloat(); });
}

QString GetFieldAsString(const TField *field, const QString &defaultValue)
{
    return readOrDefault(field, defaultValue, [](const TField &f) { return f.asString(); });
}

QString GetFieldAsTrimmedString(const TField *field, const QString &defaultValue)
{
    const QString text = GetFieldAsString(field, defaultValue);
    // Trims every character at or below code 32, control characters as well as spaces: "\t AB\r\n"
    // gives "AB". A default that is returned is trimmed the same way.
    qsizetype begin = 0, end = text.size();
    while (begin < end && text.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 32)
        --end;
    return text.mid(begin, end - begin);
}

bool GetFieldAsBoolean(const TField *field, bool defaultValue)
{
    if (isMissingOrNull(field))
        return defaultValue;
    switch (GetFieldKind(field)) {
    // Only the exact upper-case "F" reads false; "f", "" and "0" all read true.
    case 0: return field->value().toString() != QLatin1String("F");
    case 1: return field->value().toLongLong() != 0;
    case 2: return field->value().toBool();
    default: return defaultValue;
    }
}

bool SetFieldAsInteger(TField *field, int value)
{
    // Only this setter checks read-only up front; the others meet it as a raised error inside
    // tryWrite.
    if (!field || field->readOnly())
        return false;
    switch (GetFieldKind(field)) {
    case 0: return tryWrite([&] { field->setValue(QString::number(value)); });
    case 1:
    case 3:
    case 4:
    case 5: return tryWrite([&] { field->setValue(value); });
    // Boolean fields take any non-zero value as true.
    case 2: return tryWrite([&] { field->setValue(value != 0); });
    default: return false;
    }
}

bool SetFieldAsDateTime(TField *field, TDateTime value)
{
    if (!field)
        return false;
    switch (GetFieldKind(field)) {
    // Text gets a fixed-width timestamp, so text order matches time order.
    case 0: return tryWrite([&] { field->setValue(zu::toQDateTime(value).toString(QStringLiteral("yyyyMMddHHmmss"))); });
    // Integer fields get the whole-day part, truncated toward zero: 45000.75 becomes 45000 and
    // -1.5 becomes -1.
    case 1: return tryWrite([&] { field->setValue(qint64(std::trunc(value))); });
    case 3:
    case 4: return tryWrite([&] { field->setValue(value); });
    // Variant fields get a QDateTime rather than the raw day number.
    case 5: return tryWrite([&] { field->setValue(zu::toQDateTime(value)); });
    default: return false;
    }
}

bool SetFieldAsBoolean(TField *field, bool value)
{
    if (!field)
        return false;
    switch (GetFieldKind(field)) {
    case 0: return tryWrite([&] { field->setValue(value ? QStringLiteral("T") : QStringLiteral("F")); });
    case 1: return tryWrite([&] { field->setValue(value ? 1 : 0); });
    case 3: return tryWrite([&] { field->setValue(value ? 1.0 : 0.0); });
    case 2:
    case 5: return tryWrite([&] { field->setValue(value); });
    default: return false;
    }
}

bool SetFieldAsString(TField *field, const QString &text)
{
    if (!field)
        return false;
    bool ok = true;
    switch (GetFieldKind(field)) {
    case 0:
    case 5: return tryWrite([&] { field->setValue(text); });
    case 1: {
        // Integers are read after trimming, so " 12 " is accepted but "12.0" is refused and
        // nothing is written.
        const qint64 number = text.trimmed().toLongLong(&ok);
        return ok && tryWrite([&] { field->setValue(number); });
    }
    case 3: {
        // The C locale fixes the decimal point: "1.5" reads, while "1,5" is refused whatever the
        // user's locale.
        const double number = QLocale::c().toDouble(text.trimmed(), &ok);
        return ok && tryWrite([&] { field->setValue(number); });
    }
    case 4: {
        // Text that parseStorageText cannot read leaves the field untouched.
        const auto date = zu::parseStorageText(text);
        return date && tryWrite([&] { field->setValue(*date); });
    }
    case 2: {
        const QString t = text.trimmed().toLower();
        // Six spellings are accepted after trimming and lower-casing, such as " TRUE " or "t";
        // anything else is refused without writing.
        if (t != u"true" && t != u"false" && t != u"t" && t != u"f" && t != u"1" && t != u"0")
            return false;
        return tryWrite([&] { field->setValue(t == u"true" || t == u"t" || t == u"1"); });
    }
    default: return false;
    }
}

QByteArray GetFieldAsBytes(const TField *field)
{
    // Only blob fields attached to a dataset are read; every other case gives an empty array.
    if (!field || GetFieldKind(field) != 6 || !field->dataSet())
        return {};
    return field->asBytes();
}

bool SetFieldAsBytes(const QByteArray &bytes, TField *field)
{
    if (!field || GetFieldKind(field) != 6 || !field->dataSet())
        return false;
    // An empty array is stored as NULL, not as an empty blob.
    return tryWrite([&] { field->setValue(bytes.isEmpty() ? QVariant() : QVariant(bytes)); });
}

QVariantList GetFieldValuesList(TDataSet &dataSet, const QString &fieldName)
{
    QVariantList values;
    // When the column is missing, fieldByName raises here, before the loop, and the cursor stays
    // where it was.
    const TField *field = dataSet.fieldByName(fieldName);
    for (dataSet.first(); !dataSet.eof(); dataSet.next()) {
        const QVariant v = field->value();
        // Date/time cells hold a day number (a double); non-NULL ones become QDateTime so they
        // bind as dates.
        values << (field->dataType() == TFieldType::ftDateTime && !v.isNull() ? QVariant(zu::toQDateTime(v.toDouble())) : v);
    }
    return values;
}

QString JoinStrings(const QStringList &list, const QString &separator, bool includeEmpty)
{
    QString result;
    for (const QString &s : list)
        if (includeEmpty || !s.isEmpty())
            result += s + separator;
    // Each kept string is followed by the separator, and the last separator is chopped.
    // ["a","","b"] with "," gives "a,b" without empties and "a,,b" with them; ["a",""] with
    // empties gives "a,".
    if (!list.isEmpty() && result.endsWith(separator))
        result.chop(separator.size());
    return result;
}

void CopyFieldValues(const TDataSet &source, const QStringList &sourceNames, TDataSet &target, const QStringList &targetNames)
{
    // Extra names on the longer list are ignored.
    const qsizetype n = std::min(sourceNames.size(), targetNames.size());
    for (qsizetype i = 0; i < n; ++i) {
        const TField *from = source.findField(sourceNames[i]);
        TField *to = target.findField(targetNames[i]);
        if (from && to)
            to->setValue(from->value());
    }
}
