#pragma once
// Set algebra over half-open spans. Results are sorted and merged; spans
// whose stop is not after their start hold no time and take no part.

#include "timeobject/records/enginerecords.h"

namespace kronivo::engine {

Spans normalized(const Spans &spans);
Spans intersect(const Spans &a, const Spans &b);
Spans subtract(const Spans &a, const Spans &b);
Ms totalMs(const Spans &spans);

// Hours of a duration the way the time cards count it: the duration in days
// rounded to 4 digits, then hours rounded to `digits`.
double hoursViaDays(Ms duration, int digits);
// Hours straight from the duration, rounded to `digits`.
double hoursDirect(Ms duration, int digits);

} // namespace kronivo::engine
