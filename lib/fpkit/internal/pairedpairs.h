#pragma once
// The minutia pairs of the best alignment as local pairs: each carries the
// similarity of its two cylinders, so they can be relaxed as the strongest
// local pairs are. Dry prints show many false minutiae whose cylinders
// happen to resemble one another; their strongest local pairs are then
// mostly false, while the pairs the best alignment brings together are not.

#include "fpkit/internal/consolidation.h"

#include <cstddef>
#include <vector>

namespace fpkit::detail {

// Fills `local` with the pairs of `paired` whose cylinders compare, at most
// `limit`, by falling cylinder similarity; returns their number.
std::size_t pairedLocalPairs(const CylinderSet &a, const CylinderSet &b, const std::vector<PointPair> &paired, std::size_t limit,
                             std::vector<PointPair> &local);

} // namespace fpkit::detail
