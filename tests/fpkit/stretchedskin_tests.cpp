// Skin stretches between touches, the more the further from where the finger
// presses firmly: a finger pressed hard and dragged on the glass must still
// enrol from its three touches, and its touches must still tell it apart
// from another finger.
#include "fpkit/extractor.h"
#include "fpkit/generalizer.h"
#include "fpkit/internal/consolidation.h"
#include "fpsynth/impression.h"
#include "fpsynth/masterprint.h"

#include <gtest/gtest.h>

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

// Finger 800003 of the generated dragged set: its touches pair too little
// under rigid distances to be taken for one finger, and the terminal sent
// its owner back to the first touch however often the finger was laid on.
TEST(FpkitStretchedSkin, ADraggedFingerEnrolsFromItsThreeTouchesAndAnotherFingerStillFails)
{
    const std::vector<std::vector<std::uint8_t>> own = {draggedTouch(800003, 1), draggedTouch(800003, 2),
                                                        draggedTouch(800003, 3)};
    EXPECT_TRUE(fpkit::generalize(own).usable());
    const std::vector<std::vector<std::uint8_t>> mixed = {own[0], own[1], draggedTouch(800004, 1)};
    EXPECT_EQ(fpkit::generalize(mixed).status, fpkit::kNotOneFinger);
}

} // namespace
