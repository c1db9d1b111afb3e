#include "fpkit/internal/consolidation.h"

#include "fpkit/internal/geometry.h"

#include <algorithm>
#include <cmath>

namespace fpkit::detail {
namespace {

namespace p = parameters;

// How well two pairs agree: distance between the minutiae, relative turn and
// the angle each sees the other at, compared across both prints.
// Differences past these make a factor below 1/1000: the pairs disagree.
constexpr float kDistanceCutPx = p::kDistanceToleranceMidPx - 6.9f / p::kDistanceToleranceSlope;
constexpr float kAngleCutRad = p::kAngleToleranceMidRad - 6.9f / p::kAngleToleranceSlope;

float compatibility(const MatchPoint& a1, const MatchPoint& b1, const MatchPoint& a2, const MatchPoint& b2)
{
    const float d2 = std::abs(angleDifference(angleDifference(a1.direction, a2.direction),
                                              angleDifference(b1.direction, b2.direction)));
    if (d2 > kAngleCutRad) return 0;
    const float da = std::sqrt((a2.x - a1.x) * (a2.x - a1.x) + (a2.y - a1.y) * (a2.y - a1.y));
    const float db = std::sqrt((b2.x - b1.x) * (b2.x - b1.x) + (b2.y - b1.y) * (b2.y - b1.y));
    const float d1 = std::abs(da - db);
    if (d1 > kDistanceCutPx) return 0;
    const float ra = angleDifference(a1.direction, fastAtan2(a2.y - a1.y, a2.x - a1.x));
    const float rb = angleDifference(b1.direction, fastAtan2(b2.y - b1.y, b2.x - b1.x));
    const float d3 = std::abs(angleDifference(ra, rb));
    if (d3 > kAngleCutRad) return 0;
    return logistic(d1, p::kDistanceToleranceMidPx, p::kDistanceToleranceSlope) * logistic(d2, p::kAngleToleranceMidRad, p::kAngleToleranceSlope)
           * logistic(d3, p::kAngleToleranceMidRad, p::kAngleToleranceSlope);
}

Alignment fitAlignment(const CylinderSet& a, const CylinderSet& b, const std::vector<PointPair>& pairs)
{
    float ax = 0, ay = 0, bx = 0, by = 0, w = 0;
    for (const PointPair& p : pairs) {
        ax += p.support * a.points[std::size_t(p.a)].x;
        ay += p.support * a.points[std::size_t(p.a)].y;
        bx += p.support * b.points[std::size_t(p.b)].x;
        by += p.support * b.points[std::size_t(p.b)].y;
        w += p.support;
    }
    if (w <= 0) return Alignment{};
    ax /= w;
    ay /= w;
    bx /= w;
    by /= w;
    float dot = 0, cross = 0;
    for (const PointPair& p : pairs) {
        const float ux = b.points[std::size_t(p.b)].x - bx, uy = b.points[std::size_t(p.b)].y - by;
        const float vx = a.points[std::size_t(p.a)].x - ax, vy = a.points[std::size_t(p.a)].y - ay;
        dot += p.support * (ux * vx + uy * vy);
        cross += p.support * (ux * vy - uy * vx);
    }
    const float angle = std::atan2(cross, dot);
    return Alignment::of(angle, ax - (std::cos(angle) * bx - std::sin(angle) * by),
                         ay - (std::sin(angle) * bx + std::cos(angle) * by));
}

// Share of the minutiae both prints should show that pair up one to one
// under the alignment: matched^2 / (expected in A x expected in B).
struct Pairing {
    float score = 0;
    std::vector<PointPair> pairs;
};

Pairing pairUp(const CylinderSet& a, const CylinderSet& b, const Alignment& t)
{
    std::vector<std::pair<float, std::pair<int, int>>> close;
    std::vector<float> mx(b.points.size()), my(b.points.size());
    float expectedB = 0;
    for (std::size_t l = 0; l < b.points.size(); ++l) {
        t.apply(b.points[l].x, b.points[l].y, mx[l], my[l]);
        if (a.foreground.atPixel(mx[l], my[l])) expectedB += b.points[l].weight;
    }
    float expectedA = 0;
    for (const MatchPoint& m : a.points) {
        float bx, by;
        t.invert(m.x, m.y, bx, by);
        if (b.foreground.atPixel(bx, by)) expectedA += m.weight;
    }
    constexpr float kReach = p::kPairingDistancePx;
    for (std::size_t l = 0; l < b.points.size(); ++l) {
        auto k = std::lower_bound(a.points.begin(), a.points.end(), mx[l] - kReach,
                                  [](const MatchPoint& m, float x) { return m.x < x; });
        for (; k != a.points.end() && k->x <= mx[l] + kReach; ++k) {
            const float dx = k->x - mx[l], dy = k->y - my[l];
            if (std::abs(dy) > kReach) continue;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d > kReach) continue;
            if (std::abs(angleDifference(k->direction, b.points[l].direction + t.angle)) > p::kPairingAngleRad) continue;
            close.push_back({d, {int(k - a.points.begin()), int(l)}});
        }
    }
    std::sort(close.begin(), close.end());
    std::vector<bool> usedA(a.points.size()), usedB(b.points.size());
    Pairing result;
    for (const auto& [d, kl] : close) {
        if (usedA[std::size_t(kl.first)] || usedB[std::size_t(kl.second)]) continue;
        usedA[std::size_t(kl.first)] = usedB[std::size_t(kl.second)] = true;
        result.pairs.push_back({kl.first, kl.second, 1.0f - d / p::kPairingDistancePx});
    }
    float matched = 0;
    for (const PointPair& pair : result.pairs)
        matched += std::sqrt(a.points[std::size_t(pair.a)].weight * b.points[std::size_t(pair.b)].weight);
    const float ea = std::max(expectedA, float(p::kMinExpectedMinutiae));
    const float eb = std::max(expectedB, float(p::kMinExpectedMinutiae));
    result.score = std::min(1.0f, matched * matched / (ea * eb));
    return result;
}

}  // namespace

