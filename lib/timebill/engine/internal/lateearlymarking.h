#pragma once
#include "timebill/engine/internal/daycontext.h"

namespace kronivo::engine {

// Letters L (late) and F (late within the allowance) on the Ins, E (early)
// and V (early within the allowance) on the Outs, against what the day
// expects under its status.
void markLateEarly(DayCard &card, const DayContext &context);

} // namespace kronivo::engine
