#pragma once
// An employee's shift as the calculation steps read it: per weekday the
// periods, breaks and automatic ends in milliseconds from 00:00 of the
// date (a night period may start before it), and the logical-day
// arithmetic with half-open days [start, next day's start).

#include "timeobject/records/enginerecords.h"

class TEmpShift;

namespace kronivo::engine {

struct ShiftPeriodPlan {
    Ms in = kNoTime;
    Ms out = kNoTime;
    Span breakSpan;      // incomplete when the period has no break
    Ms autoIn = kNoTime; // the In's time when it is filled automatically
    Ms autoOut = kNoTime;
    bool complete() const { return in != kNoTime && out != kNoTime; }
    bool operator==(const ShiftPeriodPlan &) const = default;
};

struct ShiftDayPlan {
    bool notWorking = false;
    Ms startOffset = 0; // start of the logical day from 00:00 of the date
    std::vector<ShiftPeriodPlan> periods;
    int lastCompleteIndex() const;
    int completeCount() const;
    bool operator==(const ShiftDayPlan &) const = default;
};

struct ShiftPlan {
    std::array<ShiftDayPlan, 8> days{}; // 1 Monday .. 7 Sunday
    int lateAllowMin = 0;
    int earlyAllowMin = 0;
    Ms startOT = 0; // after the last complete Out
    Ms stopOT = 0;  // after the start of the window
    Ms spacing = 0; // IgnoreTimeMin
    bool byTotal = false;

    const ShiftDayPlan &dayOf(Ms date) const { return days[size_t(weekDayOf(dateOf(date)))]; }
    Ms logicalStart(Ms date) const;
    Ms logicalStop(Ms date) const; // exclusive
    Ms logicalEnd(Ms date) const { return logicalStop(date) - 1; }
    Ms nextDayStart(Ms date) const; // the next day's start offset
    Ms workDate(Ms time) const;
    bool operator==(const ShiftPlan &) const = default;

    // Windows of a date, on the date: each empty when the weekday has no
    // complete period (or, for overtime, is a day off).
    Spans scheduled(Ms date) const;
    Spans breaks(Ms date) const;
    Spans otWindow(Ms date) const;
    Spans gapBeforeOT(Ms date) const;
};

ShiftPlan planFromShift(TEmpShift &shift);

} // namespace kronivo::engine
