#pragma once
// From local similarities to one score: the best local pairs reinforce one
// another when their mutual distances and angles agree in both prints.

#include "fpkit/internal/cylinders.h"
#include "fpkit/internal/geometry.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

namespace fpkit::detail {

struct PointPair {
    int a = 0; // index into the first set's points
    int b = 0; // index into the second set's points
    float support = 0;
};

// Rotation and shift carrying the second print's coordinates onto the first's.
struct Alignment {
    float cosA = 1, sinA = 0, dx = 0, dy = 0, angle = 0;
    static Alignment of(float angle, float dx, float dy);
    void apply(float x, float y, float &ox, float &oy) const
    {
        ox = cosA * x - sinA * y + dx;
        oy = sinA * x + cosA * y + dy;
    }
    void invert(float x, float y, float &ox, float &oy) const
    {
        const float ux = x - dx, uy = y - dy;
        ox = cosA * ux + sinA * uy;
        oy = -sinA * ux + cosA * uy;
    }
};

struct Consolidation {
    float similarity = 0;         // 0..1, uncalibrated
    std::vector<PointPair> pairs; // minutiae paired one to one under the best alignment, closest first
    Alignment alignment;          // fitted to those pairs
};

// A pair of minutiae within the pairing reach under an alignment, as a
// sortable key: the distance's bits above (a distance is never negative,
// so its bits sort as it does), then a's index, then b's (both below 2^16).
inline std::uint64_t closePairKey(float distance, int a, int b)
{
    return (std::uint64_t(std::bit_cast<std::uint32_t>(distance)) << 32) | (std::uint64_t(a) << 16) | std::uint64_t(b);
}

// Whether a minutia of a and one of b, turned into a's frame, point close
// enough alike to pair up.
inline bool turnedAlike(float directionA, float turnedB)
{
    return !(std::abs(angleDifference(directionA, turnedB)) > parameters::kPairingAngleRad);
}

// How well the ridge flow of the two prints agrees where they overlap under
// the alignment: the steadiness-weighted mean cosine of the doubled angle
// between them, 1 when it runs the same everywhere, 0 or less for
// unrelated flow. Different fingers brought into place by a few chance
// minutiae show it; one finger, even where its minutiae are few, does not.
// flowAgreementVector (vectorcylinders.h) gives the same figure.
float flowAgreement(const CylinderSet &a, const CylinderSet &b, const Alignment &t);

// Local pairs side by side for vector lanes: the places and directions of
// their minutiae in a and in b, and the index of a's, padded with pairs far
// apart to whole vectors of kLanes.
struct LocalPairLanes {
    static constexpr std::size_t kRoom = (parameters::kMaxRelaxationPairs + CylinderSet::kLanes - 1) / CylinderSet::kLanes
                                         * CylinderSet::kLanes;
    std::size_t count = 0;
    alignas(64) std::array<float, kRoom> ax, ay, aDirection, bx, by, bDirection;
    std::array<int, kRoom> a;
};
void fillLocalPairLanes(const CylinderSet &a, const CylinderSet &b, const PointPair *pairs, std::size_t count,
                        LocalPairLanes &lanes);

// How many distinct minutiae of a the alignment carries into place with
// their local pairs: a's minutia within the pairing reach of b's, moved, and
// turned alike. carriedMinutiaeVector (vectorcylinders.h) counts the same.
int carriedMinutiae(const LocalPairLanes &pairs, const Alignment &t);

// How far apart the distances da and db between the same two minutiae in
// two prints lie, less the stretch the skin may have made of it
// (`stretchShare`, kSkinStretchShare or 0); never below 0.
inline float stretchedDifference(float da, float db, float stretchShare)
{
    // std::max(0, x), never the other order: as the vector lanes' max, it
    // gives +0 for -0, so both paths agree to the bit.
    const float stretch = stretchShare * std::max(0.0f, 0.5f * (da + db) - parameters::kSkinStretchFreePx);
    return std::max(0.0f, std::abs(da - db) - stretch);
}

// The pairs (i, k), i < k < count, of local pairs at places (ax, ay) in a
// and (bx, by) in b whose distances in the two prints may agree: all but
// those where e = |da^2 - db^2| - stretchShare (da^2 + db^2) > 0 and
// e^2 > apartFactor (da^2 + db^2), which turns away no pair whose
// stretchedDifference is within sqrt(apartFactor / 2). Written to
// `out` as i << 8 | k, by i then k (room for localPairsRoom(count));
// returns their number. nearLocalPairsVector (vectorcylinders.h) finds
// the same.
std::size_t nearLocalPairs(const float *ax, const float *ay, const float *bx, const float *by, std::size_t count,
                           float apartFactor, float stretchShare, std::uint16_t *out);
constexpr std::size_t localPairsRoom(std::size_t count)
{
    return count * count / 2 + CylinderSet::kLanes;
}

// How well two local pairs agree is told by three differences across the
// prints: of the distance between their minutiae (stretchedDifference), of the minutiae's
// relative turn, and of the angle each minutia sees the other at. Of the
// `count` pairs (i, k) listed in `near` (as nearLocalPairs lists them),
// those whose first difference is within `distanceCut` and the others
// within `angleCut`: their positions in the list go to `kept`, their
// differences to distance, turn and bearing (room for count + kLanes
// each); returns how many. agreeingPairsVector (vectorcylinders.h) finds
// the same, to the bit.
std::size_t agreeingPairs(const LocalPairLanes &pairs, const std::uint16_t *near, std::size_t count, float distanceCut,
                          float angleCut, float stretchShare, std::uint16_t *kept, float *distance, float *turn, float *bearing);

// The sum, in point order, of the weights of the points of `from` that t
// (or, when `back`, its inverse) moves onto the print of `onto`; their moved
// places go to mx, my unless null. weightOnPrintVector (vectorcylinders.h)
// gives the same sum.
float weightOnPrint(const CylinderSet &from, const Alignment &t, bool back, const CylinderSet &onto, float *mx, float *my);

// Writes to `keys`, in no particular order, the key of every pair of a
// point of a and a point l of b, moved to (mx[l], my[l]) and turned by
// `turn`, that lies within the pairing reach and turns alike; returns
// their number. findClosePairsVector (vectorcylinders.h) finds the same.
std::size_t findClosePairs(const CylinderSet &a, const CylinderSet &b, const float *mx, const float *my, float turn,
                           std::uint64_t *keys);
// The room either needs for its keys (and for its work on the way).
inline std::size_t closePairsRoom(const CylinderSet &a, const CylinderSet &b)
{
    return a.laneX.size() * b.points.size() + CylinderSet::kLanes;
}

Consolidation consolidate(const CylinderSet &a, const CylinderSet &b);
// The similarity alone, as consolidate() gives it, without building its pairs.
float similarity(const CylinderSet &a, const CylinderSet &b);
// The similarity as similarity() gives it whenever that reaches `floor`;
// below it, often far sooner, a value under the floor but never under the
// similarity itself, so a lower floor the value does not reach is not
// reached either. With `screening` (only for floors of kScreeningMinScore
// and above) the screening stage turns away pairs first, at 0: see
// kScreeningCut (a comparison holds them under the lowest screened score).
float similarityAtLeast(const CylinderSet &a, const CylinderSet &b, float floor, bool screening);
// The screening figure of two prints: the lower of the two relaxation
// scores the search compares with kScreeningCut.
float screeningScore(const CylinderSet &a, const CylinderSet &b);

} // namespace fpkit::detail
