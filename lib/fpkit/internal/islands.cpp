/*
 * Erases small isolated patches from a binary ridge image (1 marks ridge): ridge dots under one
 * size become valley, and valley holes under another become ridge, but only inside print blocks.
 * flipSmallPatches finds each 8-connected patch of one value with an explicit stack and flips it
 * when it stays under the size limit. removeIslands runs it on the ridges, then on a copy where
 * background pixels are forced to ridge, and copies back only the holes filled inside the mask.
 */
#include "fpkit/internal/steps.h"

#include "fpkit/parameters.h"

namespace fpkit::detail {
namespace {

// Flips every 8-connected patch of `value` smaller than `maxArea` pixels.
void flipSmallPatches(ByteGrid &pixels, unsigned char value, int maxArea)
{
    // Starts all zero; a pixel is marked when first pushed, so each pixel joins exactly one fill
    // and is never pushed twice.
    ByteGrid seen(pixels.width, pixels.height);
    std::vector<std::size_t> patch, stack;
    for (std::size_t start = 0; start < pixels.cells.size(); ++start) {
        if (pixels.cells[start] != value || seen.cells[start])
            continue;
        patch.clear();
        stack.assign(1, start);
        seen.cells[start] = 1;
        bool large = false;
        while (!stack.empty()) {
            const std::size_t at = stack.back();
            stack.pop_back();
            // Once the patch reaches the limit, its pixels are still walked and marked seen, so
            // the rest of a large patch is not restarted as a patch of its own, but they are no
            // longer recorded.
            if (!large)
                patch.push_back(at);
            // The test follows the push, so a patch is flipped only with fewer than maxArea
            // pixels: with a limit of 4, a 3-pixel dot flips and a 4-pixel dot stays.
            large = large || int(patch.size()) >= maxArea;
            const int x = int(at % std::size_t(pixels.width)), y = int(at / std::size_t(pixels.width));
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    if (!pixels.contains(x + dx, y + dy))
                        continue;
                    const std::size_t next = std::size_t(y + dy) * std::size_t(pixels.width) + std::size_t(x + dx);
                    if (pixels.cells[next] != value || seen.cells[next])
                        continue;
                    seen.cells[next] = 1;
                    stack.push_back(next);
                }
        }
        // Flipped pixels stay marked in seen, so the outer scan never treats them as the start of
        // a new patch.
        if (!large)
            for (std::size_t at : patch)
                pixels.cells[at] = value ? 0 : 1;
    }
}

} // namespace

void removeIslands(ByteGrid &ridges, const ByteGrid &blockMask)
{
    // Pores and sweat drops leave small holes in ridges, dust small dots in valleys.
    flipSmallPatches(ridges, 1, parameters::kMaxRidgeDotPx);
    // Background counts as ridge-free, so holes are only looked for inside the print.
    ByteGrid valleys = ridges;
    for (int y = 0; y < ridges.height; ++y)
        for (int x = 0; x < ridges.width; ++x)
            if (!blockMask(x / parameters::kBlockPx, y / parameters::kBlockPx))
                valleys(x, y) = 1;
    // Valley pixels of the background were turned to ridge above, so they never join a hole or
    // count toward its size.
    flipSmallPatches(valleys, 0, parameters::kMaxRidgeHolePx);
    // Only pixels that went from valley to ridge in the copy and lie in a print block change; the
    // forced background pixels are left as they were.
    for (std::size_t i = 0; i < ridges.cells.size(); ++i)
        if (valleys.cells[i] && !ridges.cells[i]) {
            const int x = int(i % std::size_t(ridges.width)), y = int(i / std::size_t(ridges.width));
            if (blockMask(x / parameters::kBlockPx, y / parameters::kBlockPx))
                ridges.cells[i] = 1;
        }
}

} // namespace fpkit::detail
