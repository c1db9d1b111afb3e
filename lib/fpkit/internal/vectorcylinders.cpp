#include "fpkit/internal/vectorcylinders.h"

#include "fpkit/internal/consolidation.h"
#include "fpkit/internal/cylinders.h"
#include "fpkit/internal/geometry.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>

#if defined(__x86_64__) && defined(__GNUC__)

#include <immintrin.h>

namespace fpkit::detail {
namespace {
// The vector comparison reads a cylinder as ten consecutive words: the six
// section words, the valid cells, the three count planes.
static_assert(kWordsPerSection == 1 && kCylinderWords == 6 && kCountPlanes == 3);
static_assert(offsetof(Cylinder, valid) == offsetof(Cylinder, bits) + 6 * 8);
static_assert(offsetof(Cylinder, planes) == offsetof(Cylinder, valid) + 8);
static_assert(sizeof(Cylinder::planes) == 3 * 8);

// Counts sum in one 64-bit lane total as three 16-bit fields; none can
// exceed 6 sections x 64 cells = 384 < 2^16.
constexpr int kCountAShift = 16;
constexpr int kCountBShift = 32;
} // namespace

} // namespace fpkit::detail

// Everything defined from here to pop_options is compiled for AVX-512; the
// headers above are not, so no inline function they define gets an
// AVX-512 copy that could stand in for the plain one.
#pragma GCC push_options
#pragma GCC target("avx512f,avx512vpopcntdq")

