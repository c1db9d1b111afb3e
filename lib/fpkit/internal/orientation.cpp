#include "fpkit/internal/steps.h"

#include "fpkit/internal/geometry.h"
#include "fpkit/parameters.h"

#include <algorithm>
#include <cmath>

namespace fpkit::detail {

using parameters::kBlockPx;

OrientationField estimateOrientation(const FloatImage &image, const ByteGrid &blockMask)
{
    const int bw = blockMask.width, bh = blockMask.height;
    // Per block: gradient structure tensor in doubled-angle form.
    Grid<float> xx(bw, bh), xy(bw, bh), norm(bw, bh);
    for (int y = 1; y + 1 < image.height; ++y) {
        const float *up = image.row(y - 1);
        const float *mid = image.row(y);
        const float *down = image.row(y + 1);
        const int by = y / kBlockPx;
        for (int x = 1; x + 1 < image.width; ++x) {
            const int bx = x / kBlockPx;
            if (!blockMask(bx, by))
                continue;
            const float gx = (up[x + 1] + 2 * mid[x + 1] + down[x + 1]) - (up[x - 1] + 2 * mid[x - 1] + down[x - 1]);
            const float gy = (down[x - 1] + 2 * down[x] + down[x + 1]) - (up[x - 1] + 2 * up[x] + up[x + 1]);
            xx(bx, by) += gx * gx - gy * gy;
            xy(bx, by) += 2 * gx * gy;
            norm(bx, by) += gx * gx + gy * gy;
        }
    }
    OrientationField field{Grid<float>(bw, bh), Grid<float>(bw, bh)};
    const int r = parameters::kOrientationSmoothBlocks;
    for (int by = 0; by < bh; ++by)
        for (int bx = 0; bx < bw; ++bx) {
            float sx = 0, sy = 0, sn = 0;
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    const int x = bx + dx, y = by + dy;
                    if (!blockMask.contains(x, y) || !blockMask(x, y))
                        continue;
                    sx += xx(x, y);
                    sy += xy(x, y);
                    sn += norm(x, y);
                }
            // The gradient runs across the ridges; the ridge lies a quarter turn off.
            field.angle(bx, by) = normalizeAngle(0.5f * std::atan2(sy, sx) + kPi / 2);
            if (field.angle(bx, by) >= kPi)
                field.angle(bx, by) -= kPi;
            field.coherence(bx, by) = sn > 0 ? std::min(1.0f, std::hypot(sx, sy) / sn) : 0.0f;
        }
    return field;
}

} // namespace fpkit::detail
