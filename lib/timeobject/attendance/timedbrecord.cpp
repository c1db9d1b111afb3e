/*
 * Binds a day record to the columns of one data row. That covers its six plain fields, its work
 * date, its four totals and its six In/Out periods. SetDataSet hands the same row pointer down to
 * each part, and periods created later are bound to it in SpanAdded. BeginUpdate and EndUpdate
 * nest through the base counter, so only the outermost pair puts the row into edit and posts it.
 */
#include "timeobject/attendance/timedbrecord.h"

#include "timeobject/values/timeunits.h"

using namespace kronivo;

TVLMTimeDBRecordSummary::TVLMTimeDBRecordSummary()
{
    // Each total is stored in hours and bound to its column by name here. No row is bound yet;
    // SetDataSet attaches one later.
    const std::pair<TVLMTimeDBValue *, const char *> totals[] = {
        {&m_ot, "TotalOT"}, {&m_regular, "TotalRegularTime"}, {&m_work, "TotalWorkTime"}, {&m_op, "TotalOpTime"}};
    for (const auto &[value, column] : totals) {
        value->Unit = tuHours;
        value->UseUnit = true;
        value->SetValueFieldName(QString::fromLatin1(column));
    }
}

void TVLMTimeDBRecordSummary::SetDataSet(DataRow *row)
{
    // All four totals must follow the same row, or they would read a different record than the
    // periods.
    for (TVLMTimeDBValue *value : {&m_ot, &m_regular, &m_work, &m_op})
        value->SetDataSet(row);
}

TVLMTimeDBPeriod::TVLMTimeDBPeriod()
    : TVLMTimePeriod(std::make_unique<TVLMTimeDBValue>(TVLMTimeValue::kindIn),
                     std::make_unique<TVLMTimeDBValue>(TVLMTimeValue::kindOut))
{
    // Binds the names at once, so a fresh period already uses IN1/IN1flag and OUT1/OUT1flag (index
    // 0 plus 1), even with no row.
    rebind();
}

void TVLMTimeDBPeriod::SetPrefixes(const QString &inPrefix, const QString &outPrefix)
{
    m_inPrefix = inPrefix;
    m_outPrefix = outPrefix;
    // Renames and rebinds at once, so values keep reading from the current row under the new
    // column names.
    rebind();
}

void TVLMTimeDBPeriod::rebind()
{
    // Column numbers are one-based: index 0 gives IN1, index 5 gives IN6. The row, which may be
    // null, is passed again after the renaming so both values follow the new names.
    const QString number = QString::number(m_index + 1);
    in().SetValueFieldName(m_inPrefix + number);
    in().SetFlagFieldName(m_inPrefix + number + QStringLiteral("flag"));
    out().SetValueFieldName(m_outPrefix + number);
    out().SetFlagFieldName(m_outPrefix + number + QStringLiteral("flag"));
    in().SetDataSet(m_row);
    out().SetDataSet(m_row);
}

TVLMTimeDBRecord::TVLMTimeDBRecord(DataRow *row)
{
    // Gathering the six fields in m_fields lets one SetDataSet call bind them all.
    for (TVLMVirtualField *field : {&m_empId, &m_pk, &m_workingFlag, &m_specWorkFlag, &m_isValid, &m_isOTAccept})
        m_fields.Add(field);
    m_workDate.SetValueFieldName(QStringLiteral("WorkDate"));
    m_workDate.SetReadMode(TVLMTimeValue::readDatePart);
    // Creates the periods before SetDataSet, so the binding loop there reaches each of them.
    SetSpanCount(kPeriods);
    SetDataSet(row);
}

void TVLMTimeDBRecord::SetDataSet(DataRow *row)
{
    // Stored first so that SpanAdded binds spans appended later to this row too.
    m_row = row;
    m_fields.SetDataSet(row);
    m_workDate.SetDataSet(row);
    m_summary.SetDataSet(row);
    // The cast relies on every span coming from NewSpan, which makes TVLMTimeDBPeriod.
    for (int i = 0; i < GetCount(); ++i)
        static_cast<TVLMTimeDBPeriod &>(GetPeriod(i)).SetDataSet(row);
}

void TVLMTimeDBRecord::SpanAdded(TVLMTimeSpan &span, int index)
{
    // The index sets the column numbers; the row is the record's current one, possibly null.
    auto &period = static_cast<TVLMTimeDBPeriod &>(span);
    period.SetIndex(index);
    period.SetDataSet(m_row);
}

void TVLMTimeDBRecord::BeginUpdate()
{
    TVLMTimeRecord::BeginUpdate();
    // The base increments first, so a count of 1 means the outermost call; nested calls only raise
    // the count.
    if (GetUpdateCount() == 1 && m_row)
        m_row->edit();
}

void TVLMTimeDBRecord::EndUpdate()
{
    TVLMTimeRecord::EndUpdate();
    // The base decrements first, so the post happens only when the outermost EndUpdate brings the
    // count to zero. It is skipped if the row is no longer in edit.
    if (GetUpdateCount() == 0 && m_row && m_row->isEditing())
        m_row->post();
}
