#pragma once
// A punch is one row with two faces: the record windows and the terminal
// hand around (TVLMTimeLogRecord) and the engine's Punch. These turn one
// into the other, so that no caller copies the fields by hand.

#include "timeobject/attendance/timelogrecord.h"
#include "timeobject/records/enginerecords.h"

#include <vector>

namespace kronivo {

// The punch a record asks to store: its device code, its moment to the
// whole millisecond and how it was meant. Its key and what the engine
// makes of it are the engine's to fill.
engine::Punch newPunchOf(const TVLMTimeLogRecord &record);
// Every field a stored punch has (a NULL InOutFlag reads as ioOther).
void copyPunchTo(const engine::Punch &punch, TVLMTimeLogRecord &record);
// The punches as records, in their order, in place of what records held.
void copyPunchesTo(const std::vector<engine::Punch> &punches, TVLMTimeLogRecords &records);

} // namespace kronivo
