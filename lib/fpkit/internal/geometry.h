#pragma once
// Angle arithmetic shared by extraction and matching.

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fpkit::detail {

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kTwoPi = 2.0f * kPi;

// Difference of two directions folded into [-pi, pi). Inputs stay within a
// few turns of zero here, so subtracting whole turns beats fmod.
inline float angleDifference(float a, float b)
{
    float d = a - b;
    while (d >= kPi)
        d -= kTwoPi;
    while (d < -kPi)
        d += kTwoPi;
    return d;
}

// atan2 to within 0.003 rad, several times faster than the library's; for
// matching, where a hair of error does not matter.
inline float fastAtan2(float y, float x)
{
    const float ax = std::abs(x), ay = std::abs(y);
    const float big = std::max(ax, ay);
    if (big == 0)
        return 0;
    const float t = std::min(ax, ay) / big;
    const float t2 = t * t;
    float r = ((-0.0464964749f * t2 + 0.15931422f) * t2 - 0.327622764f) * t2 * t + t;
    if (ay > ax)
        r = kPi / 2 - r;
    if (x < 0)
        r = kPi - r;
    return y < 0 ? -r : r;
}

inline float normalizeAngle(float a)
{
    a = std::fmod(a, kTwoPi);
    return a < 0 ? a + kTwoPi : a;
}

inline float logistic(float v, float mid, float slope)
{
    return 1.0f / (1.0f + std::exp(-slope * (v - mid)));
}

} // namespace fpkit::detail