Alignment Alignment::of(float angle, float dx, float dy)
{
    return {std::cos(angle), std::sin(angle), dx, dy, angle};
}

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
    const auto stronger = [](const PointPair& x, const PointPair& y) { return x.support > y.support; };
    std::nth_element(candidates.begin(), candidates.begin() + std::ptrdiff_t(relaxed - 1), candidates.end(), stronger);
    std::sort(candidates.begin(), candidates.begin() + std::ptrdiff_t(relaxed), stronger);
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
    const float relaxedScore = total / float(wanted);
    Pairing best = pairUp(a, b, fitAlignment(a, b, result.pairs));
    // Each strong pair alone also proposes an alignment; the best one counts.
    for (std::size_t s = 0; s < std::min<std::size_t>(p::kAlignmentSeeds, result.pairs.size()); ++s) {
        const MatchPoint& pa = a.points[std::size_t(result.pairs[s].a)];
        const MatchPoint& pb = b.points[std::size_t(result.pairs[s].b)];
        const float angle = angleDifference(pa.direction, pb.direction);
        const Alignment t = Alignment::of(angle, pa.x - (std::cos(angle) * pb.x - std::sin(angle) * pb.y),
                                          pa.y - (std::sin(angle) * pb.x + std::cos(angle) * pb.y));
        Pairing tried = pairUp(a, b, t);
        if (tried.score > best.score) best = std::move(tried);
    }
    // Local agreement and global one-to-one pairing must both hold.
    result.similarity = std::sqrt(best.score * std::min(1.0f, relaxedScore * p::kRelaxedScoreScale));
    result.pairs = std::move(best.pairs);
    if (!result.pairs.empty()) result.alignment = fitAlignment(a, b, result.pairs);
    return result;
}

}  // namespace fpkit::detail
