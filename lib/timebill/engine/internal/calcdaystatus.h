#pragma once
#include "timebill/engine/internal/daycontext.h"

namespace kronivo::engine {

// The day status from the day-off flag, the punches, today, the start date
// and the leave of the date; also IsValid.
void calcDayStatus(DayCard &card, const DayContext &context);

} // namespace kronivo::engine
