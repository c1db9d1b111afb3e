#include "fpkit/internal/steps.h"

#include "fpkit/internal/parallel.h"

#include <algorithm>

namespace fpkit::detail {
namespace {

// One row smoothed along itself; the edge pixels repeat past the border.
void smoothRow(const float *__restrict in, float *__restrict out, int width)
{
    const auto at = [&](int x) { return in[std::clamp(x, 0, width - 1)]; };
    const auto nearEdge = [&](int x) {
        return (at(x - 2) + 4 * at(x - 1) + 6 * at(x) + 4 * at(x + 1) + at(x + 2)) * (1.0f / 16);
    };
    for (int x = 0; x < std::min(2, width); ++x)
        out[x] = nearEdge(x);
    for (int x = 2; x < width - 2; ++x)
        out[x] = (in[x - 2] + 4 * in[x - 1] + 6 * in[x] + 4 * in[x + 1] + in[x + 2]) * (1.0f / 16);
    for (int x = std::max(2, width - 2); x < width; ++x)
        out[x] = nearEdge(x);
}

// One row smoothed across five rows.
void smoothDown(const float *__restrict a, const float *__restrict b, const float *__restrict c, const float *__restrict d,
                const float *__restrict e, float *__restrict out, int width)
{
    for (int x = 0; x < width; ++x)
        out[x] = (a[x] + 4 * b[x] + 6 * c[x] + 4 * d[x] + e[x]) * (1.0f / 16);
}

// The calling thread's smoothed image and rows smoothed along, kept from
// call to call: fresh memory the size of a print costs more in page faults
// than the smoothing itself.
struct SmoothingBuffers {
    FloatImage out;
    FloatImage along;
};

SmoothingBuffers &threadBuffers()
{
    thread_local SmoothingBuffers buffers;
    return buffers;
}

} // namespace

const FloatImage &binomialSmoothing(const FloatImage &image, int passes)
{
    // Held by reference: the row loops run on the pool's threads, whose
    // own buffers are others.
    SmoothingBuffers &buffers = threadBuffers();
    FloatImage &out = buffers.out;
    FloatImage &along = buffers.along;
    const int w = image.width, h = image.height;
    out = image;
    along.width = w;
    along.height = h;
    along.cells.resize(image.cells.size());
    for (int pass = 0; pass < passes; ++pass) {
        forRanges(h, 32, [&](int firstRow, int endRow) {
            for (int y = firstRow; y < endRow; ++y)
                smoothRow(out.row(y), along.row(y), w);
        });
        forRanges(h, 32, [&](int firstRow, int endRow) {
            for (int y = firstRow; y < endRow; ++y) {
                const auto rowAt = [&](int dy) { return along.row(std::clamp(y + dy, 0, h - 1)); };
                smoothDown(rowAt(-2), rowAt(-1), rowAt(0), rowAt(1), rowAt(2), out.row(y), w);
            }
        });
    }
    return out;
}

} // namespace fpkit::detail