namespace fpkit::detail {

namespace {

[[gnu::always_inline]] inline float similarityOnLanes(const Cylinder &a, const Cylinder &b)
{
    using namespace cylindermetrics;
    if (!turnComparable(a, b))
        return 0;
    const std::uint64_t shared = a.valid[0] & b.valid[0];
    if (std::popcount(shared) < kMinShared)
        return 0;
    const auto *wordsA = reinterpret_cast<const char *>(&a) + offsetof(Cylinder, bits);
    const auto *wordsB = reinterpret_cast<const char *>(&b) + offsetof(Cylinder, bits);
    const __m512i sharedLanes = _mm512_set1_epi64(std::int64_t(shared));
    // Words 0..5: the sections; the bits that differ within shared cells.
    const __m512i differ = _mm512_maskz_and_epi64(0x3F, _mm512_xor_si512(_mm512_loadu_si512(wordsA), _mm512_loadu_si512(wordsB)),
                                                  sharedLanes);
    // Words 2..9 end with the planes: a's three, then b's three, in lanes 0..5.
    const __m512i planesIndex = _mm512_set_epi64(0, 0, 15, 14, 13, 7, 6, 5);
    const __m512i planes = _mm512_and_si512(
        _mm512_maskz_permutex2var_epi64(0x3F, _mm512_loadu_si512(wordsA + 16), planesIndex, _mm512_loadu_si512(wordsB + 16)),
        sharedLanes);
    const __m512i planeShifts = _mm512_set_epi64(0, 0, kCountBShift + 2, kCountBShift + 1, kCountBShift, kCountAShift + 2,
                                                 kCountAShift + 1, kCountAShift);
    // The masked forms with a zero source: GCC 12 warns of the undefined
    // source the plain forms pass.
    const __m512i zero = _mm512_setzero_si512();
    const __m512i counts = _mm512_add_epi64(_mm512_popcnt_epi64(differ),
                                            _mm512_mask_sllv_epi64(zero, 0x3F, _mm512_popcnt_epi64(planes), planeShifts));
    const __m256i halves = _mm256_add_epi64(_mm512_mask_extracti64x4_epi64(_mm256_setzero_si256(), 0xF, counts, 0),
                                            _mm512_mask_extracti64x4_epi64(_mm256_setzero_si256(), 0xF, counts, 1));
    const __m128i quarters = _mm_add_epi64(_mm256_castsi256_si128(halves), _mm256_extracti128_si256(halves, 1));
    const auto total = std::uint64_t(_mm_cvtsi128_si64(quarters)) + std::uint64_t(_mm_extract_epi64(quarters, 1));
    return similarityOfCounts(int(total & 0xFFFF), int((total >> kCountAShift) & 0xFFFF), int(total >> kCountBShift));
}

// The square roots of eight counts, as kSqrt holds them (both correctly rounded).
[[gnu::always_inline]] inline __m256 rootOfCounts(__m512i counts)
{
    return _mm256_sqrt_ps(_mm256_cvtepi32_ps(_mm512_maskz_cvtepi64_epi32(0xFF, counts)));
}

} // namespace

std::size_t strongestLocalPairKeysVector(const CylinderSet &a, const CylinderSet &b, std::size_t limit, std::uint64_t *strongest)
{
    assert(vectorCylindersSupported() && limit > 0);
    using namespace cylindermetrics;
    // One cylinder of a against eight of b at once, from b's words laid
    // side by side: the counts of similarityOnLanes, and the arithmetic of
    // similarityOfCounts on them (the square roots as kSqrt holds them,
    // correctly rounded). Most pairs compare above 0, but few beat the
    // weakest of the strongest so far: only those leave the lanes.
    constexpr std::size_t kLanes = CylinderSet::kCylinderLanes;
    constexpr std::size_t kValidRow = kCylinderWords, kPlaneRow = kValidRow + 1, kPointRow = kPlaneRow + kCountPlanes;
    constexpr float kTurn = parameters::kMaxDirectionDifferenceRad + 0.01f; // as compareTurnWindows
    // Copies the compiler need not read again after every store of a vector
    // (which may alias anything).
    const std::size_t stride = b.laneStride, cylindersA = a.cylinders.size();
    const std::uint64_t *const words = b.laneWords.data();
    const float *const dirCos = b.laneDirCos.data(), *const dirSin = b.laneDirSin.data();
    const Cylinder *const cylinders = a.cylinders.data();
    const float *const directions = a.directions.data();
    const __m512i minShared = _mm512_set1_epi64(kMinShared);
    const __m512i zeroWords = _mm512_setzero_si512();
    const __m256 one = _mm256_set1_ps(1.0f), zero = _mm256_setzero_ps();
    const __m512 minCos = _mm512_set1_ps(kMinCosTurn);
    // Keys that beat the floor gather in `strongest`; when they are many,
    // only the strongest `limit` stay, and the floor rises to the weakest.
    const std::size_t gather = 3 * limit;
    std::size_t count = 0, kept = 0;
    __m512i floor = zeroWords;
    for (std::size_t k = 0; k < cylindersA; ++k) {
        const Cylinder &ca = cylinders[k];
        const __m512i valid = _mm512_set1_epi64(std::int64_t(ca.valid[0]));
        const __m512 cosA = _mm512_set1_ps(ca.dirCos), sinA = _mm512_set1_ps(ca.dirSin);
        const __m512i pointA = _mm512_set1_epi64(std::int64_t(ca.point) << 16);
        __m512i bitsA[kCylinderWords], planesA[kCountPlanes];
        for (std::size_t w = 0; w < std::size_t(kCylinderWords); ++w)
            bitsA[w] = _mm512_set1_epi64(std::int64_t(ca.bits[w]));
        for (std::size_t plane = 0; plane < std::size_t(kCountPlanes); ++plane)
            planesA[plane] = _mm512_set1_epi64(std::int64_t(ca.planes[plane][0]));
        // The turn window as compareTurnWindows takes it: one run of b's
        // cylinders in direction order, or two where it wraps past 2 pi.
        const float from = directions[k] - kTurn, to = directions[k] + kTurn;
        float runs[2][2] = {{from, to}, {0, -1}};
        if (from < 0)
            runs[0][0] = from + kTwoPi, runs[0][1] = kTwoPi, runs[1][0] = 0, runs[1][1] = to;
        else if (to >= kTwoPi)
            runs[0][1] = kTwoPi, runs[1][0] = 0, runs[1][1] = to - kTwoPi;
        for (const auto &run : runs) {
            if (run[1] < run[0])
                continue;
            const std::size_t first = b.firstAtLeast(run[0]), end = std::max(first, b.firstAbove(run[1]));
            for (std::size_t d = first; d < end; d += kLanes) {
                unsigned lanes = end - d >= kLanes ? 0xFFu : (1u << (end - d)) - 1;
                // Turned little enough (as turnComparable), sharing enough cells.
                const __m512 turn = _mm512_add_ps(_mm512_mul_ps(cosA, _mm512_maskz_loadu_ps(0xFF, dirCos + d)),
                                                  _mm512_mul_ps(sinA, _mm512_maskz_loadu_ps(0xFF, dirSin + d)));
                lanes &= _mm512_cmp_ps_mask(turn, minCos, _CMP_NLT_UQ);
                const __m512i shared = _mm512_and_si512(valid, _mm512_loadu_si512(words + kValidRow * stride + d));
                lanes &= _mm512_cmpge_epi64_mask(_mm512_popcnt_epi64(shared), minShared);
                __m512i differ = zeroWords, countA = zeroWords, countB = zeroWords;
                for (std::size_t w = 0; w < std::size_t(kCylinderWords); ++w) {
                    const __m512i x = _mm512_xor_si512(bitsA[w], _mm512_loadu_si512(words + w * stride + d));
                    differ = _mm512_add_epi64(differ, _mm512_popcnt_epi64(_mm512_and_si512(x, shared)));
                }
                for (std::size_t plane = 0; plane < std::size_t(kCountPlanes); ++plane) {
                    const __m512i setA = _mm512_and_si512(planesA[plane], shared);
                    const __m512i setB = _mm512_and_si512(_mm512_loadu_si512(words + (kPlaneRow + plane) * stride + d), shared);
                    countA = _mm512_add_epi64(countA, _mm512_maskz_slli_epi64(0xFF, _mm512_popcnt_epi64(setA), unsigned(plane)));
                    countB = _mm512_add_epi64(countB, _mm512_maskz_slli_epi64(0xFF, _mm512_popcnt_epi64(setB), unsigned(plane)));
                }
                const __m256 norms = _mm256_add_ps(rootOfCounts(countA), rootOfCounts(countB));
                const __m256 similarity = _mm256_sub_ps(one, _mm256_div_ps(rootOfCounts(differ), norms));
                lanes &= unsigned(_mm256_movemask_ps(_mm256_cmp_ps(norms, zero, _CMP_NEQ_UQ)))
                         & unsigned(_mm256_movemask_ps(_mm256_cmp_ps(similarity, zero, _CMP_GT_OQ)));
                count += std::size_t(std::popcount(lanes));
                // The keys as compareTurnWindows writes them.
                const __m512i key = _mm512_or_si512(
                    _mm512_maskz_slli_epi64(0xFF, _mm512_maskz_cvtepu32_epi64(0xFF, _mm256_castps_si256(similarity)), 32),
                    _mm512_sub_epi64(_mm512_loadu_si512(words + kPointRow * stride + d), pointA));
                const __mmask8 stronger = __mmask8(lanes) & _mm512_cmpgt_epu64_mask(key, floor);
                _mm512_storeu_si512(strongest + kept, _mm512_maskz_compress_epi64(stronger, key));
                kept += std::size_t(std::popcount(unsigned(stronger)));
                if (kept >= gather) {
                    std::nth_element(strongest, strongest + limit - 1, strongest + kept, std::greater<>());
                    kept = limit;
                    floor = _mm512_set1_epi64(std::int64_t(strongest[limit - 1]));
                }
            }
        }
    }
    if (kept > limit) {
        std::nth_element(strongest, strongest + limit - 1, strongest + kept, std::greater<>());
        kept = limit;
    }
    std::sort(strongest, strongest + kept, std::greater<>());
    return count;
}

float cylinderSimilarityVector(const Cylinder &a, const Cylinder &b)
{
    assert(vectorCylindersSupported());
    return similarityOnLanes(a, b);
}

// Look-ups of sixteen places at once on the foreground map of a print
// whose cell side is a power of two.
struct PrintLanes {
    const CylinderSet &set;
    // The cells' address as a copy: a vector store may alias anything, and
    // the compiler would read it again after every one.
    const std::uint8_t *const cells = set.printCells.data();
    const __m512 zero = _mm512_setzero_ps();
    const __m512i columns = _mm512_set1_epi32(set.foreground.columns), rows = _mm512_set1_epi32(set.foreground.rows);
    const __m512i offMap = _mm512_set1_epi32(int(set.foreground.cells.size()));
    const __m128i shift = _mm_cvtsi32_si128(set.foregroundShift);

