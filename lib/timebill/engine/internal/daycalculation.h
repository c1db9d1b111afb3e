#pragma once
// The day calculation, in order: status, overtime marking, late and early
// letters, totals. The result depends on the card's times and the data
// only, so recalculating a card any number of times gives the same row.

#include "timebill/engine/internal/daycontext.h"

namespace kronivo::engine {

void calcDay(DayCard &card, const DayContext &context);

// Whole-day leave on a card: a leave day holds no times; whole-day field
// work holds the schedule, as if worked.
void applyLeaveToCard(DayCard &card, const Leave &leave, const LeaveTypes &types, const ShiftPlan &shift);

} // namespace kronivo::engine
