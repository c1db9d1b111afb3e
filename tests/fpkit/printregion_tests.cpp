// The print region and the ridge angle on drawn images whose truth is known:
// ridges next to a sensor frame or flat background, faint ridges crossed by
// dark smears or speckled with dark pores.

#include "fpkit/internal/geometry.h"
#include "fpkit/internal/steps.h"
#include "fpkit/parameters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

namespace {

using fpkit::detail::ByteGrid;
using fpkit::detail::FloatImage;
constexpr int kBlock = fpkit::parameters::kBlockPx;

// Grey ridges of `periodPx` running at `angle`, `amplitude` grey levels deep,
// with a little noise.
FloatImage ridges(int width, int height, float angle, float periodPx, float amplitude, unsigned seed)
{
    std::mt19937 random(seed);
    std::normal_distribution<float> noise(0.0f, 3.0f);
    FloatImage image(width, height);
    const float nx = -std::sin(angle), ny = std::cos(angle); // across the ridges
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image(x, y) = 150.0f - amplitude * std::cos(fpkit::detail::kTwoPi * (x * nx + y * ny) / periodPx) + noise(random);
    return image;
}

int count(const ByteGrid &mask, int fromBlockX, int toBlockX)
{
    int n = 0;
    for (int by = 0; by < mask.height; ++by)
        for (int bx = fromBlockX; bx < toBlockX; ++bx)
            n += mask(bx, by);
    return n;
}

TEST(FpkitPrintRegion, EndsWhereTheRidgesStopRepeating)
{
    // Ridges on the left; on the right the sensor's frame, broad dark and
    // light bands far wider than any ridge, which are steady and contrasted
    // enough to pass for print until their lack of a ridge period shows.
    constexpr int kWidth = 320, kHeight = 320, kFrameFrom = 224;
    FloatImage image = ridges(kWidth, kHeight, 0.5f, 9.0f, 40.0f, 7);
    for (int y = 0; y < kHeight; ++y)
        for (int x = kFrameFrom; x < kWidth; ++x)
            image(x, y) = 150.0f - 60.0f * std::cos(fpkit::detail::kTwoPi * float(x - kFrameFrom) / 48.0f)
                          + float((x * 7 + y * 13) % 5);

    using namespace fpkit::detail;
    const ByteGrid contrasted = segmentBlocks(image);
    const OrientationField field = estimateOrientation(image, contrasted);
    const ByteGrid flowing = keepRidgeFlow(contrasted, field);
    const ByteGrid print = keepPeriodicBlocks(flowing, estimateRidgePeriod(image, field, flowing));

    const int frameBlocks = kFrameFrom / kBlock + 2; // past the ring given back at the edge
    const int blocksDown = flowing.height, ridgeBlocks = kFrameFrom / kBlock - 1;
    ASSERT_GT(count(flowing, frameBlocks, flowing.width), blocksDown * 4) << "the frame passes the earlier tests";
    EXPECT_EQ(count(print, frameBlocks, print.width), 0) << "no frame left in the print";
    EXPECT_EQ(count(print, 0, ridgeBlocks), count(flowing, 0, ridgeBlocks)) << "every ridge block stays";
}

TEST(FpkitPrintRegion, EndsAtThePrintsEdgeNotAWindowBeyond)
{
    // A band of ridges between two stretches of flat background: the blocks
    // just outside it see the ridges (and the step to the background's grey)
    // only in the margins of their contrast window.
    struct Case {
        const char *print;
        float amplitude;
        float background;
    };
    const Case cases[] = {{"dark ridges on a light background", 40.0f, 200.0f},
                          {"faint ridges on a background of their own grey", 10.0f, 150.0f}};
    constexpr int kWidth = 256, kHeight = 160, kPrintFrom = 64, kPrintTo = 192;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.print);
        FloatImage image = ridges(kWidth, kHeight, 0.3f, 9.0f, c.amplitude, 3);
        std::mt19937 random(5);
        std::normal_distribution<float> noise(0.0f, 1.0f);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (x < kPrintFrom || x >= kPrintTo)
                    image(x, y) = c.background + noise(random);

        const ByteGrid print = fpkit::detail::segmentBlocks(image);
        EXPECT_EQ(count(print, 0, kPrintFrom / kBlock), 0) << "background on the left";
        EXPECT_EQ(count(print, kPrintTo / kBlock, print.width), 0) << "background on the right";
        EXPECT_EQ(count(print, kPrintFrom / kBlock, kPrintTo / kBlock), print.height * (kPrintTo - kPrintFrom) / kBlock)
            << "every ridge block";
    }
}

TEST(FpkitPrintRegion, DarkSmearsDoNotTurnTheRidgeAngle)
{
    // Faint ridges at 30 degrees crossed by short dark smears at right angles
    // to them, as blots and creases cross the ridges of a dry finger.
    constexpr float kAngle = 0.5236f;
    FloatImage image = ridges(256, 256, kAngle, 10.0f, 12.0f, 11);
    const float tx = std::cos(kAngle), ty = std::sin(kAngle);
    for (int cy = 24; cy < 256; cy += 40)
        for (int cx = 24; cx < 256; cx += 40)
            for (int t = -12; t <= 12; ++t)
                for (int w = -2; w <= 2; ++w) {
                    // Across the ridges: along (-ty, tx).
                    const int x = cx + int(std::lround(-ty * float(t) + tx * float(w)));
                    const int y = cy + int(std::lround(tx * float(t) + ty * float(w)));
                    if (image.contains(x, y))
                        image(x, y) = 20.0f;
                }

    using namespace fpkit::detail;
    const ByteGrid everywhere(image.width / kBlock, image.height / kBlock, 1);
    const OrientationField field = estimateOrientation(image, everywhere);
    double sumError = 0;
    int blocks = 0;
    for (int by = 2; by + 2 < field.angle.height; ++by)
        for (int bx = 2; bx + 2 < field.angle.width; ++bx) {
            // Ridge angles are undirected: compare doubled angles.
            sumError += std::abs(angleDifference(2 * field.angle(bx, by), 2 * kAngle)) / 2;
            ++blocks;
        }
    EXPECT_LT(sumError / blocks, 0.08) << "mean ridge angle error, radians";
}

TEST(FpkitPrintRegion, FaintRidgesSpeckledWithPoresStayPrint)
{
    // Faint ridges dotted with dark pores, as a dry finger's core shows them:
    // the pores' strong edges point every way and swamp the ridges' own.
    FloatImage image = ridges(240, 240, 0.8f, 12.0f, 8.0f, 5);
    std::mt19937 random(9);
    std::uniform_int_distribution<int> at(2, 237);
    for (int pore = 0; pore < 200; ++pore) {
        const int cx = at(random), cy = at(random);
        for (int y = cy - 1; y <= cy + 1; ++y)
            for (int x = cx - 1; x <= cx + 1; ++x)
                image(x, y) = 30.0f;
    }

    using namespace fpkit::detail;
    const ByteGrid everywhere(image.width / kBlock, image.height / kBlock, 1);
    const OrientationField field = estimateOrientation(image, everywhere);
    const ByteGrid flowing = keepRidgeFlow(everywhere, field);
    EXPECT_EQ(count(flowing, 0, flowing.width), flowing.width * flowing.height) << "every block keeps its ridge flow";
}

} // namespace
