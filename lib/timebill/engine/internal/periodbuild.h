#pragma once
// Building one employee-period in memory: the missing cards, the punches
// placed, whole-day leave, the logged corrections re-applied, every day
// calculated and the summary made. Reading and writing are the caller's.

#include "timebill/engine/internal/daycontext.h"
#include "timebill/engine/internal/punchplacing.h"
#include "timebill/engine/periodwork.h"

namespace kronivo::engine {

// Today's work date for a clock time: the logical day that holds 00:00 of
// its date.
Ms todayWorkDate(const ShiftPlan &shift, Ms now);

// Adds a card for every date of the period that has none.
void createMissingCards(PeriodWork &work);

// LeaveAmount and LeaveAmountDay of the period's leave by its shift.
void computeLeaveAmounts(PeriodWork &work);

// Places punches not yet processed into the cards (skipping days before
// the start date unless importBeforeStart), then finishes every day.
void buildPeriod(PeriodWork &work, bool importBeforeStart);

// One card from scratch: its places cleared and every punch of its day
// placed again (processed or not), then finished like a built day.
PlacingResult rebuildDay(PeriodWork &work, DayCard &card, int bookmarkPk);

// Leave amounts, whole-day leave, status, letters, totals and the logged
// corrections of one card.
void finishDay(PeriodWork &work, DayCard &card);

// One card as a build would make it again, without writing any punch's
// marks: its places cleared, the punches already placed into the period
// (processed) walked into them again unless placePunches is off, then
// finished with the corrections of the log given (null: none).
void replayPlacedDay(const PeriodWork &work, DayCard &card, const TVLMEditLogList *log, bool placePunches);

const Leave *leaveOn(const std::vector<Leave> &leave, Ms date);
DayContext contextFor(const PeriodWork &work, const DayCard &card);

} // namespace kronivo::engine
