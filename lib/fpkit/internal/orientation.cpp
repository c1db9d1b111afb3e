#include "fpkit/internal/steps.h"

#include "fpkit/internal/geometry.h"
#include "fpkit/internal/parallel.h"
#include "fpkit/parameters.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace fpkit::detail {
namespace {

using parameters::kBlockPx;

struct Gradient {
    float x = 0;
    float y = 0;
};

// Sobel gradient at an inner pixel of the image.
Gradient sobel(const FloatImage &image, int x, int y)
{
    const float *up = image.row(y - 1);
    const float *mid = image.row(y);
    const float *down = image.row(y + 1);
    return {(up[x + 1] + 2 * mid[x + 1] + down[x + 1]) - (up[x - 1] + 2 * mid[x - 1] + down[x - 1]),
            (down[x - 1] + 2 * down[x] + down[x + 1]) - (up[x - 1] + 2 * up[x] + up[x + 1])};
}

// The squared gradient length that the given share of the print's pixels
// stays under, read on every second pixel of every second row.
float squaredGradientPercentile(const FloatImage &image, const ByteGrid &blockMask, float share)
{
    // Read in bands of rows, each into its own list, joined in row order.
    constexpr int kBandRows = 32;
    const int sampledRows = (image.height - 2 + 1) / 2;
    std::vector<std::vector<float>> bands(std::size_t(std::max(0, (sampledRows + kBandRows - 1) / kBandRows)));
    forRanges(sampledRows, kBandRows, [&](int firstRow, int endRow) {
        std::vector<float> &band = bands[std::size_t(firstRow / kBandRows)];
        for (int y = 1 + 2 * firstRow; y + 1 < image.height && y < 1 + 2 * endRow; y += 2)
            for (int x = 1; x + 1 < image.width; x += 2)
                if (blockMask(x / kBlockPx, y / kBlockPx)) {
                    const Gradient g = sobel(image, x, y);
                    band.push_back(g.x * g.x + g.y * g.y);
                }
    });
    std::vector<float> squares;
    for (const std::vector<float> &band : bands)
        squares.insert(squares.end(), band.begin(), band.end());
    if (squares.empty())
        return 0;
    const std::size_t at = std::size_t(share * float(squares.size() - 1));
    std::nth_element(squares.begin(), squares.begin() + std::ptrdiff_t(at), squares.end());
    return squares[at];
}

// A block field summed over the box of blocks around each block, print blocks only.
Grid<float> boxSum(const Grid<float> &field, const ByteGrid &blockMask, int r)
{
    Grid<float> sums(field.width, field.height);
    for (int by = 0; by < field.height; ++by)
        for (int bx = 0; bx < field.width; ++bx)
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx)
                    if (blockMask.contains(bx + dx, by + dy) && blockMask(bx + dx, by + dy))
                        sums(bx, by) += field(bx + dx, by + dy);
    return sums;
}

} // namespace

OrientationField estimateOrientation(const FloatImage &image, const ByteGrid &blockMask)
{
    const int bw = blockMask.width, bh = blockMask.height;
    // Per block: gradient structure tensor in doubled-angle form, twice. The
    // angle comes from gradients capped at a high percentile of the print's:
    // the strong edges of blots, creases and the sensor's frame then no longer
    // outweigh the faint ridges of a dry finger. The coherence, which judges
    // how clear the block is, comes from the gradients as they are; the
    // flow coherence, which judges whether the block holds ridges at all,
    // from the capped ones, so a faint core speckled with pores still counts.
    const float capSquared = squaredGradientPercentile(image, blockMask, parameters::kOrientationGradientCap);
    Grid<float> xx(bw, bh), xy(bw, bh), norm(bw, bh);
    Grid<float> rawXx(bw, bh), rawXy(bw, bh), rawNorm(bw, bh);
    // Bands of block rows: each block's sums take its pixels in the same
    // order as a walk over the whole image. (Bands of single rows would
    // share cache lines of the sums with their neighbours all the time.)
    forRanges(bh, 4, [&](int firstBlockRow, int endBlockRow) {
        for (int y = std::max(1, firstBlockRow * kBlockPx); y + 1 < image.height && y < endBlockRow * kBlockPx; ++y) {
            const int by = y / kBlockPx;
            for (int x = 1; x + 1 < image.width; ++x) {
                const int bx = x / kBlockPx;
                if (!blockMask(bx, by))
                    continue;
                const Gradient g = sobel(image, x, y);
                const float squared = g.x * g.x + g.y * g.y;
                rawXx(bx, by) += g.x * g.x - g.y * g.y;
                rawXy(bx, by) += 2 * g.x * g.y;
                rawNorm(bx, by) += squared;
                const float shrink = squared > capSquared ? capSquared / squared : 1.0f;
                xx(bx, by) += (g.x * g.x - g.y * g.y) * shrink;
                xy(bx, by) += 2 * g.x * g.y * shrink;
                norm(bx, by) += squared * shrink;
            }
        }
    });
    const int r = parameters::kOrientationSmoothBlocks;
    const Grid<float> sx = boxSum(xx, blockMask, r), sy = boxSum(xy, blockMask, r), sn = boxSum(norm, blockMask, r);
    const Grid<float> rx = boxSum(rawXx, blockMask, r), ry = boxSum(rawXy, blockMask, r), rn = boxSum(rawNorm, blockMask, r);
    OrientationField field{Grid<float>(bw, bh), Grid<float>(bw, bh), Grid<float>(bw, bh)};
    for (int by = 0; by < bh; ++by)
        for (int bx = 0; bx < bw; ++bx) {
            // The gradient runs across the ridges; the ridge lies a quarter turn off.
            field.angle(bx, by) = normalizeAngle(0.5f * std::atan2(sy(bx, by), sx(bx, by)) + kPi / 2);
            if (field.angle(bx, by) >= kPi)
                field.angle(bx, by) -= kPi;
            field.coherence(bx, by) = rn(bx, by) > 0 ? std::min(1.0f, std::hypot(rx(bx, by), ry(bx, by)) / rn(bx, by)) : 0.0f;
            field.flowCoherence(bx, by) = sn(bx, by) > 0 ? std::min(1.0f, std::hypot(sx(bx, by), sy(bx, by)) / sn(bx, by)) : 0.0f;
        }
    return field;
}

} // namespace fpkit::detail
