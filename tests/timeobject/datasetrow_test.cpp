/*
 * Checks that a day record built on a DataSetRow reads whichever dataset row the cursor is on and
 * writes only between BeginUpdate and EndUpdate. Two day cards for employee 3 are appended and one
 * of them is edited through the record. The cursor then moves away and back, and the test checks
 * that the edit is stored in the fields and the dataset is browsing again.
 */
#include "dataset/rows/memorydata.h"
#include "timeobject/attendance/timedbrecord.h"
#include "timeobject/rows/datasetrow.h"
#include "timeobject/values/timeunits.h"

#include <gtest/gtest.h>

namespace {

TEST(DataSetRow, DayRecordFollowsTheCursorAndBracketsEdits)
{
    TVLMMemoryData cards;
    cards.FieldDefs = {TFieldDef(QStringLiteral("PK_EMPTIMEBILLID"), TFieldType::ftInteger, 0, false, true),
                       TFieldDef(QStringLiteral("EMPID"), TFieldType::ftInteger),
                       TFieldDef(QStringLiteral("WorkDate"), TFieldType::ftDateTime),
                       TFieldDef(QStringLiteral("In1"), TFieldType::ftDateTime),
                       TFieldDef(QStringLiteral("In1Flag"), TFieldType::ftString, 50),
                       TFieldDef(QStringLiteral("TotalOT"), TFieldType::ftFloat)};
    cards.open();
    for (int day : {4, 5}) {
        cards.append();
        cards.fieldByName(QStringLiteral("EMPID"))->setValue(3);
        cards.fieldByName(QStringLiteral("WorkDate"))->setValue(zu::encodeDate(2024, 3, day));
        cards.post();
    }
    // Built on the dataset's pointer, the record reads the current row's fields through it, so
    // first() below decides which day it shows.
    kronivo::DataSetRow row(&cards);
    TVLMTimeDBRecord record(&row);
    cards.first();
    EXPECT_EQ(record.GetWorkDate().GetTime(), zu::encodeDate(2024, 3, 4));
    EXPECT_TRUE(record.GetPeriod(0).Start().IsEmpty());

    const TDateTime late = zu::encodeDateTime(2024, 3, 4, 8, 7);
    record.BeginUpdate();
    record.GetPeriod(0).Start().SetTime(late);
    AddFlagsToValue(record.GetPeriod(0).Start(), QStringLiteral("L"));
    // 1.5/24 of a day is 1.5 hours, which is the value the TotalOT field is expected to hold
    // afterwards.
    record.GetSummary().GetOT().SetInUnit(kronivo::tuDays, 1.5 / 24);
    record.SetPK(99); // read-only: refused
    record.EndUpdate();
    // The dataset is back in browse after EndUpdate, so the bracketed edits were posted and not
    // left pending.
    EXPECT_EQ(cards.state(), TDataSetState::dsBrowse);

    cards.next();
    EXPECT_EQ(record.GetWorkDate().GetTime(), zu::encodeDate(2024, 3, 5));
    EXPECT_TRUE(record.GetPeriod(0).Start().IsEmpty());
    cards.first();
    EXPECT_EQ(record.GetPeriod(0).Start().GetTime(), late);
    EXPECT_EQ(record.GetPeriod(0).Start().GetFlags(), QStringLiteral("L"));
    EXPECT_DOUBLE_EQ(cards.fieldByName(QStringLiteral("TotalOT"))->value().toDouble(), 1.5);

    // Outside edit the dataset refuses; the record keeps only its memory copy.
    record.SetEmpID(8);
    EXPECT_EQ(record.GetEmpID(), 3);
}

} // namespace
