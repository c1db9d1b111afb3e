/*
 * Turns edit-log values to and from text and maps a time card column name to its kind.
 * editLogValueText gives NULL its fixed text and date-times the yyyyMMdd,HHmmss form.
 * parseEditLogDateTime reads that form back by character position.
 */
#include "timeobject/attendance/editlogvalue.h"

#include "timeobject/rows/datarow.h"

#include <QtCore/QDate>
#include <QtCore/QLocale>

using namespace kronivo;

namespace kronivo {

QString editLogNullText()
{
    return QStringLiteral("ค่าว่าง");
}

QString editLogValueText(const QVariant &value, bool dateTime)
{
    if (!value.isValid() || value.isNull())
        return editLogNullText();
    const auto asDate = [](TDateTime t) { return zu::toQDateTime(t).toString(QStringLiteral("yyyyMMdd,HHmmss")); };
    switch (value.typeId()) {
    case QMetaType::QDateTime:
    case QMetaType::QDate: return asDate(*variantToDateTime(value));
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort: return QString::number(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        // Only In/Out columns set dateTime, so a double there is a time and elsewhere a plain
        // number.
        if (dateTime)
            return asDate(value.toDouble());
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    default: return value.toString();
    }
}

std::optional<TDateTime> parseEditLogDateTime(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    const QString text = value.toString();
    const auto part = [&text](int from, int length) {
        bool ok = false;
        const int number = text.mid(from, length).toInt(&ok);
        return ok ? number : 0;
    };
    // Characters 0–3, 4–5 and 6–7 give the date and 9–10, 11–12 and 13–14 the time, skipping the
    // comma at 8. A part that is no number or lies past the end reads as 0. So text holding only
    // the date yields midnight, while a missing month or day makes the date invalid and returns
    // nullopt.
    const QDate date(part(0, 4), part(4, 2), part(6, 2));
    const QTime time(part(9, 2), part(11, 2), part(13, 2));
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return zu::fromQDateTime(QDateTime(date, time, Qt::UTC));
}

} // namespace kronivo

void TFieldNameToClassField::SetFieldName(const QString &name)
{
    const QString n = name.trimmed();
    static const std::pair<const char *, Kind> exact[] = {
        {"WorkingFlag", fkWorkingFlag},     {"SpecWorkFlag", fkSpecWorkFlag},
        {"TotalWorkTime", fkTotalWorkTime}, {"TotalRegularTime", fkTotalRegularTime},
        {"TotalOpTime", fkTotalOpTime},     {"TotalOT", fkTotalOT},
        {"IsOTAccept", fkIsOTAccept}};
    // Reset first, so a name that matches nothing leaves fkNone and period -1.
    m_kind = fkNone;
    m_periodIndex = -1;
    for (const auto &[text, kind] : exact) {
        if (n.compare(QLatin1String(text), Qt::CaseInsensitive) == 0) {
            m_kind = kind;
            return;
        }
    }
    // Names like In2 or Out3 take the kind from the prefix and the period from the last digit
    // minus one, so Out3 gives index 2; a name without a trailing digit stays fkNone.
    const bool isIn = n.startsWith(QLatin1String("In"), Qt::CaseInsensitive);
    const bool isOut = n.startsWith(QLatin1String("Out"), Qt::CaseInsensitive);
    if ((isIn || isOut) && !n.isEmpty() && n.back().isDigit()) {
        m_kind = isIn ? fkIn : fkOut;
        m_periodIndex = n.back().digitValue() - 1;
    }
}
