#pragma once
// The score scale: 12 x (-log10(false-match rate) - 1), so 24 means one false
// match in a thousand, 36 one in ten thousand, and so on.

#include <cstddef>
#include <span>
#include <vector>

namespace fpkit {

// Calibrated score (>= 0) of an uncalibrated similarity in [0, 1].
int calibratedScore(float similarity);

// The lowest similarity whose calibrated score reaches `score`: every
// similarity below it scores less. Above 1 when no similarity reaches it.
float lowestSimilarityOf(int score);

// The false-match rate a calibrated score stands for.
double falseMatchRateOf(int score);

// The lowest score whose false-match rate is at most `rate` (0 for rates of
// 1/10 and above): a threshold chosen for a rate.
int scoreOfFalseMatchRate(double rate);

// Templates stored without ridge flow (before version 3) are compared on
// their minutiae alone, whose similarities run higher for the same rate of
// false matches: these carry such a similarity to the one that scores the
// same, and back, so one score scale serves every comparison.
float flowScaleOfMinutiaeOnly(float similarity);
float minutiaeOnlyOfFlowScale(float similarity);

// A similarity-to-score curve: points of rising similarity and score,
// straight between them and past the last two.
struct CalibrationPoint {
    float similarity;
    float score;
};
struct ScoreCurve {
    std::vector<CalibrationPoint> points;

    // The curve the kit scores with.
    static ScoreCurve builtIn();
    // The score, unrounded, of a similarity under this curve (>= 0).
    float score(float similarity) const;
};

// Fits a curve to the similarities of impostor pairs (different fingers):
// for the scores 0, 6, 12, ... the similarity at which their false-match rate
// falls to the rate the score stands for, as long as at least three
// impostors remain above it; past that, the straight tail of the last
// measured points. Empty when too few impostors leave fewer than three points.
ScoreCurve fitScoreCurve(std::span<const float> impostorSimilarities);

// Impostors of a run too large to keep whole: the similarities at or above
// `floor`, out of `comparisons` pairs compared in all.
struct ImpostorTail {
    std::vector<float> similarities;
    std::size_t comparisons = 0;
    float floor = 0;

    // The share of all pairs at or above `similarity`; NaN below the floor,
    // where the pairs were not kept, and for an empty run.
    double rateAtOrAbove(float similarity) const;
};

// As above, and past the scores those impostors measure, the points at
// which the `deep` impostors' rate reaches `deepRateRatio` times the rate
// each score stands for: a larger sample of impostors that match
// `deepRateRatio` times as often as the first (more than 1 when they are
// harder to tell apart) carries the measured curve on, as long as at least
// three of them remain above; the straight tail starts past the last of
// those. Without a ratio (<= 0) the deep impostors are not used.
ScoreCurve fitScoreCurve(std::span<const float> impostorSimilarities, const ImpostorTail &deep, double deepRateRatio);

} // namespace fpkit
