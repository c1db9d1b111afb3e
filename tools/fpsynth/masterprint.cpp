#include "fpsynth/masterprint.h"

#include "smoothnoise.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <random>

namespace fpsynth {
namespace {

constexpr float kPi = 3.14159265f;

// Gabor kernels, one per ridge direction and period; the pattern's own
// direction and period pick one per pixel.
constexpr int kKernelRadius = 6;
constexpr int kKernelSide = 2 * kKernelRadius + 1;
constexpr int kDirections = 32;
constexpr float kShortestPeriod = 6.5f; // pixels at 500 dpi
constexpr float kPeriodStep = 0.75f;
constexpr int kPeriods = 7;
constexpr int kGrowthRounds = 18;
constexpr float kGrowthGain = 2.4f;
// Mean distance between the seeds ridges grow from. Where two growths meet
// out of phase a minutia forms: denser seeds crowd the prints with minutiae
// in pairs about a ridge apart, which every finger shares, and different
// fingers then match far more often than real ones do.
constexpr float kSeedSpacing = 30.0f;
// Fingers lie turned on the hand and the glass: the whole pattern turns by up to this.
constexpr float kTiltDegrees = 20.0f;

using Kernel = std::array<float, kKernelSide * kKernelSide>;

struct KernelBank {
    std::vector<Kernel> kernels; // [direction * kPeriods + period]
    KernelBank()
    {
        kernels.resize(kDirections * kPeriods);
        for (int d = 0; d < kDirections; ++d)
            for (int p = 0; p < kPeriods; ++p)
                kernels[std::size_t(d * kPeriods + p)] = make(kPi * float(d) / kDirections,
                                                              kShortestPeriod + kPeriodStep * float(p));
    }
    const Kernel &pick(float direction, float period) const
    {
        int d = int(std::lround(direction / kPi * kDirections)) % kDirections;
        if (d < 0)
            d += kDirections;
        const int p = std::clamp(int(std::lround((period - kShortestPeriod) / kPeriodStep)), 0, kPeriods - 1);
        return kernels[std::size_t(d * kPeriods + p)];
    }

private:
    static Kernel make(float direction, float period)
    {
        Kernel k{};
        const float sigma = 0.38f * period;
        // The wave runs across the ridges.
        const float nx = -std::sin(direction), ny = std::cos(direction);
        float mean = 0, matched = 0;
        for (int y = -kKernelRadius; y <= kKernelRadius; ++y)
            for (int x = -kKernelRadius; x <= kKernelRadius; ++x) {
                const float across = float(x) * nx + float(y) * ny;
                const float envelope = std::exp(-float(x * x + y * y) / (2 * sigma * sigma));
                const float value = envelope * std::cos(2 * kPi * across / period);
                k[std::size_t((y + kKernelRadius) * kKernelSide + x + kKernelRadius)] = value;
                mean += value;
            }
        mean /= float(k.size());
        // No response to flat areas; a perfect wave of height 1 answers 1.
        for (int y = -kKernelRadius; y <= kKernelRadius; ++y)
            for (int x = -kKernelRadius; x <= kKernelRadius; ++x) {
                float &v = k[std::size_t((y + kKernelRadius) * kKernelSide + x + kKernelRadius)];
                v -= mean;
                matched += v * std::cos(2 * kPi * (float(x) * nx + float(y) * ny) / period);
            }
        for (float &v : k)
            v /= matched;
        return k;
    }
};

const KernelBank &kernelBank()
{
    static const KernelBank bank;
    return bank;
}

struct Layout {
    PrintClass printClass = PrintClass::Arch;
    std::vector<std::complex<float>> cores, deltas;
    float centreX = 0, centreY = 0, halfWidth = 0, halfHeight = 0;
};

PrintClass pickClass(std::mt19937_64 &random)
{
    // Shares of the classes among fingers.
    const double r = std::uniform_real_distribution<double>(0, 1)(random);
    if (r < 0.037)
        return PrintClass::Arch;
    if (r < 0.066)
        return PrintClass::TentedArch;
    if (r < 0.404)
        return PrintClass::LeftLoop;
    if (r < 0.721)
        return PrintClass::RightLoop;
    return PrintClass::Whorl;
}

Layout placeSingularities(std::mt19937_64 &random)
{
    auto u = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(random); };
    Layout l;
    l.printClass = pickClass(random);
    l.centreX = kMasterWidth / 2.0f + u(-8, 8);
    l.centreY = kMasterHeight / 2.0f + u(-6, 14);
    l.halfWidth = u(100, 124);
    l.halfHeight = u(128, 158);
    const float coreX = l.centreX + u(-14, 14), coreY = l.centreY - u(10, 45);
    switch (l.printClass) {
    case PrintClass::Arch: break;
    case PrintClass::TentedArch:
        l.cores.emplace_back(coreX, coreY);
        l.deltas.emplace_back(coreX + u(-6, 6), coreY + u(38, 60));
        break;
    case PrintClass::LeftLoop:
    case PrintClass::RightLoop: {
        const float side = l.printClass == PrintClass::LeftLoop ? -1.0f : 1.0f;
        l.cores.emplace_back(coreX, coreY);
        l.deltas.emplace_back(coreX + side * u(50, 85), coreY + u(70, 115));
        break;
    }
    case PrintClass::Whorl: {
        l.cores.emplace_back(coreX, coreY);
        l.cores.emplace_back(coreX + u(-14, 14), coreY + u(14, 34));
        const float deltaY = coreY + u(80, 120);
        l.deltas.emplace_back(l.centreX - u(66, 96), deltaY + u(-12, 12));
        l.deltas.emplace_back(l.centreX + u(66, 96), deltaY + u(-12, 12));
        break;
    }
    }
    return l;
}

// Ridge direction (radians, 0 along x, image y pointing down) at a pixel.
float directionAt(const Layout &l, float x, float y)
{
    const std::complex<float> z(x, y);
    if (l.printClass == PrintClass::Arch) {
        // Ridges flat below, bowed upwards towards the fingertip.
        const float bow = std::clamp((l.centreY + 0.6f * l.halfHeight - y) / (1.6f * l.halfHeight), 0.0f, 1.0f);
        return std::atan(1.3f * bow * (x - l.centreX) / l.halfWidth);
    }
    float sum = 0;
    // Turning once about a core turns the ridges half a turn with it, about
    // a delta half a turn against it.
    for (const auto &c : l.cores)
        sum += std::arg(z - c);
    for (const auto &d : l.deltas)
        sum -= std::arg(z - d);
    return 0.5f * sum;
}

bool withinOutline(const Layout &l, float x, float y)
{
    const float dx = (x - l.centreX) / l.halfWidth;
    // The finger goes on past the lower edge of the image.
    const float dy = (y - l.centreY) / (y < l.centreY ? l.halfHeight : 1.8f * l.halfHeight);
    return dx * dx + dy * dy <= 1.0f;
}

} // namespace

