#include "fpkit/calibration.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>

namespace fpkit {
namespace {

// Similarity at which the impostor false-match rate reaches 10^-1, 10^-2, ...
// measured on every impostor pair of the FVC2000/2002 B sets; past the
// measured range the tail continues in a straight line in log-rate. The
// first curve scores the minutiae alone, as templates without ridge flow
// compare (fitted before ridge flow was stored, and kept so that their
// scores stay as they were); the second scores minutiae and ridge flow,
// and past the real sets' reach follows 10^8 generated impostor
// pairs scaled to the real rate: continued as a straight line from 30, it
// let through about twice the rate each deep score stands for.
// Refit with `scripts/fpkit-judge` (its last lines) whenever extraction or
// matching changes.
constexpr std::array<CalibrationPoint, 7> kMinutiaeOnlyCurve{{
    {0.0852f, 0.0f},
    {0.1020f, 6.0f},
    {0.1180f, 12.0f},
    {0.1331f, 18.0f},
    {0.1475f, 24.0f},
    {0.1621f, 30.0f},
    {0.6703f, 240.0f},
}};
constexpr std::array<CalibrationPoint, 15> kCurve{{
    {0.0796f, 0.0f},
    {0.0989f, 6.0f},
    {0.1154f, 12.0f},
    {0.1320f, 18.0f},
    {0.1426f, 24.0f},
    {0.1524f, 30.0f},
    {0.1667f, 36.0f},
    {0.1799f, 42.0f},
    {0.1936f, 48.0f},
    {0.2074f, 54.0f},
    {0.2216f, 60.0f},
    {0.2384f, 66.0f},
    {0.2461f, 72.0f},
    {0.2682f, 78.0f},
    {0.6706f, 240.0f},
}};

float scoreOnCurve(std::span<const CalibrationPoint> curve, float similarity)
{
    if (curve.size() < 2 || !(similarity > curve.front().similarity))
        return 0;
    for (std::size_t i = 1; i < curve.size(); ++i)
        if (similarity <= curve[i].similarity) {
            const auto &a = curve[i - 1];
            const auto &b = curve[i];
            const float t = (similarity - a.similarity) / (b.similarity - a.similarity);
            return a.score + t * (b.score - a.score);
        }
    const auto &a = curve[curve.size() - 2];
    const auto &b = curve.back();
    const float slope = (b.score - a.score) / (b.similarity - a.similarity);
    return b.score + slope * (similarity - b.similarity);
}

// The similarity at which the curve reaches `score` (> 0).
float similarityOnCurve(std::span<const CalibrationPoint> curve, float score)
{
    std::size_t i = 1;
    while (i + 1 < curve.size() && score > curve[i].score)
        ++i;
    const auto &a = curve[i - 1];
    const auto &b = curve[i];
    return a.similarity + (score - a.score) / (b.score - a.score) * (b.similarity - a.similarity);
}

// The similarity under curve `to` that scores as `similarity` does under
// `from`; below the scores, in proportion to where each curve starts.
float carried(std::span<const CalibrationPoint> from, std::span<const CalibrationPoint> to, float similarity)
{
    if (similarity <= from.front().similarity)
        return similarity * to.front().similarity / from.front().similarity;
    return similarityOnCurve(to, scoreOnCurve(from, similarity));
}

} // namespace

float flowScaleOfMinutiaeOnly(float similarity)
{
    return carried(kMinutiaeOnlyCurve, kCurve, similarity);
}

float minutiaeOnlyOfFlowScale(float similarity)
{
    return carried(kCurve, kMinutiaeOnlyCurve, similarity);
}

int calibratedScore(float similarity)
{
    return int(std::lround(scoreOnCurve(kCurve, similarity)));
}

float lowestSimilarityOf(int score)
{
    // Bisection over the bit patterns of non-negative floats, which sort as
    // the floats do: exact, whatever the rounding of the curve.
    std::uint32_t low = 0, high = std::bit_cast<std::uint32_t>(2.0f);
    if (calibratedScore(0.0f) >= score)
        return 0.0f;
    if (calibratedScore(2.0f) < score)
        return 2.0f;
    while (high - low > 1) {
        const std::uint32_t mid = low + (high - low) / 2;
        (calibratedScore(std::bit_cast<float>(mid)) >= score ? high : low) = mid;
    }
    return std::bit_cast<float>(high);
}

double falseMatchRateOf(int score)
{
    return std::pow(10.0, -(double(score) / 12.0 + 1.0));
}

int scoreOfFalseMatchRate(double rate)
{
    if (!(rate > 0) || rate >= 0.1)
        return 0;
    int score = int(std::ceil(12.0 * (-std::log10(rate) - 1.0)));
    // The logarithm may land a hair beside a whole score: settle on the lowest
    // score whose rate is within the one asked for.
    while (score > 0 && falseMatchRateOf(score - 1) <= rate)
        --score;
    while (falseMatchRateOf(score) > rate)
        ++score;
    return score;
}

ScoreCurve ScoreCurve::builtIn()
{
    return {{kCurve.begin(), kCurve.end()}};
}

float ScoreCurve::score(float similarity) const
{
    return scoreOnCurve(points, similarity);
}

double ImpostorTail::rateAtOrAbove(float similarity) const
{
    if (comparisons == 0 || similarity < floor)
        return std::nan("");
    const auto reaching = std::count_if(similarities.begin(), similarities.end(), [&](float s) { return s >= similarity; });
    return double(reaching) / double(comparisons);
}

namespace {

constexpr int kScoreStep = 6;
constexpr float kTailScore = 240;
constexpr double kFewestAbove = 3; // impostors left above a measured point

// Appends the points of scores `fromScore`, +6, ... at which `rateScale`
// times the rate the score stands for is reached among `comparisons`
// impostors whose highest similarities are `highestFirst`, while at least
// three of them remain above. A point that would not rise past the one
// before it is left out: two samples joined at their seam may disagree by a
// hair, and the curve must keep rising.
void appendMeasuredPoints(ScoreCurve &curve, std::span<const float> highestFirst, std::size_t comparisons, double rateScale,
                          int fromScore)
{
    for (int score = fromScore; score < int(kTailScore); score += kScoreStep) {
        const double above = rateScale * falseMatchRateOf(score) * double(comparisons);
        if (above < kFewestAbove)
            break;
        if (std::size_t(above) >= highestFirst.size())
            continue; // below the similarities kept
        const float similarity = highestFirst[std::size_t(above)];
        if (curve.points.empty() || similarity > curve.points.back().similarity)
            curve.points.push_back({similarity, float(score)});
    }
}

// Carries the curve on in a straight line from its last measured points.
ScoreCurve withStraightTail(ScoreCurve curve)
{
    if (curve.points.size() < 3)
        return {};
    // A tail that does not rise has no slope to carry on.
    const auto &x0 = curve.points[curve.points.size() - 3];
    const auto &x1 = curve.points.back();
    if (!(x1.similarity > x0.similarity))
        return {};
    const float slope = (x1.score - x0.score) / (x1.similarity - x0.similarity);
    curve.points.push_back({x1.similarity + (kTailScore - x1.score) / slope, kTailScore});
    return curve;
}

std::vector<float> highestFirst(std::span<const float> similarities)
{
    std::vector<float> sorted(similarities.begin(), similarities.end());
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    return sorted;
}

} // namespace

ScoreCurve fitScoreCurve(std::span<const float> impostorSimilarities)
{
    return fitScoreCurve(impostorSimilarities, ImpostorTail{}, 0);
}

ScoreCurve fitScoreCurve(std::span<const float> impostorSimilarities, const ImpostorTail &deep, double deepRateRatio)
{
    const std::vector<float> impostors = highestFirst(impostorSimilarities);
    ScoreCurve curve;
    appendMeasuredPoints(curve, impostors, impostors.size(), 1.0, 0);
    if (curve.points.size() >= 2 && deepRateRatio > 0)
        appendMeasuredPoints(curve, highestFirst(deep.similarities), deep.comparisons, deepRateRatio,
                             int(curve.points.back().score) + kScoreStep);
    return withStraightTail(std::move(curve));
}

} // namespace fpkit
