/*
 * Tests the time-log punch record in two forms: a loaded record filled by LoadFromDataset from a
 * MemoryRow, and a live record bound to a row by pointer. punchRow builds one row with a fixed
 * key, device code and processed flag. The caller supplies InOutFlag, StoredFlag and WorkTime, so
 * each can be set to NULL. The checks cover the defaults read for NULL columns, that SaveToDataset
 * leaves the key column alone, that Assign copies the key but not the source id, and how a record
 * without a row behaves.
 */
#include "timeobject/attendance/timelogrecord.h"

#include <gtest/gtest.h>

using kronivo::ColumnType;
using kronivo::MemoryRow;

namespace {

// PK_EMPTIMELOGID is the only column given true as a fourth argument and holds 41, which every key
// check relies on. Processed is stored as a qlonglong to check that a 64-bit integer still reads
// as true.
MemoryRow punchRow(const QVariant &inOut, const QVariant &stored, const QVariant &workTime)
{
    MemoryRow row;
    row.set("PK_EMPTIMELOGID", ColumnType::Integer, 41, true)
        .set("SOURCEID", ColumnType::Integer, 3)
        .set("EMPDeviceCode", ColumnType::Text, "0007")
        .set("Source", ColumnType::Text, "door")
        .set("Cancelled", ColumnType::Integer, 0)
        .set("WorkTime", ColumnType::DateTime, workTime)
        .set("Processed", ColumnType::Integer, QVariant::fromValue<qlonglong>(1))
        .set("InOutFlag", ColumnType::Integer, inOut)
        .set("StoredFlag", ColumnType::Integer, stored);
    return row;
}

TEST(TimeLogRecord, NullColumnsReadTheirDefaults)
{
    const TDateTime at = zu::encodeDateTime(2024, 3, 1, 7, 58, 12);
    struct Case {
        const char *name;
        MemoryRow row;
        int inOut, loadedStored, liveStored;
        TDateTime workTime;
    } cases[] = {
        {"all set", punchRow(1, 0, at), 1, 0, 0, at},
        {"InOutFlag NULL is other, never in", punchRow(QVariant(), 1, at), 2, 1, 1, at},
        {"StoredFlag NULL: 0 loaded, -1 live", punchRow(0, QVariant(), at), 0, 0, -1, at},
        {"WorkTime NULL lies before every day", punchRow(0, 0, QVariant()), 0, 0, 0, -1.0},
    };
    // Each case reads the same data twice: through a loaded record and through a live record. Both
    // must agree on every getter except StoredFlag, where a NULL reads 0 when loaded but -1 when
    // live.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TVLMTimeLogRecord loaded;
        loaded.LoadFromDataset(c.row);
        // The live constructor takes a non-const row pointer, so it gets a local copy rather than
        // the const case row.
        MemoryRow row = c.row;
        TVLMTimeLogDBRecord live(&row);
        for (const TVLMTimeLogRecord *r :
             {static_cast<const TVLMTimeLogRecord *>(&loaded), static_cast<const TVLMTimeLogRecord *>(&live)}) {
            EXPECT_EQ(r->GetInOutFlag(), c.inOut);
            EXPECT_EQ(r->GetWorkTime(), c.workTime);
            EXPECT_TRUE(r->GetProcessed());
            EXPECT_EQ(r->GetPK(), 41);
        }
        EXPECT_EQ(loaded.GetStoredFlag(), c.loadedStored);
        EXPECT_EQ(live.GetStoredFlag(), c.liveStored);
    }
}

TEST(TimeLogRecord, SavingNeverWritesTheKeyAndAssignKeepsSourceId)
{
    TVLMTimeLogRecord punch;
    punch.SetPK(999);
    punch.SetEmpDeviceCode(QStringLiteral("0042"));
    punch.SetWorkTime(zu::encodeDateTime(2024, 3, 1, 17, 0));
    punch.SetInOutFlag(TVLMTimeLogRecord::ioOut);
    punch.SetCancelled(true);
    punch.SetSourceID(5);
    // All three caller-chosen columns start NULL, but the key column already holds 41. After
    // saving it must still read 41, although the record's key was set to 999.
    MemoryRow row = punchRow(QVariant(), QVariant(), QVariant());
    punch.SaveToDataset(row);
    EXPECT_EQ(kronivo::readInteger(row, "PK_EMPTIMELOGID"), 41);
    EXPECT_EQ(kronivo::readInteger(row, "Cancelled"), 1);
    EXPECT_EQ(kronivo::readText(row, "EMPDeviceCode"), QStringLiteral("0042"));

    // Assign copies the key and the cancelled state from punch, but the target keeps its own
    // SourceID of 8.
    TVLMTimeLogRecord copy;
    copy.SetSourceID(8);
    copy.Assign(punch);
    EXPECT_EQ(copy.GetSourceID(), 8);
    EXPECT_EQ(copy.GetPK(), 999);
    EXPECT_TRUE(copy.GetCancelled());

    TVLMTimeLogDBRecord live(&row);
    live.SetStoredFlag(TVLMTimeLogRecord::stNeither);
    EXPECT_EQ(kronivo::readInteger(row, "StoredFlag"), 2);
    TVLMTimeLogDBRecord unbound;
    unbound.SetStoredFlag(1); // memory only, no crash
    EXPECT_EQ(unbound.GetStoredFlag(), -1);

    // Only two basic columns exist here, both NULL. The return value is the only sign that the
    // save did not complete.
    MemoryRow exportRow;
    exportRow.set("EMPDeviceCode", ColumnType::Text, QVariant()).set("WorkTime", ColumnType::DateTime, QVariant());
    EXPECT_FALSE(punch.SaveBasicFields(exportRow)); // InOutFlag missing
}

} // namespace
