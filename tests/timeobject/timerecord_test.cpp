/*
 * Tests the time-bill record for one work date, which exposes six in/out periods, a flag string
 * per end, and totals. TVLMTimeDBRecord is bound to a MemoryRow and writes each change straight
 * into the row's columns. TVLMTimeMemRecord holds its values itself and is filled by
 * LoadFromDataset. timeBillRow builds a row with a chosen number of In/Out pairs, NULL times and
 * flags, and zero totals. The tests cover write-through, converting totals to hours, a missing
 * sixth pair, nested BeginUpdate/EndUpdate, Assign between the two forms, and turning periods back
 * into punches.
 */
#include "timeobject/attendance/timedbrecord.h"
#include "timeobject/values/timeunits.h"

#include <gtest/gtest.h>

using kronivo::ColumnType;
using kronivo::MemoryRow;

namespace {

TDateTime march4At(int hh, int mm = 0)
{
    return zu::encodeDateTime(2024, 3, 4, hh, mm);
}

// Columns are created in mixed case such as In1 and In1Flag, while the tests read them back as IN1
// and in1flag, so column lookup must ignore case.
MemoryRow timeBillRow(int pairs = 6)
{
    MemoryRow row;
    row.set("PK_EMPTIMEBILLID", ColumnType::Integer, 12, true)
        .set("EMPID", ColumnType::Integer, 3)
        .set("WorkDate", ColumnType::DateTime, zu::encodeDate(2024, 3, 4))
        .set("WorkingFlag", ColumnType::Integer, 0)
        .set("SpecWorkFlag", ColumnType::Integer, 1)
        .set("IsValid", ColumnType::Integer, 1)
        .set("IsOTAccept", ColumnType::Integer, QVariant());
    for (int k = 1; k <= pairs; ++k)
        row.set(QStringLiteral("In%1").arg(k), ColumnType::DateTime, QVariant())
            .set(QStringLiteral("Out%1").arg(k), ColumnType::DateTime, QVariant())
            .set(QStringLiteral("In%1Flag").arg(k), ColumnType::Text, QVariant())
            .set(QStringLiteral("Out%1Flag").arg(k), ColumnType::Text, QVariant());
    for (const char *total : {"TotalWorkTime", "TotalRegularTime", "TotalOT", "TotalOpTime"})
        row.set(total, ColumnType::Double, 0.0);
    return row;
}

TEST(TimeDBRecord, WritesGoToTheRowAndTotalsAreHoursAtFourDigits)
{
    MemoryRow row = timeBillRow();
    TVLMTimeDBRecord record(&row);
    // The count stays at six even when the row has fewer pairs, as the next test shows.
    EXPECT_EQ(record.GetCount(), 6);
    EXPECT_EQ(record.GetPK(), 12);
    record.SetPK(77); // generated key: refused
    EXPECT_EQ(record.GetPK(), 12);
    EXPECT_FALSE(record.GetIsOTAccept());
    record.SetIsOTAccept(true);
    EXPECT_EQ(kronivo::readInteger(row, "IsOTAccept"), 1);

    record.GetPeriod(0).Start().SetTime(march4At(8, 5));
    AddFlagsToValue(record.GetPeriod(0).Start(), QStringLiteral("L"));
    record.GetPeriod(0).Stop().SetTime(march4At(17));
    EXPECT_EQ(kronivo::readDateTime(row, "IN1"), march4At(8, 5));
    EXPECT_EQ(kronivo::readText(row, "in1flag"), QStringLiteral("L"));

    // Totals are held in days but written as hours at four digits. 7.99999/24 days is 7.99999
    // hours, which rounds to 8.0 in the row; reading back gives 8/24, which is 1/3 day.
    record.GetSummary().GetWork().SetInUnit(kronivo::tuDays, 7.99999 / 24);
    EXPECT_DOUBLE_EQ(kronivo::readFloat(row, "TotalWorkTime"), 8.0);
    EXPECT_DOUBLE_EQ(record.GetSummary().GetWork().GetTime(), 1.0 / 3);
    // Set in hours, the value reaches the row with all five decimals, unlike the four-digit
    // rounding applied to the day conversion above.
    record.GetSummary().GetOT().SetInUnit(kronivo::tuHours, 1.23456); // own unit: as it stands
    EXPECT_DOUBLE_EQ(kronivo::readFloat(row, "TotalOT"), 1.23456);

    // Clearing the start sets both its time column and its flag column to NULL.
    record.GetPeriod(0).Start().Clear();
    EXPECT_TRUE(kronivo::rowIsNull(row, "IN1"));
    EXPECT_TRUE(kronivo::rowIsNull(row, "IN1FLAG"));
    EXPECT_EQ(record.GetWorkDate().GetTime(), zu::encodeDate(2024, 3, 4));
}

TEST(TimeDBRecord, MissingSixthPairStaysInMemory)
{
    // With only five pairs, the sixth period has no columns. It still exists and holds a time, but
    // the time never reaches the row.
    MemoryRow row = timeBillRow(5);
    TVLMTimeDBRecord record(&row);
    ASSERT_EQ(record.GetCount(), 6);
    EXPECT_TRUE(record.GetPeriod(5).IsEmpty());
    record.GetPeriod(5).Start().SetTime(march4At(20));
    EXPECT_EQ(record.GetPeriod(5).Start().GetTime(), march4At(20));
    EXPECT_FALSE(kronivo::rowHasColumn(row, "IN6"));
}

TEST(TimeDBRecord, UpdateBracketsEditAndPost)
{
    MemoryRow row = timeBillRow();
    // The row requires edit mode before writes. Only the outermost EndUpdate of a nested pair
    // posts, so the post count moves from 0 to 1 on the second EndUpdate.
    row.setRequiresEdit(true);
    TVLMTimeDBRecord record(&row);
    record.BeginUpdate();
    record.BeginUpdate();
    EXPECT_TRUE(row.isEditing());
    record.EndUpdate();
    EXPECT_EQ(row.postCount(), 0);
    record.EndUpdate();
    EXPECT_EQ(row.postCount(), 1);
    row.edit();
    record.EndUpdate(); // one too many: stays at 0, posts the row in edit
    EXPECT_EQ(record.GetUpdateCount(), 0);
    EXPECT_EQ(row.postCount(), 2);
}

TEST(TimeRecord, MemoryRecordLoadsAndAssignCopiesEverything)
{
    MemoryRow row = timeBillRow();
    kronivo::writeDateTime(row, "In1", march4At(8));
    kronivo::writeDateTime(row, "Out1", march4At(12));
    kronivo::writeValue(row, "Out1Flag", "E");
    // TotalOpTime is in hours in the row, so the memory record holds 3.5/24 days and Assign below
    // turns it back into 3.5.
    kronivo::writeValue(row, "TotalOpTime", 3.5);
    kronivo::writeValue(row, "TotalWorkTime", 4.0);
    TVLMTimeMemRecord memory;
    memory.LoadFromDataset(row);
    EXPECT_EQ(memory.CountComplete(), 1);
    EXPECT_EQ(memory.GetPeriod(0).Stop().GetFlags(), QStringLiteral("E"));
    EXPECT_DOUBLE_EQ(memory.GetSummary().GetOp().GetTime(), 3.5 / 24);
    EXPECT_EQ(memory.GetSpecWorkFlag(), 1);
    EXPECT_TRUE(memory.GetIsValid());

    MemoryRow target = timeBillRow();
    // In3 is set in the target only, to check that Assign overwrites periods the source leaves
    // empty instead of keeping the target's values.
    kronivo::writeDateTime(target, "In3", march4At(13));
    TVLMTimeDBRecord record(&target);
    // Assign goes through the bound row, so totals come back as hours and SpecWorkFlag reaches its
    // column.
    record.Assign(memory);
    EXPECT_DOUBLE_EQ(kronivo::readFloat(target, "TotalOpTime"), 3.5);
    EXPECT_DOUBLE_EQ(kronivo::readFloat(target, "TotalWorkTime"), 4.0);
    EXPECT_EQ(kronivo::readDateTime(target, "In1"), march4At(8));
    EXPECT_TRUE(kronivo::rowIsNull(target, "In3")); // spare periods cleared
    EXPECT_EQ(kronivo::readInteger(target, "SpecWorkFlag"), 1);
}

TEST(TimeRecord, AppendTimeLogsSkipsEmptyEnds)
{
    TVLMTimeMemRecord record;
    record.GetPeriod(0).Start().SetTime(march4At(8));
    record.GetPeriod(0).Stop().SetTime(march4At(12));
    // Period 1 has only a stop, so AppendTimeLogs yields three punches instead of four. The third
    // punch is that lone stop, marked as an out punch.
    record.GetPeriod(1).Stop().SetTime(march4At(17));
    TVLMTimeLogRecords punches;
    record.AppendTimeLogs(punches, QStringLiteral("0007"));
    ASSERT_EQ(punches.Count(), 3);
    EXPECT_EQ(punches.GetItem(2).GetWorkTime(), march4At(17));
    EXPECT_EQ(punches.GetItem(2).GetInOutFlag(), TVLMTimeLogRecord::ioOut);
    // StoredFlag is compared with ioOut, so the generated punch stores the same number as its
    // in/out direction.
    EXPECT_EQ(punches.GetItem(2).GetStoredFlag(), TVLMTimeLogRecord::ioOut);
    EXPECT_EQ(punches.GetItem(0).GetEmpDeviceCode(), QStringLiteral("0007"));

    TVLMTimeSpanSet worked;
    worked.AddSpan(march4At(13), march4At(15));
    // The single span goes into period index 2, whose start is value index 4 because each period
    // has a start and a stop. The value count stays 12 for six periods.
    record.AssignPeriods(worked, 2, TVLMTimeValue::assignAll, -1);
    EXPECT_EQ(record.GetValueByIndex(4)->GetTime(), march4At(13));
    EXPECT_EQ(record.ValueCount(), 12);
}

} // namespace
