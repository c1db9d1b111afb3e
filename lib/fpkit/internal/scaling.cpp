/*
 * Resamples an 8-bit grey image to the working resolution as floats, with rows shared out over
 * threads in bands of 32. Equal resolutions are copied value for value; any other ratio is sampled
 * bilinearly.
 */
#include "fpkit/internal/steps.h"

#include "fpkit/internal/parallel.h"
#include "fpkit/parameters.h"

#include <algorithm>
#include <cmath>

namespace fpkit::detail {

FloatImage scaleToWorkingResolution(const std::uint8_t *pixels, int width, int height, int dpi)
{
    const float scale = float(parameters::kWorkingDpi) / float(dpi);
    // The scaled size is rounded and kept at least 1: at scale 0.5 a width of 401 gives
    // lround(200.5) = 201.
    const int w = std::max(1, int(std::lround(width * scale)));
    const int h = std::max(1, int(std::lround(height * scale)));
    FloatImage out(w, h);
    // Here scale is 1, so w and h equal the input's and the row-major pixels map index for index.
    if (dpi == parameters::kWorkingDpi) {
        forRanges(h, 32, [&](int firstRow, int endRow) {
            for (std::size_t i = std::size_t(firstRow) * std::size_t(w); i < std::size_t(endRow) * std::size_t(w); ++i)
                out.cells[i] = pixels[i];
        });
        return out;
    }
    // Bilinear sampling; the ratios met in practice stay close to one.
    forRanges(h, 32, [&](int firstRow, int endRow) {
        for (int y = firstRow; y < endRow; ++y) {
            // Output pixel centres map back to source coordinates: at scale 0.5, row 3 reads (3.5
            // / 0.5) - 0.5 = 6.5, so y0 is 6, y1 is 7 and fy is 0.5.
            const float sy = std::clamp((y + 0.5f) / scale - 0.5f, 0.0f, float(height - 1));
            const int y0 = std::min(int(sy), height - 1);
            // On the last source row y1 equals y0, so the sample never reads past the image.
            const int y1 = std::min(y0 + 1, height - 1);
            const float fy = sy - y0;
            for (int x = 0; x < w; ++x) {
                const float sx = std::clamp((x + 0.5f) / scale - 0.5f, 0.0f, float(width - 1));
                const int x0 = std::min(int(sx), width - 1);
                const int x1 = std::min(x0 + 1, width - 1);
                const float fx = sx - x0;
                const float top = pixels[y0 * width + x0] * (1 - fx) + pixels[y0 * width + x1] * fx;
                const float bottom = pixels[y1 * width + x0] * (1 - fx) + pixels[y1 * width + x1] * fx;
                out(x, y) = top * (1 - fy) + bottom * fy;
            }
        }
    });
    return out;
}

} // namespace fpkit::detail
