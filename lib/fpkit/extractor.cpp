/*
 * Turns a greyscale fingerprint image into a template. The image is scaled to a working resolution
 * and split into foreground blocks. Ridge orientation and period are read from it, and it is
 * filtered into thinned ridges that are searched for minutiae. The block mask narrows at each
 * step, from contrasted to flowing to periodic blocks. The best minutiae, a coarse foreground map
 * and per-cell ridge flow are then packed into the template's bytes, and the early returns after
 * the size check set a status saying why extraction stopped.
 */
#include "fpkit/extractor.h"

#include "fpkit/internal/geometry.h"
#include "fpkit/internal/steps.h"
#include "fpkit/parameters.h"

#include <algorithm>
#include <cmath>

namespace fpkit {
namespace p = parameters;

namespace detail {
namespace {

// Marks a map cell when any block inside it is foreground.
ForegroundMap coarseMap(const ByteGrid &blockMask, int width, int height)
{
    ForegroundMap map;
    map.cellPx = p::kMaskCellPx;
    // The count rounds up, so a width one pixel past a whole number of cells gets one more column.
    map.columns = (width + map.cellPx - 1) / map.cellPx;
    map.rows = (height + map.cellPx - 1) / map.cellPx;
    map.cells.assign(std::size_t(map.columns) * std::size_t(map.rows), 0);
    // Each map cell covers ratio by ratio blocks.
    const int ratio = p::kMaskCellPx / p::kBlockPx;
    for (int by = 0; by < blockMask.height; ++by)
        for (int bx = 0; bx < blockMask.width; ++bx)
            if (blockMask(bx, by)) {
                const int cx = bx / ratio, cy = by / ratio;
                // Blocks that fall past the map's last row or column are dropped.
                if (cx < map.columns && cy < map.rows)
                    map.cells[std::size_t(cy) * std::size_t(map.columns) + std::size_t(cx)] = 1;
            }
    return map;
}

// Ridge flow per print cell of the map: the blocks' orientations averaged as
// doubled angles, weighted by their coherence, so opposite senses agree.
std::vector<FlowCell> ridgeFlow(const OrientationField &field, const ByteGrid &blockMask, const ForegroundMap &map)
{
    const int ratio = p::kMaskCellPx / p::kBlockPx;
    std::vector<FlowCell> flow;
    for (int cy = 0; cy < map.rows; ++cy)
        for (int cx = 0; cx < map.columns; ++cx) {
            // Background cells get no entry, so flow holds one entry per foreground cell in row
            // order; readers must walk the map the same way.
            if (!map.cells[std::size_t(cy) * std::size_t(map.columns) + std::size_t(cx)])
                continue;
            float sumCos = 0, sumSin = 0;
            int blocks = 0;
            for (int by = cy * ratio; by < std::min((cy + 1) * ratio, blockMask.height); ++by)
                for (int bx = cx * ratio; bx < std::min((cx + 1) * ratio, blockMask.width); ++bx) {
                    if (!blockMask(bx, by))
                        continue;
                    sumCos += field.coherence(bx, by) * std::cos(2 * field.angle(bx, by));
                    sumSin += field.coherence(bx, by) * std::sin(2 * field.angle(bx, by));
                    ++blocks;
                }
            const float angle = normalizeAngle(std::atan2(sumSin, sumCos)) / 2; // [0, pi)
            // Steadiness is the resultant's length per block: 1 when every block agrees at full
            // coherence, and near 0 when they cancel. E.g. two blocks of coherence 1 at angles 0
            // and pi/2 double to opposite vectors and give 0.
            const float steadiness = blocks ? std::min(1.0f, std::hypot(sumCos, sumSin) / float(blocks)) : 0.0f;
            // The modulo folds an angle that rounds up to the full step count back to 0, since a
            // ridge direction of pi equals 0.
            flow.push_back({std::uint8_t(std::lround(angle / kPi * p::kFlowAngleSteps) % p::kFlowAngleSteps),
                            std::uint8_t(std::lround(steadiness * p::kFlowSteadinessSteps))});
        }
    return flow;
}

std::uint8_t gValueOfPeriod(float periodPx)
{
    // Linear in the period from the origin, then clamped, so periods outside the range saturate at
    // 0 or 255.
    return std::uint8_t(std::clamp(std::lround((periodPx - p::kGPeriodOriginPx) * p::kGStepsPerPx), 0L, 255L));
}

Minutia stored(const FoundMinutia &m)
{
    Minutia out;
    out.x = std::uint16_t(std::lround(m.x));
    out.y = std::uint16_t(std::lround(m.y));
    // The direction is stored as 256ths of a turn; the mask folds an angle that rounds to 256 back
    // to 0.
    out.direction = std::uint8_t(std::lround(normalizeAngle(m.direction) / kTwoPi * 256.0f) & 0xff);
    out.type = m.bifurcation ? MinutiaType::Bifurcation : MinutiaType::Ending;
    out.quality = std::uint8_t(std::lround(std::clamp(m.quality, 0.0f, 1.0f) * 255.0f));
    return out;
}

} // namespace
} // namespace detail

TemplateResult extract(const std::uint8_t *pixels, int width, int height, int dpi)
{
    using namespace detail;
    TemplateResult result;
    // Null or empty images and an out-of-range dpi return the default result, with its status
    // untouched.
    if (!pixels || width <= 0 || height <= 0 || dpi < p::kMinDpi || dpi > p::kMaxDpi)
        return result;
    const double scale = double(p::kWorkingDpi) / dpi;
    // Sides are judged after scaling to the working resolution, not at the input's pixel size.
    if (width * scale < p::kMinImageSidePx || height * scale < p::kMinImageSidePx || width * scale > p::kMaxImageSidePx
        || height * scale > p::kMaxImageSidePx) {
        result.status = kNoFingerprint;
        return result;
    }

    const FloatImage image = scaleToWorkingResolution(pixels, width, height, dpi);
    const ByteGrid contrasted = segmentBlocks(image);
    OrientationField field = estimateOrientation(image, contrasted);
    ByteGrid flowing = keepRidgeFlow(contrasted, field);
    RidgePeriod flowingPeriod = estimateRidgePeriod(image, field, flowing);
    if (flowingPeriod.medianPx >= p::kWideRidgePeriodPx) {
        // Wide ridges of a dry finger break into dots and dashes and show
        // their pores as light holes: each a few pixels across, so their
        // edges point every way and outweigh the ridges' own in a whorl's
        // core, and the filter then draws a tangle there. Smoothing at that
        // scale leaves the wide ridges whole; narrow ones it would blur away,
        // so only wide-ridged prints are read again.
        field = estimateOrientation(binomialSmoothing(image, p::kWideRidgeSmoothingPasses), contrasted);
        flowing = keepRidgeFlow(contrasted, field);
        flowingPeriod = estimateRidgePeriod(image, field, flowing);
    }
    // Blocks without a steady ridge period are dropped; too few remaining means there is no usable
    // print.
    const ByteGrid blockMask = keepPeriodicBlocks(flowing, flowingPeriod);
    if (std::count(blockMask.cells.begin(), blockMask.cells.end(), 1) < p::kMinForegroundBlocks) {
        result.status = kNoFingerprint;
        return result;
    }
    // The period is estimated again over the final mask, the blocks the filter will actually use.
    const RidgePeriod period = estimateRidgePeriod(image, field, blockMask);
    ByteGrid ridges = filterAndBinarize(image, field, period, blockMask);
    removeIslands(ridges, blockMask);
    thinRidges(ridges);
    std::vector<FoundMinutia> found = findMinutiae(ridges, blockMask, field, period);

    if (found.size() < p::kMinMinutiae) {
        result.status = kTooFewMinutiae;
        return result;
    }
    // A stable sort keeps detection order among equal qualities, so the cut below is repeatable.
    std::stable_sort(found.begin(), found.end(),
                     [](const FoundMinutia &a, const FoundMinutia &b) { return a.quality > b.quality; });
    if (found.size() > p::kMaxMinutiae)
        found.resize(p::kMaxMinutiae);

    Template &t = result.features;
    t.gValue = gValueOfPeriod(period.medianPx);
    // The template records the working image's size, not the input's.
    t.width = std::uint16_t(image.width);
    t.height = std::uint16_t(image.height);
    t.foreground = coarseMap(blockMask, image.width, image.height);
    for (const FoundMinutia &m : found)
        t.minutiae.push_back(stored(m));
    // Flow is built over the same map it is indexed by, in that map's row order.
    t.flow = ridgeFlow(field, blockMask, t.foreground);
    result.bytes = t.toBytes();
    if (result.bytes.size() > p::kMaxTemplateBytes) {
        // Only a print far larger than a finger gets here: the minutiae alone fit.
        t.flow.clear();
        result.bytes = t.toBytes();
    }
    // The quality check counts the minutiae after the cut to kMaxMinutiae; enough to pass
    // kMinMinutiae but fewer than kLowQualityMinutiae gives kLowQuality.
    result.status = found.size() < p::kLowQualityMinutiae ? kLowQuality : kOk;
    return result;
}

} // namespace fpkit
