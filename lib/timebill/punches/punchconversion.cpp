/*
 * Converts a punch between the record form and the engine's Punch, field by field, in both
 * directions.
 */
#include "timebill/punches/punchconversion.h"

namespace kronivo {

engine::Punch newPunchOf(const TVLMTimeLogRecord &record)
{
    engine::Punch punch;
    punch.deviceCode = record.GetEmpDeviceCode();
    // The moment is snapped to the whole millisecond first, so the engine's millisecond count
    // comes from a rounded value.
    punch.workTime = engine::toMs(zu::snapToMillisecond(record.GetWorkTime()));
    punch.inOutFlag = punchInOutOf(record.GetInOutFlag());
    return punch;
}

void copyPunchTo(const engine::Punch &punch, TVLMTimeLogRecord &record)
{
    record.SetPK(punch.pk);
    record.SetEmpDeviceCode(punch.deviceCode);
    record.SetWorkTime(engine::fromMs(punch.workTime));
    // A NULL flag takes precedence over whatever inOutFlag holds.
    record.SetInOutFlag(codeOf(punch.inOutNull ? PunchInOut::Other : punch.inOutFlag));
    record.SetStoredFlag(codeOf(punch.storedFlag));
    record.SetCancelled(punch.cancelled);
    record.SetProcessed(punch.processed);
}

void copyPunchesTo(const std::vector<engine::Punch> &punches, TVLMTimeLogRecords &records)
{
    records.Clear();
    for (const engine::Punch &punch : punches)
        copyPunchTo(punch, records.AddNew());
}

} // namespace kronivo
