#pragma once
// Leave on a shift day: its status, the half of the day it takes, the time
// range it covers, and its amount in hours and in days.

#include "timebill/engine/shiftplan.h"

namespace kronivo::engine {

// The leave's day status by its type's kind and its period kind
// (statusOfLeaveKinds); DayStatus::Unknown for a type missing from the types.
DayStatus statusOfLeave(const Leave &leave, const LeaveTypes &types);

// The morning or afternoon half of the scheduled spans: with an odd number
// of periods the middle one is split at its break, else at its midpoint.
Spans halfDaySpans(const Spans &scheduled, const Spans &breaksPerPeriod, bool morning);
// The breaks of a date with one entry per scheduled period (incomplete when
// the period has none), for the half-day split.
Spans breaksPerPeriod(const ShiftPlan &shift, Ms date);
// [LeaveBeginTime, LeaveEndTime] on the date.
Spans leaveWindow(const Leave &leave, Ms date);

// What the day still expects of the person under a status: nothing for a
// whole day off work, the schedule less the range, or the other half.
// `expectNothing` is set for the whole-day statuses.
Spans expectedSpans(const ShiftPlan &shift, Ms date, DayStatus status, const Leave *leave, bool *expectNothing);

double leaveHours(const Leave &leave, const LeaveTypes &types, const ShiftPlan &shift);
double leaveAmountDay(const Leave &leave, double leaveHours, const ShiftPlan &shift);
// LeaveAmount and LeaveAmountDay as posting the leave computes them; both 0
// on a non-working weekday.
void calcLeaveAmount(Leave &leave, const LeaveTypes &types, const ShiftPlan &shift);

} // namespace kronivo::engine
