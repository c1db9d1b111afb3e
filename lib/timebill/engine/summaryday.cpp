/*
 * Derived values are computed on the first call and kept for the object's life; the mutable caches
 * let const callers fill them.
 */
#include "timebill/engine/summaryday.h"

#include "timebill/engine/internal/leavehours.h"

namespace kronivo::engine {

double SummaryDay::leaveDays() const
{
    if (!m_leaveDays)
        m_leaveDays = m_leave ? leaveAmountDay(*m_leave, m_leave->amount, m_shift) : 0.0;
    return *m_leaveDays;
}

const Spans &SummaryDay::expected() const
{
    if (!m_expected) {
        bool expectNothing = false;
        Spans spans = expectedSpans(m_shift, m_card.workDate, m_card.specWorkFlag, m_leave, &expectNothing);
        // A status that frees the whole day leaves no expected spans at all.
        if (expectNothing)
            spans.clear();
        m_expected = std::move(spans);
    }
    return *m_expected;
}

} // namespace kronivo::engine
