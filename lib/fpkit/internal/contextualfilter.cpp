/*
 * Marks the ridge pixels of a fingerprint image by filtering it with Gabor kernels tuned per
 * block, and returns the marks as a grid of 0 and 1. The image is first copied into a padded array
 * by replicating its border. Then each block admitted by the mask is filtered with one kernel,
 * chosen by the block's orientation angle, its scaled ridge period and its coherence. Both kernel
 * banks are built once, on first use, and read by every worker of forRanges.
 */
#include "fpkit/internal/steps.h"

#include "fpkit/internal/geometry.h"
#include "fpkit/internal/parallel.h"
#include "fpkit/parameters.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace fpkit::detail {
namespace {

using parameters::kBlockPx;
constexpr int kRadius = parameters::kGaborRadiusPx;
constexpr int kSide = 2 * kRadius + 1;
// One period bin per whole pixel, counting both ends of the range.
constexpr int kPeriods = parameters::kGaborMaxPeriodPx - parameters::kGaborMinPeriodPx + 1;

using Kernel = std::array<float, kSide * kSide>;

// Even Gabor kernels for every orientation and period bin, zero mean so that
// the local brightness drops out and only the ridge pattern answers; the
// envelope reaches `sigmaAlong` along the ridges.
struct KernelBank {
    // Indexed as orientation * kPeriods + period bin, the same layout pick reads.
    std::array<Kernel, parameters::kGaborAngles * kPeriods> kernels;

    explicit KernelBank(float sigmaAlong)
    {
        for (int a = 0; a < parameters::kGaborAngles; ++a)
            for (int p = 0; p < kPeriods; ++p) {
                // Angles cover only [0, pi), because a ridge pattern turned by pi looks the same.
                const float angle = kPi * float(a) / parameters::kGaborAngles;
                const float period = float(parameters::kGaborMinPeriodPx + p);
                const float sigmaAcross = parameters::kGaborSigmaAcrossRatio * period;
                const float tx = std::cos(angle), ty = std::sin(angle);
                Kernel &k = kernels[std::size_t(a * kPeriods + p)];
                Kernel envelope{};
                float total = 0, weight = 0;
                for (int y = -kRadius; y <= kRadius; ++y)
                    for (int x = -kRadius; x <= kRadius; ++x) {
                        const float along = x * tx + y * ty;
                        const float across = -x * ty + y * tx;
                        const std::size_t at = std::size_t((y + kRadius) * kSide + x + kRadius);
                        envelope[at] = std::exp(
                            -0.5f * (along * along / (sigmaAlong * sigmaAlong) + across * across / (sigmaAcross * sigmaAcross)));
                        // The cosine runs across the ridges and peaks on the centre line, so a
                        // dark centre gives a negative answer.
                        k[at] = envelope[at] * std::cos(kTwoPi * across / period);
                        // After the loop below, the kernel sums to total - total / weight * weight
                        // = 0.
                        total += k[at];
                        weight += envelope[at];
                    }
                // Remove the DC part in proportion to the envelope.
                for (std::size_t i = 0; i < k.size(); ++i)
                    k[i] -= total / weight * envelope[i];
            }
    }

    const Kernel &pick(float angle, float period) const
    {
        // An angle just below pi rounds to kGaborAngles and wraps to bin 0, which is the same
        // orientation; negative angles are wrapped up on the next line.
        int a = int(std::lround(angle / kPi * parameters::kGaborAngles)) % parameters::kGaborAngles;
        if (a < 0)
            a += parameters::kGaborAngles;
        // Periods outside the bank's range fall back to the nearest end kernel.
        const int p = std::clamp(int(std::lround(period)), parameters::kGaborMinPeriodPx, parameters::kGaborMaxPeriodPx)
                      - parameters::kGaborMinPeriodPx;
        return kernels[std::size_t(a * kPeriods + p)];
    }
};

// The bank for a block: shorter kernels where its ridge flow is clear.
const KernelBank &kernelBank(float coherence)
{
    static const KernelBank unclear(parameters::kGaborSigmaAlongPx);
    static const KernelBank clear(parameters::kGaborSigmaAlongClearPx);
    // Coherence exactly at the threshold still gets the longer, unclear kernels.
    return coherence > parameters::kGaborClearCoherence ? clear : unclear;
}

} // namespace

ByteGrid filterAndBinarize(const FloatImage &image, const OrientationField &field, const RidgePeriod &period,
                           const ByteGrid &blockMask)
{
    const int bw = blockMask.width, bh = blockMask.height;
    // Replicated border so the kernel never leaves the array.
    FloatImage padded(bw * kBlockPx + 2 * kRadius, bh * kBlockPx + 2 * kRadius);
    forRanges(padded.height, 32, [&](int firstRow, int endRow) {
        for (int y = firstRow; y < endRow; ++y) {
            // Maps padded row y to image row y - kRadius, replicating the first or last row beyond
            // the edges.
            const int sy = std::clamp(y - kRadius, 0, image.height - 1);
            for (int x = 0; x < padded.width; ++x)
                padded(x, y) = image(std::clamp(x - kRadius, 0, image.width - 1), sy);
        }
    });
    ByteGrid ridges(image.width, image.height);
    // Work is split one block row at a time, and each block writes only its own pixels, so the
    // workers never write the same place.
    forRanges(bh, 1, [&](int firstRow, int endRow) {
        for (int by = firstRow; by < endRow; ++by)
            for (int bx = 0; bx < bw; ++bx) {
                if (!blockMask(bx, by))
                    continue;
                const Kernel &k = kernelBank(field.coherence(bx, by))
                                      .pick(field.angle(bx, by), period.periodPx(bx, by) * parameters::kGaborPeriodScale);
                float acc[kBlockPx][kBlockPx] = {};
                // Kernel taps are the outer loops so the innermost loop walks one contiguous
                // padded row.
                for (int ky = 0; ky < kSide; ++ky)
                    for (int kx = 0; kx < kSide; ++kx) {
                        const float w = k[std::size_t(ky * kSide + kx)];
                        for (int y = 0; y < kBlockPx; ++y) {
                            // Output pixel (px, py) sits at padded (px + kRadius, py + kRadius),
                            // so ky = kRadius is the centre row. The kernels are point-symmetric,
                            // so this correlation equals a convolution.
                            const float *src = padded.row(by * kBlockPx + y + ky) + bx * kBlockPx + kx;
                            for (int x = 0; x < kBlockPx; ++x)
                                acc[y][x] += w * src[x];
                        }
                    }
                // Ridges are dark: a negative answer of the even kernel marks one.
                for (int y = 0; y < kBlockPx; ++y)
                    for (int x = 0; x < kBlockPx; ++x) {
                        const int px = bx * kBlockPx + x, py = by * kBlockPx + y;
                        // Edge blocks can reach past the image, since the padding covers whole
                        // blocks.
                        if (px < image.width && py < image.height)
                            ridges(px, py) = acc[y][x] < 0 ? 1 : 0;
                    }
            }
    });
    return ridges;
}

} // namespace fpkit::detail