    explicit PrintLanes(const CylinderSet &s)
        : set(s)
    {}
    // The places on the print, with the index of their cells in `cell`
    // (the first cell off the map for the others): the cell as
    // foregroundCell() finds it, truncated, shifted, inside the map.
    // (Masked forms: GCC 12 warns of the plain forms' undefined source.)
    [[gnu::always_inline]] unsigned cellsAt(__m512 x, __m512 y, __m512i &cell) const
    {
        const __m512i cx = _mm512_maskz_sra_epi32(0xFFFF, _mm512_maskz_cvttps_epi32(0xFFFF, x), shift);
        const __m512i cy = _mm512_maskz_sra_epi32(0xFFFF, _mm512_maskz_cvttps_epi32(0xFFFF, y), shift);
        const __mmask16 inside = _mm512_cmp_ps_mask(x, zero, _CMP_GE_OQ) & _mm512_cmp_ps_mask(y, zero, _CMP_GE_OQ)
                                 & _mm512_cmplt_epi32_mask(cx, columns) & _mm512_cmplt_epi32_mask(cy, rows);
        cell = _mm512_mask_blend_epi32(inside, offMap, _mm512_add_epi32(_mm512_mullo_epi32(cy, columns), cx));
        const __m512i bytes = _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), 0xFFFF, cell, cells, 1);
        return _mm512_test_epi32_mask(bytes, _mm512_set1_epi32(0xFF));
    }
};

