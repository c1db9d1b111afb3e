/*
 * Implements the cursor over a dataset that may be null. With no dataset, first does nothing, eof
 * is true and every value is null. first opens a closed dataset, but next never does, so a dataset
 * left closed reads as empty.
 */
#include "report/layout/reportcursor.h"

#include "dataset/dataset.h"
#include "zu/zudatetime.h"

namespace kronivo::report {

void DataSetCursor::first()
{
    if (!m_dataSet)
        return;
    if (!m_dataSet->active())
        m_dataSet->open();
    m_dataSet->first();
}

void DataSetCursor::next()
{
    if (m_dataSet && m_dataSet->active())
        m_dataSet->next();
}

bool DataSetCursor::eof() const
{
    return !m_dataSet || !m_dataSet->active() || m_dataSet->eof();
}

bool DataSetCursor::hasField(const QString &name) const
{
    return m_dataSet && m_dataSet->findField(name);
}

QVariant DataSetCursor::value(const QString &name) const
{
    const TField *field = m_dataSet ? m_dataSet->findField(name) : nullptr;
    if (!field)
        return {};
    const QVariant value = field->value();
    // Stored date-times are day numbers; only non-null ones become QDateTime.
    if (field->dataType() == TFieldType::ftDateTime && !value.isNull())
        return zu::toQDateTime(value.toDouble());
    return value;
}

} // namespace kronivo::report
