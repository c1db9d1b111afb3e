/*
 * Implements the engine record helpers: conversion between TDateTime and milliseconds through zu,
 * the weekday of a date, and the queries on a DayCard's places and on the leave-type flags.
 */
#include "timeobject/records/enginerecords.h"

namespace kronivo::engine {

Ms toMs(double tdatetime)
{
    return zu::toMilliseconds(tdatetime);
}

double fromMs(Ms ms)
{
    return zu::fromMilliseconds(ms);
}

int weekDayOf(Ms date)
{
    // The epoch 1899-12-30 was a Saturday (6).
    const qint64 days = dateOf(date) / kMsPerDay;
    // The double modulo keeps days before the epoch in 0..6.
    const int fromSaturday = int(((days % 7) + 7) % 7);
    // Shifts so the epoch Saturday (0) gives 6, the next day 7 (Sunday), and the one after that 1
    // (Monday).
    return (5 + fromSaturday) % 7 + 1;
}

bool DayCard::anyPunch() const
{
    for (const Slot &s : places)
        if (s.filled())
            return true;
    return false;
}

bool DayCard::consistent() const
{
    for (int i = 0; i < kPairs; ++i)
        if (in(i).filled() != out(i).filled())
            return false;
    return true;
}

Spans DayCard::pairSpans() const
{
    Spans spans;
    for (int i = 0; i < kPairs; ++i)
        if (in(i).filled() && out(i).filled())
            spans.push_back({in(i).time, out(i).time});
    return spans;
}

void DayCard::clearPlaces()
{
    for (Slot &s : places)
        s.clear();
}

int LeaveTypes::specialFlagOf(int typeId) const
{
    for (const auto &[id, flag] : specialFlags)
        if (id == typeId)
            return flag;
    // -1 is returned for any id not in specialFlags.
    return -1;
}

} // namespace kronivo::engine
