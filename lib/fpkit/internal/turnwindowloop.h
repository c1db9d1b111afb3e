#pragma once
// The hottest loop of a search: every cylinder of one print against the
// cylinders of the other turned little enough to compare. A template over
// the cylinder comparison, so each instruction set gets its own copy with
// the comparison inlined (a call per pair would cost more than it saves).
// Its own copy per translation unit: a unit may compile it for a wider
// instruction set (by including this header after its target pragma), and
// that copy must never stand in for the plain one.

#include "fpkit/internal/cylinders.h"
#include "fpkit/internal/geometry.h"
#include "fpkit/internal/turnwindows.h"

#include <bit>
#include <cstdint>

namespace fpkit::detail {
namespace {

// Writes the local pairs of a and b that compare above 0 to `out` (room
// for every pair) as sortable keys, counts them by bucket in `histogram`
// (which starts at zero) and returns their number. Keys: similarity bits
// above, then the indices reversed, so the strongest come first and ties
// fall by index whatever the order of comparison.
template <class Similarity>
std::size_t compareTurnWindows(const CylinderSet &a, const CylinderSet &b, std::uint64_t *out, SimilarityHistogram &histogram,
                               Similarity similarity)
{
    std::size_t count = 0;
    // Only minutiae of b within the turn limit of each minutia of a, found
    // in b's direction order (the window may wrap past 2 pi). Both sides go
    // in direction order, so the windows slide along b's cylinders.
    const auto compareRange = [&](const Cylinder &ca, float from, float to) {
        for (std::size_t d = b.firstAtLeast(from); d < b.directions.size() && b.directions[d] <= to; ++d) {
            const Cylinder &cb = b.cylinders[d];
            const float s = similarity(ca, cb);
            if (s <= 0)
                continue;
            ++histogram[bucketOf(s)];
            out[count++] = (std::uint64_t(std::bit_cast<std::uint32_t>(s)) << 32)
                           | (0xFFFFFFFFu - ((std::uint32_t(ca.point) << 16) | std::uint32_t(cb.point)));
        }
    };
    constexpr float kTurn = parameters::kMaxDirectionDifferenceRad + 0.01f; // the exact test is in the comparison
    for (std::size_t k = 0; k < a.cylinders.size(); ++k) {
        const Cylinder &ca = a.cylinders[k];
        const float from = a.directions[k] - kTurn, to = a.directions[k] + kTurn;
        if (from < 0) {
            compareRange(ca, from + kTwoPi, kTwoPi);
            compareRange(ca, 0, to);
        } else if (to >= kTwoPi) {
            compareRange(ca, from, kTwoPi);
            compareRange(ca, 0, to - kTwoPi);
        } else {
            compareRange(ca, from, to);
        }
    }
    return count;
}

} // namespace
} // namespace fpkit::detail
