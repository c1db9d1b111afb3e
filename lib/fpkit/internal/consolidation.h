#pragma once
// From local similarities to one score: the best local pairs reinforce one
// another when their mutual distances and angles agree in both prints.

#include "fpkit/internal/cylinders.h"

#include <vector>

namespace fpkit::detail {

struct PointPair {
    int a = 0;  // index into the first set's points
    int b = 0;  // index into the second set's points
    float support = 0;
};

struct Consolidation {
    float similarity = 0;          // 0..1, uncalibrated
    std::vector<PointPair> pairs;  // minutiae paired one to one under the best alignment, closest first
};

Consolidation consolidate(const CylinderSet& a, const CylinderSet& b);

}  // namespace fpkit::detail
