// The quality of minutiae whose surroundings are known: the same clean
// ending where the ridges show a steady period and where they do not, and
// minutiae in the middle of a print and in its faint rim.

#include "fpkit/internal/steps.h"
#include "fpkit/parameters.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace fpkit::detail;
constexpr int kQualityBlock = fpkit::parameters::kBlockPx;

TEST(FpkitMinutiaQuality, EndingsWhereNoPeriodShowsRankBelowSteadyOnes)
{
    // Two horizontal ridge lines coming in from opposite sides of the image,
    // each ending in the middle, equally far from every edge.
    constexpr int kWidth = 240, kHeight = 160;
    constexpr int kSteadyY = 52, kDoubtfulY = kHeight - 1 - kSteadyY, kEndX = 120;
    ByteGrid skeleton(kWidth, kHeight);
    for (int x = 0; x <= kEndX; ++x)
        skeleton(x, kSteadyY) = 1;
    for (int x = kEndX; x < kWidth; ++x)
        skeleton(x, kDoubtfulY) = 1;

    const int bw = kWidth / kQualityBlock, bh = kHeight / kQualityBlock;
    const ByteGrid print(bw, bh, 1);
    const OrientationField field{Grid<float>(bw, bh, 0.0f), Grid<float>(bw, bh, 0.8f)};
    RidgePeriod period{Grid<float>(bw, bh, 9.0f), 9.0f, Grid<float>(bw, bh, 9.0f)};
    for (int by = kDoubtfulY / kQualityBlock - 2; by <= kDoubtfulY / kQualityBlock + 2; ++by)
        for (int bx = kEndX / kQualityBlock - 2; bx <= kEndX / kQualityBlock + 2; ++bx)
            period.measuredPx(bx, by) = 0; // broken or smudged ridges read no period

    const std::vector<FoundMinutia> found = findMinutiae(skeleton, print, field, period);
    ASSERT_EQ(found.size(), 2u);
    const FoundMinutia &steady = std::abs(found[0].y - kSteadyY) < 2 ? found[0] : found[1];
    const FoundMinutia &doubtful = &steady == &found[0] ? found[1] : found[0];
    EXPECT_NEAR(doubtful.y, kDoubtfulY, 1.0f);
    EXPECT_NEAR(steady.quality, 0.8f, 0.01f) << "a steady ending keeps its block's coherence";
    EXPECT_LT(doubtful.quality, 0.5f * steady.quality);
}

TEST(FpkitMinutiaQuality, MinutiaeInTheFaintRimRankBelowThoseInTheMiddle)
{
    // A print of even contrast 20 but for its faint right-hand rim (5), and
    // a background block of 0 that must not pull the print's middle down.
    constexpr int kBlocks = 10;
    Grid<float> contrast(kBlocks, kBlocks, 20.0f);
    ByteGrid print(kBlocks, kBlocks, 1);
    for (int by = 0; by < kBlocks; ++by) {
        contrast(kBlocks - 2, by) = 5.0f;
        contrast(kBlocks - 1, by) = 0.0f;
        print(kBlocks - 1, by) = 0;
    }
    const float middleX = 4.5f * kQualityBlock, rimX = (kBlocks - 1.5f) * kQualityBlock, y = 40.0f;
    std::vector<FoundMinutia> found{{middleX, y, 0.0f, false, 0.8f}, {rimX, y, 0.0f, true, 0.8f}};

    lowerFaintMinutiae(found, contrast, print);
    EXPECT_FLOAT_EQ(found[0].quality, 0.8f) << "the middle keeps its quality";
    EXPECT_LT(found[1].quality, 0.5f * found[0].quality) << "a quarter of the middle's contrast";
}

} // namespace