float weightOnPrintVector(const CylinderSet &from, const Alignment &t, bool back, const CylinderSet &onto, float *mx, float *my)
{
    assert(vectorCylindersSupported() && onto.foregroundShift >= 0);
    constexpr std::size_t kLanes = CylinderSet::kLanes;
    const PrintLanes print(onto);
    const __m512 cosA = _mm512_set1_ps(t.cosA), sinA = _mm512_set1_ps(t.sinA), minusSinA = _mm512_set1_ps(-t.sinA);
    const __m512 dx = _mm512_set1_ps(t.dx), dy = _mm512_set1_ps(t.dy);
    // Copies the compiler need not read again after every store of a vector.
    const float *const laneX = from.laneX.data(), *const laneY = from.laneY.data();
    const std::size_t laneCount = from.laneX.size(), points = from.points.size();
    const MatchPoint *const point = from.points.data();
    float sum = 0;
    for (std::size_t v = 0; v < laneCount; v += kLanes) {
        const __m512 x = _mm512_loadu_ps(laneX + v), y = _mm512_loadu_ps(laneY + v);
        // As Alignment::apply and invert do it, operation for operation.
        __m512 ox, oy;
        if (back) {
            const __m512 ux = _mm512_sub_ps(x, dx), uy = _mm512_sub_ps(y, dy);
            ox = _mm512_add_ps(_mm512_mul_ps(cosA, ux), _mm512_mul_ps(sinA, uy));
            oy = _mm512_add_ps(_mm512_mul_ps(minusSinA, ux), _mm512_mul_ps(cosA, uy));
        } else {
            ox = _mm512_add_ps(_mm512_sub_ps(_mm512_mul_ps(cosA, x), _mm512_mul_ps(sinA, y)), dx);
            oy = _mm512_add_ps(_mm512_add_ps(_mm512_mul_ps(sinA, x), _mm512_mul_ps(cosA, y)), dy);
        }
        if (mx) {
            _mm512_storeu_ps(mx + v, ox);
            _mm512_storeu_ps(my + v, oy);
        }
        __m512i cell;
        unsigned on = print.cellsAt(ox, oy, cell);
        if (points - v < kLanes)
            on &= (1u << (points - v)) - 1;
        // Point after point, as the plain sum adds them.
        for (; on != 0; on &= on - 1)
            sum += point[v + std::size_t(std::countr_zero(on))].weight;
    }
    return sum;
}

[[gnu::always_inline]] inline __m512 absLanes(__m512 v)
{
    return _mm512_castsi512_ps(_mm512_and_si512(_mm512_castps_si512(v), _mm512_set1_epi32(0x7FFFFFFF)));
}

std::size_t nearLocalPairsVector(const float *ax, const float *ay, const float *bx, const float *by, std::size_t count,
                                 float apartFactor, float stretchShare, std::uint16_t *out)
{
    assert(vectorCylindersSupported() && count < 256);
    constexpr std::size_t kLanes = CylinderSet::kLanes;
    const __m512 factor = _mm512_set1_ps(apartFactor), share = _mm512_set1_ps(stretchShare);
    const __m512i lanes = _mm512_set_epi32(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
    std::size_t found = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const __m512 xa = _mm512_set1_ps(ax[i]), ya = _mm512_set1_ps(ay[i]);
        const __m512 xb = _mm512_set1_ps(bx[i]), yb = _mm512_set1_ps(by[i]);
        for (std::size_t k = i + 1; k < count; k += kLanes) {
            // Masked loads: nothing is read past the count.
            const __mmask16 in = __mmask16(count - k >= kLanes ? 0xFFFFu : (1u << (count - k)) - 1);
            // As the plain loop does it, operation for operation.
            const __m512 ex = _mm512_sub_ps(_mm512_maskz_loadu_ps(in, ax + k), xa);
            const __m512 ey = _mm512_sub_ps(_mm512_maskz_loadu_ps(in, ay + k), ya);
            const __m512 fx = _mm512_sub_ps(_mm512_maskz_loadu_ps(in, bx + k), xb);
            const __m512 fy = _mm512_sub_ps(_mm512_maskz_loadu_ps(in, by + k), yb);
            const __m512 da2 = _mm512_add_ps(_mm512_mul_ps(ex, ex), _mm512_mul_ps(ey, ey));
            const __m512 db2 = _mm512_add_ps(_mm512_mul_ps(fx, fx), _mm512_mul_ps(fy, fy));
            const __m512 sum = _mm512_add_ps(da2, db2);
            const __m512 excess = _mm512_sub_ps(absLanes(_mm512_sub_ps(da2, db2)), _mm512_mul_ps(share, sum));
            const __mmask16 apart = _mm512_cmp_ps_mask(excess, _mm512_setzero_ps(), _CMP_GT_OQ)
                                    & _mm512_cmp_ps_mask(_mm512_mul_ps(excess, excess), _mm512_mul_ps(factor, sum), _CMP_GT_OQ);
            const __mmask16 near = in & __mmask16(~apart);
            const __m512i pairs = _mm512_add_epi32(_mm512_set1_epi32(int(i << 8 | k)), lanes);
            _mm512_mask_cvtepi32_storeu_epi16(out + found, 0xFFFF, _mm512_maskz_compress_epi32(near, pairs));
            found += std::size_t(std::popcount(unsigned(near)));
        }
    }
    return found;
}

// angleDifference's folding on lanes: a turn at a time, two each way, as
// its loops fold every difference within five half turns of zero (every
// difference of directions in [0, 2 pi) and angles in [-pi, pi] is).
[[gnu::always_inline]] inline __m512 foldedLanes(__m512 d)
{
    const __m512 pi = _mm512_set1_ps(kPi), minusPi = _mm512_set1_ps(-kPi), turn = _mm512_set1_ps(kTwoPi);
    for (int fold = 0; fold < 2; ++fold)
        d = _mm512_mask_sub_ps(d, _mm512_cmp_ps_mask(d, pi, _CMP_GE_OQ), d, turn);
    for (int fold = 0; fold < 2; ++fold)
        d = _mm512_mask_add_ps(d, _mm512_cmp_ps_mask(d, minusPi, _CMP_LT_OQ), d, turn);
    return d;
}

