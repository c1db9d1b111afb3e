/*
 * Works on lists of spans by first normalizing them: incomplete or empty spans are dropped, and
 * the rest are sorted by start and merged. Intersection, subtraction and the total all go through
 * that step. Two conversions of a duration to hours differ only in how they round.
 */
#include "timebill/engine/internal/spanmath.h"

#include "timeobject/values/timeunits.h"

#include <algorithm>

namespace kronivo::engine {

Spans normalized(const Spans &spans)
{
    Spans sorted;
    for (const Span &s : spans)
        if (s.complete() && s.stop > s.start)
            sorted.push_back(s);
    std::sort(sorted.begin(), sorted.end(), [](const Span &a, const Span &b) { return a.start < b.start; });
    Spans merged;
    for (const Span &s : sorted) {
        // Touching spans merge as well as overlapping ones: [1,3), [2,4) and [4,5) become [1,5).
        if (!merged.empty() && s.start <= merged.back().stop)
            merged.back().stop = std::max(merged.back().stop, s.stop);
        else
            merged.push_back(s);
    }
    return merged;
}

Spans intersect(const Spans &a, const Spans &b)
{
    const Spans x = normalized(a), y = normalized(b);
    Spans result;
    size_t i = 0, j = 0;
    while (i < x.size() && j < y.size()) {
        const Ms start = std::max(x[i].start, y[j].start);
        const Ms stop = std::min(x[i].stop, y[j].stop);
        if (stop > start)
            result.push_back({start, stop});
        (x[i].stop < y[j].stop) ? ++i : ++j;
    }
    return result;
}

Spans subtract(const Spans &a, const Spans &b)
{
    const Spans y = normalized(b);
    Spans result;
    for (Span piece : normalized(a)) {
        for (const Span &cut : y) {
            if (cut.stop <= piece.start || cut.start >= piece.stop)
                continue;
            if (cut.start > piece.start)
                result.push_back({piece.start, cut.start});
            // The cuts are sorted, so the rest of the piece starts after this cut: [0,10) minus
            // [2,3) and [5,6) gives [0,2), [3,5), [6,10).
            piece.start = cut.stop;
            if (piece.start >= piece.stop)
                break;
        }
        if (piece.stop > piece.start)
            result.push_back(piece);
    }
    return result;
}

Ms totalMs(const Spans &spans)
{
    Ms total = 0;
    for (const Span &s : normalized(spans))
        total += s.stop - s.start;
    return total;
}

double hoursViaDays(Ms duration, int digits)
{
    // The day count is rounded to four digits first, so one hour enters DaysToUnits as 0.0417
    // days, not 0.041666….
    const double days = RoundToDigits(double(duration) / double(kMsPerDay), 4);
    return DaysToUnits(tuHours, digits, days);
}

double hoursDirect(Ms duration, int digits)
{
    return RoundToDigits(double(duration) / double(kMsPerHour), digits);
}

} // namespace kronivo::engine
