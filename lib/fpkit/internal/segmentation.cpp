#include "fpkit/internal/steps.h"

#include "fpkit/internal/parallel.h"
#include "fpkit/parameters.h"

#include <algorithm>
#include <cmath>
#include <queue>

namespace fpkit::detail {
namespace {

using parameters::kBlockPx;

// 3x3 majority vote: removes isolated blocks and fills pin holes.
ByteGrid majority(const ByteGrid &in)
{
    ByteGrid out(in.width, in.height);
    for (int y = 0; y < in.height; ++y)
        for (int x = 0; x < in.width; ++x) {
            int votes = 0, total = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (in.contains(x + dx, y + dy)) {
                        ++total;
                        votes += in(x + dx, y + dy);
                    }
            out(x, y) = votes * 2 > total ? 1 : 0;
        }
    return out;
}

// Labels the 4-connected region of `value` blocks reached from the seeds.
ByteGrid flood(const ByteGrid &in, unsigned char value, const std::vector<std::pair<int, int>> &seeds)
{
    ByteGrid reached(in.width, in.height);
    std::queue<std::pair<int, int>> todo;
    for (auto [x, y] : seeds)
        if (in(x, y) == value && !reached(x, y)) {
            reached(x, y) = 1;
            todo.push({x, y});
        }
    while (!todo.empty()) {
        auto [x, y] = todo.front();
        todo.pop();
        const int nx[4] = {x + 1, x - 1, x, x};
        const int ny[4] = {y, y, y + 1, y - 1};
        for (int i = 0; i < 4; ++i)
            if (in.contains(nx[i], ny[i]) && in(nx[i], ny[i]) == value && !reached(nx[i], ny[i])) {
                reached(nx[i], ny[i]) = 1;
                todo.push({nx[i], ny[i]});
            }
    }
    return reached;
}

ByteGrid largestRegion(const ByteGrid &in)
{
    ByteGrid seen(in.width, in.height);
    ByteGrid best(in.width, in.height);
    std::size_t bestSize = 0;
    for (int y = 0; y < in.height; ++y)
        for (int x = 0; x < in.width; ++x) {
            if (!in(x, y) || seen(x, y))
                continue;
            ByteGrid region = flood(in, 1, {{x, y}});
            std::size_t size = 0;
            for (std::size_t i = 0; i < region.cells.size(); ++i)
                if (region.cells[i]) {
                    ++size;
                    seen.cells[i] = 1;
                }
            if (size > bestSize) {
                bestSize = size;
                best = std::move(region);
            }
        }
    return best;
}

ByteGrid fillHoles(const ByteGrid &in)
{
    std::vector<std::pair<int, int>> border;
    for (int x = 0; x < in.width; ++x) {
        border.push_back({x, 0});
        border.push_back({x, in.height - 1});
    }
    for (int y = 0; y < in.height; ++y) {
        border.push_back({0, y});
        border.push_back({in.width - 1, y});
    }
    const ByteGrid outside = flood(in, 0, border);
    ByteGrid out(in.width, in.height);
    for (std::size_t i = 0; i < out.cells.size(); ++i)
        out.cells[i] = outside.cells[i] ? 0 : 1;
    return out;
}

ByteGrid tidy(ByteGrid mask)
{
    mask = majority(majority(mask));
    return fillHoles(largestRegion(mask));
}

// An integral image's room, kept by the thread from print to print: new
// pages every time cost more than the sums. Its first row and column read 0.
Grid<double> &integralRoom(Grid<double> &room, int width, int height)
{
    room.width = width;
    room.height = height;
    room.cells.resize(std::size_t(width) * std::size_t(height));
    std::fill_n(room.cells.begin(), width, 0.0);
    for (int y = 0; y < height; ++y)
        room(0, y) = 0;
    return room;
}

} // namespace

ByteGrid segmentBlocks(const FloatImage &image)
{
    const int bw = (image.width + kBlockPx - 1) / kBlockPx;
    const int bh = (image.height + kBlockPx - 1) / kBlockPx;
    // Integral images of values and squares make every window sum O(1).
    // Every row's running sums first, rows shared out; then each column adds
    // the row above, from the top, in bands of columns.
    thread_local Grid<double> sumRoom, squaresRoom;
    Grid<double> &sum = integralRoom(sumRoom, image.width + 1, image.height + 1);
    Grid<double> &squares = integralRoom(squaresRoom, image.width + 1, image.height + 1);
    forRanges(image.height, 32, [&](int firstRow, int endRow) {
        for (int y = firstRow; y < endRow; ++y) {
            double rowSum = 0, rowSquares = 0;
            for (int x = 0; x < image.width; ++x) {
                const double v = image(x, y);
                rowSum += v;
                rowSquares += v * v;
                sum(x + 1, y + 1) = rowSum;
                squares(x + 1, y + 1) = rowSquares;
            }
        }
    });
    forRanges(image.width, 128, [&](int firstColumn, int endColumn) {
        for (int y = 0; y < image.height; ++y)
            for (int x = firstColumn; x < endColumn; ++x) {
                sum(x + 1, y + 1) = sum(x + 1, y) + sum(x + 1, y + 1);
                squares(x + 1, y + 1) = squares(x + 1, y) + squares(x + 1, y + 1);
            }
    });
    // Standard deviation of the grey levels in a rectangle of pixels.
    const auto spread = [&](int x0, int y0, int x1, int y1) {
        x0 = std::max(0, x0);
        y0 = std::max(0, y0);
        x1 = std::min(image.width, x1);
        y1 = std::min(image.height, y1);
        const double n = double(x1 - x0) * (y1 - y0);
        const double s = sum(x1, y1) - sum(x0, y1) - sum(x1, y0) + sum(x0, y0);
        const double q = squares(x1, y1) - squares(x0, y1) - squares(x1, y0) + squares(x0, y0);
        const double mean = s / n;
        return float(std::sqrt(std::max(0.0, q / n - mean * mean)));
    };
    Grid<float> contrast(bw, bh), ownContrast(bw, bh);
    const int margin = (parameters::kContrastWindowPx - kBlockPx) / 2;
    for (int by = 0; by < bh; ++by)
        for (int bx = 0; bx < bw; ++bx) {
            const int x0 = bx * kBlockPx, y0 = by * kBlockPx;
            contrast(bx, by) = spread(x0 - margin, y0 - margin, x0 + kBlockPx + margin, y0 + kBlockPx + margin);
            ownContrast(bx, by) = spread(x0, y0, x0 + kBlockPx, y0 + kBlockPx);
        }
    std::vector<float> sorted = contrast.cells;
    const std::size_t at = std::size_t(parameters::kContrastPercentile * float(sorted.size() - 1));
    std::nth_element(sorted.begin(), sorted.begin() + std::ptrdiff_t(at), sorted.end());
    const float threshold = std::max(parameters::kMinContrastGrey, parameters::kRelativeContrast * sorted[at]);

    // The window reaches past the block, so a block of flat background next
    // to the print reads the print's ridges and its dark edge in its margins
    // and passed for print: a halo round the print whose ridge ends at the
    // print's edge became minutiae. The block's own pixels must show part of
    // the contrast too.
    const float ownThreshold = parameters::kOwnContrastShare * threshold;
    ByteGrid mask(bw, bh);
    for (std::size_t i = 0; i < mask.cells.size(); ++i)
        mask.cells[i] = contrast.cells[i] >= threshold && ownContrast.cells[i] >= ownThreshold;
    return tidy(mask);
}

ByteGrid keepPeriodicBlocks(const ByteGrid &blockMask, const RidgePeriod &period)
{
    const int r = parameters::kPeriodicRadiusBlocks;
    ByteGrid mask(blockMask.width, blockMask.height);
    for (int by = 0; by < mask.height; ++by)
        for (int bx = 0; bx < mask.width; ++bx) {
            if (!blockMask(bx, by))
                continue;
            int blocks = 0, measured = 0;
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx)
                    if (blockMask.contains(bx + dx, by + dy) && blockMask(bx + dx, by + dy)) {
                        ++blocks;
                        measured += period.measuredPx(bx + dx, by + dy) > 0;
                    }
            mask(bx, by) = float(measured) >= parameters::kPeriodicShare * float(blocks);
        }
    mask = tidy(mask);
    // The profile of a block at the print's edge runs off the print and often
    // reads nothing: one ring of the earlier region comes back.
    ByteGrid grown = mask;
    for (int by = 0; by < mask.height; ++by)
        for (int bx = 0; bx < mask.width; ++bx) {
            if (mask(bx, by) || !blockMask(bx, by))
                continue;
            for (int dy = -1; dy <= 1 && !grown(bx, by); ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (mask.contains(bx + dx, by + dy) && mask(bx + dx, by + dy)) {
                        grown(bx, by) = 1;
                        break;
                    }
        }
    return grown;
}

ByteGrid keepRidgeFlow(const ByteGrid &blockMask, const OrientationField &field)
{
    ByteGrid mask = blockMask;
    for (std::size_t i = 0; i < mask.cells.size(); ++i)
        if (field.flowCoherence.cells[i] < parameters::kMinPrintCoherence)
            mask.cells[i] = 0;
    return tidy(mask);
}

} // namespace fpkit::detail
