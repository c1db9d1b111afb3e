#include "fpkit/calibration.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A search stops a comparison as soon as its similarity cannot reach the
// threshold's floor, so the floor must be exactly where the score reaches it.
TEST(FpkitCalibration, LowestSimilarityOfAScoreIsWhereTheScoreIsFirstReached)
{
    for (int score : {1, 6, 24, 50, 51, 100, 120, 240, 300}) {
        const float floor = fpkit::lowestSimilarityOf(score);
        ASSERT_LE(floor, 1.0f) << score;
        EXPECT_GE(fpkit::calibratedScore(floor), score) << score;
        EXPECT_LT(fpkit::calibratedScore(std::nextafter(floor, 0.0f)), score) << score;
    }
    EXPECT_EQ(fpkit::lowestSimilarityOf(0), 0.0f) << "every similarity scores at least 0";
    EXPECT_EQ(fpkit::lowestSimilarityOf(-5), 0.0f);
    EXPECT_GT(fpkit::lowestSimilarityOf(100000), 1.0f) << "no similarity reaches it";
}

}  // namespace
