/*
 * Classifies each time-card field name once and uses that class to turn edit-log items to and from
 * database rows and to replay them onto a time record. SetFieldname runs TFieldNameToClassField,
 * and the kind it stores decides two things: how Oldvalue and Newvalue are written as text, and
 * which part of the record ApplyToRecord changes. A list owns its items and can sort them by
 * EditTime and then key. It replays only the items whose LogicalDate falls on the record's work
 * date, and stops at the first item that fails.
 */
#include "timeobject/editlogitem.h"

#include "timeobject/timeunits.h"

#include <QtCore/QDate>
#include <QtCore/QLocale>
#include <algorithm>
#include <exception>

using namespace kronivo;

namespace kronivo {

QString editLogNullText() { return QStringLiteral("ค่าว่าง"); }

QString editLogValueText(const QVariant &value, bool dateTime)
{
    // An invalid QVariant (a column that is not there) and a SQL NULL both give the null text, so
    // the two cannot be told apart once written.
    if (!value.isValid() || value.isNull())
        return editLogNullText();
    // Eight date digits, a comma, then six time digits; parseEditLogDateTime reads exactly these
    // positions back.
    const auto asDate = [](TDateTime t) {
        return zu::toQDateTime(t).toString(QStringLiteral("yyyyMMdd,HHmmss"));
    };
    switch (value.typeId()) {
    case QMetaType::QDateTime:
    // A QDate and a QDateTime both pass through TDateTime, so they give the same text shape.
    case QMetaType::QDate:
        return asDate(*variantToDateTime(value));
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        // Every integer type is widened to long long, so unsigned and short values print as plain
        // decimals.
        return QString::number(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        // A double is a TDateTime day count, so with dateTime set it is printed as a date-time and
        // not as a number.
        if (dateTime)
            return asDate(value.toDouble());
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    default:
        // Strings and every other type go out through toString unchanged.
        return value.toString();
    }
}

std::optional<TDateTime> parseEditLogDateTime(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    // Positions 0-3 are the year, 4-5 the month, 6-7 the day, 8 the comma (skipped), 9-10 the
    // hour, 11-12 the minute and 13-14 the second.
    const QString text = value.toString();
    const auto part = [&text](int from, int length) {
        bool ok = false;
        const int number = text.mid(from, length).toInt(&ok);
        // A slice past the end of the text is empty and reads as 0. So text holding only the eight
        // date digits gives that date at 00:00:00. A month or day of 0 makes the date invalid.
        return ok ? number : 0;
    };
    const QDate date(part(0, 4), part(4, 2), part(6, 2));
    const QTime time(part(9, 2), part(11, 2), part(13, 2));
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    // Built as UTC so no local offset shifts the stored time.
    return zu::fromQDateTime(QDateTime(date, time, Qt::UTC));
}

} // namespace kronivo

void TFieldNameToClassField::SetFieldName(const QString &name)
{
    // The names in the exact table are compared case-insensitively after trimming, so "totalot "
    // matches TotalOT.
    const QString n = name.trimmed();
    static const std::pair<const char *, Kind> exact[] = {
        {"WorkingFlag", fkWorkingFlag},         {"SpecWorkFlag", fkSpecWorkFlag}, {"TotalWorkTime", fkTotalWorkTime},
        {"TotalRegularTime", fkTotalRegularTime}, {"TotalOpTime", fkTotalOpTime}, {"TotalOT", fkTotalOT},
        {"IsOTAccept", fkIsOTAccept}};
    // Reset first, so an unknown name never keeps the kind of an earlier name.
    m_kind = fkNone;
    m_periodIndex = -1;
    for (const auto &[text, kind] : exact) {
        if (n.compare(QLatin1String(text), Qt::CaseInsensitive) == 0) {
            m_kind = kind;
            return;
        }
    }
    const bool isIn = n.startsWith(QLatin1String("In"), Qt::CaseInsensitive);
    const bool isOut = n.startsWith(QLatin1String("Out"), Qt::CaseInsensitive);
    // Any name starting with In or Out and ending in a digit is an In/Out column. Only the last
    // digit is used: "Out3" gives index 2 and "In12" gives index 1.
    if ((isIn || isOut) && !n.isEmpty() && n.back().isDigit()) {
        m_kind = isIn ? fkIn : fkOut;
        m_periodIndex = n.back().digitValue() - 1;
    }
}

void TVLMEditLogItem::SetFieldname(const QString &name)
{
    // Kept as given (untrimmed) for writing back, while m_fieldClass holds the trimmed
    // classification; setting both here keeps them in step.
    m_fieldname = name;
    m_fieldClass.SetFieldName(name);
}

bool TVLMEditLogItem::LoadFromDataset(const TDataRow &row)
{
    // Missing columns fall back to 0 or the empty date-time, not to a failure.
    PK = int(readInteger(row, QStringLiteral("PK_EMPTIMEBILLEDITLOGID"), 0));
    EditTime = readDateTime(row, QStringLiteral("EditTime"), zu::kEmptyDateTime);
    EmpID = int(readInteger(row, QStringLiteral("EmpID"), 0));
    // Goes through SetFieldname so that the field kind is classified as the row is read.
    SetFieldname(readText(row, QStringLiteral("Fieldname")));
    LogicalDate = readDateTime(row, QStringLiteral("LogicalDate"), zu::kEmptyDateTime);
    UserID = int(readInteger(row, QStringLiteral("UserID"), 0));
    // The value columns are taken raw, keeping the driver's type. A missing column leaves an
    // invalid QVariant, which later writes as the null text.
    const int newAt = row.columnIndex(QStringLiteral("Newvalue"));
    const int oldAt = row.columnIndex(QStringLiteral("Oldvalue"));
    Newvalue = newAt < 0 ? QVariant() : row.columnValue(newAt);
    Oldvalue = oldAt < 0 ? QVariant() : row.columnValue(oldAt);
    EditAction = quint8(readInteger(row, QStringLiteral("EditAction"), 0));
    // Always reports success; nothing above can fail the load.
    return true;
}

QString TVLMEditLogItem::valueText(const QVariant &value) const
{
    const auto kind = m_fieldClass.GetKind();
    // Only In and Out columns let a double be read as a date-time.
    const QString text = editLogValueText(value, kind == TFieldNameToClassField::fkIn || kind == TFieldNameToClassField::fkOut);
    // A NULL or missing IsOTAccept value is written as "0", never as the null text.
    if (kind == TFieldNameToClassField::fkIsOTAccept && text == editLogNullText())
        return QStringLiteral("0");
    return text;
}

bool TVLMEditLogItem::SaveToDataset(TDataRow &row) const
{
    // PK is not written, so the database assigns the key of a saved row.
    writeDateTime(row, QStringLiteral("EditTime"), EditTime);
    writeValue(row, QStringLiteral("EmpID"), EmpID);
    writeValue(row, QStringLiteral("Fieldname"), m_fieldname);
    writeDateTime(row, QStringLiteral("LogicalDate"), LogicalDate);
    writeValue(row, QStringLiteral("UserID"), UserID);
    writeValue(row, QStringLiteral("EditAction"), int(EditAction));
    // Both values are stored as text produced by valueText, in the shape parseEditLogDateTime and
    // flagOf read back.
    writeValue(row, QStringLiteral("Oldvalue"), valueText(Oldvalue));
    writeValue(row, QStringLiteral("Newvalue"), valueText(Newvalue));
    return true;
}

namespace {
// True only for a Bool true, a string that trims to "1", or a number equal to 1.0. So 2, "true"
// and NULL are all false.
bool flagOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return false;
    switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool();
    case QMetaType::QString: return value.toString().trimmed().compare(QStringLiteral("1"), Qt::CaseInsensitive) == 0;
    default: {
        const auto number = variantToNumber(value);
        return number && *number == 1.0;
    }
    }
}
} // namespace

