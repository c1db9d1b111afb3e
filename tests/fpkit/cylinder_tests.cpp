#include "fpkit/internal/consolidation.h"
#include "fpkit/internal/cylinders.h"
#include "fpkit/internal/turnwindowloop.h"
#include "fpkit/internal/vectorcylinders.h"

#include "fingerprintimages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <numbers>

namespace {

using fpkit::detail::CylinderSet;

CylinderSet cylindersOf(const char *set, const char *name)
{
    const auto r = fpkit::testing::extractImage(set, name);
    EXPECT_TRUE(r && r->usable()) << set << "/" << name;
    return fpkit::detail::buildCylinders(r ? r->features : fpkit::Template{});
}

// The turn window of a comparison starts where bisection would start it,
// also at the edges of the lookup's arcs, at the stored directions
// themselves and outside [0, 2 pi).
TEST(FpkitCylinders, TurnWindowStartsWhereBisectionWould)
{
    FPKIT_REQUIRE_IMAGES();
    const CylinderSet set = cylindersOf("fvc2002_db1_b", "101_1");
    ASSERT_GT(set.directions.size(), 10u);
    std::vector<float> probes = {-1.0f, 0.0f, 7.0f, 2 * std::numbers::pi_v<float>};
    for (float d : set.directions) {
        probes.push_back(d);
        probes.push_back(std::nextafter(d, -10.0f));
        probes.push_back(std::nextafter(d, 10.0f));
    }
    for (int k = 0; k <= CylinderSet::kDirectionBuckets; ++k) {
        const float edge = 2 * std::numbers::pi_v<float> * float(k) / CylinderSet::kDirectionBuckets;
        probes.insert(probes.end(), {edge, std::nextafter(edge, -10.0f), std::nextafter(edge, 10.0f)});
    }
    for (float from : probes) {
        const auto expected = std::lower_bound(set.directions.begin(), set.directions.end(), from) - set.directions.begin();
        EXPECT_EQ(set.firstAtLeast(from), std::size_t(expected)) << from;
    }
}

// The count planes give, for any mask of cells, the set bits of all
// sections within it: the counts a comparison of partial cylinders uses.
TEST(FpkitCylinders, CountPlanesAgreeWithTheSectionBits)
{
    FPKIT_REQUIRE_IMAGES();
    const CylinderSet set = cylindersOf("fvc2000_db3_b", "102_4");
    ASSERT_FALSE(set.cylinders.empty());
    using fpkit::detail::kWordsPerSection;
    for (const auto &c : set.cylinders)
        for (const auto &other : {set.cylinders.front(), set.cylinders.back(), c}) {
            int fromBits = 0, fromPlanes = 0;
            for (int w = 0; w < fpkit::detail::kCylinderWords; ++w)
                fromBits += std::popcount(c.bits[std::size_t(w)] & other.valid[std::size_t(w % kWordsPerSection)]);
            for (int plane = 0; plane < fpkit::detail::kCountPlanes; ++plane)
                for (int w = 0; w < kWordsPerSection; ++w)
                    fromPlanes += std::popcount(c.planes[std::size_t(plane)][std::size_t(w)] & other.valid[std::size_t(w)])
                                  << plane;
            ASSERT_EQ(fromPlanes, fromBits);
        }
}

// The vector comparison gives every pair of real cylinders the very
// similarity the plain one does: of one finger, of different fingers, of
// a print with itself, whether the pair is turned too far, shares too few
// cells or compares.
TEST(FpkitCylinders, VectorComparisonEqualsThePlainOne)
{
    FPKIT_REQUIRE_IMAGES();
    if (!fpkit::detail::vectorCylindersSupported())
        GTEST_SKIP() << "this processor lacks AVX-512 with the population count";
    const CylinderSet sets[] = {cylindersOf("fvc2002_db1_b", "101_1"), cylindersOf("fvc2002_db1_b", "101_2"),
                                cylindersOf("fvc2000_db3_b", "102_4")};
    int compared = 0, refused = 0;
    for (const auto &x : sets)
        for (const auto &y : sets)
            for (const auto &a : x.cylinders)
                for (const auto &b : y.cylinders) {
                    const float plain = fpkit::detail::cylinderSimilarity(a, b);
                    ASSERT_EQ(std::bit_cast<std::uint32_t>(fpkit::detail::cylinderSimilarityVector(a, b)),
                              std::bit_cast<std::uint32_t>(plain));
                    ++(plain > 0 ? compared : refused);
                }
    EXPECT_GT(compared, 1000);
    EXPECT_GT(refused, 1000);
}

// The strongest local pairs found eight cylinders at a time are those of
// the plain comparison of every pair in the turn windows, with the same
// count of pairs that compare at all, for few and for many wanted.
TEST(FpkitCylinders, VectorStrongestLocalPairsAreThePlainOnes)
{
    FPKIT_REQUIRE_IMAGES();
    if (!fpkit::detail::vectorCylindersSupported())
        GTEST_SKIP() << "this processor lacks AVX-512 with the population count";
    const CylinderSet sets[] = {cylindersOf("fvc2002_db1_b", "101_1"), cylindersOf("fvc2002_db1_b", "101_2"),
                                cylindersOf("fvc2000_db3_b", "102_4")};
    for (const auto &a : sets)
        for (const auto &b : sets) {
            std::vector<std::uint64_t> plain(a.cylinders.size() * b.cylinders.size());
            fpkit::detail::SimilarityHistogram histogram{};
            plain.resize(fpkit::detail::compareTurnWindows(a, b, plain.data(), histogram, [](const auto &x, const auto &y) {
                return fpkit::detail::cylinderSimilarity(x, y);
            }));
            std::sort(plain.begin(), plain.end(), std::greater<>());
            ASSERT_GT(plain.size(), 40u);
            for (std::size_t limit : {std::size_t(1), std::size_t(5), std::size_t(32), plain.size() + 7}) {
                std::vector<std::uint64_t> lanes(fpkit::detail::strongestRoom(limit));
                ASSERT_EQ(fpkit::detail::strongestLocalPairKeysVector(a, b, limit, lanes.data()), plain.size());
                lanes.resize(std::min(limit, plain.size()));
                ASSERT_EQ(lanes, std::vector<std::uint64_t>(plain.begin(), plain.begin() + std::ptrdiff_t(lanes.size())))
                    << limit;
            }
        }
}

// The pairing's steps on vector lanes give what the plain ones do, to the
// bit: the weight of the minutiae moved onto the other print (both ways),
// their places, the pairs in reach, the minutiae a proposal carries into
// place, the local pairs whose distances may agree, the differences that
// tell how well they agree and the agreement of
// the ridge flow,
// under the alignment of the best
// pairing and under turns and shifts around it, of one finger and of
// different fingers.
TEST(FpkitCylinders, VectorPairingFindsThePlainPairs)
{
    FPKIT_REQUIRE_IMAGES();
    if (!fpkit::detail::vectorCylindersSupported())
        GTEST_SKIP() << "this processor lacks AVX-512 with the population count";
    const CylinderSet sets[] = {cylindersOf("fvc2002_db1_b", "101_1"), cylindersOf("fvc2002_db1_b", "101_2"),
                                cylindersOf("fvc2000_db3_b", "102_4")};
    std::size_t found = 0;
    for (const auto &a : sets)
        for (const auto &b : sets) {
            const fpkit::detail::Consolidation consolidation = fpkit::detail::consolidate(a, b);
            const fpkit::detail::Alignment best = consolidation.alignment;
            fpkit::detail::LocalPairLanes pairs;
            fpkit::detail::fillLocalPairLanes(a, b, consolidation.pairs.data(),
                                              std::min(consolidation.pairs.size(), fpkit::detail::LocalPairLanes::kRoom), pairs);
            // Rigid distances (templates without ridge flow) and stretching ones.
            for (float share : {0.0f, fpkit::parameters::kSkinStretchShare})
                for (float factor : {6.0f, 60.0f, 1e9f}) {
                    const std::size_t room = fpkit::detail::localPairsRoom(fpkit::detail::LocalPairLanes::kRoom);
                    std::vector<std::uint16_t> plain(room), lanes(room);
                    plain.resize(fpkit::detail::nearLocalPairs(pairs.ax.data(), pairs.ay.data(), pairs.bx.data(), pairs.by.data(),
                                                               pairs.count, factor, share, plain.data()));
                    lanes.resize(fpkit::detail::nearLocalPairsVector(pairs.ax.data(), pairs.ay.data(), pairs.bx.data(),
                                                                     pairs.by.data(), pairs.count, factor, share, lanes.data()));
                    ASSERT_EQ(lanes, plain) << factor << " " << share;
                    // Of those, the ones whose differences are within the cuts, and their differences.
                    for (auto [distanceCut, angleCut] : {std::pair{9.0f, 0.5f}, std::pair{1e9f, 10.0f}}) {
                        plain.resize(room);
                        std::vector<std::uint16_t> kept[2] = {std::vector<std::uint16_t>(room), std::vector<std::uint16_t>(room)};
                        std::vector<float> differences[2][3];
                        for (auto &side : differences)
                            for (auto &d : side)
                                d.resize(room);
                        const std::size_t keptPlain = fpkit::detail::agreeingPairs(
                            pairs, plain.data(), lanes.size(), distanceCut, angleCut, share, kept[0].data(),
                            differences[0][0].data(), differences[0][1].data(), differences[0][2].data());
                        const std::size_t keptLanes = fpkit::detail::agreeingPairsVector(
                            pairs, plain.data(), lanes.size(), distanceCut, angleCut, share, kept[1].data(),
                            differences[1][0].data(), differences[1][1].data(), differences[1][2].data());
                        ASSERT_EQ(keptLanes, keptPlain);
                        for (std::size_t n = 0; n < keptPlain; ++n) {
                            ASSERT_EQ(kept[1][n], kept[0][n]);
                            for (int d = 0; d < 3; ++d)
                                ASSERT_EQ(std::bit_cast<std::uint32_t>(differences[1][d][n]),
                                          std::bit_cast<std::uint32_t>(differences[0][d][n]));
                        }
                        found += keptPlain;
                    }
                }
            for (float turn : {-0.6f, -0.2f, 0.0f, 0.3f})
                for (float shift : {-30.0f, 0.0f, 12.5f}) {
                    const auto t = fpkit::detail::Alignment::of(best.angle + turn, best.dx + shift, best.dy - shift);
                    std::vector<float> mx(b.laneX.size()), my(b.laneX.size()), laneX(mx), laneY(my);
                    const float weight = fpkit::detail::weightOnPrint(b, t, false, a, mx.data(), my.data());
                    ASSERT_EQ(std::bit_cast<std::uint32_t>(
                                  fpkit::detail::weightOnPrintVector(b, t, false, a, laneX.data(), laneY.data())),
                              std::bit_cast<std::uint32_t>(weight));
                    for (std::size_t l = 0; l < b.points.size(); ++l)
                        ASSERT_TRUE(laneX[l] == mx[l] && laneY[l] == my[l]);
                    ASSERT_EQ(std::bit_cast<std::uint32_t>(fpkit::detail::weightOnPrintVector(a, t, true, b, nullptr, nullptr)),
                              std::bit_cast<std::uint32_t>(fpkit::detail::weightOnPrint(a, t, true, b, nullptr, nullptr)));
                    ASSERT_EQ(fpkit::detail::carriedMinutiaeVector(pairs, t), fpkit::detail::carriedMinutiae(pairs, t));
                    ASSERT_EQ(std::bit_cast<std::uint32_t>(fpkit::detail::flowAgreementVector(a, b, t)),
                              std::bit_cast<std::uint32_t>(fpkit::detail::flowAgreement(a, b, t)));
                    std::vector<std::uint64_t> plain(fpkit::detail::closePairsRoom(a, b)), lanes(plain);
                    plain.resize(fpkit::detail::findClosePairs(a, b, mx.data(), my.data(), t.angle, plain.data()));
                    lanes.resize(fpkit::detail::findClosePairsVector(a, b, mx.data(), my.data(), t.angle, lanes.data()));
                    std::sort(plain.begin(), plain.end());
                    std::sort(lanes.begin(), lanes.end());
                    ASSERT_EQ(lanes, plain) << turn << " " << shift;
                    found += plain.size();
                }
        }
    EXPECT_GT(found, 200u);
}

} // namespace
