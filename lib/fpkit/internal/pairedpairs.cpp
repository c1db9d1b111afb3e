#include "fpkit/internal/pairedpairs.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

namespace fpkit::detail {

std::size_t pairedLocalPairs(const CylinderSet &a, const CylinderSet &b, const std::vector<PointPair> &paired, std::size_t limit,
                             std::vector<PointPair> &local)
{
    static_assert(parameters::kMaxMatchMinutiae <= 128, "cylinder indices fit the tables below");
    // Cylinders lie in direction order: find each minutia's cylinder.
    std::array<std::uint8_t, 128> cylinderA{}, cylinderB{};
    for (std::size_t c = 0; c < a.cylinders.size(); ++c)
        cylinderA[a.cylinders[c].point] = std::uint8_t(c);
    for (std::size_t c = 0; c < b.cylinders.size(); ++c)
        cylinderB[b.cylinders[c].point] = std::uint8_t(c);
    local.clear();
    for (const PointPair &pair : paired) {
        const float similarity = cylinderSimilarity(a.cylinders[cylinderA[std::size_t(pair.a)]],
                                                    b.cylinders[cylinderB[std::size_t(pair.b)]]);
        // Relaxation weighs a pair by its own strength: pairs that do not compare add nothing.
        if (similarity > 0)
            local.push_back({pair.a, pair.b, similarity});
    }
    const std::size_t kept = std::min(limit, local.size());
    std::partial_sort(local.begin(), local.begin() + std::ptrdiff_t(kept), local.end(),
                      [](const PointPair &x, const PointPair &y) { return x.support > y.support; });
    local.resize(kept);
    return kept;
}

float pairStretchedMinutiae(const CylinderSet &a, const CylinderSet &b, const Alignment &t, std::vector<PointPair> &paired,
                            std::vector<std::uint64_t> &keys)
{
    static_assert(parameters::kMaxMatchMinutiae <= 128, "minutia indices fit the tables below");
    std::array<bool, 128> usedA{}, usedB{};
    float cx = 0, cy = 0, w = 0;
    for (const PointPair &pair : paired) {
        cx += pair.support * a.points[std::size_t(pair.a)].x;
        cy += pair.support * a.points[std::size_t(pair.a)].y;
        w += pair.support;
        usedA[std::size_t(pair.a)] = usedB[std::size_t(pair.b)] = true;
    }
    if (w <= 0)
        return 0;
    cx /= w;
    cy /= w;
    keys.clear();
    // Squared distances throughout: the share of its reach a candidate uses
    // orders the same squared.
    constexpr float kStrain2 = parameters::kPairingStrain * parameters::kPairingStrain;
    constexpr float kFixedReach2 = parameters::kPairingDistancePx * parameters::kPairingDistancePx;
    // The reach of a candidate is taken at whichever of its two minutiae
    // lies farther out, so that it is the same either way round.
    std::array<float, 128> outA;
    float farthestA = 0;
    for (std::size_t k = 0; k < a.points.size(); ++k) {
        outA[k] = (a.points[k].x - cx) * (a.points[k].x - cx) + (a.points[k].y - cy) * (a.points[k].y - cy);
        farthestA = std::max(farthestA, outA[k]);
    }
    for (std::size_t l = 0; l < b.points.size(); ++l) {
        if (usedB[l])
            continue;
        float x, y;
        t.apply(b.points[l].x, b.points[l].y, x, y);
        const float outB = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        // No candidate of this minutia reaches farther than this.
        const float widest2 = kStrain2 * std::max(farthestA, outB);
        if (widest2 <= kFixedReach2)
            continue;
        const float widest = std::sqrt(widest2) + 0.01f;
        const float turned = b.points[l].direction + t.angle;
        // The points of a lie by x: only those within the widest reach across.
        auto k = std::size_t(
            std::partition_point(a.points.begin(), a.points.end(), [&](const MatchPoint &m) { return m.x < x - widest; })
            - a.points.begin());
        for (; k < a.points.size() && a.points[k].x <= x + widest; ++k) {
            const float dx = a.points[k].x - x, dy = a.points[k].y - y;
            const float d2 = dx * dx + dy * dy;
            const float reach2 = kStrain2 * std::max(outA[k], outB);
            if (d2 <= reach2 && reach2 > kFixedReach2 && !usedA[k] && turnedAlike(a.points[k].direction, turned))
                keys.push_back(closePairKey(d2 / reach2, int(k), int(l)));
        }
    }
    // By the share of its reach each candidate uses: a mate far out may
    // stray further than one near the centre.
    std::sort(keys.begin(), keys.end());
    float added = 0;
    for (const std::uint64_t key : keys) {
        const std::size_t k = (key >> 16) & 0xFFFFu, l = key & 0xFFFFu;
        if (usedA[k] || usedB[l])
            continue;
        usedA[k] = usedB[l] = true;
        paired.push_back({int(k), int(l), 1.0f - std::sqrt(std::bit_cast<float>(std::uint32_t(key >> 32)))});
        added += std::sqrt(a.points[k].weight * b.points[l].weight);
    }
    return added;
}

} // namespace fpkit::detail
