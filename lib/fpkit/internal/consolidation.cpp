#include "fpkit/internal/consolidation.h"

#include "fpkit/calibration.h"
#include "fpkit/internal/geometry.h"
#include "fpkit/internal/pairedpairs.h"
#include "fpkit/internal/residualfield.h"
#include "fpkit/internal/turnwindowloop.h"
#include "fpkit/internal/vectorcylinders.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

namespace fpkit::detail {
namespace {

namespace p = parameters;

// How well two pairs agree: distance between the minutiae, relative turn and
// the angle each sees the other at, compared across both prints.
// Differences past these make a factor below 1/1000: the pairs disagree.
constexpr float kDistanceCutPx = p::kDistanceToleranceMidPx - 6.9f / p::kDistanceToleranceSlope;
constexpr float kAngleCutRad = p::kAngleToleranceMidRad - 6.9f / p::kAngleToleranceSlope;

// Pairs clearly past the distance cut, told without a square root:
// |da - db| >= |da^2 - db^2| / sqrt(2 (da^2 + db^2)), less the stretch at
// most kSkinStretchShare (da^2 + db^2) / sqrt(2 (da^2 + db^2)) of it (see
// nearLocalPairs), and the room to spare covers rounding, so this never
// turns away a pair compatibility() keeps.
constexpr float kDistancePretestPx = kDistanceCutPx + 0.05f;
constexpr float kApartFactor = 2 * kDistancePretestPx * kDistancePretestPx;

// How well two local pairs agree, from their differences (agreeingPairs).
float compatibility(float distance, float turn, float bearing)
{
    return logistic(distance, p::kDistanceToleranceMidPx, p::kDistanceToleranceSlope)
           * logistic(turn, p::kAngleToleranceMidRad, p::kAngleToleranceSlope)
           * logistic(bearing, p::kAngleToleranceMidRad, p::kAngleToleranceSlope);
}

Alignment fitAlignment(const CylinderSet &a, const CylinderSet &b, const std::vector<PointPair> &pairs)
{
    float ax = 0, ay = 0, bx = 0, by = 0, w = 0;
    for (const PointPair &p : pairs) {
        ax += p.support * a.points[std::size_t(p.a)].x;
        ay += p.support * a.points[std::size_t(p.a)].y;
        bx += p.support * b.points[std::size_t(p.b)].x;
        by += p.support * b.points[std::size_t(p.b)].y;
        w += p.support;
    }
    if (w <= 0)
        return Alignment{};
    ax /= w;
    ay /= w;
    bx /= w;
    by /= w;
    float dot = 0, cross = 0;
    for (const PointPair &p : pairs) {
        const float ux = b.points[std::size_t(p.b)].x - bx, uy = b.points[std::size_t(p.b)].y - by;
        const float vx = a.points[std::size_t(p.a)].x - ax, vy = a.points[std::size_t(p.a)].y - ay;
        dot += p.support * (ux * vx + uy * vy);
        cross += p.support * (ux * vy - uy * vx);
    }
    const float angle = std::atan2(cross, dot);
    return Alignment::of(angle, ax - (std::cos(angle) * bx - std::sin(angle) * by),
                         ay - (std::sin(angle) * bx + std::cos(angle) * by));
}

// The index of the print cell of the foreground map at a place, or -1 off
// the print: the same test as ForegroundMap::atPixel, inlined, since pairing
// asks it for every minutia of both prints under every alignment tried.
inline std::ptrdiff_t foregroundCell(const CylinderSet &set, float x, float y)
{
    const ForegroundMap &f = set.foreground;
    if (x < 0 || y < 0)
        return -1;
    const int cx = set.foregroundShift >= 0 ? int(x) >> set.foregroundShift : int(x) / f.cellPx;
    const int cy = set.foregroundShift >= 0 ? int(y) >> set.foregroundShift : int(y) / f.cellPx;
    if (cx >= f.columns || cy >= f.rows)
        return -1;
    const std::size_t cell = std::size_t(cy) * std::size_t(f.columns) + std::size_t(cx);
    return f.cells[cell] != 0 ? std::ptrdiff_t(cell) : -1;
}

inline bool inForeground(const CylinderSet &set, float x, float y)
{
    return foregroundCell(set, x, y) >= 0;
}

// Share of the minutiae both prints should show that pair up one to one
// under the alignment: matched^2 / (expected in A x expected in B).
struct Pairing {
    float score = 0;
    std::vector<PointPair> pairs;
};

// An alignment proposed by one local pair, with the local pairs it carries into place.
struct Proposal {
    int carried = 0;
    Alignment alignment;
};

// Working space of one comparison, kept per thread so the comparison loop
// of an identification allocates nothing once warm.
struct Scratch {
    std::vector<PointPair> candidates;
    std::vector<PointPair> fewest; // the strongest local pairs the screening relaxes, kept for the hold
    std::vector<std::uint64_t> keys;
    // Per relaxed pair, the others it agrees with and how well.
    struct Agreement {
        std::uint32_t pair;
        float compatibility;
    };
    std::array<std::array<Agreement, p::kMaxRelaxationPairs>, p::kMaxRelaxationPairs> agreeing;
    std::array<std::uint8_t, p::kMaxRelaxationPairs> agreeingCount{};
    LocalPairLanes places;
    // Pairs of them whose differences are within the cuts, and those differences.
    std::array<std::uint16_t, localPairsRoom(p::kMaxRelaxationPairs)> kept;
    std::array<std::array<float, localPairsRoom(p::kMaxRelaxationPairs)>, 3> differences;
    std::array<std::uint16_t, localPairsRoom(p::kMaxRelaxationPairs)> near; // pairs of them not clearly apart
    std::vector<float> lambda, next;
    std::vector<std::size_t> order;
    std::vector<std::uint64_t> close; // keys of the pairs within reach (closePairKey)
    std::vector<float> mx, my;
    ResidualField field;
    Pairing tried, best, refitted;
    std::vector<PointPair> scored;
    std::vector<Proposal> proposals;
    LocalPairLanes localPairLanes;
    SimilarityHistogram histogram;
    std::size_t compared = 0;     // local pairs that compared above 0, of the last strongestLocalPairKeys
    bool histogramFilled = false; // whether that call counted them in `histogram` (the plain path does)
};

// Whether a place lies on the print, as foregroundCell() tells, without a
// branch where the cell side is a power of two: pairing asks it for every
// minutia of both prints under every alignment, and the answer follows no
// pattern a branch predictor could learn.
inline bool onPrint(const CylinderSet &set, float x, float y)
{
    if (set.foregroundShift < 0)
        return inForeground(set, x, y);
    const ForegroundMap &f = set.foreground;
    const int cx = int(x) >> set.foregroundShift, cy = int(y) >> set.foregroundShift;
    const bool inside = (x >= 0) & (y >= 0) & (cx < f.columns) & (cy < f.rows);
    return set.printCells[inside ? std::size_t(cy) * std::size_t(f.columns) + std::size_t(cx) : f.cells.size()] != 0;
}

// Moves each of b's minutiae, at its place under the alignment in s.mx,
// s.my, further by the field of the residuals of `pairs` (residualfield.h).
void moveWithTheSkin(const CylinderSet &a, const CylinderSet &b, const std::vector<PointPair> &pairs, Scratch &s)
{
    ResidualField &field = s.field;
    field.clear();
    for (const PointPair &q : pairs) {
        const MatchPoint &m = a.points[std::size_t(q.a)];
        const std::size_t l = std::size_t(q.b);
        field.add(s.mx[l], s.my[l], m.x - s.mx[l], m.y - s.my[l]);
    }
    for (std::size_t l = 0; l < b.points.size(); ++l)
        field.move(s.mx[l], s.my[l]);
}

// Pairs a's minutiae with b's under t; with `movedBy` (pairs found under
// t), b's minutiae are first moved with the skin near those pairs.
void pairUp(const CylinderSet &a, const CylinderSet &b, const Alignment &t, Scratch &s, Pairing &result,
            const std::vector<PointPair> *movedBy = nullptr)
{
    // Written through a pointer: the room is kept, never shrunk.
    auto &close = s.close;
    if (close.size() < closePairsRoom(a, b))
        close.resize(closePairsRoom(a, b));
    auto &mx = s.mx;
    auto &my = s.my;
    mx.resize(b.laneX.size());
    my.resize(b.laneX.size());
    const bool vector = vectorCylinders() && a.foregroundShift >= 0 && b.foregroundShift >= 0;
    float expectedA, expectedB;
    if (vector) {
        expectedB = weightOnPrintVector(b, t, false, a, mx.data(), my.data());
        expectedA = weightOnPrintVector(a, t, true, b, nullptr, nullptr);
    } else {
        expectedB = weightOnPrint(b, t, false, a, mx.data(), my.data());
        expectedA = weightOnPrint(a, t, true, b, nullptr, nullptr);
    }
    if (movedBy)
        moveWithTheSkin(a, b, *movedBy, s);
    const std::size_t count = vector ? findClosePairsVector(a, b, mx.data(), my.data(), t.angle, close.data())
                                     : findClosePairs(a, b, mx.data(), my.data(), t.angle, close.data());

    const std::span<std::uint64_t> found(close.data(), count);
    std::sort(found.begin(), found.end());
    // Minutia indices stay below 128 (kMaxMatchMinutiae).
    std::uint64_t usedA[2] = {0, 0}, usedB[2] = {0, 0};
    result.pairs.clear();
    for (const std::uint64_t key : found) {
        const int k = int((key >> 16) & 0xFFFFu), l = int(key & 0xFFFFu);
        const std::uint64_t bitA = std::uint64_t(1) << (k % 64), bitB = std::uint64_t(1) << (l % 64);
        if ((usedA[k / 64] & bitA) || (usedB[l / 64] & bitB))
            continue;
        usedA[k / 64] |= bitA;
        usedB[l / 64] |= bitB;
        const float d = std::bit_cast<float>(std::uint32_t(key >> 32));
        result.pairs.push_back({k, l, 1.0f - d / p::kPairingDistancePx});
    }
    float matched = 0;
    for (const PointPair &pair : result.pairs)
        matched += std::sqrt(a.points[std::size_t(pair.a)].weight * b.points[std::size_t(pair.b)].weight);
    const float ea = std::max(expectedA, float(p::kMinExpectedMinutiae));
    const float eb = std::max(expectedB, float(p::kMinExpectedMinutiae));
    result.score = std::min(1.0f, matched * matched / (ea * eb));
}

// An alignment proposed by one local pair carries the errors of that pair's
// two minutiae: a direction a few degrees off moves the minutiae far from
// them out of the pairing reach. Fitted to every pair it brought together,
// those errors average out and the far minutiae come back within reach; the
// better of the two pairings stays in s.best. Only the best pairing is
// fitted so: fitting every proposal's found a little more, but cost a
// quarter of a comparison. Where `skinMoves`, a pairing of kMinWarpPairs
// is then paired again with b's minutiae moved by what the fit leaves of
// its pairs (moveWithTheSkin), while that pairs better.
void refitBestPairing(const CylinderSet &a, const CylinderSet &b, bool skinMoves, Scratch &s)
{
    if (s.best.pairs.size() < p::kMinRefitPairs)
        return;
    pairUp(a, b, fitAlignment(a, b, s.best.pairs), s, s.refitted);
    if (s.refitted.score > s.best.score)
        std::swap(s.best, s.refitted);
    for (int pass = 0; skinMoves && pass < p::kWarpPasses && s.best.pairs.size() >= p::kMinWarpPairs; ++pass) {
        pairUp(a, b, fitAlignment(a, b, s.best.pairs), s, s.refitted, &s.best.pairs);
        if (s.refitted.score <= s.best.score)
            break;
        std::swap(s.best, s.refitted);
    }
}

} // namespace

Alignment Alignment::of(float angle, float dx, float dy)
{
    return {std::cos(angle), std::sin(angle), dx, dy, angle};
}

float flowAgreement(const CylinderSet &a, const CylinderSet &b, const Alignment &t)
{
    const ForegroundMap &fb = b.foreground;
    const float turnCos = std::cos(2 * t.angle), turnSin = std::sin(2 * t.angle);
    float agreement = 0, weight = 0;
    for (int cy = 0; cy < fb.rows; ++cy)
        for (int cx = 0; cx < fb.columns; ++cx) {
            const CylinderSet::FlowVector &vb = b.flow[std::size_t(cy) * std::size_t(fb.columns) + std::size_t(cx)];
            if (vb.weight == 0)
                continue;
            float x, y;
            t.apply((float(cx) + 0.5f) * float(fb.cellPx), (float(cy) + 0.5f) * float(fb.cellPx), x, y);
            const std::ptrdiff_t cell = foregroundCell(a, x, y);
            if (cell < 0)
                continue;
            const CylinderSet::FlowVector &va = a.flow[std::size_t(cell)];
            // b's flow turned with the print: its doubled angle turns twice as far.
            const float turnedCos = vb.cos2 * turnCos - vb.sin2 * turnSin;
            const float turnedSin = vb.sin2 * turnCos + vb.cos2 * turnSin;
            agreement += va.cos2 * turnedCos + va.sin2 * turnedSin;
            weight += va.weight * vb.weight;
        }
    return weight > 0 ? agreement / weight : 0;
}

float weightOnPrint(const CylinderSet &from, const Alignment &t, bool back, const CylinderSet &onto, float *mx, float *my)
{
    // Adding zero leaves a sum as it is, so this is the sum of the weights
    // of the points on the print only.
    float sum = 0;
    for (std::size_t i = 0; i < from.points.size(); ++i) {
        float x, y;
        if (back)
            t.invert(from.points[i].x, from.points[i].y, x, y);
        else
            t.apply(from.points[i].x, from.points[i].y, x, y);
        if (mx) {
            mx[i] = x;
            my[i] = y;
        }
        sum += onPrint(onto, x, y) ? from.points[i].weight : 0.0f;
    }
    return sum;
}

void fillLocalPairLanes(const CylinderSet &a, const CylinderSet &b, const PointPair *pairs, std::size_t count,
                        LocalPairLanes &lanes)
{
    assert(count <= LocalPairLanes::kRoom);
    constexpr float kFarAwayPx = 1e6f;
    lanes.count = count;
    // Up to the end of the last vector the pairs reach, no further: the
    // screening fills only the first of the two.
    const std::size_t filled = (count + CylinderSet::kLanes - 1) / CylinderSet::kLanes * CylinderSet::kLanes;
    for (std::size_t i = 0; i < filled; ++i) {
        const bool pair = i < count;
        const MatchPoint &ma = a.points[pair ? std::size_t(pairs[i].a) : 0];
        const MatchPoint &mb = b.points[pair ? std::size_t(pairs[i].b) : 0];
        lanes.ax[i] = pair ? ma.x : kFarAwayPx;
        lanes.ay[i] = pair ? ma.y : kFarAwayPx;
        lanes.aDirection[i] = ma.direction;
        lanes.bx[i] = pair ? mb.x : -kFarAwayPx;
        lanes.by[i] = pair ? mb.y : -kFarAwayPx;
        lanes.bDirection[i] = mb.direction;
        lanes.a[i] = pair ? pairs[i].a : 0;
    }
}

int carriedMinutiae(const LocalPairLanes &pairs, const Alignment &t)
{
    // Distinct minutiae of a only: one minutia paired several ways is one piece of evidence.
    std::uint64_t carriedA[2] = {0, 0};
    for (std::size_t i = 0; i < pairs.count; ++i) {
        float x, y;
        t.apply(pairs.bx[i], pairs.by[i], x, y);
        const float dx = x - pairs.ax[i], dy = y - pairs.ay[i];
        if (dx * dx + dy * dy > p::kPairingDistancePx * p::kPairingDistancePx)
            continue;
        if (!turnedAlike(pairs.aDirection[i], pairs.bDirection[i] + t.angle))
            continue;
        carriedA[pairs.a[i] / 64 % 2] |= std::uint64_t(1) << (pairs.a[i] % 64);
    }
    return std::popcount(carriedA[0]) + std::popcount(carriedA[1]);
}

std::size_t agreeingPairs(const LocalPairLanes &pairs, const std::uint16_t *near, std::size_t count, float distanceCut,
                          float angleCut, float stretchShare, std::uint16_t *kept, float *distance, float *turn, float *bearing)
{
    std::size_t found = 0;
    for (std::size_t n = 0; n < count; ++n) {
        const std::size_t i = near[n] >> 8, k = near[n] & 0xFFu;
        // Distances first: they turn away most pairs, and for less than the turn.
        const float da = std::sqrt((pairs.ax[k] - pairs.ax[i]) * (pairs.ax[k] - pairs.ax[i])
                                   + (pairs.ay[k] - pairs.ay[i]) * (pairs.ay[k] - pairs.ay[i]));
        const float db = std::sqrt((pairs.bx[k] - pairs.bx[i]) * (pairs.bx[k] - pairs.bx[i])
                                   + (pairs.by[k] - pairs.by[i]) * (pairs.by[k] - pairs.by[i]));
        const float d1 = stretchedDifference(da, db, stretchShare);
        if (d1 > distanceCut)
            continue;
        const float d2 = std::abs(angleDifference(angleDifference(pairs.aDirection[i], pairs.aDirection[k]),
                                                  angleDifference(pairs.bDirection[i], pairs.bDirection[k])));
        if (d2 > angleCut)
            continue;
        const float ra = angleDifference(pairs.aDirection[i], fastAtan2(pairs.ay[k] - pairs.ay[i], pairs.ax[k] - pairs.ax[i]));
        const float rb = angleDifference(pairs.bDirection[i], fastAtan2(pairs.by[k] - pairs.by[i], pairs.bx[k] - pairs.bx[i]));
        const float d3 = std::abs(angleDifference(ra, rb));
        if (d3 > angleCut)
            continue;
        kept[found] = std::uint16_t(n);
        distance[found] = d1;
        turn[found] = d2;
        bearing[found++] = d3;
    }
    return found;
}

std::size_t nearLocalPairs(const float *ax, const float *ay, const float *bx, const float *by, std::size_t count,
                           float apartFactor, float stretchShare, std::uint16_t *out)
{
    std::size_t found = 0;
    for (std::size_t i = 0; i < count; ++i)
        for (std::size_t k = i + 1; k < count; ++k) {
            const float da2 = (ax[k] - ax[i]) * (ax[k] - ax[i]) + (ay[k] - ay[i]) * (ay[k] - ay[i]);
            const float db2 = (bx[k] - bx[i]) * (bx[k] - bx[i]) + (by[k] - by[i]) * (by[k] - by[i]);
            const float excess = std::abs(da2 - db2) - stretchShare * (da2 + db2);
            if (!(excess > 0 && excess * excess > apartFactor * (da2 + db2)))
                out[found++] = std::uint16_t(i << 8 | k);
        }
    return found;
}

std::size_t findClosePairs(const CylinderSet &a, const CylinderSet &b, const float *mx, const float *my, float turn,
                           std::uint64_t *keys)
{
    std::size_t count = 0;
    constexpr float kReach = p::kPairingDistancePx;
    for (std::size_t l = 0; l < b.points.size(); ++l) {
        // Cells of one grid row lie together in cellPoints, so each row of
        // the reach is one run of points.
        if (mx[l] < -kReach || my[l] < -kReach)
            continue;
        const int gx0 = int(std::max(0.0f, mx[l] - kReach) / kReach);
        const int gx1 = std::min(a.gridColumns - 1, int((mx[l] + kReach) / kReach));
        const int gy0 = int(std::max(0.0f, my[l] - kReach) / kReach);
        const int gy1 = std::min(a.gridRows - 1, int((my[l] + kReach) / kReach));
        if (gx0 > gx1 || gy0 > gy1)
            continue;
        const float turned = b.points[l].direction + turn;
        for (int gy = gy0; gy <= gy1; ++gy) {
            const std::size_t row = std::size_t(gy * a.gridColumns);
            const int end = a.cellStart[row + std::size_t(gx1) + 1];
            for (int c = a.cellStart[row + std::size_t(gx0)]; c < end; ++c) {
                const int k = a.cellPoints[std::size_t(c)];
                const MatchPoint &m = a.points[std::size_t(k)];
                const float dx = m.x - mx[l], dy = m.y - my[l];
                const float d2 = dx * dx + dy * dy;
                if (d2 > kReach * kReach || !turnedAlike(m.direction, turned))
                    continue;
                keys[count++] = closePairKey(std::sqrt(d2), k, int(l));
            }
        }
    }
    return count;
}

namespace {

// The keys (as compareTurnWindows writes them) of the strongest local
// pairs of two prints: at most `limit`, strongest first, in scratch.keys.
// Returns their number.
std::size_t strongestLocalPairKeys(const CylinderSet &a, const CylinderSet &b, std::size_t limit, Scratch &scratch)
{
    std::vector<std::uint64_t> &keys = scratch.keys;
    if (vectorCylinders()) {
        if (keys.size() < strongestRoom(limit))
            keys.resize(strongestRoom(limit));
        scratch.compared = strongestLocalPairKeysVector(a, b, limit, keys.data());
        scratch.histogramFilled = false;
        return std::min(limit, scratch.compared);
    }
    // Written through a pointer into room for every pair: the loop below is
    // the hottest of a search, and a push checks the room every time.
    if (keys.size() < a.cylinders.size() * b.cylinders.size())
        keys.resize(a.cylinders.size() * b.cylinders.size());
    auto &histogram = scratch.histogram;
    histogram.fill(0);
    const std::size_t count = compareTurnWindows(a, b, keys.data(), histogram,
                                                 [](const Cylinder &x, const Cylinder &y) { return cylinderSimilarity(x, y); });
    // Each row's turn window takes every cylinder of b at most once.
    assert(count <= keys.size());
    scratch.compared = count;
    scratch.histogramFilled = true;
    const std::size_t relaxed = std::min(limit, count);
    if (relaxed == 0)
        return 0;
    // Only the keys in the top buckets holding `relaxed` of them can be
    // among the strongest; the partial sort runs over those few.
    std::size_t lowest = kSimilarityBuckets, above = 0;
    while (above < relaxed)
        above += histogram[--lowest];
    // A key lies in those buckets when its similarity is at least the
    // lowest bucket's floor (exact: the scale is a power of two).
    const std::uint64_t floorKey = std::uint64_t(std::bit_cast<std::uint32_t>(float(lowest) / float(kSimilarityBuckets))) << 32;
    const auto strong = std::partition(keys.begin(), keys.begin() + std::ptrdiff_t(count),
                                       [floorKey](std::uint64_t key) { return key >= floorKey; });
    std::nth_element(keys.begin(), keys.begin() + std::ptrdiff_t(relaxed - 1), strong, std::greater<>());
    std::sort(keys.begin(), keys.begin() + std::ptrdiff_t(relaxed), std::greater<>());
    return relaxed;
}

// The strongest local pairs of two prints: at most `limit`, strongest
// first, in scratch.candidates. Returns their number.
std::size_t strongestLocalPairs(const CylinderSet &a, const CylinderSet &b, std::size_t limit, Scratch &scratch)
{
    const std::size_t relaxed = strongestLocalPairKeys(a, b, limit, scratch);
    const std::vector<std::uint64_t> &keys = scratch.keys;
    std::vector<PointPair> &candidates = scratch.candidates;
    candidates.resize(relaxed);
    for (std::size_t k = 0; k < relaxed; ++k) {
        const std::uint32_t indices = 0xFFFFFFFFu - std::uint32_t(keys[k]);
        candidates[k] = {int(indices >> 16), int(indices & 0xFFFFu), std::bit_cast<float>(std::uint32_t(keys[k] >> 32))};
    }
    return relaxed;
}

// How many of the strongest pairs carry the score of two prints with this
// many minutiae (the smaller count).
int wantedPairs(std::size_t minutiae)
{
    return p::kMinScoredPairs
           + int(std::lround(logistic(float(minutiae), p::kScoredPairsMidMinutiae, p::kScoredPairsSlope)
                             * float(p::kMaxScoredPairs - p::kMinScoredPairs)));
}

// Relaxation over the first `relaxed` local pairs of scratch.candidates:
// the pairs that kept most of their strength carry the score, and stay in
// scratch.scored, strongest first.
float relax(const CylinderSet &a, const CylinderSet &b, std::size_t relaxed, int wanted, Scratch &scratch)
{
    const std::vector<PointPair> &candidates = scratch.candidates;
    // Few pairs agree with one another (about one in ten), so each pair
    // keeps only the list of those that do, by rising index: the sums below
    // then add the same terms in the same order as over every pair.
    assert(relaxed <= p::kMaxRelaxationPairs);
    auto &agreeing = scratch.agreeing;
    auto &agreeingCount = scratch.agreeingCount;
    std::fill_n(agreeingCount.begin(), relaxed, std::uint8_t(0));
    // Most pairs fail on distance alone: that test runs first over all of
    // them, on the coordinates laid out side by side for vector lanes.
    LocalPairLanes &places = scratch.places;
    fillLocalPairLanes(a, b, candidates.data(), relaxed, places);
    const float *const ax = places.ax.data(), *const ay = places.ay.data();
    const float *const bx = places.bx.data(), *const by = places.by.data();
    auto &near = scratch.near;
    // Templates without ridge flow keep their scores: their curve was fitted on rigid distances.
    const float stretch = a.flow.empty() || b.flow.empty() ? 0.0f : p::kSkinStretchShare;
    const std::size_t nearCount = vectorCylinders()
                                      ? nearLocalPairsVector(ax, ay, bx, by, relaxed, kApartFactor, stretch, near.data())
                                      : nearLocalPairs(ax, ay, bx, by, relaxed, kApartFactor, stretch, near.data());
    auto &kept = scratch.kept;
    auto &[distance, turn, bearing] = scratch.differences;
    const std::size_t keptCount = vectorCylinders()
                                      ? agreeingPairsVector(places, near.data(), nearCount, kDistanceCutPx, kAngleCutRad, stretch,
                                                            kept.data(), distance.data(), turn.data(), bearing.data())
                                      : agreeingPairs(places, near.data(), nearCount, kDistanceCutPx, kAngleCutRad, stretch,
                                                      kept.data(), distance.data(), turn.data(), bearing.data());
    // By i, then k: each list gets its pairs by rising index.
    for (std::size_t n = 0; n < keptCount; ++n) {
        const std::size_t i = near[kept[n]] >> 8, k = near[kept[n]] & 0xFFu;
        const float c = compatibility(distance[n], turn[n], bearing[n]);
        if (c == 0)
            continue;
        agreeing[i][agreeingCount[i]++] = {std::uint32_t(k), c};
        agreeing[k][agreeingCount[k]++] = {std::uint32_t(i), c};
    }
    std::vector<float> &lambda = scratch.lambda;
    std::vector<float> &next = scratch.next;
    lambda.resize(relaxed);
    next.resize(relaxed);
    for (std::size_t i = 0; i < relaxed; ++i)
        lambda[i] = candidates[i].support;
    const float spread = relaxed > 1 ? 1.0f / float(relaxed - 1) : 0.0f;
    for (int round = 0; round < p::kRelaxationRounds; ++round) {
        for (std::size_t i = 0; i < relaxed; ++i) {
            float sum = 0;
            for (std::size_t n = 0; n < agreeingCount[i]; ++n)
                sum += agreeing[i][n].compatibility * lambda[agreeing[i][n].pair];
            next[i] = p::kRelaxationKeep * lambda[i] + (1 - p::kRelaxationKeep) * sum * spread;
        }
        lambda.swap(next);
    }

    // What each pair kept of its strength, divided once per pair rather than
    // once per comparison of the sort (the same quotients, so the same order).
    std::vector<float> &share = next;
    for (std::size_t i = 0; i < relaxed; ++i)
        share[i] = lambda[i] / candidates[i].support;
    std::vector<std::size_t> &order = scratch.order;
    order.resize(relaxed);
    for (std::size_t i = 0; i < relaxed; ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) { return share[x] > share[y]; });
    const int scored = std::min(int(relaxed), wanted);
    float total = 0;
    std::vector<PointPair> &strongest = scratch.scored;
    strongest.clear();
    for (int i = 0; i < scored; ++i) {
        const std::size_t k = order[std::size_t(i)];
        total += lambda[k];
        strongest.push_back({candidates[k].a, candidates[k].b, lambda[k]});
    }
    // Fewer usable pairs than wanted count as zeros, so tiny overlaps score low.
    return total / float(wanted);
}

// The screening stage's figure: the relaxation of the few strongest of the
// local pairs in scratch.candidates (the first of them are the same pairs
// the full relaxation starts from, so nothing is compared twice).
float screeningRelaxation(const CylinderSet &a, const CylinderSet &b, std::size_t relaxed, int wanted, Scratch &scratch)
{
    return relax(a, b, std::min(relaxed, p::kScreeningPairs), wanted, scratch);
}

// The relaxed factor, lifted where it is weak by the relaxation of the pairs
// of the best alignment (in scratch.best), measured on the same chance scale
// (chanceScale()), never above `cap`.
float liftedRelaxedFactor(const CylinderSet &a, const CylinderSet &b, float relaxedFactor, int wanted, float cap, float chance,
                          Scratch &scratch)
{
    if (relaxedFactor >= cap)
        return relaxedFactor;
    const std::size_t relaxed = pairedLocalPairs(a, b, scratch.best.pairs, p::kMaxRelaxationPairs, scratch.candidates);
    if (relaxed == 0)
        return relaxedFactor;
    const float paired = relax(a, b, relaxed, wanted, scratch) * p::kPairedRelaxedScoreScale * chance;
    return std::max(relaxedFactor, std::min(paired, cap));
}

// The histogram bucket of the local similarity that the strongest
// kChanceLocalShare of all compared local pairs of two prints reach. Right
// after strongestLocalPairs the strongest `relaxed` of them lie sorted in
// scratch.keys, and the rank asked for is nearly always among them; else
// the pairs are counted by bucket (compared again unless the plain path
// counted them already).
std::size_t chanceBucket(const CylinderSet &a, const CylinderSet &b, std::size_t relaxed, Scratch &scratch)
{
    const std::size_t total = scratch.compared;
    if (total == 0)
        return kSimilarityBuckets;
    // The fewest pairs from the top that make up the share.
    const std::size_t rank = std::size_t(std::ceil(p::kChanceLocalShare * float(total)));
    if (rank <= relaxed)
        return bucketOf(std::bit_cast<float>(std::uint32_t(scratch.keys[rank - 1] >> 32)));
    SimilarityHistogram &histogram = scratch.histogram;
    if (!scratch.histogramFilled) {
        std::vector<std::uint64_t> &keys = scratch.keys;
        if (keys.size() < a.cylinders.size() * b.cylinders.size())
            keys.resize(a.cylinders.size() * b.cylinders.size());
        histogram.fill(0);
        compareTurnWindows(a, b, keys.data(), histogram,
                           [](const Cylinder &x, const Cylinder &y) { return cylinderSimilarity(x, y); });
    }
    std::size_t bucket = kSimilarityBuckets;
    for (std::size_t above = 0; bucket > 0 && above < rank;)
        above += histogram[--bucket];
    return bucket;
}

// The factor on the relaxation scores of two prints for how strong their
// chance local pairs are: the reference level over the middle of the
// chanceBucket, to kChanceLocalExponent.
float chanceScale(std::size_t bucket)
{
    const float level = (float(bucket) + 0.5f) / float(kSimilarityBuckets);
    const float ratio = p::kChanceLocalReference / level;
    static_assert(p::kChanceLocalExponent == 1.5f, "ratio * sqrt(ratio) is the power");
    return ratio * std::sqrt(ratio);
}

// Just under the lowest similarity a screened search looks for: prints the
// screening turns away stay below it, however far they are lifted.
float belowScreenedScores()
{
    static const float below = std::nextafter(lowestSimilarityOf(p::kScreeningMinScore), 0.0f);
    return below;
}

// The similarity of two prints; a comparison calls it with its thread's
// working space, so it allocates nothing once warm. With a floor, pairs
// that cannot reach it may stop early with any value below it; screening
// also stops those whose relaxation scores, of the few strongest local pairs
// and then of all relaxed, stay under kScreeningCut.
float consolidateInto(const CylinderSet &a, const CylinderSet &b, Scratch &scratch, float floor = 0, bool screening = false)
{
    // The pairs of the best alignment stay in scratch.best.pairs, the
    // alignment is fitted by the caller that wants it.
    scratch.best.pairs.clear();
    scratch.best.score = 0;
    // Without the ridge flow of both prints the minutiae alone score, on
    // their own scale: the floor moves to that scale (a hair lower, so that
    // rounding never turns away a pair that reaches it).
    const bool withFlow = !a.flow.empty() && !b.flow.empty();
    if (!withFlow)
        floor = minutiaeOnlyOfFlowScale(floor) * 0.9999f;
    // Templates without ridge flow keep their scores: their relaxation is never lifted.
    const float liftCap = withFlow ? p::kPairedRelaxedFactorCap : 0.0f;
    const std::size_t na = a.points.size(), nb = b.points.size();
    if (na == 0 || nb == 0)
        return 0;
    const std::size_t relaxed = strongestLocalPairs(a, b, std::min({na, nb, p::kMaxRelaxationPairs}), scratch);
    if (relaxed == 0)
        return 0;
    const int wanted = wantedPairs(std::min(na, nb));
    // A search turns away, unpaired, the prints whose relaxation of the few
    // strongest local pairs or of all of them stays under kScreeningCut; a
    // comparison holds them under the lowest screened score, so that a search
    // finds exactly what a comparison scores at its threshold. Outside a
    // search the few are relaxed only for a score that the hold could lower.
    if (screening && screeningRelaxation(a, b, relaxed, wanted, scratch) < p::kScreeningCut)
        return 0;
    if (!screening)
        scratch.fewest.assign(scratch.candidates.begin(),
                              scratch.candidates.begin() + std::ptrdiff_t(std::min(relaxed, p::kScreeningPairs)));
    // Templates without ridge flow keep their scores: their curve was fitted on the plain factor.
    const float chance = withFlow ? chanceScale(chanceBucket(a, b, relaxed, scratch)) : 1.0f;
    const float relaxedScore = relax(a, b, relaxed, wanted, scratch);
    const float relaxedFactor = std::min(1.0f, relaxedScore * p::kRelaxedScoreScale * chance);
    // The pairing score is at most 1, so this factor, as far as it can be
    // lifted, bounds the result: returned as the bound, so that a caller
    // learns how far below its floor the pair stays.
    if (const float bound = std::sqrt(std::max(relaxedFactor, liftCap)); bound < floor)
        return withFlow ? bound : flowScaleOfMinutiaeOnly(bound);
    if (screening && relaxedScore < p::kScreeningCut)
        return 0;
    const std::vector<PointPair> &candidates = scratch.candidates;
    const std::vector<PointPair> &strongest = scratch.scored;
    // Each strong pair alone also proposes an alignment. Pairing every
    // proposal is the dearest step of a comparison, so the proposals are
    // first ranked by how many of the strongest local pairs they carry into
    // place, and only the leaders are paired; the best one counts.
    const std::size_t seeds = std::min<std::size_t>(p::kAlignmentSeeds, strongest.size());
    auto &proposals = scratch.proposals;
    proposals.clear();
    LocalPairLanes &lanes = scratch.localPairLanes;
    fillLocalPairLanes(a, b, candidates.data(), candidates.size(), lanes);
    for (std::size_t s = 0; s < seeds; ++s) {
        const MatchPoint &pa = a.points[std::size_t(strongest[s].a)];
        const MatchPoint &pb = b.points[std::size_t(strongest[s].b)];
        const float angle = angleDifference(pa.direction, pb.direction);
        const Alignment t = Alignment::of(angle, pa.x - (std::cos(angle) * pb.x - std::sin(angle) * pb.y),
                                          pa.y - (std::sin(angle) * pb.x + std::cos(angle) * pb.y));
        proposals.push_back({vectorCylinders() ? carriedMinutiaeVector(lanes, t) : carriedMinutiae(lanes, t), t});
    }
    std::stable_sort(proposals.begin(), proposals.end(),
                     [](const Proposal &x, const Proposal &y) { return x.carried > y.carried; });
    // Prints that no proposal brings several local pairs into place are
    // different fingers: they score nothing, without the cost of pairing.
    if (proposals.empty() || proposals.front().carried < p::kMinCarriedPairs)
        return 0;
    const float carriedFloor = p::kPairedCarriedShare * float(proposals.front().carried);
    std::size_t paired = 1;
    while (paired < std::min(proposals.size(), p::kPairedAlignmentSeeds) && float(proposals[paired].carried) >= carriedFloor)
        ++paired;
    proposals.resize(paired);
    Pairing &best = scratch.best;
    pairUp(a, b, fitAlignment(a, b, strongest), scratch, best);
    for (const Proposal &proposal : proposals) {
        pairUp(a, b, proposal.alignment, scratch, scratch.tried);
        if (scratch.tried.score > best.score)
            std::swap(best, scratch.tried);
    }
    // Templates without ridge flow keep their scores: their pairing stays rigid.
    refitBestPairing(a, b, withFlow, scratch);
    // Local agreement and global one-to-one pairing must both hold.
    const float minutiae = std::sqrt(best.score * liftedRelaxedFactor(a, b, relaxedFactor, wanted, liftCap, chance, scratch));
    const auto held = [&](float similarity) {
        if (similarity <= belowScreenedScores())
            return similarity;
        if (relaxedScore < p::kScreeningCut)
            return belowScreenedScores();
        if (!screening) {
            scratch.candidates = scratch.fewest;
            if (screeningRelaxation(a, b, scratch.candidates.size(), wanted, scratch) < p::kScreeningCut)
                return belowScreenedScores();
        }
        return similarity;
    };
    if (!withFlow)
        return held(flowScaleOfMinutiaeOnly(minutiae));
    // The flow agreement only lowers the similarity, and only by its square
    // root. Taken whole, or joined by factors for what strangers' best
    // pairings show more often than a finger's (pairs differing in kind,
    // pairs spread over the whole reach, paired minutiae bunched in part of
    // the overlap, crowded overlaps), it cost more touches of dry and small
    // prints at the terminal's threshold than it held strangers back: those
    // prints show the same signs.
    if (minutiae < floor)
        return minutiae;
    if (best.pairs.empty())
        return 0;
    const Alignment fitted = fitAlignment(a, b, best.pairs);
    const float flow = vectorCylinders() && a.foregroundShift >= 0 ? flowAgreementVector(a, b, fitted)
                                                                   : flowAgreement(a, b, fitted);
    return held(minutiae * std::sqrt(std::max(0.0f, flow)));
}

Scratch &threadScratch()
{
    thread_local Scratch scratch;
    return scratch;
}

} // namespace