void TVLMEditLogItem::ApplyToRecord(TVLMTimeRecord &record) const
{
    // eaUnspecified and eaCalculated items, and any other stored action value, leave the record
    // unchanged.
    if (EditAction != eaInsert && EditAction != eaEdit)
        return;
    const auto total = [this](TVLMTimeValue &value) {
        // The new value is taken as hours; text that is not a number sets 0.
        value.SetInUnit(tuHours, variantToNumber(Newvalue).value_or(0.0));
    };
    switch (m_fieldClass.GetKind()) {
    case TFieldNameToClassField::fkWorkingFlag:
        // The number is truncated toward zero by the int cast, so 1.9 sets flag 1.
        record.SetWorkingFlag(int(variantToNumber(Newvalue).value_or(0)));
        break;
    case TFieldNameToClassField::fkSpecWorkFlag:
        record.SetSpecWorkFlag(int(variantToNumber(Newvalue).value_or(0)));
        break;
    case TFieldNameToClassField::fkIn:
    case TFieldNameToClassField::fkOut: {
        // GetPeriodIndex comes from the field name's digit; TryApply turns a std::exception thrown
        // here into false.
        TVLMTimeSpan &period = record.GetPeriod(m_fieldClass.GetPeriodIndex());
        TVLMTimeValue &value = m_fieldClass.GetKind() == TFieldNameToClassField::fkIn ? period.Start() : period.Stop();
        const auto time = parseEditLogDateTime(Newvalue);
        // An unparsable, NULL or negative time clears the place, so logging NULL as the new value
        // empties that punch.
        if (time && *time >= 0)
            value.SetTime(*time);
        else
            value.Clear();
        break;
    }
    case TFieldNameToClassField::fkTotalWorkTime: total(record.GetSummary().GetWork()); break;
    case TFieldNameToClassField::fkTotalRegularTime: total(record.GetSummary().GetRegular()); break;
    case TFieldNameToClassField::fkTotalOpTime: total(record.GetSummary().GetOp()); break;
    case TFieldNameToClassField::fkTotalOT: total(record.GetSummary().GetOT()); break;
    case TFieldNameToClassField::fkIsOTAccept: record.SetIsOTAccept(flagOf(Newvalue)); break;
    // Unrecognised field names are ignored without failing.
    case TFieldNameToClassField::fkNone: break;
    }
}

bool TVLMEditLogItem::TryApply(TVLMTimeRecord &record) const
{
    try {
        ApplyToRecord(record);
        return true;
    } catch (const std::exception &) {
        return false; // a period index the record does not have
    }
}

TVLMEditLogItem &TVLMEditLogList::Add()
{
    // Items are held through unique_ptr, so a reference returned here stays valid when the vector
    // grows.
    m_items.push_back(std::make_unique<TVLMEditLogItem>());
    return *m_items.back();
}

void TVLMEditLogList::SortForReplay()
{
    // stable_sort keeps items with equal EditTime and PK in their loaded order.
    std::stable_sort(m_items.begin(), m_items.end(), [](const auto &a, const auto &b) {
        if (a->EditTime != b->EditTime)
            return a->EditTime < b->EditTime;
        return a->PK < b->PK;
    });
}

bool TVLMEditLogList::ApplyToRecord(TVLMTimeRecord *record) const
{
    if (!record)
        return false;
    const TDateTime workDate = record->GetWorkDate().GetTime();
    // Items of other dates are skipped. When an item fails, the items already applied stay applied
    // to the record.
    for (const auto &item : m_items)
        if (item->IsOnDate(workDate) && !item->TryApply(*record))
            return false;
    return true;
}
