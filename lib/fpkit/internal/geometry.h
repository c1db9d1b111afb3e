#pragma once
// Angle arithmetic shared by extraction and matching.

#include <cmath>
#include <numbers>

namespace fpkit::detail {

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kTwoPi = 2.0f * kPi;

// Difference of two directions folded into [-pi, pi).
inline float angleDifference(float a, float b)
{
    float d = a - b;
    d = std::fmod(d + kPi, kTwoPi);
    if (d < 0) d += kTwoPi;
    return d - kPi;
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

}  // namespace fpkit::detail
