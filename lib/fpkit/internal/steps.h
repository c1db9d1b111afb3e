#pragma once
// The steps of extraction, each a pure function in its own file. Block fields
// have one cell per kBlockPx x kBlockPx block of the working image.

#include "fpkit/internal/grid.h"

#include <cstdint>
#include <vector>

namespace fpkit::detail {

// Grey image rescaled to 500 ppi, values 0..255.
FloatImage scaleToWorkingResolution(const std::uint8_t *pixels, int width, int height, int dpi);

// The image smoothed by the binomial kernel 1 4 6 4 1 across and down, the
// given number of times (each pass a blur of about one pixel). The result is
// the calling thread's own buffer, valid until its next call.
const FloatImage &binomialSmoothing(const FloatImage &image, int passes);

// Blocks that hold print (1) rather than background (0), one connected region.
ByteGrid segmentBlocks(const FloatImage &image);

// Drops blocks without a clear ridge flow (smudges, background texture) and
// tidies the print region again.
struct OrientationField;
ByteGrid keepRidgeFlow(const ByteGrid &blockMask, const OrientationField &field);

// Ridge orientation per block: angle in [0, pi), coherence in [0, 1]; the
// flow coherence is read with the print's strongest gradients cut short.
struct OrientationField {
    Grid<float> angle;
    Grid<float> coherence;
    Grid<float> flowCoherence;
};
OrientationField estimateOrientation(const FloatImage &image, const ByteGrid &blockMask);

// Ridge period in pixels per block, and its median over the print.
struct RidgePeriod {
    Grid<float> periodPx;
    float medianPx = 0;
    Grid<float> measuredPx; // the block's own reading; 0 where its grey profile showed no ridges
};
RidgePeriod estimateRidgePeriod(const FloatImage &image, const OrientationField &field, const ByteGrid &blockMask);

// Drops the outer blocks whose surroundings give too few ridge period
// readings (the sensor's frame, background texture, a faint second joint)
// and tidies the print region again.
ByteGrid keepPeriodicBlocks(const ByteGrid &blockMask, const RidgePeriod &period);

// Ridge pixels (1) after contextual filtering tuned to local orientation and period.
ByteGrid filterAndBinarize(const FloatImage &image, const OrientationField &field, const RidgePeriod &period,
                           const ByteGrid &blockMask);

// Fills small holes in ridges and clears small dots between them.
void removeIslands(ByteGrid &ridges, const ByteGrid &blockMask);

// Thins ridges to one-pixel lines in place.
void thinRidges(ByteGrid &ridges);

struct FoundMinutia {
    float x = 0;
    float y = 0;
    float direction = 0; // radians, image axes
    bool bifurcation = false;
    float quality = 0; // 0..1
};
// Endings and bifurcations of the skeleton inside the print, false ones removed.
std::vector<FoundMinutia> findMinutiae(const ByteGrid &skeleton, const ByteGrid &blockMask, const OrientationField &field,
                                       const RidgePeriod &period);

} // namespace fpkit::detail
