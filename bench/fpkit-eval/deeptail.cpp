/*
 * Measures how much more often generated impostors match than real ones, then fits the score curve
 * with the generated tail scaled down by that ratio. without() drops the real pairs that touch one
 * set, measureRateRatio compares the two rates at scores 12 to 36, and fitWithDeepTail chains the
 * two. When any deep-tail input is missing, it falls back to the fit on measured pairs alone.
 */
#include "deeptail.h"

#include <algorithm>
#include <cmath>
#include <functional>

std::vector<float> RealImpostors::without(std::size_t left) const
{
    std::vector<float> kept;
    for (std::size_t i = 0; i < similarities.size(); ++i)
        if (firstSet[i] != left && secondSet[i] != left)
            kept.push_back(similarities[i]);
    return kept;
}

RateRatio measureRateRatio(std::vector<float> real, const fpkit::ImpostorTail &generated)
{
    constexpr double kFewestRealAbove = 10;
    RateRatio r;
    // Sorting high to low makes real[k] the (k+1)th highest similarity. For example, with 30000
    // pairs and a rate of 1e-3, above is 30 and the threshold is real[30].
    std::sort(real.begin(), real.end(), std::greater<>());
    const double n = double(real.size());
    for (int score = 12; score <= 36; score += 6) {
        const double above = fpkit::falseMatchRateOf(score) * n;
        // The loop stops at the first score with fewer than ten real pairs above it, so no later
        // score is tried.
        if (above < kFewestRealAbove)
            break;
        const float similarity = real[std::size_t(above)];
        // Counting again, rather than using above, includes ties at the threshold, so realRate is
        // never zero.
        const double realRate = double(std::count_if(real.begin(), real.end(), [&](float s) { return s >= similarity; })) / n;
        const double generatedRate = generated.rateAtOrAbove(similarity);
        // Skipping scores where the generated tail gives no rate keeps zero or undefined ratios
        // out of the minimum.
        if (std::isnan(generatedRate) || generatedRate <= 0)
            continue;
        r.scores.push_back(score);
        r.ratios.push_back(generatedRate / realRate);
    }
    if (!r.ratios.empty())
        r.used = *std::min_element(r.ratios.begin(), r.ratios.end());
    return r;
}

fpkit::ScoreCurve fitWithDeepTail(const std::vector<float> &measured, const DeepTail *deep, std::size_t left, RateRatio *ratio)
{
    if (!deep || !deep->generated || !deep->real)
        return fpkit::fitScoreCurve(measured);
    // Leaving out the pairs of set `left` keeps the ratio independent of that set. kNoSetLeftOut
    // matches no set, so every pair is kept.
    const RateRatio r = measureRateRatio(deep->real->without(left), *deep->generated);
    if (ratio)
        *ratio = r;
    return fpkit::fitScoreCurve(measured, *deep->generated, r.used);
}
