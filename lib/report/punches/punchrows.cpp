/*
 * Turns rows of a punch or time card dataset into report rows, one per punch or one per filled
 * In/Out slot, each stamped with the report window. FillPunchRows drives the walk and opens the
 * table when it first needs it. AppendPunchRow inserts and posts its own row, while
 * AppendSlotPunchRow only fills a row that the caller inserted and will post.
 */
#include "report/punches/punchrows.h"

#include "dataset/rows/dataset.h"
#include "report/datasetrows.h"
#include "timeobject/values/timespanset.h"

namespace {

// A field the dataset lacks reads as null instead of failing, so both kinds of source share one
// field list.
QVariant valueOf(TDataSet *dataSet, const QString &name)
{
    const TField *field = dataSet->findField(name);
    return field ? field->value() : QVariant();
}

// A slot name starts with IN or OUT in any case and ends in a digit from 1 to 6. For example, In3
// and OUT6 qualify, while InOutFlag and In7 do not.
bool isSlotField(const QString &name)
{
    const bool in = name.startsWith(QLatin1String("IN"), Qt::CaseInsensitive);
    const bool out = name.startsWith(QLatin1String("OUT"), Qt::CaseInsensitive);
    // An empty name takes a null QChar, which fails the digit test.
    const QChar last = name.isEmpty() ? QChar() : name.back();
    return (in || out) && last >= u'1' && last <= u'6';
}

} // namespace

void AppendPunchRow(TDataSet *table, TDataSet *punches, TDateTime first, TDateTime last)
{
    if (!table || !punches)
        return;
    table->insert();
    // EmpCode is turned into text for mECode; the other values are passed on as read.
    SetFieldValues(table,
                   {QStringLiteral("SOURCE"), QStringLiteral("mECode"), QStringLiteral("InOutFlag"), QStringLiteral("mFName"),
                    QStringLiteral("mLName"), QStringLiteral("WorkTime"), QStringLiteral("xfIOName"), QStringLiteral("Processed"),
                    QStringLiteral("Cancelled"), QStringLiteral("mShiftID"), QStringLiteral("mdateST"),
                    QStringLiteral("mDateSP")},
                   {valueOf(punches, QStringLiteral("SOURCEID")), valueOf(punches, QStringLiteral("EmpCode")).toString(),
                    valueOf(punches, QStringLiteral("InOutFlag")), valueOf(punches, QStringLiteral("FName")),
                    valueOf(punches, QStringLiteral("LName")), valueOf(punches, QStringLiteral("WorkTime")),
                    valueOf(punches, QStringLiteral("xfIOName")), valueOf(punches, QStringLiteral("Processed")),
                    valueOf(punches, QStringLiteral("Cancelled")), valueOf(punches, QStringLiteral("ShiftID")), first, last});
    table->post();
}

void AppendSlotPunchRow(const QString &slotField, TDataSet *table, TDataSet *timeCard, TDateTime first, TDateTime last)
{
    if (!table || !timeCard)
        return;
    // The kind comes from the slot name: IN slots give flag 0 and OUT slots give 1. Processed and
    // Cancelled are always 0.
    SetFieldValues(table,
                   {QStringLiteral("mECode"), QStringLiteral("mFName"), QStringLiteral("mLName"), QStringLiteral("mShiftID"),
                    QStringLiteral("mdateST"), QStringLiteral("mDateSP"), QStringLiteral("InOutFlag"), QStringLiteral("WorkTime"),
                    QStringLiteral("Processed"), QStringLiteral("Cancelled")},
                   {valueOf(timeCard, QStringLiteral("EmpCode")), valueOf(timeCard, QStringLiteral("FName")),
                    valueOf(timeCard, QStringLiteral("LName")), valueOf(timeCard, QStringLiteral("ShiftID")), first, last,
                    slotField.startsWith(QLatin1String("IN"), Qt::CaseInsensitive) ? 0 : 1, valueOf(timeCard, slotField), 0, 0});
}

void FillPunchRows(TDataSet *source, TDataSet *table, bool fromPunches, TDateTime first, TDateTime last)
{
    if (!source || !table)
        return;
    for (source->first(); !source->eof(); source->next()) {
        // The table is opened only once a source row exists, so an empty source leaves it as it
        // was.
        if (!table->active())
            table->open();
        if (fromPunches) {
            AppendPunchRow(table, source, first, last);
            continue;
        }
        // Fields are walked from the last to the first. Null slots and fields that are not slots
        // add no row.
        for (int f = source->fieldCount() - 1; f >= 0; --f) {
            const TField *field = source->field(f);
            if (!isSlotField(field->fieldName()) || field->isNull())
                continue;
            table->insert();
            AppendSlotPunchRow(field->fieldName(), table, source, first, last);
            table->post();
        }
    }
}

TDateTime GetEdgeTime(const TVLMTimeSpanSet *spans, bool first)
{
    if (!spans)
        return -1;
    // Walking from the front, the first span with a non-empty start wins; walking from the back,
    // the last span with a non-empty stop wins. For example, spans 08:00–12:00 and 13:00 with an
    // empty stop give 08:00 and 12:00.
    const int count = spans->GetCount();
    for (int i = 0; i < count; ++i) {
        const TVLMTimeSpan *span = spans->GetSpan(first ? i : count - 1 - i);
        const TVLMTimeValue &edge = first ? span->Start() : span->Stop();
        if (!edge.IsEmpty())
            return edge.GetTime();
    }
    return -1;
}
