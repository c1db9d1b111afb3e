#include "fpkit/calibration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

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

} // namespace

namespace {

// The evaluation fits a curve on some readers' impostors and scores another
// reader with it: the fitted score must stand for the rate it promises.
TEST(FpkitCalibration, AFittedCurveScoresTheImpostorRateItWasFittedOn)
{
    // Evenly spread impostor similarities: the rate above s is 1 - s.
    std::vector<float> impostors;
    for (int i = 0; i < 100000; ++i)
        impostors.push_back((float(i) + 0.5f) / 100000.0f);
    const fpkit::ScoreCurve curve = fpkit::fitScoreCurve(impostors);
    ASSERT_GE(curve.points.size(), 4u);
    for (int score : {0, 6, 12, 24, 36}) {
        const float similarity = 1.0f - float(fpkit::falseMatchRateOf(score));
        EXPECT_NEAR(curve.score(similarity), float(score), 0.5f) << score;
    }
    EXPECT_GT(curve.score(0.99999f), 40.0f) << "the tail carries on past the measured rates";
    EXPECT_EQ(curve.score(0.5f), 0.0f) << "more often than one in ten is no match at all";

    EXPECT_TRUE(fpkit::fitScoreCurve(std::vector<float>(100, 0.2f)).points.empty()) << "too few to fit";
    EXPECT_TRUE(fpkit::fitScoreCurve(std::vector<float>(100000, 0.2f)).points.empty()) << "no tail to carry on";
}

TEST(FpkitCalibration, AThresholdForARateIsTheLowestScoreWithinIt)
{
    struct Row {
        const char *name;
        double rate;
        int score;
    };
    const Row rows[] = {
        {"one in a thousand", 1e-3, 24},        {"one in ten thousand", 1e-4, 36}, {"between two scores rounds up", 5e-8, 76},
        {"one in ten is no threshold", 0.1, 0}, {"nothing is no threshold", 0, 0},
    };
    for (const Row &row : rows) {
        const int score = fpkit::scoreOfFalseMatchRate(row.rate);
        EXPECT_EQ(score, row.score) << row.name;
        if (row.rate > 0 && row.rate < 0.1) {
            EXPECT_LE(fpkit::falseMatchRateOf(score), row.rate) << row.name;
            EXPECT_GT(fpkit::falseMatchRateOf(score - 1), row.rate) << row.name;
        }
    }
}

TEST(FpkitCalibration, TheBuiltInCurveIsTheOneTheKitScoresWith)
{
    const fpkit::ScoreCurve curve = fpkit::ScoreCurve::builtIn();
    for (float s : {0.0f, 0.09f, 0.12f, 0.1475f, 0.3f, 0.8f})
        EXPECT_EQ(std::lround(curve.score(s)), fpkit::calibratedScore(s)) << s;
}

} // namespace

namespace {

// Similarities whose impostor rate above s is factor x 10^(-slope s): the
// i-th highest of `comparisons` sits where that rate is (i + 0.5) / comparisons.
float similarityAtRate(double rate, double factor, double slope)
{
    return float(-std::log10(rate / factor) / slope);
}

// The real sets measure the tail only so far; a larger generated sample,
// whose impostors match more often by a known ratio, carries it on.
TEST(FpkitCalibration, ADeepSampleCarriesTheCurveOnScaledByItsRatio)
{
    // Measured impostors with rate 10^(-10 s): the score of s is 120 s - 12.
    constexpr int kMeasured = 100000;
    std::vector<float> measured;
    for (int i = 0; i < kMeasured; ++i)
        measured.push_back(similarityAtRate((i + 0.5) / kMeasured, 1, 10));

    struct Row {
        const char *name;
        double factor, slope; // the deep sample's rate above s: factor x 10^(-slope s)
        double ratio;         // given to the fit
        bool followed;        // false: its points mostly fall short of the measured ones
    };
    const Row rows[] = {
        {"matching as often as the measured ones", 1, 10, 1, true},
        {"twice as often, scaled back by the ratio", 2, 10, 2, true},
        {"twice as often, unscaled: the scores fall", 2, 10, 1, true},
        {"a heavier tail than the straight line", 1, 8, 1, true},
        {"a far lighter tail keeps the curve rising", 1e-3, 10, 1, false},
    };
    for (const Row &row : rows) {
        fpkit::ImpostorTail deep;
        deep.comparisons = 100000000;
        for (int i = 0; i < 20000; ++i)
            deep.similarities.push_back(similarityAtRate((i + 0.5) / double(deep.comparisons), row.factor, row.slope));
        deep.floor = deep.similarities.back();

        const fpkit::ScoreCurve curve = fpkit::fitScoreCurve(measured, deep, row.ratio);
        ASSERT_GE(curve.points.size(), 4u) << row.name;
        for (std::size_t i = 1; i < curve.points.size(); ++i) {
            EXPECT_GT(curve.points[i].similarity, curve.points[i - 1].similarity) << row.name << " point " << i;
            EXPECT_GT(curve.points[i].score, curve.points[i - 1].score) << row.name << " point " << i;
        }
        EXPECT_NEAR(curve.score(0.3f), 24.0f, 0.5f) << row.name << ": the measured part stays";
        // Past the measured part (to 42), where the deep sample still has pairs above.
        for (int score : {54, 66, 72}) {
            if (!row.followed)
                break;
            const double rate = fpkit::falseMatchRateOf(score);
            const float similarity = similarityAtRate(rate * row.ratio, row.factor, row.slope);
            EXPECT_NEAR(curve.score(similarity), float(score), 0.5f) << row.name << " at " << score;
        }
    }
    const fpkit::ScoreCurve straight = fpkit::fitScoreCurve(measured);
    const fpkit::ScoreCurve withoutDeep = fpkit::fitScoreCurve(measured, {}, 2);
    for (float s : {0.2f, 0.5f, 0.7f})
        EXPECT_EQ(withoutDeep.score(s), straight.score(s)) << "no deep sample: the measured curve and its straight tail";
}

} // namespace
