#pragma once
#include "timebill/engine/internal/daycontext.h"

namespace kronivo::engine {

// Cuts the gap before the overtime window out of the pair that holds it and
// marks the pairs that reach into the window with "O".
void markOTSpans(DayCard &card, const DayContext &context);

} // namespace kronivo::engine
