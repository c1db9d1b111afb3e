#pragma once
// The day a summary line counts: the work record (cut to whole minutes),
// the employee's shift and the leave of its date, with what several lines
// derive from them worked out once, on the first line's request.

#include "timebill/engine/shiftplan.h"

namespace kronivo::engine {

class SummaryDay {
public:
    SummaryDay(const DayCard &card, const ShiftPlan &shift, const Leave *leave)
        : m_card(card)
        , m_shift(shift)
        , m_leave(leave)
    {}
    SummaryDay(const SummaryDay &) = delete;
    SummaryDay &operator=(const SummaryDay &) = delete;

    const DayCard &card() const { return m_card; }
    const ShiftPlan &shift() const { return m_shift; }
    // The first leave record on the card's date, or null.
    const Leave *leave() const { return m_leave; }
    // LeaveAmountDay of the leave (0 without one).
    double leaveDays() const;
    // The scheduled spans the day is held to under its status: the other
    // half for a half-day leave, the schedule less a time-range leave; none
    // when the status frees the whole day.
    const Spans &expected() const;

private:
    const DayCard &m_card;
    const ShiftPlan &m_shift;
    const Leave *m_leave;
    mutable std::optional<Spans> m_expected;
    mutable std::optional<double> m_leaveDays;
};

} // namespace kronivo::engine
