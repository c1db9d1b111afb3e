#include "fpkit/internal/steps.h"

#include "fpkit/internal/parallel.h"
#include "fpkit/parameters.h"

#include <algorithm>
#include <cmath>

namespace fpkit::detail {
namespace {

using parameters::kBlockPx;

// Period from the grey profile taken across the ridges through the block's
// centre: mean spacing of its minima (ridges) and maxima (valleys).
float blockPeriod(const FloatImage &image, float cx, float cy, float angle)
{
    constexpr int kLength = parameters::kSignatureLengthPx;
    constexpr int kWidth = parameters::kSignatureWidthPx;
    const float tx = std::cos(angle), ty = std::sin(angle); // along the ridges
    const float nx = -ty, ny = tx;                          // across
    float profile[kLength];
    for (int k = 0; k < kLength; ++k) {
        float total = 0;
        int n = 0;
        for (int m = -kWidth / 2; m < kWidth / 2; m += 2) {
            // Nearest pixel; the offset keeps truncation a rounding for small negatives too.
            const int x = int(cx + (k - kLength / 2) * nx + m * tx + 1024.5f) - 1024;
            const int y = int(cy + (k - kLength / 2) * ny + m * ty + 1024.5f) - 1024;
            if (!image.contains(x, y))
                continue;
            total += image(x, y);
            ++n;
        }
        if (n == 0)
            return 0;
        profile[k] = total / float(n);
    }
    // Smoothed, and the brightness slope across the window taken out, so the
    // ridges of a light area cross the mean as often as those of a dark one.
    float smooth[kLength];
    float sumK = 0, sumV = 0, sumKK = 0, sumKV = 0;
    for (int k = 0; k < kLength; ++k) {
        smooth[k] = (profile[std::max(0, k - 1)] + 2 * profile[k] + profile[std::min(kLength - 1, k + 1)]) / 4;
        sumK += float(k);
        sumV += smooth[k];
        sumKK += float(k * k);
        sumKV += float(k) * smooth[k];
    }
    const float slope = (kLength * sumKV - sumK * sumV) / (kLength * sumKK - sumK * sumK);
    const float offset = (sumV - slope * sumK) / kLength;
    for (int k = 0; k < kLength; ++k)
        smooth[k] -= offset + slope * float(k);
    float low = smooth[0], high = smooth[0];
    for (float v : smooth) {
        low = std::min(low, v);
        high = std::max(high, v);
    }
    if (high - low < 4.0f)
        return 0;
    // Crossings of the mean with a dead band: noise between ridges cannot
    // fake extra ridges, and two crossings make one period.
    const float mean = 0;
    const float band = parameters::kPeriodDeadBand * (high - low);
    int side = 0, crossings = 0;
    float first = 0, last = 0;
    for (int k = 0; k < kLength; ++k) {
        const int now = smooth[k] > mean + band ? 1 : (smooth[k] < mean - band ? -1 : 0);
        if (now == 0 || now == side)
            continue;
        if (side != 0) {
            if (crossings == 0)
                first = float(k);
            last = float(k);
            ++crossings;
        }
        side = now;
    }
    if (crossings < 3)
        return 0;
    const float period = 2 * (last - first) / float(crossings - 1);
    return period >= parameters::kMinPeriodPx && period <= parameters::kMaxPeriodPx ? period : 0;
}

} // namespace

RidgePeriod estimateRidgePeriod(const FloatImage &image, const OrientationField &field, const ByteGrid &blockMask)
{
    const int bw = blockMask.width, bh = blockMask.height;
    Grid<float> raw(bw, bh);
    forRanges(bh, 1, [&](int firstRow, int endRow) {
        for (int by = firstRow; by < endRow; ++by)
            for (int bx = 0; bx < bw; ++bx)
                if (blockMask(bx, by))
                    raw(bx, by) = blockPeriod(image, (bx + 0.5f) * kBlockPx, (by + 0.5f) * kBlockPx, field.angle(bx, by));
    });
    // The readings in block order (blocks outside the print read nothing).
    std::vector<float> valid;
    for (const float reading : raw.cells)
        if (reading > 0)
            valid.push_back(reading);
    RidgePeriod result{Grid<float>(bw, bh), parameters::kDefaultPeriodPx, raw};
    if (!valid.empty()) {
        std::nth_element(valid.begin(), valid.begin() + std::ptrdiff_t(valid.size() / 2), valid.end());
        result.medianPx = valid[valid.size() / 2];
    }
    // Blocks without a reading borrow from their neighbours, then the median.
    const int r = parameters::kPeriodSmoothBlocks;
    for (int by = 0; by < bh; ++by)
        for (int bx = 0; bx < bw; ++bx) {
            float total = 0;
            int n = 0;
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx)
                    if (raw.contains(bx + dx, by + dy) && raw(bx + dx, by + dy) > 0) {
                        total += raw(bx + dx, by + dy);
                        ++n;
                    }
            result.periodPx(bx, by) = n >= 3 ? total / float(n) : result.medianPx;
        }
    return result;
}

} // namespace fpkit::detail