// fastAtan2 on lanes, operation for operation (min and max pick as
// std::min and std::max do).
[[gnu::always_inline]] inline __m512 fastAtan2Lanes(__m512 y, __m512 x)
{
    const __m512 zero = _mm512_setzero_ps();
    const __m512 ax = absLanes(x), ay = absLanes(y);
    const __m512 big = _mm512_maskz_max_ps(0xFFFF, ay, ax);
    const __m512 t = _mm512_div_ps(_mm512_maskz_min_ps(0xFFFF, ay, ax), big);
    const __m512 t2 = _mm512_mul_ps(t, t);
    __m512 r = _mm512_add_ps(_mm512_mul_ps(_mm512_set1_ps(-0.0464964749f), t2), _mm512_set1_ps(0.15931422f));
    r = _mm512_sub_ps(_mm512_mul_ps(r, t2), _mm512_set1_ps(0.327622764f));
    r = _mm512_add_ps(_mm512_mul_ps(_mm512_mul_ps(r, t2), t), t);
    r = _mm512_mask_sub_ps(r, _mm512_cmp_ps_mask(ay, ax, _CMP_GT_OQ), _mm512_set1_ps(kPi / 2), r);
    r = _mm512_mask_sub_ps(r, _mm512_cmp_ps_mask(x, zero, _CMP_LT_OQ), _mm512_set1_ps(kPi), r);
    r = _mm512_mask_sub_ps(r, _mm512_cmp_ps_mask(y, zero, _CMP_LT_OQ), zero, r);
    return _mm512_mask_mov_ps(r, _mm512_cmp_ps_mask(big, zero, _CMP_EQ_OQ), zero);
}

