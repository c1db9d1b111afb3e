/*
 * Adapts a dataset to the layout engine's cursor. With no dataset, each move does nothing and eof
 * is true. Values are converted the way reports show them.
 */
#include "report/datasetcursor.h"

#include "dataset/rows/dataset.h"
#include "zu/values/zudatetime.h"

namespace kronivo::report {

void DataSetCursor::first()
{
    if (!m_dataSet)
        return;
    // first() opens a closed dataset, while next() and eof() treat a closed one as having no rows.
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

QVariant cellReportValue(const QVariant &cell, const TField *field)
{
    // Date-time cells arrive as a double day count and become QDateTime. NULL cells and other
    // types pass through unchanged.
    if (field && field->dataType() == TFieldType::ftDateTime && !cell.isNull())
        return zu::toQDateTime(cell.toDouble());
    return cell;
}

QVariant fieldReportValue(const TField *field)
{
    return field ? cellReportValue(field->value(), field) : QVariant();
}

QVariant DataSetCursor::value(const QString &name) const
{
    return fieldReportValue(m_dataSet ? m_dataSet->findField(name) : nullptr);
}

} // namespace kronivo::report
