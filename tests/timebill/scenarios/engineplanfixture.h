/*
 * Builds engine inputs for the step tests. planOf loads weekday rows and a Rules set into a
 * TEmpShift through LoadFromDatasets, then converts the shift into a ShiftPlan. dayShift uses
 * planOf for a standard week. The at, card and leaveOf helpers give punch and leave times in
 * milliseconds on monday()'s date, and leaveTypes gives leave type 1 special flag 0 and type 2
 * special flag 1.
 */
#pragma once
// Shift plans and day cards for the engine's step tests, built through the
// shift model's own loader from rows as the editors store them.

#include "../shiftfixture.h"
#include "timebill/engine/shiftplan.h"
#include "timebill/shifts/empshift.h"

#include <gtest/gtest.h>

namespace enginefixture {

using namespace kronivo::engine;

// Values written into the master row's allowance and overtime columns; a test gets startOT 30 and
// stopOT 180 unless it sets them.
struct Rules {
    int late = 0, early = 0, startOT = 30, stopOT = 180, ignoreSeconds = 0;
    bool byTotal = false;
};

inline ShiftPlan planOf(const kronivo::MemoryRows &days, const Rules &rules)
{
    kronivo::MemoryRow master;
    using kronivo::ColumnType;
    master.set("LateTimeAllow", ColumnType::Integer, rules.late)
        .set("EarlyTimeAllow", ColumnType::Integer, rules.early)
        .set("StartMinOT", ColumnType::Integer, rules.startOT)
        .set("StopMinOT", ColumnType::Integer, rules.stopOT)
        .set("IgnoreTimeMin", ColumnType::Integer, rules.ignoreSeconds)
        .set("IsCalcByTotal", ColumnType::Integer, rules.byTotal ? 1 : 0);
    TEmpShift shift;
    QString error;
    // A failed load is only a non-fatal expectation, so planFromShift still runs on whatever the
    // shift holds.
    EXPECT_TRUE(shift.LoadFromDatasets(days, &master, &error)) << error.toStdString();
    return planFromShift(shift);
}

// 08:00-17:00 with a break 12:00-13:00 on weekdays, weekends off.
inline ShiftPlan dayShift(const Rules &rules = {})
{
    kronivo::MemoryRows rows;
    for (int d = 1; d <= 7; ++d)
        rows.push_back(shiftfixture::dayRow(d, "05:00", 0, {{"08:00", "17:00", "12:00", 60}}, 6, d >= 6));
    return planOf(rows, rules);
}

// 2025-01-06 is a Monday.
inline Ms monday()
{
    return toMs(zu::encodeDate(2025, 1, 6));
}
inline Ms at(Ms date, const char *hhmm)
{
    const QString t = QString::fromLatin1(hhmm);
    // Reads the hours at positions 0-1 and the minutes at 3-4, so "08:30" adds 8 hours and 30
    // minutes to date; no other format is checked.
    return date + t.left(2).toInt() * kMsPerHour + t.mid(3, 2).toInt() * kMsPerMinute;
}

inline DayCard card(Ms date, std::initializer_list<std::pair<const char *, const char *>> pairs)
{
    DayCard c;
    c.empId = 1;
    c.workDate = date;
    int i = 0;
    // Pair i fills slot i. A nullptr end leaves that punch unset, so {"08:00", nullptr} gives a
    // card with only an in punch.
    for (const auto &[in, out] : pairs) {
        if (in)
            c.in(i).time = at(date, in);
        if (out)
            c.out(i).time = at(date, out);
        ++i;
    }
    return c;
}

// A leave of type 1 (SpecialFlag 0 in leaveTypes()) on monday().
inline Leave leaveOf(int periodType, const char *begin = nullptr, const char *end = nullptr)
{
    Leave leave;
    leave.leaveTypeId = 1;
    leave.leaveDate = monday();
    leave.periodType = periodType;
    // The times are offsets from 0, not from the leave date, and are set only when both ends are
    // given.
    if (begin && end) {
        leave.beginTime = at(0, begin);
        leave.endTime = at(0, end);
    }
    return leave;
}

inline LeaveTypes leaveTypes()
{
    LeaveTypes types;
    types.specialFlags = {{1, 0}, {2, 1}};
    return types;
}

} // namespace enginefixture