MasterPrint makeMaster(std::uint64_t seed)
{
    std::mt19937_64 random(seed * 0x9E3779B97F4A7C15ull + 1);
    const Layout layout = placeSingularities(random);
    MasterPrint m;
    m.printClass = layout.printClass;
    const int w = m.width, h = m.height;
    const std::size_t n = std::size_t(w) * std::size_t(h);
    m.inside.assign(n, 0);
    std::vector<float> direction(n), period(n);
    const SmoothNoise bend(random, 90, 260), spacing(random, 120, 300);
    const float tilt = std::uniform_real_distribution<float>(-1, 1)(random) * kTiltDegrees * kPi / 180;
    const float tiltCos = std::cos(tilt), tiltSin = std::sin(tilt);
    // Real prints at 500 dpi show ridges about 9 to 10 pixels apart.
    const float basePeriod = std::uniform_real_distribution<float>(8.2f, 10.2f)(random);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(w) + std::size_t(x);
            const float ox = float(x) - layout.centreX, oy = float(y) - layout.centreY;
            direction[i] = directionAt(layout, layout.centreX + tiltCos * ox + tiltSin * oy,
                                       layout.centreY - tiltSin * ox + tiltCos * oy)
                           + tilt + 0.42f * bend.at(float(x), float(y));
            period[i] = basePeriod * (1.0f + 0.14f * spacing.at(float(x), float(y)));
            m.inside[i] = withinOutline(layout, float(x), float(y)) ? 1 : 0;
        }

    // Seeds scattered over the finger; ridges grow from them and meet where
    // their phases disagree, which is where minutiae form.
    constexpr int pad = kKernelRadius;
    const int pw = w + 2 * pad;
    std::vector<float> grid(std::size_t(pw) * std::size_t(h + 2 * pad), 0.0f), next = grid;
    auto cell = [&](std::vector<float> &g, int x, int y) -> float & {
        return g[std::size_t(y + pad) * std::size_t(pw) + std::size_t(x + pad)];
    };
    const int seeds = int(float(std::count(m.inside.begin(), m.inside.end(), 1)) / (kSeedSpacing * kSeedSpacing));
    std::uniform_int_distribution<int> sx(0, w - 1), sy(0, h - 1);
    for (int s = 0; s < seeds; ++s) {
        const int x = sx(random), y = sy(random);
        const float sign = (random() & 1) ? 1.0f : -1.0f;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (x + dx >= 0 && x + dx < w && y + dy >= 0 && y + dy < h)
                    cell(grid, x + dx, y + dy) = sign;
    }
    // Ridges grow only on the finger and a kernel's reach around it; the
    // kernels stay where the maps put them, so each pixel picks its own once.
    const KernelBank &bank = kernelBank();
    std::vector<const Kernel *> kernelAt(n);
    for (std::size_t i = 0; i < n; ++i)
        kernelAt[i] = &bank.pick(direction[i], period[i]);
    std::vector<int> firstX(std::size_t(h), w), lastX(std::size_t(h), -1);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (m.inside[std::size_t(y) * std::size_t(w) + std::size_t(x)]) {
                firstX[std::size_t(y)] = std::min(firstX[std::size_t(y)], x);
                lastX[std::size_t(y)] = x;
            }
    std::vector<int> growFrom(std::size_t(h), w), growTo(std::size_t(h), -1);
    for (int y = 0; y < h; ++y)
        for (int dy = -kKernelRadius; dy <= kKernelRadius; ++dy)
            if (y + dy >= 0 && y + dy < h && lastX[std::size_t(y + dy)] >= 0) {
                growFrom[std::size_t(y)] = std::max(
                    0, std::min(growFrom[std::size_t(y)], firstX[std::size_t(y + dy)] - kKernelRadius));
                growTo[std::size_t(y)] = std::min(w - 1,
                                                  std::max(growTo[std::size_t(y)], lastX[std::size_t(y + dy)] + kKernelRadius));
            }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (x < growFrom[std::size_t(y)] || x > growTo[std::size_t(y)])
                cell(grid, x, y) = 0;
    for (int round = 0; round < kGrowthRounds; ++round) {
        for (int y = 0; y < h; ++y)
            for (int x = growFrom[std::size_t(y)]; x <= growTo[std::size_t(y)]; ++x) {
                const std::size_t i = std::size_t(y) * std::size_t(w) + std::size_t(x);
                const Kernel &k = *kernelAt[i];
                float sum = 0;
                for (int ky = 0; ky < kKernelSide; ++ky) {
                    const float *row = &cell(grid, x - kKernelRadius, y - kKernelRadius + ky);
                    const float *kr = &k[std::size_t(ky * kKernelSide)];
                    for (int kx = 0; kx < kKernelSide; ++kx)
                        sum += kr[kx] * row[kx];
                }
                cell(next, x, y) = std::clamp(kGrowthGain * sum, -1.0f, 1.0f);
            }
        grid.swap(next);
    }
    m.ridges.assign(n, 0.0f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(w) + std::size_t(x);
            m.ridges[i] = m.inside[i] ? cell(grid, x, y) : 0.0f;
        }
    return m;
}

} // namespace fpsynth
