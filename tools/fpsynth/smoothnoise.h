#pragma once
// Smooth random fields for the generator: a sum of a few slow waves.

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

namespace fpsynth {

// 0 below low, 1 above high, a smooth S between.
inline float smoothstep(float low, float high, float v)
{
    const float t = std::clamp((v - low) / (high - low), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

class SmoothNoise {
public:
    // Waves with wavelengths between minLength and maxLength pixels; the
    // field stays within about -1..1.
    SmoothNoise(std::mt19937_64 &random, float minLength, float maxLength)
    {
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        for (Wave &w : m_waves) {
            const float angle = 6.2831853f * unit(random);
            const float length = minLength + (maxLength - minLength) * unit(random);
            w.kx = 6.2831853f * std::cos(angle) / length;
            w.ky = 6.2831853f * std::sin(angle) / length;
            w.phase = 6.2831853f * unit(random);
        }
    }
    float at(float x, float y) const
    {
        float sum = 0;
        for (const Wave &w : m_waves)
            sum += std::sin(w.kx * x + w.ky * y + w.phase);
        return sum * 0.5f;
    }

private:
    struct Wave {
        float kx = 0, ky = 0, phase = 0;
    };
    std::array<Wave, 4> m_waves{};
};

} // namespace fpsynth
