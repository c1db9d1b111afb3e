/*
 * Gives a dataset column typed access to the current row without holding a value. value, setValue
 * and oldValue forward to the owning dataset by the field's index. Each typed getter passes the
 * value through converted, which raises EDatabaseError naming the field when it does not fit.
 */
#include "dataset/rows/field.h"

#include "dataset/rows/databaseerror.h"
#include "dataset/rows/dataset.h"
#include "dataset/rows/fieldvalue.h"

TField::TField(TDataSet *dataSet, const TFieldDef &def, TFieldKind kind)
    : m_dataSet(dataSet)
    , m_def(def)
    , m_kind(kind)
{}

QVariant TField::value() const
{
    return m_dataSet->fieldValue(m_index);
}

void TField::setValue(const QVariant &value)
{
    m_dataSet->setFieldValue(*this, value);
}

QVariant TField::oldValue() const
{
    return m_dataSet->fieldOldValue(m_index);
}

// Null stays null for every target. The string target takes the display text, so a date reads as
// its storage text and a flag reads as True or False.
QVariant TField::converted(TFieldType to) const
{
    const QVariant v = value();
    if (v.isNull())
        return QVariant();
    if (to == TFieldType::ftString)
        return kronivo::cellText(v, m_def.type);
    QVariant cell;
    QString error;
    if (!kronivo::toCellValue(v, to, cell, error))
        throw EDatabaseError(QStringLiteral("%1: %2").arg(displayName(), error));
    return cell;
}

QString TField::asString() const
{
    return converted(TFieldType::ftString).toString();
}
int TField::asInteger() const
{
    return converted(TFieldType::ftInteger).toInt();
}
qint64 TField::asLargeInt() const
{
    return converted(TFieldType::ftLargeint).toLongLong();
}
double TField::asFloat() const
{
    return converted(TFieldType::ftFloat).toDouble();
}
TDateTime TField::asDateTime() const
{
    return converted(TFieldType::ftDateTime).toDouble();
}
bool TField::asBoolean() const
{
    return converted(TFieldType::ftBoolean).toBool();
}
QByteArray TField::asBytes() const
{
    return value().toByteArray();
}
