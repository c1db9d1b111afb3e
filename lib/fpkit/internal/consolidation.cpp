#include "fpkit/internal/consolidation.h"

#include "fpkit/internal/geometry.h"

#include <algorithm>
#include <cmath>

namespace fpkit::detail {
namespace {

namespace p = parameters;

// How well two pairs agree: distance between the minutiae, relative turn and
// the angle each sees the other at, compared across both prints.
float compatibility(const MatchPoint& a1, const MatchPoint& b1, const MatchPoint& a2, const MatchPoint& b2)
{
    const float da = std::hypot(a2.x - a1.x, a2.y - a1.y);
    const float db = std::hypot(b2.x - b1.x, b2.y - b1.y);
    const float d1 = std::abs(da - db);
    const float d2 = std::abs(angleDifference(angleDifference(a1.direction, a2.direction),
                                              angleDifference(b1.direction, b2.direction)));
    const float ra = angleDifference(a1.direction, std::atan2(a2.y - a1.y, a2.x - a1.x));
    const float rb = angleDifference(b1.direction, std::atan2(b2.y - b1.y, b2.x - b1.x));
    const float d3 = std::abs(angleDifference(ra, rb));
    return logistic(d1, p::kDistanceToleranceMidPx, p::kDistanceToleranceSlope)
           * logistic(d2, p::kAngleToleranceMidRad, p::kAngleToleranceSlope)
           * logistic(d3, p::kAngleToleranceMidRad, p::kAngleToleranceSlope);
}

}  // namespace

Consolidation consolidate(const CylinderSet& a, const CylinderSet& b)
{
    Consolidation result;
    const std::size_t na = a.points.size(), nb = b.points.size();
    if (na == 0 || nb == 0) return result;

    std::vector<PointPair> candidates;
    candidates.reserve(na * nb / 2);
    for (std::size_t i = 0; i < na; ++i)
        for (std::size_t j = 0; j < nb; ++j) {
            const float s = cylinderSimilarity(a.points[i], a.cylinders[i], b.points[j], b.cylinders[j]);
            if (s > 0) candidates.push_back({int(i), int(j), s});
        }
    if (candidates.empty()) return result;

    const std::size_t relaxed = std::min({na, nb, p::kMaxRelaxationPairs, candidates.size()});
    std::partial_sort(candidates.begin(), candidates.begin() + std::ptrdiff_t(relaxed), candidates.end(),
                      [](const PointPair& x, const PointPair& y) { return x.support > y.support; });
    candidates.resize(relaxed);

    std::vector<float> rho(relaxed * relaxed, 0.0f);
    for (std::size_t i = 0; i < relaxed; ++i)
        for (std::size_t k = i + 1; k < relaxed; ++k) {
            const PointPair& x = candidates[i];
            const PointPair& y = candidates[k];
            const float c = compatibility(a.points[std::size_t(x.a)], b.points[std::size_t(x.b)],
                                          a.points[std::size_t(y.a)], b.points[std::size_t(y.b)]);
            rho[i * relaxed + k] = rho[k * relaxed + i] = c;
        }
    std::vector<float> lambda(relaxed), next(relaxed);
    for (std::size_t i = 0; i < relaxed; ++i) lambda[i] = candidates[i].support;
    const float spread = relaxed > 1 ? 1.0f / float(relaxed - 1) : 0.0f;
    for (int round = 0; round < p::kRelaxationRounds; ++round) {
        for (std::size_t i = 0; i < relaxed; ++i) {
            float sum = 0;
            for (std::size_t k = 0; k < relaxed; ++k) sum += rho[i * relaxed + k] * lambda[k];
            next[i] = p::kRelaxationKeep * lambda[i] + (1 - p::kRelaxationKeep) * sum * spread;
        }
        lambda.swap(next);
    }

    // The pairs that kept most of their strength through relaxation carry the score.
    std::vector<std::size_t> order(relaxed);
    for (std::size_t i = 0; i < relaxed; ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
        return lambda[x] / candidates[x].support > lambda[y] / candidates[y].support;
    });
    const float minutiae = float(std::min(na, nb));
    const int wanted = p::kMinScoredPairs + int(std::lround(logistic(minutiae, p::kScoredPairsMidMinutiae, p::kScoredPairsSlope)
                                                            * float(p::kMaxScoredPairs - p::kMinScoredPairs)));
    const int scored = std::min(int(relaxed), wanted);
    float total = 0;
    for (int i = 0; i < scored; ++i) {
        const std::size_t k = order[std::size_t(i)];
        total += lambda[k];
        result.pairs.push_back({candidates[k].a, candidates[k].b, lambda[k]});
    }
    // Fewer usable pairs than wanted count as zeros, so tiny overlaps score low.
    result.similarity = total / float(wanted);
    return result;
}

}  // namespace fpkit::detail
