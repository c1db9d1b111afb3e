/*
 * Walks a list's indices outward from the probe's G value, for a search to try in that order.
 */
#include "biometrics/matching/searchcandidates.h"

#include <cstdlib>

namespace kronivo {

void SearchCandidates::Order(int g, int window, std::vector<int> &indices) const
{
    indices.clear();
    const int count = Count();
    // The first item whose G value is above g, as TVLMBioSampleList::IndexOfGValueAbove finds it.
    int upper = 0;
    while (upper < count && !(m_items[std::size_t(upper)] && m_gValues[std::size_t(upper)] > g))
        ++upper;
    int lower = upper - 1;
    const auto distance = [&](int i) { return std::abs(m_gValues[std::size_t(i)] - g); };
    // With G values 10, 20, 30, 40, g 25 and window 10, upper starts at 2. 30 and 20 tie at 5, so
    // 2 comes before 1. Then 40 beats 10 on their tie at 15, exceeds the window and ends the walk,
    // giving 2, 1.
    while (lower >= 0 || upper < count) {
        int pick;
        if (lower < 0)
            pick = upper++;
        else if (upper >= count)
            pick = lower--;
        else if (distance(lower) < distance(upper))
            pick = lower--;
        else
            pick = upper++;
        if (distance(pick) > window)
            break;
        if (m_withTemplate[std::size_t(pick)])
            indices.push_back(pick);
    }
}

} // namespace kronivo
