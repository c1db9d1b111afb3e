// A dry finger's whorl drawn as its sensor shows it: wide ridges broken into
// grey dashes, speckled with light pores and noise. Its ridges are closed
// rings, so every minutia found there is false.

#include "fpkit/extractor.h"
#include "fpkit/internal/geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

constexpr int kSide = 320;

std::vector<std::uint8_t> dottedWhorl(float periodPx, unsigned seed)
{
    using fpkit::detail::kTwoPi;
    std::mt19937 random(seed);
    std::normal_distribution<float> noise(0.0f, 20.0f);
    std::vector<float> grey(std::size_t(kSide * kSide));
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const float dx = float(x) - kSide / 2.0f, dy = float(y) - kSide / 2.0f;
            const float radius = std::hypot(dx, dy);
            float ridge = 0.5f + 0.5f * std::cos(kTwoPi * radius / periodPx);
            // Along each ring a gap about every ridge period, shifted from ring to ring.
            const float along = std::atan2(dy, dx) * radius;
            if (std::cos(kTwoPi * along / (0.9f * periodPx) + 1.7f * std::floor(radius / periodPx)) < -0.3f)
                ridge *= 0.25f;
            grey[std::size_t(y * kSide + x)] = 200.0f - 40.0f * ridge + noise(random);
        }
    std::uniform_int_distribution<int> at(1, kSide - 2);
    for (int pore = 0; pore < 2500; ++pore) {
        const int cx = at(random), cy = at(random);
        for (int y = cy - 1; y <= cy + 1; ++y)
            for (int x = cx - 1; x <= cx + 1; ++x)
                grey[std::size_t(y * kSide + x)] = 205.0f;
    }
    std::vector<std::uint8_t> pixels(grey.size());
    std::transform(grey.begin(), grey.end(), pixels.begin(),
                   [](float g) { return std::uint8_t(std::clamp(std::lround(g), 0L, 255L)); });
    return pixels;
}

TEST(FpkitDryPrint, DottedWideRidgesOfAWhorlGainNoMinutiae)
{
    for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        const std::vector<std::uint8_t> pixels = dottedWhorl(12.0f, seed);
        const fpkit::TemplateResult result = fpkit::extract(pixels.data(), kSide, kSide, 500);
        // The ring at the centre ends, and the print's edge cuts rings short
        // within the border margin now and then: a handful, not dozens.
        EXPECT_LT(result.features.minutiae.size(), 15u);
    }
}

} // namespace