std::size_t agreeingPairsVector(const LocalPairLanes &pairs, const std::uint16_t *near, std::size_t count, float distanceCut,
                                float angleCut, float stretchShare, std::uint16_t *kept, float *distance, float *turn,
                                float *bearing)
{
    assert(vectorCylindersSupported());
    constexpr std::size_t kLanes = CylinderSet::kLanes;
    const __m512i lanes = _mm512_set_epi32(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
    const __m512 distanceLimit = _mm512_set1_ps(distanceCut), angleLimit = _mm512_set1_ps(angleCut);
    const __m512 zero = _mm512_setzero_ps(), half = _mm512_set1_ps(0.5f);
    const __m512 share = _mm512_set1_ps(stretchShare);
    const __m512 stretchFree = _mm512_set1_ps(parameters::kSkinStretchFreePx);
    std::size_t found = 0;
    for (std::size_t n = 0; n < count; n += kLanes) {
        const __mmask16 in = __mmask16(count - n >= kLanes ? 0xFFFFu : (1u << (count - n)) - 1);
        // The list has room past its end: the lanes past the count read what is there, and count for nothing.
        const __m512i codes = _mm512_maskz_cvtepu16_epi32(0xFFFF,
                                                          _mm256_loadu_si256(reinterpret_cast<const __m256i *>(near + n)));
        const __m512i i = _mm512_and_si512(_mm512_maskz_srli_epi32(0xFFFF, codes, 8), _mm512_set1_epi32(0xFF));
        const __m512i k = _mm512_and_si512(codes, _mm512_set1_epi32(0xFF));
        const auto at = [&](const auto &values, __m512i index) {
            return _mm512_mask_i32gather_ps(zero, in, index, values.data(), 4);
        };
        // As the plain test does it, operation for operation.
        const __m512 aex = _mm512_sub_ps(at(pairs.ax, k), at(pairs.ax, i));
        const __m512 aey = _mm512_sub_ps(at(pairs.ay, k), at(pairs.ay, i));
        const __m512 bex = _mm512_sub_ps(at(pairs.bx, k), at(pairs.bx, i));
        const __m512 bey = _mm512_sub_ps(at(pairs.by, k), at(pairs.by, i));
        const __m512 da = _mm512_maskz_sqrt_ps(0xFFFF, _mm512_add_ps(_mm512_mul_ps(aex, aex), _mm512_mul_ps(aey, aey)));
        const __m512 db = _mm512_maskz_sqrt_ps(0xFFFF, _mm512_add_ps(_mm512_mul_ps(bex, bex), _mm512_mul_ps(bey, bey)));
        const __m512 stretch = _mm512_mul_ps(
            share, _mm512_maskz_max_ps(0xFFFF, _mm512_sub_ps(_mm512_mul_ps(half, _mm512_add_ps(da, db)), stretchFree), zero));
        const __m512 d1 = _mm512_maskz_max_ps(0xFFFF, _mm512_sub_ps(absLanes(_mm512_sub_ps(da, db)), stretch), zero);
        const __m512 adi = at(pairs.aDirection, i), adk = at(pairs.aDirection, k);
        const __m512 bdi = at(pairs.bDirection, i), bdk = at(pairs.bDirection, k);
        const __m512 d2 = absLanes(
            foldedLanes(_mm512_sub_ps(foldedLanes(_mm512_sub_ps(adi, adk)), foldedLanes(_mm512_sub_ps(bdi, bdk)))));
        const __m512 ra = foldedLanes(_mm512_sub_ps(adi, fastAtan2Lanes(aey, aex)));
        const __m512 rb = foldedLanes(_mm512_sub_ps(bdi, fastAtan2Lanes(bey, bex)));
        const __m512 d3 = absLanes(foldedLanes(_mm512_sub_ps(ra, rb)));
        const __mmask16 agree = in & _mm512_cmp_ps_mask(d1, distanceLimit, _CMP_NGT_UQ)
                                & _mm512_cmp_ps_mask(d2, angleLimit, _CMP_NGT_UQ)
                                & _mm512_cmp_ps_mask(d3, angleLimit, _CMP_NGT_UQ);
        const __m512i positions = _mm512_add_epi32(_mm512_set1_epi32(int(n)), lanes);
        _mm512_mask_cvtepi32_storeu_epi16(kept + found, 0xFFFF, _mm512_maskz_compress_epi32(agree, positions));
        _mm512_storeu_ps(distance + found, _mm512_maskz_compress_ps(agree, d1));
        _mm512_storeu_ps(turn + found, _mm512_maskz_compress_ps(agree, d2));
        _mm512_storeu_ps(bearing + found, _mm512_maskz_compress_ps(agree, d3));
        found += std::size_t(std::popcount(unsigned(agree)));
    }
    return found;
}

int carriedMinutiaeVector(const LocalPairLanes &pairs, const Alignment &t)
{
    assert(vectorCylindersSupported());
    constexpr std::size_t kLanes = CylinderSet::kLanes;
    const __m512 cosA = _mm512_set1_ps(t.cosA), sinA = _mm512_set1_ps(t.sinA);
    const __m512 dx = _mm512_set1_ps(t.dx), dy = _mm512_set1_ps(t.dy), angle = _mm512_set1_ps(t.angle);
    const __m512 reach2 = _mm512_set1_ps(parameters::kPairingDistancePx * parameters::kPairingDistancePx);
    const __m512 pi = _mm512_set1_ps(kPi), minusPi = _mm512_set1_ps(-kPi), turn = _mm512_set1_ps(kTwoPi);
    const __m512 turnLimit = _mm512_set1_ps(parameters::kPairingAngleRad);
    const __m512i noSign = _mm512_set1_epi32(0x7FFFFFFF);
    std::uint64_t carriedA[2] = {0, 0};
    for (std::size_t v = 0; v < pairs.count; v += kLanes) {
        // As the plain loop does it, operation for operation.
        const __m512 bx = _mm512_load_ps(pairs.bx.data() + v), by = _mm512_load_ps(pairs.by.data() + v);
        const __m512 x = _mm512_add_ps(_mm512_sub_ps(_mm512_mul_ps(cosA, bx), _mm512_mul_ps(sinA, by)), dx);
        const __m512 y = _mm512_add_ps(_mm512_add_ps(_mm512_mul_ps(sinA, bx), _mm512_mul_ps(cosA, by)), dy);
        const __m512 ex = _mm512_sub_ps(x, _mm512_load_ps(pairs.ax.data() + v));
        const __m512 ey = _mm512_sub_ps(y, _mm512_load_ps(pairs.ay.data() + v));
        const __m512 d2 = _mm512_add_ps(_mm512_mul_ps(ex, ex), _mm512_mul_ps(ey, ey));
        // angleDifference's folding, a turn at a time: the directions lie
        // in [0, 2 pi) and the angle in [-pi, pi], so two turns each way
        // fold every difference as its loops do.
        __m512 d = _mm512_sub_ps(_mm512_load_ps(pairs.aDirection.data() + v),
                                 _mm512_add_ps(_mm512_load_ps(pairs.bDirection.data() + v), angle));
        for (int fold = 0; fold < 2; ++fold)
            d = _mm512_mask_sub_ps(d, _mm512_cmp_ps_mask(d, pi, _CMP_GE_OQ), d, turn);
        for (int fold = 0; fold < 2; ++fold)
            d = _mm512_mask_add_ps(d, _mm512_cmp_ps_mask(d, minusPi, _CMP_LT_OQ), d, turn);
        const __m512 size = _mm512_castsi512_ps(_mm512_and_si512(_mm512_castps_si512(d), noSign));
        unsigned carried = _mm512_cmp_ps_mask(d2, reach2, _CMP_NGT_UQ) & _mm512_cmp_ps_mask(size, turnLimit, _CMP_NGT_UQ);
        if (pairs.count - v < kLanes)
            carried &= (1u << (pairs.count - v)) - 1;
        for (; carried != 0; carried &= carried - 1) {
            const int k = pairs.a[v + std::size_t(std::countr_zero(carried))];
            carriedA[k / 64 % 2] |= std::uint64_t(1) << (k % 64);
        }
    }
    return std::popcount(carriedA[0]) + std::popcount(carriedA[1]);
}

float flowAgreementVector(const CylinderSet &a, const CylinderSet &b, const Alignment &t)
{
    assert(vectorCylindersSupported() && a.foregroundShift >= 0);
    constexpr std::size_t kLanes = CylinderSet::kLanes;
    const PrintLanes print(a);
    const CylinderSet::FlowLanes &fb = b.flowLanes;
    const __m512 cosA = _mm512_set1_ps(t.cosA), sinA = _mm512_set1_ps(t.sinA);
    const __m512 dx = _mm512_set1_ps(t.dx), dy = _mm512_set1_ps(t.dy);
    const __m512 turnCos = _mm512_set1_ps(std::cos(2 * t.angle)), turnSin = _mm512_set1_ps(std::sin(2 * t.angle));
    // a's flow read as its floats: cosine, sine and weight of each cell in turn.
    static_assert(sizeof(CylinderSet::FlowVector) == 3 * sizeof(float));
    const auto *flowA = reinterpret_cast<const float *>(a.flow.data());
    const __m512 zero = _mm512_setzero_ps();
    alignas(64) float agreements[kLanes], weights[kLanes];
    // Copies the compiler need not read again after every store of a vector.
    const float *const centreX = fb.x.data(), *const centreY = fb.y.data(), *const cos2 = fb.cos2.data(),
                       *const sin2 = fb.sin2.data(), *const weightB = fb.weight.data();
    const std::size_t laneCount = fb.x.size(), cells = fb.count;
    float agreement = 0, weight = 0;
    for (std::size_t v = 0; v < laneCount; v += kLanes) {
        // As the plain loop does it, operation for operation, up to the sums.
        const __m512 x = _mm512_loadu_ps(centreX + v), y = _mm512_loadu_ps(centreY + v);
        const __m512 ox = _mm512_add_ps(_mm512_sub_ps(_mm512_mul_ps(cosA, x), _mm512_mul_ps(sinA, y)), dx);
        const __m512 oy = _mm512_add_ps(_mm512_add_ps(_mm512_mul_ps(sinA, x), _mm512_mul_ps(cosA, y)), dy);
        __m512i cell;
        unsigned on = print.cellsAt(ox, oy, cell);
        if (cells - v < kLanes)
            on &= (1u << (cells - v)) - 1;
        if (on == 0)
            continue;
        const __mmask16 lanes = __mmask16(on);
        const __m512i at = _mm512_mullo_epi32(cell, _mm512_set1_epi32(3));
        const __m512 cosAt = _mm512_mask_i32gather_ps(zero, lanes, at, flowA, 4);
        const __m512 sinAt = _mm512_mask_i32gather_ps(zero, lanes, _mm512_add_epi32(at, _mm512_set1_epi32(1)), flowA, 4);
        const __m512 weightAt = _mm512_mask_i32gather_ps(zero, lanes, _mm512_add_epi32(at, _mm512_set1_epi32(2)), flowA, 4);
        const __m512 cosB = _mm512_loadu_ps(cos2 + v), sinB = _mm512_loadu_ps(sin2 + v);
        // b's flow turned with the print: its doubled angle turns twice as far.
        const __m512 turnedCos = _mm512_sub_ps(_mm512_mul_ps(cosB, turnCos), _mm512_mul_ps(sinB, turnSin));
        const __m512 turnedSin = _mm512_add_ps(_mm512_mul_ps(sinB, turnCos), _mm512_mul_ps(cosB, turnSin));
        _mm512_store_ps(agreements, _mm512_add_ps(_mm512_mul_ps(cosAt, turnedCos), _mm512_mul_ps(sinAt, turnedSin)));
        _mm512_store_ps(weights, _mm512_mul_ps(weightAt, _mm512_loadu_ps(weightB + v)));
        // Cell after cell, as the plain sums add them.
        for (; on != 0; on &= on - 1) {
            const int lane = std::countr_zero(on);
            agreement += agreements[lane];
            weight += weights[lane];
        }
    }
    return weight > 0 ? agreement / weight : 0;
}

std::size_t findClosePairsVector(const CylinderSet &a, const CylinderSet &b, const float *mx, const float *my, float turn,
                                 std::uint64_t *keys)
{
    assert(vectorCylindersSupported());
    constexpr float kReach = parameters::kPairingDistancePx;
    constexpr std::size_t kLanes = CylinderSet::kLanes;
    static_assert(kLanes == 16, "one vector holds 16 coordinates");
    const __m512 reach2 = _mm512_set1_ps(kReach * kReach);
    // First every point of a within reach, with no branch on whether there
    // is one (few are, in no order a branch predictor could learn): the
    // squared distance, a's index and b's, packed as a key, packed together
    // from the lanes in reach.
    const __m512i lowLanes = _mm512_set_epi64(7, 6, 5, 4, 3, 2, 1, 0), highLanes = _mm512_set_epi64(15, 14, 13, 12, 11, 10, 9, 8);
    // Copies the compiler need not read again after every store of a vector
    // (which may alias anything).
    const float *const laneX = a.laneX.data(), *const laneY = a.laneY.data();
    const std::size_t laneCount = a.laneX.size(), pointsB = b.points.size();
    std::size_t found = 0;
    for (std::size_t l = 0; l < pointsB; ++l) {
        const __m512 x = _mm512_set1_ps(mx[l]), y = _mm512_set1_ps(my[l]);
        const __m512i pointB = _mm512_set1_epi64(std::int64_t(l));
        for (std::size_t v = 0; v < laneCount; v += kLanes) {
            // The same operations, in the same order, as the plain search:
            // separate products and sum, never fused.
            const __m512 dx = _mm512_sub_ps(_mm512_loadu_ps(laneX + v), x);
            const __m512 dy = _mm512_sub_ps(_mm512_loadu_ps(laneY + v), y);
            const __m512 d2 = _mm512_add_ps(_mm512_mul_ps(dx, dx), _mm512_mul_ps(dy, dy));
            const unsigned near = _mm512_cmp_ps_mask(d2, reach2, _CMP_LE_OQ);
            const __m512i first = _mm512_set1_epi64(std::int64_t(v));
            const __m512i squares = _mm512_castps_si512(d2);
            const auto pack = [&](__m256i square, __m512i lanes, unsigned in) {
                const __m512i packed = _mm512_or_si512(
                    _mm512_maskz_slli_epi64(0xFF, _mm512_maskz_cvtepu32_epi64(0xFF, square), 32),
                    _mm512_or_si512(_mm512_maskz_slli_epi64(0xFF, _mm512_add_epi64(first, lanes), 16), pointB));
                _mm512_storeu_si512(keys + found, _mm512_maskz_compress_epi64(__mmask8(in), packed));
                found += std::size_t(std::popcount(in));
            };
            pack(_mm512_mask_extracti64x4_epi64(_mm256_setzero_si256(), 0xF, squares, 0), lowLanes, near & 0xFFu);
            pack(_mm512_mask_extracti64x4_epi64(_mm256_setzero_si256(), 0xF, squares, 1), highLanes, near >> 8);
        }
    }
    // Then those that also turn alike, as keys of their distance.
    std::size_t count = 0;
    for (std::size_t e = 0; e < found; ++e) {
        const std::uint64_t entry = keys[e];
        const int k = int((entry >> 16) & 0xFFFFu), l = int(entry & 0xFFFFu);
        if (turnedAlike(a.points[std::size_t(k)].direction, b.points[std::size_t(l)].direction + turn))
            keys[count++] = closePairKey(std::sqrt(std::bit_cast<float>(std::uint32_t(entry >> 32))), k, l);
    }
    return count;
}

} // namespace fpkit::detail

