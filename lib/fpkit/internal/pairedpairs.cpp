/*
 * Turns the minutia pairs of an alignment into local pairs, each scored by the similarity of its
 * two cylinders, and keeps up to `limit` of the strongest.
 */
#include "fpkit/internal/pairedpairs.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace fpkit::detail {

std::size_t pairedLocalPairs(const CylinderSet &a, const CylinderSet &b, const std::vector<PointPair> &paired, std::size_t limit,
                             std::vector<PointPair> &local)
{
    static_assert(parameters::kMaxMatchMinutiae <= 128, "cylinder indices fit the tables below");
    // Cylinders lie in direction order: find each minutia's cylinder.
    std::array<std::uint8_t, 128> cylinderA{}, cylinderB{};
    // Each cylinder names its minutia in `point`, so these tables turn a pair's minutia indices
    // into cylinder positions directly.
    for (std::size_t c = 0; c < a.cylinders.size(); ++c)
        cylinderA[a.cylinders[c].point] = std::uint8_t(c);
    for (std::size_t c = 0; c < b.cylinders.size(); ++c)
        cylinderB[b.cylinders[c].point] = std::uint8_t(c);
    // With no comparing pair, `local` stays empty and 0 is returned.
    local.clear();
    for (const PointPair &pair : paired) {
        const float similarity = cylinderSimilarity(a.cylinders[cylinderA[std::size_t(pair.a)]],
                                                    b.cylinders[cylinderB[std::size_t(pair.b)]]);
        // Relaxation weighs a pair by its own strength: pairs that do not compare add nothing.
        if (similarity > 0)
            local.push_back({pair.a, pair.b, similarity});
    }
    // Only the first `kept` are ordered: 40 comparing pairs with limit 12 bring the 12 strongest
    // to the front, and the resize drops the other 28; ties fall in no set order.
    const std::size_t kept = std::min(limit, local.size());
    std::partial_sort(local.begin(), local.begin() + std::ptrdiff_t(kept), local.end(),
                      [](const PointPair &x, const PointPair &y) { return x.support > y.support; });
    local.resize(kept);
    return kept;
}

} // namespace fpkit::detail
