#pragma once
// The minutia pairs of the best alignment as local pairs: each carries the
// similarity of its two cylinders, so they can be relaxed as the strongest
// local pairs are. Dry prints show many false minutiae whose cylinders
// happen to resemble one another; their strongest local pairs are then
// mostly false, while the pairs the best alignment brings together are not.

#include "fpkit/internal/consolidation.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fpkit::detail {

// Fills `local` with the pairs of `paired` whose cylinders compare, at most
// `limit`, by falling cylinder similarity; returns their number.
std::size_t pairedLocalPairs(const CylinderSet &a, const CylinderSet &b, const std::vector<PointPair> &paired, std::size_t limit,
                             std::vector<PointPair> &local);

// Dry and large prints stretch as they are pressed, so a minutia far from
// where two impressions agree lands farther from its mate than the fixed
// pairing reach. Pairs, one to one and closest first, the minutiae `paired`
// leaves free under t, within a reach of kPairingStrain times the distance
// from the centre of `paired` of whichever of the two lies farther out (only
// where that passes the fixed reach, which pairing has covered). Appends them
// to `paired` and returns the weight they add, counted as pairing counts it;
// `keys` is working space.
float pairStretchedMinutiae(const CylinderSet &a, const CylinderSet &b, const Alignment &t, std::vector<PointPair> &paired,
                            std::vector<std::uint64_t> &keys);

} // namespace fpkit::detail
