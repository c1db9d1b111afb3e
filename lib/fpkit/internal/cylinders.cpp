#include "fpkit/internal/cylinders.h"

#include "fpkit/internal/geometry.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

namespace fpkit::detail {
namespace {

namespace p = parameters;
constexpr int kNs = p::kCylinderCells;
constexpr int kNd = p::kCylinderSections;
constexpr float kCellPx = 2.0f * p::kCylinderRadiusPx / kNs;
constexpr float kSectionRad = kTwoPi / kNd;

float cellOffset(int i)
{
    return (float(i) - (kNs - 1) / 2.0f) * kCellPx;
}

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

// Whether an offset lies clearly beyond `reach`, judged on squares with a
// margin far wider than rounding: only offsets near the edge go on to the
// exact distance, so every cylinder is built bit for bit as with the distance
// alone, without a square root for the far neighbours.
bool surelyBeyond(float dx, float dy, float reach)
{
    return dx * dx + dy * dy > reach * reach * 1.001f;
}

// The best-quality minutiae only, so the cost of a comparison stays bounded.
std::vector<MatchPoint> strongestPoints(const Template &features)
{
    std::vector<int> order(features.minutiae.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return features.minutiae[std::size_t(a)].quality > features.minutiae[std::size_t(b)].quality;
    });
    if (order.size() > p::kMaxMatchMinutiae)
        order.resize(p::kMaxMatchMinutiae);
    std::vector<MatchPoint> all;
    for (int index : order) {
        const Minutia &m = features.minutiae[std::size_t(index)];
        const float weight = p::kMinMinutiaWeight + (1 - p::kMinMinutiaWeight) * float(m.quality) / 255.0f;
        const float direction = float(m.direction) * kTwoPi / 256.0f;
        all.push_back({float(m.x), float(m.y), direction, weight, index, std::cos(direction), std::sin(direction)});
    }
    return all;
}

// How far a neighbour's contribution reaches from it, and its weight at
// distance zero.
float contributionReach()
{
    return 3 * p::kCylinderSigmaSpacePx;
}

float contributionNorm()
{
    return 1.0f / (p::kCylinderSigmaSpacePx * std::sqrt(kTwoPi));
}

// The minutiae that reach into one cylinder, with how each spreads over the
// direction sections; kept from one cylinder to the next so that building
// a template allocates them once.
struct Neighbourhood {
    std::vector<const MatchPoint *> near;
    std::vector<std::array<float, kNd>> sections;
};

void gatherNeighbours(const MatchPoint &m, const std::vector<MatchPoint> &all, Neighbourhood &around)
{
    const float reach = p::kCylinderRadiusPx + contributionReach();
    around.near.clear();
    for (const MatchPoint &t : all)
        if (&t != &m && !surelyBeyond(t.x - m.x, t.y - m.y, reach) && std::hypot(t.x - m.x, t.y - m.y) <= reach)
            around.near.push_back(&t);
}

// How a neighbour spreads over the direction sections depends on its turn
// alone, not on the cell: worked out once per neighbour here instead of
// once per cell it reaches.
void spreadOverSections(const MatchPoint &m, Neighbourhood &around)
{
    around.sections.resize(around.near.size());
    for (std::size_t n = 0; n < around.near.size(); ++n) {
        const float turn = angleDifference(m.direction, around.near[n]->direction);
        for (int k = 0; k < kNd; ++k)
            around.sections[n][std::size_t(k)] = sectionWeight(angleDifference(-kPi + (float(k) + 0.5f) * kSectionRad, turn));
    }
}

// Marks the cells of `c` that lie on the print and sets the bits of the
// sections the neighbours fill enough; answers the number of valid cells.
int fillCells(const MatchPoint &m, const Neighbourhood &around, const ForegroundMap &foreground, Cylinder &c)
{
    const float sigma = p::kCylinderSigmaSpacePx;
    const float reach = contributionReach();
    const float gaussNorm = contributionNorm();
    int validCells = 0;
    const float cs = std::cos(m.direction), sn = std::sin(m.direction);
    for (int j = 0; j < kNs; ++j)
        for (int i = 0; i < kNs; ++i) {
            if (!cellInCircle(i, j))
                continue;
            const float cx = m.x + cs * cellOffset(i) - sn * cellOffset(j);
            const float cy = m.y + sn * cellOffset(i) + cs * cellOffset(j);
            if (!foreground.atPixel(cx, cy))
                continue;
            const int cell = j * kNs + i;
            c.valid[std::size_t(cell / 64)] |= std::uint64_t(1) << (cell % 64);
            ++validCells;
            float value[kNd] = {};
            for (std::size_t n = 0; n < around.near.size(); ++n) {
                const MatchPoint *t = around.near[n];
                if (surelyBeyond(t->x - cx, t->y - cy, reach))
                    continue;
                const float d = std::hypot(t->x - cx, t->y - cy);
                if (d > reach)
                    continue;
                const float spatial = gaussNorm * std::exp(-d * d / (2 * sigma * sigma));
                for (int k = 0; k < kNd; ++k)
                    value[k] += spatial * around.sections[n][std::size_t(k)];
            }
            for (int k = 0; k < kNd; ++k)
                if (value[k] > p::kCylinderBitThreshold) {
                    const int bit = k * kCellsPerSection + cell;
                    c.bits[std::size_t(bit / 64)] |= std::uint64_t(1) << (bit % 64);
                }
        }
    return validCells;
}

// The set bits in all, and per cell the number of its sections set, one
// bit plane per binary digit.
void countBits(Cylinder &c)
{
    int bitCount = 0;
    for (std::uint64_t word : c.bits)
        bitCount += std::popcount(word);
    c.bitCount = std::uint16_t(bitCount);
    for (int cell = 0; cell < kCellsPerSection; ++cell) {
        int sections = 0;
        for (int k = 0; k < kNd; ++k) {
            const int bit = k * kCellsPerSection + cell;
            sections += int((c.bits[std::size_t(bit / 64)] >> (bit % 64)) & 1);
        }
        for (int plane = 0; plane < kCountPlanes; ++plane)
            if ((sections >> plane) & 1)
                c.planes[std::size_t(plane)][std::size_t(cell / 64)] |= std::uint64_t(1) << (cell % 64);
    }
}

// A cylinder for every point with enough neighbours and enough of its
// cells on the print; the points without one are left out.
CylinderSet cylindersOfPoints(const Template &features, const std::vector<MatchPoint> &all)
{
    const int minValid = int(std::ceil(p::kMinValidCellsRatio * float(cellsInCircle())));
    CylinderSet set;
    set.foreground = features.foreground;
    Neighbourhood around;
    for (const MatchPoint &m : all) {
        gatherNeighbours(m, all, around);
        if (int(around.near.size()) < p::kMinCylinderNeighbours)
            continue;
        spreadOverSections(m, around);
        Cylinder c;
        const int validCells = fillCells(m, around, features.foreground, c);
        if (validCells < minValid)
            continue;
        c.validCount = std::uint16_t(validCells);
        countBits(c);
        c.dirCos = m.dirCos;
        c.dirSin = m.dirSin;
        set.points.push_back(m);
        set.cylinders.push_back(c);
    }
    return set;
}

// Ordered along x, so pairing finds the neighbours of a place by bisection.
std::vector<std::size_t> orderAlongX(const std::vector<MatchPoint> &points)
{
    std::vector<std::size_t> byX(points.size());
    for (std::size_t i = 0; i < byX.size(); ++i)
        byX[i] = i;
    std::sort(byX.begin(), byX.end(), [&](std::size_t x, std::size_t y) { return points[x].x < points[y].x; });
    return byX;
}

void takeForeground(ForegroundMap foreground, CylinderSet &sorted)
{
    sorted.foreground = std::move(foreground);
    if (std::has_single_bit(unsigned(sorted.foreground.cellPx)))
        sorted.foregroundShift = std::countr_zero(unsigned(sorted.foreground.cellPx));
}

// Flow that does not fit the map (one cell per print cell) is not used.
void takeFlow(const std::vector<FlowCell> &flow, CylinderSet &sorted)
{
    if (flow.size() != std::size_t(std::count(sorted.foreground.cells.begin(), sorted.foreground.cells.end(), 1)) || flow.empty())
        return;
    sorted.flow.resize(sorted.foreground.cells.size());
    std::size_t next = 0;
    for (std::size_t c = 0; c < sorted.foreground.cells.size(); ++c) {
        if (!sorted.foreground.cells[c])
            continue;
        const FlowCell &f = flow[next++];
        const float doubled = 2 * kPi * float(f.angle) / p::kFlowAngleSteps;
        // An unsteady cell still counts a little: its place is print.
        const float weight = float(f.steadiness) / p::kFlowSteadinessSteps + p::kFlowMinWeight;
        sorted.flow[c] = {weight * std::cos(doubled), weight * std::sin(doubled), weight};
    }
}

// The points along x; the cylinders, and the directions beside them, in
// the order of their points' directions, with where each direction bucket
// starts.
void orderPointsAndCylinders(const CylinderSet &set, const std::vector<std::size_t> &byX, CylinderSet &sorted)
{
    // Every list is sized exactly: a terminal holds a hundred thousand of
    // these, and growth by doubling would leave a third of that memory unused.
    sorted.points.reserve(set.points.size());
    sorted.directions.reserve(set.points.size());
    sorted.cylinders.reserve(set.cylinders.size());
    for (std::size_t i : byX)
        sorted.points.push_back(set.points[i]);
    sorted.byDirection.resize(sorted.points.size());
    for (std::size_t i = 0; i < sorted.byDirection.size(); ++i)
        sorted.byDirection[i] = int(i);
    std::sort(sorted.byDirection.begin(), sorted.byDirection.end(),
              [&](int x, int y) { return sorted.points[std::size_t(x)].direction < sorted.points[std::size_t(y)].direction; });
    for (int i : sorted.byDirection) {
        sorted.directions.push_back(sorted.points[std::size_t(i)].direction);
        sorted.cylinders.push_back(set.cylinders[byX[std::size_t(i)]]);
        sorted.cylinders.back().point = std::uint16_t(i);
    }
    for (int k = 0; k <= CylinderSet::kDirectionBuckets; ++k)
        sorted.bucketStart[std::size_t(k)] = int(std::lower_bound(sorted.directions.begin(), sorted.directions.end(),
                                                                  kTwoPi * float(k) / CylinderSet::kDirectionBuckets)
                                                 - sorted.directions.begin());
}

// The points by grid cell of the pairing distance, each cell's run in
// cellPoints starting at cellStart.
void gridPoints(CylinderSet &sorted)
{
    constexpr float kGridCellPx = p::kPairingDistancePx;
    for (const MatchPoint &m : sorted.points) {
        sorted.gridColumns = std::max(sorted.gridColumns, int(m.x / kGridCellPx) + 1);
        sorted.gridRows = std::max(sorted.gridRows, int(m.y / kGridCellPx) + 1);
    }
    const auto cellOf = [&](const MatchPoint &m) { return int(m.y / kGridCellPx) * sorted.gridColumns + int(m.x / kGridCellPx); };
    sorted.cellStart.assign(std::size_t(sorted.gridColumns * sorted.gridRows + 1), 0);
    for (const MatchPoint &m : sorted.points)
        ++sorted.cellStart[std::size_t(cellOf(m) + 1)];
    for (std::size_t c = 1; c < sorted.cellStart.size(); ++c)
        sorted.cellStart[c] += sorted.cellStart[c - 1];
    sorted.cellPoints.resize(sorted.points.size());
    std::vector<int> fill(sorted.cellStart.begin(), sorted.cellStart.end() - 1);
    for (std::size_t i = 0; i < sorted.points.size(); ++i)
        sorted.cellPoints[std::size_t(fill[std::size_t(cellOf(sorted.points[i]))]++)] = int(i);
}

void laneCylinders(CylinderSet &sorted)
{
    // Every run of lanes that starts at a cylinder stays within its row.
    sorted.laneStride = sorted.cylinders.size() + CylinderSet::kCylinderLanes;
    sorted.laneWords.assign(CylinderSet::kLaneWordRows * sorted.laneStride, 0);
    sorted.laneDirCos.assign(sorted.laneStride, 1);
    sorted.laneDirSin.assign(sorted.laneStride, 0);
    for (std::size_t d = 0; d < sorted.cylinders.size(); ++d) {
        const Cylinder &c = sorted.cylinders[d];
        std::size_t row = 0;
        for (std::uint64_t word : c.bits)
            sorted.laneWords[row++ * sorted.laneStride + d] = word;
        for (std::uint64_t word : c.valid)
            sorted.laneWords[row++ * sorted.laneStride + d] = word;
        for (const auto &plane : c.planes)
            for (std::uint64_t word : plane)
                sorted.laneWords[row++ * sorted.laneStride + d] = word;
        sorted.laneWords[row * sorted.laneStride + d] = 0xFFFFFFFFu - c.point;
        sorted.laneDirCos[d] = c.dirCos;
        sorted.laneDirSin[d] = c.dirSin;
    }
}

// Where the padding lanes lie: farther from every place than any reach.
constexpr float kPaddingLanePx = 1e6f;

void lanePoints(CylinderSet &sorted)
{
    const std::size_t lanes = (sorted.points.size() + CylinderSet::kLanes - 1) / CylinderSet::kLanes * CylinderSet::kLanes;
    sorted.laneX.assign(lanes, kPaddingLanePx);
    sorted.laneY.assign(lanes, kPaddingLanePx);
    for (std::size_t i = 0; i < sorted.points.size(); ++i) {
        sorted.laneX[i] = sorted.points[i].x;
        sorted.laneY[i] = sorted.points[i].y;
    }
}

void laneFlow(CylinderSet &sorted)
{
    CylinderSet::FlowLanes &lanesOfFlow = sorted.flowLanes;
    const std::size_t flowCells = std::size_t(
        std::count_if(sorted.flow.begin(), sorted.flow.end(), [](const CylinderSet::FlowVector &f) { return f.weight != 0; }));
    const std::size_t flowLanes = (flowCells + CylinderSet::kLanes - 1) / CylinderSet::kLanes * CylinderSet::kLanes;
    for (std::vector<float> *lane : {&lanesOfFlow.x, &lanesOfFlow.y, &lanesOfFlow.cos2, &lanesOfFlow.sin2, &lanesOfFlow.weight})
        lane->reserve(flowLanes);
    for (std::size_t c = 0; c < sorted.flow.size(); ++c) {
        const CylinderSet::FlowVector &f = sorted.flow[c];
        if (f.weight == 0)
            continue;
        const std::size_t columns = std::size_t(sorted.foreground.columns);
        lanesOfFlow.x.push_back((float(c % columns) + 0.5f) * float(sorted.foreground.cellPx));
        lanesOfFlow.y.push_back((float(c / columns) + 0.5f) * float(sorted.foreground.cellPx));
        lanesOfFlow.cos2.push_back(f.cos2);
        lanesOfFlow.sin2.push_back(f.sin2);
        lanesOfFlow.weight.push_back(f.weight);
    }
    lanesOfFlow.count = lanesOfFlow.x.size();
    lanesOfFlow.x.resize(flowLanes, -kPaddingLanePx);
    lanesOfFlow.y.resize(flowLanes, -kPaddingLanePx);
    lanesOfFlow.cos2.resize(flowLanes, 0);
    lanesOfFlow.sin2.resize(flowLanes, 0);
    lanesOfFlow.weight.resize(flowLanes, 0);
}

void padPrintCells(CylinderSet &sorted)
{
    sorted.printCells.reserve(sorted.foreground.cells.size() + 4);
    sorted.printCells.assign(sorted.foreground.cells.begin(), sorted.foreground.cells.end());
    sorted.printCells.resize(sorted.printCells.size() + 4, 0);
}

} // namespace

int cellsInCircle()
{
    int n = 0;
    for (int i = 0; i < kNs; ++i)
        for (int j = 0; j < kNs; ++j)
            n += cellInCircle(i, j);
    return n;
}

CylinderSet buildCylinders(const Template &features)
{
    CylinderSet set = cylindersOfPoints(features, strongestPoints(features));
    const std::vector<std::size_t> byX = orderAlongX(set.points);
    CylinderSet sorted;
    takeForeground(std::move(set.foreground), sorted);
    takeFlow(features.flow, sorted);
    orderPointsAndCylinders(set, byX, sorted);
    gridPoints(sorted);
    laneCylinders(sorted);
    lanePoints(sorted);
    laneFlow(sorted);
    padPrintCells(sorted);
    return sorted;
}

} // namespace fpkit::detail
