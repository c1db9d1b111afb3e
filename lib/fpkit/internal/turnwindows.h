#pragma once
// What the comparison of every cylinder of one print against the cylinders
// of the other (turnwindowloop.h) gives: local similarities by bucket.

#include "fpkit/internal/cylinders.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace fpkit::detail {

// Local similarities fall in these many buckets of (0, 1], so the strongest
// local pairs are found by counting instead of by partial sorting.
inline constexpr std::size_t kSimilarityBuckets = 256;
using SimilarityHistogram = std::array<std::uint16_t, kSimilarityBuckets>;

inline std::size_t bucketOf(float similarity)
{
    return std::min(kSimilarityBuckets - 1, std::size_t(similarity * float(kSimilarityBuckets)));
}

} // namespace fpkit::detail