#pragma GCC pop_options

namespace fpkit::detail {

bool vectorCylindersSupported()
{
    static const bool supported = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vpopcntdq");
    return supported;
}

} // namespace fpkit::detail

#else

namespace fpkit::detail {

bool vectorCylindersSupported()
{
    return false;
}

std::size_t strongestLocalPairKeysVector(const CylinderSet &, const CylinderSet &, std::size_t, std::uint64_t *)
{
    assert(false);
    return 0;
}

float cylinderSimilarityVector(const Cylinder &a, const Cylinder &b)
{
    return cylinderSimilarity(a, b);
}

std::size_t findClosePairsVector(const CylinderSet &a, const CylinderSet &b, const float *mx, const float *my, float turn,
                                 std::uint64_t *keys)
{
    return findClosePairs(a, b, mx, my, turn, keys);
}

float weightOnPrintVector(const CylinderSet &, const Alignment &, bool, const CylinderSet &, float *, float *)
{
    assert(false);
    return 0;
}

float flowAgreementVector(const CylinderSet &, const CylinderSet &, const Alignment &)
{
    assert(false);
    return 0;
}

int carriedMinutiaeVector(const LocalPairLanes &pairs, const Alignment &t)
{
    return carriedMinutiae(pairs, t);
}

std::size_t agreeingPairsVector(const LocalPairLanes &pairs, const std::uint16_t *near, std::size_t count, float distanceCut,
                                float angleCut, float stretchShare, std::uint16_t *kept, float *distance, float *turn,
                                float *bearing)
{
    return agreeingPairs(pairs, near, count, distanceCut, angleCut, stretchShare, kept, distance, turn, bearing);
}

std::size_t nearLocalPairsVector(const float *ax, const float *ay, const float *bx, const float *by, std::size_t count,
                                 float apartFactor, float stretchShare, std::uint16_t *out)
{
    return nearLocalPairs(ax, ay, bx, by, count, apartFactor, stretchShare, out);
}

} // namespace fpkit::detail

#endif

namespace fpkit::detail {

bool vectorCylinders()
{
    static const bool used = vectorCylindersSupported() && std::getenv("FPKIT_PLAIN_CYLINDERS") == nullptr;
    return used;
}

} // namespace fpkit::detail
