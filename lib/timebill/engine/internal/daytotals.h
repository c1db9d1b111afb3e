#pragma once
#include "timebill/engine/internal/daycontext.h"

namespace kronivo::engine {

struct DayTotals {
    double work = 0, regular = 0, ot = 0, op = 0; // hours, 2 digits
};

// The four totals of a card; never negative.
DayTotals computeDayTotals(const DayCard &card, const ShiftPlan &shift, bool byTotal, bool allowOT);
void calcDayTotals(DayCard &card, const DayContext &context);

} // namespace kronivo::engine
