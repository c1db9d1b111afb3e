#pragma once
// Local structures around each minutia: bit-coded cylinders recording where
// the neighbours lie and how they are turned relative to the central minutia.

#include "fpkit/parameters.h"
#include "fpkit/template.h"

#include <array>
#include <cstdint>
#include <vector>

namespace fpkit::detail {

inline constexpr int kCellsPerSection = parameters::kCylinderCells * parameters::kCylinderCells;
inline constexpr int kWordsPerSection = (kCellsPerSection + 63) / 64;
inline constexpr int kCylinderWords = kWordsPerSection * parameters::kCylinderSections;

struct Cylinder {
    std::array<std::uint64_t, kCylinderWords> bits{};    // section after section
    std::array<std::uint64_t, kWordsPerSection> valid{}; // cells inside the print
};

// A minutia as the matcher sees it, with the index it has in its template.
struct MatchPoint {
    float x = 0;
    float y = 0;
    float direction = 0;  // radians
    float weight = 1;     // trust in the minutia, from its quality
    int source = 0;
};

// Points and their cylinders, same index, ordered by x; minutiae without a
// usable cylinder are left out.
struct CylinderSet {
    std::vector<MatchPoint> points;
    std::vector<Cylinder> cylinders;
    ForegroundMap foreground;
};

CylinderSet buildCylinders(const Template& features);

// Number of cells of one section that lie inside the cylinder's circle.
int cellsInCircle();

// Similarity of two cylinders in [0, 1]; 0 when they cannot be compared.
float cylinderSimilarity(const MatchPoint& pa, const Cylinder& a, const MatchPoint& pb, const Cylinder& b);

}  // namespace fpkit::detail
