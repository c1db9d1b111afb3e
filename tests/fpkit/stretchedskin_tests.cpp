// Skin stretches between touches, the more the further from where the finger
// presses firmly: a finger pressed hard and dragged on the glass must still
// enrol from its three touches, and its touches must still tell it apart
// from another finger.
#include "fpkit/extractor.h"
#include "fpkit/generalizer.h"
#include "fpkit/internal/consolidation.h"
#include "fpkit/internal/residualfield.h"
#include "fpsynth/impression.h"
#include "fpsynth/masterprint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// The touches fpsynth writes for `finger` (`fpsynth --first F --reading dragged`).
std::vector<std::uint8_t> draggedTouch(std::uint64_t finger, int touch)
{
    const std::uint64_t seed = 1000003ull + finger;
    const fpsynth::Impression image = fpsynth::makeImpression(fpsynth::makeMaster(seed), seed * 16 + std::uint64_t(touch),
                                                              fpsynth::Reading::Dragged);
    const fpkit::TemplateResult t = fpkit::extract(image.pixels.data(), image.width, image.height, 500);
    EXPECT_TRUE(t.usable()) << finger << "_" << touch;
    return t.bytes;
}

TEST(FpkitStretchedSkin, TheDistanceBetweenTwoMinutiaeMayStretchOnlyBeyondTheFirmCentre)
{
    namespace p = fpkit::parameters;
    using fpkit::detail::stretchedDifference;
    // Close minutiae keep the rigid tolerance, far ones get a share of their distance.
    EXPECT_FLOAT_EQ(stretchedDifference(40, 46, p::kSkinStretchShare), 6);
    EXPECT_FLOAT_EQ(stretchedDifference(200, 180, p::kSkinStretchShare),
                    20 - p::kSkinStretchShare * (190 - p::kSkinStretchFreePx));
    EXPECT_FLOAT_EQ(stretchedDifference(200, 210, p::kSkinStretchShare), 0);
    EXPECT_FLOAT_EQ(stretchedDifference(200, 180, 0), 20) << "templates without ridge flow compare rigidly";
}

TEST(FpkitStretchedSkin, TheSkinsMovementIsToldByThePairsNearAPlace)
{
    namespace p = fpkit::parameters;
    constexpr float kStill = p::kWarpStillWeight, kReach = p::kWarpReachPx;
    fpkit::detail::ResidualField field;
    // Where a place on the line y = 100 moves to along x; it never moves across.
    auto moved = [&](float x) {
        float y = 100;
        field.move(x, y);
        EXPECT_FLOAT_EQ(y, 100);
        return x;
    };
    EXPECT_FLOAT_EQ(moved(100), 100) << "no pairs, no movement";
    // Four pairs at one place, all moved 10 px along x.
    for (int i = 0; i < 4; ++i)
        field.add(100, 100, 10, 0);
    const float oneReach = 4 * std::exp(-0.5f);
    const struct {
        const char *what;
        float x, movedX;
    } cases[] = {
        {"at the pairs: their residual, held back by the weight of no movement", 100, 100 + 10 * 4 / (4 + kStill)},
        {"one reach away: less", 100 + kReach, 100 + kReach + 10 * oneReach / (oneReach + kStill)},
        {"far from every pair: barely at all", 100 + 5 * kReach, 100 + 5 * kReach},
    };
    for (const auto &c : cases)
        EXPECT_NEAR(moved(c.x), c.movedX, 1e-3f) << c.what;
    // A lone chance pair moves its own place by a third of its residual.
    fpkit::detail::ResidualField lone;
    lone.add(0, 0, 12, -6);
    float x = 0, y = 0;
    lone.move(x, y);
    EXPECT_NEAR(x, 12 / (1 + kStill), 1e-4f);
    EXPECT_NEAR(y, -6 / (1 + kStill), 1e-4f);
}

// Fingers of the generated dragged set whose touches paired too little to be
// taken for one finger, and whose owners the terminal sent back to the
// first touch however often the finger was laid on: 800003 under rigid
// distances between minutiae, 800013 under the rigid alignment alone (its
// far minutiae lay out of reach until moved with the skin near them).
TEST(FpkitStretchedSkin, ADraggedFingerEnrolsFromItsThreeTouchesAndAnotherFingerStillFails)
{
    for (const std::uint64_t finger : {800003u, 800013u}) {
        const std::vector<std::vector<std::uint8_t>> own = {draggedTouch(finger, 1), draggedTouch(finger, 2),
                                                            draggedTouch(finger, 3)};
        EXPECT_TRUE(fpkit::generalize(own).usable()) << finger;
        const std::vector<std::vector<std::uint8_t>> mixed = {own[0], own[1], draggedTouch(finger + 1, 1)};
        EXPECT_EQ(fpkit::generalize(mixed).status, fpkit::kNotOneFinger) << finger;
    }
}

} // namespace
