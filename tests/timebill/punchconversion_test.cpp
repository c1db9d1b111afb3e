/*
 * Tests the conversion between TVLMTimeLogRecord rows and the engine's Punch values. newPunchOf
 * makes a new punch from a record. copyPunchTo writes a punch back into a record. copyPunchesTo
 * replaces a whole record list with stored punches, one record for each punch and in the same
 * order.
 */
#include "timebill/punches/punchconversion.h"

#include "zu/values/zudatetime.h"

#include <gtest/gtest.h>

namespace {

using kronivo::engine::Punch;

TEST(PunchConversion, RecordToPunchAndBackKeepsTheRowAndSnapsTheMoment)
{
    TVLMTimeLogRecord record;
    record.SetPK(99); // a key the record happens to carry is not the new punch's
    record.SetEmpDeviceCode(QStringLiteral("0007"));
    const TDateTime at = zu::encodeDate(2024, 3, 4) + (8 * 3600 + 0.0004) / 86400.0; // 08:00:00.0004
    record.SetWorkTime(at);
    record.SetInOutFlag(TVLMTimeLogRecord::ioAutomatic);
    record.SetStoredFlag(TVLMTimeLogRecord::stOut);

    const Punch punch = kronivo::newPunchOf(record);
    // The new punch's key is 0 whatever key the record carried.
    EXPECT_EQ(punch.pk, 0);
    EXPECT_EQ(punch.deviceCode, QStringLiteral("0007"));
    // The extra 0.4 ms is dropped, leaving exactly 08:00 in whole milliseconds.
    EXPECT_EQ(punch.workTime, kronivo::engine::toMs(zu::encodeDate(2024, 3, 4)) + 8 * kronivo::engine::kMsPerHour);
    EXPECT_EQ(punch.inOutFlag, kronivo::PunchInOut::Automatic);
    EXPECT_EQ(punch.storedFlag, kronivo::PunchStored::NoDecision) << "the engine decides";
    EXPECT_FALSE(punch.processed || punch.cancelled);

    TVLMTimeLogRecord back;
    kronivo::copyPunchTo(punch, back);
    EXPECT_EQ(back.GetEmpDeviceCode(), record.GetEmpDeviceCode());
    EXPECT_EQ(kronivo::engine::toMs(back.GetWorkTime()), punch.workTime);
    EXPECT_EQ(back.GetInOutFlag(), TVLMTimeLogRecord::ioAutomatic);
    // The record's stOut never reached the punch, so writing it back gives stNoDecision.
    EXPECT_EQ(back.GetStoredFlag(), TVLMTimeLogRecord::stNoDecision);
}

TEST(PunchConversion, StoredPunchesReplaceTheRecordsInOrder)
{
    Punch nullInOut;
    nullInOut.pk = 5;
    nullInOut.deviceCode = QStringLiteral("0001");
    nullInOut.workTime = 1000;
    nullInOut.inOutFlag = kronivo::PunchInOut::Out; // what a NULL column left is not shown
    nullInOut.inOutNull = true;
    nullInOut.storedFlag = kronivo::PunchStored::In;
    nullInOut.processed = true;
    Punch cancelled;
    cancelled.pk = 6;
    cancelled.workTime = 2000;
    cancelled.inOutFlag = kronivo::PunchInOut::Out;
    cancelled.cancelled = true;

    TVLMTimeLogRecords records;
    records.AddNew().SetPK(1); // left from an earlier day
    kronivo::copyPunchesTo({nullInOut, cancelled}, records);
    // The earlier record is gone: the list holds exactly the two punches.
    ASSERT_EQ(records.Count(), 2);
    const TVLMTimeLogRecord &first = records.GetItem(0);
    EXPECT_EQ(first.GetPK(), 5);
    // inOutNull wins over the Out flag and yields ioOther.
    EXPECT_EQ(first.GetInOutFlag(), TVLMTimeLogRecord::ioOther);
    EXPECT_EQ(first.GetStoredFlag(), TVLMTimeLogRecord::stIn);
    EXPECT_TRUE(first.GetProcessed());
    EXPECT_FALSE(first.GetCancelled());
    const TVLMTimeLogRecord &second = records.GetItem(1);
    EXPECT_EQ(second.GetPK(), 6);
    EXPECT_EQ(second.GetInOutFlag(), TVLMTimeLogRecord::ioOut);
    // The cancelled punch never had a stored flag set, so it comes back as stNoDecision.
    EXPECT_EQ(second.GetStoredFlag(), TVLMTimeLogRecord::stNoDecision);
    EXPECT_TRUE(second.GetCancelled());
}

} // namespace
