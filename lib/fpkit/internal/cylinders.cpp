#include "fpkit/internal/cylinders.h"

#include "fpkit/internal/geometry.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace fpkit::detail {
namespace {

namespace p = parameters;
constexpr int kNs = p::kCylinderCells;
constexpr int kNd = p::kCylinderSections;
constexpr float kCellPx = 2.0f * p::kCylinderRadiusPx / kNs;
constexpr float kSectionRad = kTwoPi / kNd;

float cellOffset(int i) { return (float(i) - (kNs - 1) / 2.0f) * kCellPx; }

bool cellInCircle(int i, int j)
{
    return std::hypot(cellOffset(i), cellOffset(j)) <= p::kCylinderRadiusPx;
}

// Share of a normal distribution of direction differences that falls in a section.
float sectionWeight(float difference)
{
    const float s = p::kCylinderSigmaDirectionRad * std::sqrt(2.0f);
    return 0.5f * (std::erf((difference + kSectionRad / 2) / s) - std::erf((difference - kSectionRad / 2) / s));
}

struct SqrtTable {
    std::array<float, kCylinderWords * 64 + 1> root{};
    SqrtTable()
    {
        for (std::size_t i = 0; i < root.size(); ++i) root[i] = std::sqrt(float(i));
    }
};
const SqrtTable sqrtTable;

}  // namespace

int cellsInCircle()
{
    int n = 0;
    for (int i = 0; i < kNs; ++i)
        for (int j = 0; j < kNs; ++j) n += cellInCircle(i, j);
    return n;
}

CylinderSet buildCylinders(const Template& features)
{
    // The best-quality minutiae only, so the cost of a comparison stays bounded.
    std::vector<int> order(features.minutiae.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = int(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return features.minutiae[std::size_t(a)].quality > features.minutiae[std::size_t(b)].quality;
    });
    if (order.size() > p::kMaxMatchMinutiae) order.resize(p::kMaxMatchMinutiae);
    std::vector<MatchPoint> all;
    for (int index : order) {
        const Minutia& m = features.minutiae[std::size_t(index)];
        const float weight = p::kMinMinutiaWeight + (1 - p::kMinMinutiaWeight) * float(m.quality) / 255.0f;
        all.push_back({float(m.x), float(m.y), float(m.direction) * kTwoPi / 256.0f, weight, index});
    }

    const float sigma = p::kCylinderSigmaSpacePx;
    const float reach = 3 * sigma;
    const float gaussNorm = 1.0f / (sigma * std::sqrt(kTwoPi));
    const int minValid = int(std::ceil(p::kMinValidCellsRatio * float(cellsInCircle())));
    CylinderSet set;
    set.foreground = features.foreground;
    std::vector<const MatchPoint*> near;
    for (const MatchPoint& m : all) {
        near.clear();
        for (const MatchPoint& t : all)
            if (&t != &m && std::hypot(t.x - m.x, t.y - m.y) <= p::kCylinderRadiusPx + reach) near.push_back(&t);
        if (int(near.size()) < p::kMinCylinderNeighbours) continue;
        Cylinder c;
        int validCells = 0;
        const float cs = std::cos(m.direction), sn = std::sin(m.direction);
        for (int j = 0; j < kNs; ++j)
            for (int i = 0; i < kNs; ++i) {
                if (!cellInCircle(i, j)) continue;
                const float cx = m.x + cs * cellOffset(i) - sn * cellOffset(j);
                const float cy = m.y + sn * cellOffset(i) + cs * cellOffset(j);
                if (!features.foreground.atPixel(cx, cy)) continue;
                const int cell = j * kNs + i;
                c.valid[std::size_t(cell / 64)] |= std::uint64_t(1) << (cell % 64);
                ++validCells;
                float value[kNd] = {};
                for (const MatchPoint* t : near) {
                    const float d = std::hypot(t->x - cx, t->y - cy);
                    if (d > reach) continue;
                    const float spatial = gaussNorm * std::exp(-d * d / (2 * sigma * sigma));
                    const float turn = angleDifference(m.direction, t->direction);
                    for (int k = 0; k < kNd; ++k)
                        value[k] += spatial * sectionWeight(angleDifference(-kPi + (float(k) + 0.5f) * kSectionRad, turn));
                }
                for (int k = 0; k < kNd; ++k)
                    if (value[k] > p::kCylinderBitThreshold) {
                        const int bit = k * kCellsPerSection + cell;
                        c.bits[std::size_t(bit / 64)] |= std::uint64_t(1) << (bit % 64);
                    }
            }
        if (validCells < minValid) continue;
        set.points.push_back(m);
        set.cylinders.push_back(c);
    }
    // Ordered along x, so pairing finds the neighbours of a place by bisection.
    std::vector<std::size_t> byX(set.points.size());
    for (std::size_t i = 0; i < byX.size(); ++i) byX[i] = i;
    std::sort(byX.begin(), byX.end(), [&](std::size_t x, std::size_t y) { return set.points[x].x < set.points[y].x; });
    CylinderSet sorted;
    sorted.foreground = std::move(set.foreground);
    for (std::size_t i : byX) {
        sorted.points.push_back(set.points[i]);
        sorted.cylinders.push_back(set.cylinders[i]);
    }
    return sorted;
}

float cylinderSimilarity(const MatchPoint& pa, const Cylinder& a, const MatchPoint& pb, const Cylinder& b)
{
    static const int minShared = int(std::ceil(p::kMinMatchableCellsRatio * float(cellsInCircle())));
    if (std::abs(angleDifference(pa.direction, pb.direction)) > p::kMaxDirectionDifferenceRad) return 0;
    std::uint64_t shared[kWordsPerSection];
    int sharedCount = 0;
    for (int w = 0; w < kWordsPerSection; ++w) {
        shared[w] = a.valid[std::size_t(w)] & b.valid[std::size_t(w)];
        sharedCount += std::popcount(shared[w]);
    }
    if (sharedCount < minShared) return 0;
    int countA = 0, countB = 0, differ = 0;
    for (int w = 0; w < kCylinderWords; ++w) {
        const std::uint64_t va = a.bits[std::size_t(w)] & shared[w % kWordsPerSection];
        const std::uint64_t vb = b.bits[std::size_t(w)] & shared[w % kWordsPerSection];
        countA += std::popcount(va);
        countB += std::popcount(vb);
        differ += std::popcount(va ^ vb);
    }
    const float norms = sqrtTable.root[std::size_t(countA)] + sqrtTable.root[std::size_t(countB)];
    if (norms == 0) return 0;
    return 1.0f - sqrtTable.root[std::size_t(differ)] / norms;
}

}  // namespace fpkit::detail
