/*
 * Writes attendance-summary amounts into the current row of a report dataset. A table maps each
 * attendance type number to the Amt* fields it feeds and says whether each takes the time, hour or
 * day amount. SetAttnSumAmounts copies row by row. SumAttnSumAmounts and SumSummaryListAmounts
 * accumulate through writeSums and then write the summed fields. FillLeaveSums first has the
 * summary object build and calculate its leave, then copies the days. Every write goes through
 * editRow, so an edit the caller already has open stays open.
 */
#include "report/shared/summaryamounts.h"

#include "report/shared/rowedit.h"
#include "timebill/engine/empattnsumitem.h"
#include "timebill/engine/sumleaveitem.h"
#include "timebill/engine/sumtimebillitem.h"
#include "timebill/engine/timebillsummary.h"

#include <QtCore/QHash>

#include <cmath>

using kronivo::report::editRow;

namespace {

// One mapping entry: a type number, the target field name, and which of the three amounts that
// field takes.
struct AmountField {
    int type;
    const char *field;
    enum Amount { Time, Hour, Day } amount;
};

// Which summary type fills which field, and with which amount.
const AmountField kAmountFields[] = {
    {1, "AmtWorkday", AmountField::Day},      {1, "AmtWorkHour", AmountField::Hour},   {3, "AmtLateTime", AmountField::Time},
    {3, "AmtLateHour", AmountField::Hour},    {4, "AmtEarlyTime", AmountField::Time},  {4, "AmtEarlyHour", AmountField::Hour},
    {5, "AmtLateLMTime", AmountField::Time},  {5, "AmtLateLMHour", AmountField::Hour}, {6, "AmtEarlyLMTime", AmountField::Time},
    {6, "AmtEarlyLMHour", AmountField::Hour}, {7, "AmtAbsentTime", AmountField::Time}, {8, "AmtOTTime", AmountField::Time},
    {8, "AmtOTHour", AmountField::Hour},      {10, "AmtWorkTTLDay", AmountField::Day},
};

// The order the summing routines write their thirteen fields in (the
// overtime occurrences are not summed).
const char *const kSummedFields[] = {"AmtWorkday",    "AmtWorkHour",    "AmtWorkTTLDay", "AmtAbsentTime", "AmtOTHour",
                                     "AmtLateTime",   "AmtLateHour",    "AmtEarlyTime",  "AmtEarlyHour",  "AmtLateLMTime",
                                     "AmtLateLMHour", "AmtEarlyLMTime", "AmtEarlyLMHour"};

// Selects one of the three amounts by kind. For an Hour entry given time 3, hour 1.5 and day 0.2,
// it returns 1.5.
double pick(AmountField::Amount amount, double time, double hour, double day)
{
    return amount == AmountField::Time ? time : amount == AmountField::Hour ? hour : day;
}

// Sums over (type, time, hour, day) rows into the thirteen fields.
template <class EachRow>
void writeSums(TDataSet &rowSet, EachRow eachRow)
{
    // Starts empty. A field that no row touched reads back as 0.0 from value(), so every summed
    // field is written, with zero when nothing matched.
    QHash<QString, double> sums;
    eachRow([&](int type, double time, double hour, double day) {
        // One row can feed several fields. A type 3 row adds its time to AmtLateTime and its hour
        // to AmtLateHour.
        for (const AmountField &field : kAmountFields) {
            if (field.type == type)
                sums[QString::fromLatin1(field.field)] += pick(field.amount, time, hour, day);
        }
    });
    editRow(rowSet, [&] {
        for (const char *name : kSummedFields) {
            // Fields the row's table does not have are skipped, so tables that lack some amounts
            // can share this code.
            if (TField *field = rowSet.findField(QString::fromLatin1(name)))
                field->setValue(sums.value(QString::fromLatin1(name)));
        }
    });
}

} // namespace

void SetAttnSumAmounts(TDataSet *rowSet, const TVLMEmpAttnSumList &rows)
{
    if (!rowSet)
        return;
    editRow(*rowSet, [&] {
        // Nothing accumulates here. A later row of the same type overwrites the field, and fields
        // whose types are absent from the list keep their previous values.
        for (int i = 0; i < rows.Count(); ++i) {
            const TVLMEmpAttnSumItem &row = rows.GetItem(i);
            for (const AmountField &field : kAmountFields) {
                if (field.type != row.GetATTNTypeID())
                    continue;
                if (TField *target = rowSet->findField(QString::fromLatin1(field.field)))
                    target->setValue(pick(field.amount, row.GetAmountTime(), row.GetAmountHour(), row.GetAmountDay()));
            }
        }
    });
}

bool SumAttnSumAmounts(TDataSet *rowSet, const TVLMEmpAttnSumList *rows, int scheduleId)
{
    if (!rowSet || !rows)
        return false;
    writeSums(*rowSet, [&](const auto &add) {
        for (int i = 0; i < rows->Count(); ++i) {
            const TVLMEmpAttnSumItem &row = rows->GetItem(i);
            // A scheduleId of 0 takes every row; any other value keeps only the rows of that
            // schedule.
            if (scheduleId != 0 && row.ScheduleID != scheduleId)
                continue;
            add(row.GetATTNTypeID(), row.GetAmountTime(), row.GetAmountHour(), row.GetAmountDay());
        }
    });
    return true;
}

bool SumSummaryListAmounts(TDataSet *rowSet, const TVLMSummaryBaseList *items)
{
    if (!rowSet || !items)
        return false;
    writeSums(*rowSet, [&](const auto &add) {
        for (int i = 0; i < items->GetCount(); ++i) {
            // Only items that are TVLMSumTimeBillItem contribute; other kinds of item in the list
            // are skipped.
            const auto *item = dynamic_cast<const TVLMSumTimeBillItem *>(items->GetItem(i));
            if (!item)
                continue;
            // The type is masked to its low seven bits before the lookup. For example 131 & 127 is
            // 3, so such an item counts toward the late fields.
            const int type = item->GetATTNTypeID() & 127;
            add(type, item->GetAmountTime(), item->GetAmountHour(), item->GetAmountDay());
        }
    });
    return true;
}

bool FillLeaveSums(TDataSet *rowSet, TVLMTimeBillSummary *summary, const QStringList &fieldNames)
{
    if (!rowSet || !summary)
        return false;
    // The leave items are built and then calculated before anything is read. If either step fails,
    // the function returns false and the row is left untouched.
    if (!BuildLeaveSummaryItems(&summary->LeaveItems()) || !summary->CalculateLeave())
        return false;
    editRow(*rowSet, [&] {
        // Index i is both the field's position in the list and the leave type expected there. An
        // item whose LeaveTypeID differs from its position is skipped, and so are items beyond the
        // end of the field list.
        for (qsizetype i = 0; i < fieldNames.size() && i < summary->LeaveItems().GetCount(); ++i) {
            const auto *item = dynamic_cast<const TVLMSumLeaveItem *>(summary->LeaveItems().GetItem(int(i)));
            if (item && item->LeaveTypeID == i)
                rowSet->fieldByName(fieldNames[i])->setValue(std::round(item->GetAmountDay() * 100.0) / 100.0);
        }
    });
    return true;
}
