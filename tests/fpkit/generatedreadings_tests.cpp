// The generator's harder readings must be as hard as they claim: a dragged
// finger's skin moves 15-20 px at the print's edge and stays at its firm
// centre; a sweep reader reads the whole finger, unevenly stretched, with seams.
#include "fpsynth/readings.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(FpsynthReadings, ADraggedFingerMovesItsEdgeFifteenToTwentyPixelsAndNotItsCentre)
{
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        std::mt19937_64 random(seed);
        const fpsynth::HeavyDrag drag(random, 140, 190);
        float x = 140, y = 190;
        drag.undo(x, y);
        EXPECT_NEAR(std::hypot(x - 140, y - 190), 0, 0.01) << seed;
        for (float angle : {0.0f, 1.6f, 3.1f, 4.7f}) {
            const float ex = 140 + 170 * std::cos(angle), ey = 190 + 170 * std::sin(angle);
            x = ex;
            y = ey;
            drag.undo(x, y);
            // 15-20 px, give or take the fifth the skin varies by.
            const float moved = std::hypot(x - ex, y - ey);
            EXPECT_GE(moved, 12.0f) << seed << " " << angle;
            EXPECT_LE(moved, 24.0f) << seed << " " << angle;
        }
    }
}

TEST(FpsynthReadings, ASweepReadsTheWholeFingerWithUnevenSpeedAndSeams)
{
    std::mt19937_64 random(7);
    const fpsynth::SweepRows sweep(random, 288, 384);
    float previousX = 0, previousY = 0, firstY = 0, least = 10, most = 0;
    int jumps = 0;
    for (int y = 0; y < 384; ++y) {
        float sx = 0, sy = 0;
        sweep.undo(10, y, sx, sy);
        if (y == 0)
            firstY = sy;
        else {
            least = std::min(least, sy - previousY);
            most = std::max(most, sy - previousY);
            jumps += std::abs(sx - previousX) > 0.3f;
        }
        previousX = sx;
        previousY = sy;
    }
    EXPECT_GT(previousY - firstY, 0.75f * 383) << "the finger goes one way";
    EXPECT_LT(previousY - firstY, 1.3f * 383);
    EXPECT_GT(most - least, 0.2f) << "its speed changes";
    EXPECT_GE(jumps, 5) << "the strips' joints miss";
    EXPECT_LT(sweep.onSensor(0), 0.01f);
    EXPECT_GT(sweep.onSensor(144), 0.99f);
}

} // namespace