Consolidation consolidate(const CylinderSet &a, const CylinderSet &b)
{
    Scratch &scratch = threadScratch();
    Consolidation result;
    result.similarity = consolidateInto(a, b, scratch);
    result.pairs = scratch.best.pairs;
    if (!result.pairs.empty())
        result.alignment = fitAlignment(a, b, result.pairs);
    return result;
}

float similarity(const CylinderSet &a, const CylinderSet &b)
{
    return consolidateInto(a, b, threadScratch());
}

float similarityAtLeast(const CylinderSet &a, const CylinderSet &b, float floor, bool screening)
{
    return consolidateInto(a, b, threadScratch(), floor, screening);
}

float screeningScore(const CylinderSet &a, const CylinderSet &b)
{
    const std::size_t na = a.points.size(), nb = b.points.size();
    Scratch &scratch = threadScratch();
    const std::size_t relaxed = na == 0 || nb == 0
                                    ? 0
                                    : strongestLocalPairs(a, b, std::min({na, nb, p::kMaxRelaxationPairs}), scratch);
    if (relaxed == 0)
        return 0;
    const int wanted = wantedPairs(std::min(na, nb));
    const float few = screeningRelaxation(a, b, relaxed, wanted, scratch);
    return std::min(few, relax(a, b, relaxed, wanted, scratch));
}

} // namespace fpkit::detail
