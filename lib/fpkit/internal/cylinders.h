#pragma once
// Local structures around each minutia: bit-coded cylinders recording where
// the neighbours lie and how they are turned relative to the central minutia.

#include "fpkit/parameters.h"
#include "fpkit/template.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

namespace fpkit::detail {

inline constexpr int kCellsPerSection = parameters::kCylinderCells * parameters::kCylinderCells;
inline constexpr int kWordsPerSection = (kCellsPerSection + 63) / 64;
inline constexpr int kCylinderWords = kWordsPerSection * parameters::kCylinderSections;

// The cylinder carries what comparing it needs of its minutia, so the
// comparison loop reads one record per minutia, front to back.
// Set sections per cell, as binary digits in three bit planes.
inline constexpr int kCountPlanes = 3;
static_assert(parameters::kCylinderSections < (1 << kCountPlanes), "the planes count every section of a cell");

struct Cylinder {
    std::array<std::uint64_t, kCylinderWords> bits{};    // section after section
    std::array<std::uint64_t, kWordsPerSection> valid{}; // cells inside the print
    // Plane p holds digit p of each cell's count of set sections, so the set
    // bits within any mask of cells take three counts instead of one per section.
    std::array<std::array<std::uint64_t, kWordsPerSection>, kCountPlanes> planes{};
    float dirCos = 1; // direction of its minutia
    float dirSin = 0;
    std::uint16_t validCount = 0; // set cells of valid
    std::uint16_t bitCount = 0;   // set cells of bits (all within valid)
    std::uint16_t point = 0;      // index of its minutia in the set's points
};

// A minutia as the matcher sees it, with the index it has in its template.
struct MatchPoint {
    float x = 0;
    float y = 0;
    float direction = 0; // radians
    float weight = 1;    // trust in the minutia, from its quality
    int source = 0;
    float dirCos = 1; // of direction, kept so comparisons need no trigonometry
    float dirSin = 0;
};

// Points ordered by x, and their cylinders ordered by direction; minutiae
// without a usable cylinder are left out.
struct CylinderSet {
    std::vector<MatchPoint> points;
    std::vector<Cylinder> cylinders; // same order as byDirection
    ForegroundMap foreground;
    // log2 of the foreground cell side when it is a power of two (as every
    // extracted template has it), else -1: pairing looks a cell up for every
    // minutia under every alignment, and a shift is far cheaper than a division.
    int foregroundShift = -1;
    // Indices of points by direction in [0, 2 pi), with those directions:
    // comparisons look only at minutiae turned little enough to compare.
    std::vector<int> byDirection;
    std::vector<float> directions;
    // Where each of kDirectionBuckets equal arcs of [0, 2 pi) starts in
    // byDirection, so a comparison finds its turn window without bisection.
    static constexpr int kDirectionBuckets = 64;
    std::array<int, kDirectionBuckets + 1> bucketStart{};
    // First position in byDirection whose direction is at least `from`.
    std::size_t firstAtLeast(float from) const
    {
        std::size_t d = bucketBefore(from);
        while (d < directions.size() && directions[d] < from)
            ++d;
        return d;
    }
    // First position in byDirection whose direction is above `to`.
    std::size_t firstAbove(float to) const
    {
        std::size_t d = bucketBefore(to);
        while (d < directions.size() && directions[d] <= to)
            ++d;
        return d;
    }
    // A position at or before that of every direction from `at` on.
    std::size_t bucketBefore(float at) const
    {
        const int bucket = std::clamp(int(at * (kDirectionBuckets / 6.28318531f)) - 1, 0, kDirectionBuckets);
        return std::size_t(bucketStart[std::size_t(bucket)]);
    }
    // Points by square cells as wide as the pairing reach, so pairing finds
    // the neighbours of a place in the 3 x 3 cells around it.
    int gridColumns = 0;
    int gridRows = 0;
    std::vector<int> cellStart; // gridColumns x gridRows + 1 offsets into cellPoints
    std::vector<int> cellPoints;
    // The points' coordinates side by side, padded with far-away points to
    // whole vectors of kLanes, for the pairing on vector lanes.
    static constexpr std::size_t kLanes = 16;
    std::vector<float> laneX, laneY;
    // The cylinders' words side by side, for comparing one cylinder with
    // kCylinderLanes at once: row after row, the six section words, the
    // valid cells, the three count planes and 2^32 - 1 minus the point's
    // index (kLaneWordRows rows of laneStride words, each padded with empty
    // cylinders), then the directions' cosines and sines (laneStride each).
    static constexpr std::size_t kCylinderLanes = 8;
    static constexpr std::size_t kLaneWordRows = kCylinderWords + kWordsPerSection + kCountPlanes * kWordsPerSection + 1;
    std::size_t laneStride = 0;
    std::vector<std::uint64_t> laneWords;
    std::vector<float> laneDirCos, laneDirSin;
    // The foreground map's cells, then a few off the print: places off the
    // map look at the first of those (the cell count), so a look-up needs no
    // branch, and a vector unit may read any cell as four bytes.
    std::vector<std::uint8_t> printCells;
    // Ridge flow per cell of the foreground map as a doubled angle, so that
    // agreement is a dot product, scaled by its steadiness (0 off the print);
    // empty when the template carries none.
    struct FlowVector {
        float cos2 = 0;
        float sin2 = 0;
        float weight = 0;
    };
    std::vector<FlowVector> flow;
    // The cells with flow (weight above 0) in map order, side by side for
    // vector lanes: their centres, doubled angle and weight, padded to whole
    // vectors of kLanes with cells off the map.
    struct FlowLanes {
        std::size_t count = 0;
        std::vector<float> x, y, cos2, sin2, weight;
    } flowLanes;
};

CylinderSet buildCylinders(const Template &features);

// Number of cells of one section that lie inside the cylinder's circle.
int cellsInCircle();

namespace cylindermetrics {
// Fixed for a run, computed once at start-up so the comparison loop finds
// them without a guard: the cosine bound of the turn, the fewest shared cells,
// and the square roots of every possible count of set bits.
inline const float kMinCosTurn = std::cos(parameters::kMaxDirectionDifferenceRad);
inline const int kMinShared = int(std::ceil(parameters::kMinMatchableCellsRatio * float(cellsInCircle())));
inline const std::array<float, kCylinderWords * 64 + 1> kSqrt = [] {
    std::array<float, kCylinderWords * 64 + 1> roots{};
    for (std::size_t i = 0; i < roots.size(); ++i)
        roots[i] = std::sqrt(float(i));
    return roots;
}();
} // namespace cylindermetrics

// Whether two cylinders are turned little enough to compare at all.
inline bool turnComparable(const Cylinder &a, const Cylinder &b)
{
    return !(a.dirCos * b.dirCos + a.dirSin * b.dirSin < cylindermetrics::kMinCosTurn);
}

// The similarity from the set bits within the cells both cylinders cover:
// those that differ, and those of each side.
inline float similarityOfCounts(int differ, int countA, int countB)
{
    using cylindermetrics::kSqrt;
    const float norms = kSqrt[std::size_t(countA)] + kSqrt[std::size_t(countB)];
    if (norms == 0)
        return 0;
    return 1.0f - kSqrt[std::size_t(differ)] / norms;
}

// Similarity of two cylinders in [0, 1]; 0 when they cannot be compared.
// Inline: a comparison of two templates calls it for every pair of minutiae.
inline float cylinderSimilarity(const Cylinder &a, const Cylinder &b)
{
    using namespace cylindermetrics;
    if (!turnComparable(a, b))
        return 0;
    std::uint64_t shared[kWordsPerSection];
    int sharedCount = 0;
    for (int w = 0; w < kWordsPerSection; ++w) {
        shared[w] = a.valid[std::size_t(w)] & b.valid[std::size_t(w)];
        sharedCount += std::popcount(shared[w]);
    }
    if (sharedCount < kMinShared)
        return 0;
    int countA = 0, countB = 0, differ = 0;
    for (int w = 0; w < kCylinderWords; ++w)
        differ += std::popcount((a.bits[std::size_t(w)] ^ b.bits[std::size_t(w)]) & shared[w % kWordsPerSection]);
    for (int plane = 0; plane < kCountPlanes; ++plane)
        for (int w = 0; w < kWordsPerSection; ++w) {
            countA += std::popcount(a.planes[std::size_t(plane)][std::size_t(w)] & shared[w]) << plane;
            countB += std::popcount(b.planes[std::size_t(plane)][std::size_t(w)] & shared[w]) << plane;
        }
    return similarityOfCounts(differ, countA, countB);
}

} // namespace fpkit::detail
