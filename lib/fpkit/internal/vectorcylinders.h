#pragma once
// The hot steps of a comparison on AVX-512 lanes where the processor has
// them (with the 64-bit population count), chosen once at start-up: the
// cylinder comparison, and the relaxation's and the pairing's geometry.
// Debian builds for plain x86-64, so the plain steps stay the fallback.
// Each gives what its plain twin gives, to the bit (the kit never fuses a
// multiply and an add), so every pair scores the same on any processor.

#include "fpkit/internal/consolidation.h"
#include "fpkit/internal/cylinders.h"

#include <cstdint>
#include <vector>

namespace fpkit::detail {

// Whether this processor runs the vector comparison (false off x86-64).
bool vectorCylindersSupported();

// Whether comparisons use it: supported, and not switched off by the
// environment variable FPKIT_PLAIN_CYLINDERS (for measuring the plain path).
bool vectorCylinders();

// The room strongestLocalPairKeysVector needs for `limit` keys.
inline std::size_t strongestRoom(std::size_t limit)
{
    return 3 * limit + 8;
}

// The keys of the `limit` strongest local pairs that compareTurnWindows
// (turnwindowloop.h) finds, as it writes them, strongest first, in
// `strongest` (room for strongestRoom(limit)); returns how many pairs
// compare above 0 in all. Eight cylinders of b at a time; only where
// vectorCylinders().
std::size_t strongestLocalPairKeysVector(const CylinderSet &a, const CylinderSet &b, std::size_t limit, std::uint64_t *strongest);

// findClosePairs (consolidation.h) on the vector lanes, every point of a
// against each of b at once, with room for closePairsRoom(a, b) keys; only
// where vectorCylinders().
std::size_t findClosePairsVector(const CylinderSet &a, const CylinderSet &b, const float *mx, const float *my, float turn,
                                 std::uint64_t *keys);

// weightOnPrint (consolidation.h) on the vector lanes, with room for
// from.laneX.size() places in mx, my; only where vectorCylinders() and the
// foreground cell of `onto` is a power of two.
float weightOnPrintVector(const CylinderSet &from, const Alignment &t, bool back, const CylinderSet &onto, float *mx, float *my);

// flowAgreement (consolidation.h) on the vector lanes, sixteen cells of b
// at a time; only where vectorCylinders() and a's foreground cell is a
// power of two.
float flowAgreementVector(const CylinderSet &a, const CylinderSet &b, const Alignment &t);

// carriedMinutiae (consolidation.h) on the vector lanes; only where vectorCylinders().
int carriedMinutiaeVector(const LocalPairLanes &pairs, const Alignment &t);

// nearLocalPairs (consolidation.h) on the vector lanes; only where vectorCylinders().
std::size_t nearLocalPairsVector(const float *ax, const float *ay, const float *bx, const float *by, std::size_t count,
                                 float apartFactor, float stretchShare, std::uint16_t *out);

// agreeingPairs (consolidation.h) on the vector lanes; only where vectorCylinders().
std::size_t agreeingPairsVector(const LocalPairLanes &pairs, const std::uint16_t *near, std::size_t count, float distanceCut,
                                float angleCut, float stretchShare, std::uint16_t *kept, float *distance, float *turn,
                                float *bearing);

// cylinderSimilarity on the vector lanes; only where vectorCylindersSupported().
float cylinderSimilarityVector(const Cylinder &a, const Cylinder &b);

} // namespace fpkit::detail
