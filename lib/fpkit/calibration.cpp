#include "fpkit/calibration.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cmath>

namespace fpkit {
namespace {

// Similarity at which the impostor false-match rate reaches 10^-1, 10^-2, ...
// measured on every impostor pair of the FVC2000/2002 B sets; past the
// measured range the tail continues in a straight line in log-rate.
struct CalibrationPoint {
    float similarity;
    float score;
};
// Refit with bench/fpkit-eval/calibrate.py whenever matching changes.
constexpr std::array<CalibrationPoint, 7> kCurve{{
    {0.0852f, 0.0f},
    {0.1020f, 6.0f},
    {0.1180f, 12.0f},
    {0.1331f, 18.0f},
    {0.1475f, 24.0f},
    {0.1621f, 30.0f},
    {0.6703f, 240.0f},
}};

}  // namespace

int calibratedScore(float similarity)
{
    if (!(similarity > kCurve.front().similarity)) return 0;
    for (std::size_t i = 1; i < kCurve.size(); ++i)
        if (similarity <= kCurve[i].similarity) {
            const auto& a = kCurve[i - 1];
            const auto& b = kCurve[i];
            const float t = (similarity - a.similarity) / (b.similarity - a.similarity);
            return int(std::lround(a.score + t * (b.score - a.score)));
        }
    const auto& a = kCurve[kCurve.size() - 2];
    const auto& b = kCurve.back();
    const float slope = (b.score - a.score) / (b.similarity - a.similarity);
    return int(std::lround(b.score + slope * (similarity - b.similarity)));
}

float lowestSimilarityOf(int score)
{
    // Bisection over the bit patterns of non-negative floats, which sort as
    // the floats do: exact, whatever the rounding of the curve.
    std::uint32_t low = 0, high = std::bit_cast<std::uint32_t>(2.0f);
    if (calibratedScore(0.0f) >= score) return 0.0f;
    if (calibratedScore(2.0f) < score) return 2.0f;
    while (high - low > 1) {
        const std::uint32_t mid = low + (high - low) / 2;
        (calibratedScore(std::bit_cast<float>(mid)) >= score ? high : low) = mid;
    }
    return std::bit_cast<float>(high);
}

double falseMatchRateOf(int score) { return std::pow(10.0, -(double(score) / 12.0 + 1.0)); }

}  // namespace fpkit
