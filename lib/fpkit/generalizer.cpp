#include "fpkit/generalizer.h"

#include "fpkit/internal/consolidation.h"
#include "fpkit/internal/geometry.h"
#include "fpkit/matcher.h"
#include "fpkit/parameters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace fpkit {
namespace {

using detail::angleDifference;
using detail::kTwoPi;
namespace p = parameters;

struct MergedMinutia {
    float x = 0, y = 0, direction = 0; // base coordinates, radians
    MinutiaType type = MinutiaType::Ending;
    float quality = 0;
    int seen = 1;    // impressions that show it
    int covered = 1; // impressions whose print covers its place
    // Brought by another impression where the frame's print shows none:
    // kept only when the third impression confirms it.
    bool missedByFrame = false;
};

float directionOf(const Minutia &m)
{
    return float(m.direction) * kTwoPi / 256.0f;
}

// The ridge flow of a template by place: the cell under a pixel, if the
// template carries flow and the pixel lies on its print.
class FlowLookup {
public:
    explicit FlowLookup(const Template &t)
        : t_(t)
    {
        if (t.flow.empty())
            return;
        int next = 0;
        for (std::uint8_t cell : t.foreground.cells)
            index_.push_back(cell ? next++ : -1);
    }
    bool empty() const { return index_.empty(); }
    const FlowCell *at(float x, float y) const
    {
        if (index_.empty() || !t_.foreground.atPixel(x, y))
            return nullptr;
        const ForegroundMap &f = t_.foreground;
        return &t_.flow[std::size_t(
            index_[std::size_t(int(y) / f.cellPx) * std::size_t(f.columns) + std::size_t(int(x) / f.cellPx)])];
    }

private:
    const Template &t_;
    std::vector<int> index_;
};

// A flow cell turned with its print by `angle` radians.
FlowCell turned(FlowCell f, float angle)
{
    const int steps = int(std::lround(angle / detail::kPi * p::kFlowAngleSteps));
    f.angle = std::uint8_t(((int(f.angle) + steps) % p::kFlowAngleSteps + p::kFlowAngleSteps) % p::kFlowAngleSteps);
    return f;
}

// Each impression other than the frame, with the fit that carries it onto the frame.
using AlignedImpressions = std::vector<std::pair<const Template *, detail::Alignment>>;

// False when a blob is not a template.
bool prepareImpressions(std::span<const std::vector<std::uint8_t>> templates, std::vector<SearchTemplate> &prepared)
{
    for (const auto &bytes : templates) {
        auto t = Template::fromBytes(bytes);
        if (!t)
            return false;
        t->impressions.clear(); // an enrolled template given again counts as its merged self
        prepared.emplace_back(*t);
    }
    return true;
}

// The impression agreeing best with the other two becomes the frame; none
// when one of the others agrees too little with it to be the same finger.
std::optional<int> chooseFrame(const std::vector<SearchTemplate> &prepared)
{
    std::array<std::array<int, 3>, 3> score{};
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j)
            score[std::size_t(i)][std::size_t(j)] = score[std::size_t(j)][std::size_t(i)] = verify(prepared[std::size_t(i)],
                                                                                                   prepared[std::size_t(j)]);
    int base = 0;
    for (int i = 1; i < 3; ++i)
        if (score[std::size_t(i)][0] + score[std::size_t(i)][1] + score[std::size_t(i)][2]
            > score[std::size_t(base)][0] + score[std::size_t(base)][1] + score[std::size_t(base)][2])
            base = i;
    for (int i = 0; i < 3; ++i)
        if (i != base && score[std::size_t(base)][std::size_t(i)] < p::kGeneralizeMinScore)
            return std::nullopt;
    return base;
}

// Each minutia of `other` joins the nearest of the frame's own minutiae
// that lies close in place and direction, else comes in as a new one.
void mergeImpression(const Template &other, const detail::Alignment &t, const Template &frame, std::vector<MergedMinutia> &merged)
{
    const std::size_t frameCount = merged.size();
    for (const Minutia &m : other.minutiae) {
        MergedMinutia moved{0, 0, directionOf(m) + t.angle, m.type, float(m.quality), 1, 1};
        t.apply(m.x, m.y, moved.x, moved.y);
        MergedMinutia *nearest = nullptr;
        float nearestDistance = p::kMergeDistancePx;
        for (std::size_t k = 0; k < frameCount; ++k) {
            const float d = std::hypot(merged[k].x - moved.x, merged[k].y - moved.y);
            if (d < nearestDistance && std::abs(angleDifference(merged[k].direction, moved.direction)) < p::kMergeAngleRad) {
                nearestDistance = d;
                nearest = &merged[k];
            }
        }
        if (nearest) {
            // Where the impressions show it on average: each lies apart
            // from the frame by its own distortion, which the rigid fit
            // leaves, and a touch has its own as well.
            nearest->x = (nearest->x * float(nearest->seen) + moved.x) / float(nearest->seen + 1);
            nearest->y = (nearest->y * float(nearest->seen) + moved.y) / float(nearest->seen + 1);
            ++nearest->seen;
        } else {
            // New area of the finger, or one the frame's print lost.
            moved.missedByFrame = frame.foreground.atPixel(moved.x, moved.y);
            merged.push_back(moved);
        }
    }
}

// Fits the other two impressions onto the frame and merges their minutiae;
// false when one of them pairs too few minutiae with the frame to be fitted.
bool mergeOthers(const std::vector<SearchTemplate> &prepared, int base, std::vector<MergedMinutia> &merged,
                 AlignedImpressions &others)
{
    const Template &frame = prepared[std::size_t(base)].features();
    for (int i = 0; i < 3; ++i) {
        if (i == base)
            continue;
        const Template &other = prepared[std::size_t(i)].features();
        const Comparison c = compare(prepared[std::size_t(base)], prepared[std::size_t(i)]);
        if (c.pairs.size() < 2)
            return false;
        const detail::Alignment t = detail::Alignment::of(c.alignment.rotation, c.alignment.shiftX, c.alignment.shiftY);
        others.push_back({&other, t});
        mergeImpression(other, t, frame, merged);
    }
    return true;
}

// Minutiae that other impressions cover but do not show lose weight.
void weighByCoverage(const Template &frame, const AlignedImpressions &others, std::vector<MergedMinutia> &merged)
{
    for (std::size_t k = 0; k < frame.minutiae.size(); ++k) {
        MergedMinutia &m = merged[k];
        for (const auto &[other, t] : others) {
            float ox, oy;
            t.invert(m.x, m.y, ox, oy);
            if (other->foreground.atPixel(ox, oy))
                ++m.covered;
        }
        m.quality *= 0.5f + 0.5f * float(m.seen) / float(m.covered);
        m.quality = std::min(m.quality * (m.seen > 1 ? 1.3f : 1.0f), 255.0f);
    }
}

// Where the frame's coordinates lie on the merged template's canvas.
struct CanvasShift {
    float x = 0, y = 0;
};

// A canvas that holds all three prints: sizes `out` and answers the shift.
CanvasShift sizeCanvas(const Template &frame, const AlignedImpressions &others, Template &out)
{
    float minX = 0, minY = 0, maxX = frame.width, maxY = frame.height;
    for (const auto &[other, t] : others)
        for (float cx : {0.0f, float(other->width)})
            for (float cy : {0.0f, float(other->height)}) {
                float x, y;
                t.apply(cx, cy, x, y);
                minX = std::min(minX, x);
                minY = std::min(minY, y);
                maxX = std::max(maxX, x);
                maxY = std::max(maxY, y);
            }
    const CanvasShift shift{-std::floor(minX), -std::floor(minY)};
    out.width = std::uint16_t(std::min<float>(std::ceil(maxX + shift.x), 3 * p::kMaxImageSidePx));
    out.height = std::uint16_t(std::min<float>(std::ceil(maxY + shift.y), 3 * p::kMaxImageSidePx));
    return shift;
}

std::uint8_t averageGValue(const std::vector<SearchTemplate> &prepared)
{
    int gTotal = 0;
    for (const SearchTemplate &t : prepared)
        gTotal += t.gValue();
    return std::uint8_t((gTotal + 1) / 3);
}

// A cell of the canvas is print where any of the three prints covers its middle.
void coverPrint(const Template &frame, const AlignedImpressions &others, CanvasShift shift, Template &out)
{
    ForegroundMap &map = out.foreground;
    map.cellPx = p::kMaskCellPx;
    map.columns = (out.width + map.cellPx - 1) / map.cellPx;
    map.rows = (out.height + map.cellPx - 1) / map.cellPx;
    map.cells.assign(std::size_t(map.columns) * std::size_t(map.rows), 0);
    for (int cy = 0; cy < map.rows; ++cy)
        for (int cx = 0; cx < map.columns; ++cx) {
            const float x = (float(cx) + 0.5f) * float(map.cellPx) - shift.x,
                        y = (float(cy) + 0.5f) * float(map.cellPx) - shift.y;
            bool print = frame.foreground.atPixel(x, y);
            for (const auto &[other, t] : others) {
                float ox, oy;
                t.invert(x, y, ox, oy);
                print = print || other->foreground.atPixel(ox, oy);
            }
            map.cells[std::size_t(cy) * std::size_t(map.columns) + std::size_t(cx)] = print ? 1 : 0;
        }
}

// The ridge flow of each print cell from the frame where it shows, else
// from the first other impression that does; none unless all three carry it.
void carryFlow(const Template &frame, const AlignedImpressions &others, CanvasShift shift, Template &out)
{
    const ForegroundMap &map = out.foreground;
    const FlowLookup frameFlow(frame);
    std::vector<FlowLookup> otherFlows;
    bool flowed = !frameFlow.empty();
    for (const auto &[other, t] : others) {
        otherFlows.emplace_back(*other);
        flowed = flowed && !otherFlows.back().empty();
    }
    for (int cy = 0; cy < map.rows && flowed; ++cy)
        for (int cx = 0; cx < map.columns; ++cx) {
            if (!map.cells[std::size_t(cy) * std::size_t(map.columns) + std::size_t(cx)])
                continue;
            const float x = (float(cx) + 0.5f) * float(map.cellPx) - shift.x,
                        y = (float(cy) + 0.5f) * float(map.cellPx) - shift.y;
            const FlowCell *found = frameFlow.at(x, y);
            FlowCell cell = found ? *found : FlowCell{};
            for (std::size_t k = 0; !found && k < others.size(); ++k) {
                float ox, oy;
                others[k].second.invert(x, y, ox, oy);
                if ((found = otherFlows[k].at(ox, oy)))
                    cell = turned(*found, others[k].second.angle);
            }
            out.flow.push_back(cell);
        }
}

// The best of the merged minutiae that the canvas holds, leaving out those
// only one impression brought where the frame's print shows none.
void keepMinutiae(std::vector<MergedMinutia> &merged, CanvasShift shift, Template &out)
{
    std::erase_if(merged, [](const MergedMinutia &m) { return m.missedByFrame && m.seen < 2; });
    std::stable_sort(merged.begin(), merged.end(),
                     [](const MergedMinutia &a, const MergedMinutia &b) { return a.quality > b.quality; });
    for (const MergedMinutia &m : merged) {
        if (out.minutiae.size() >= p::kMaxGeneralizedMinutiae)
            break;
        const long x = std::lround(m.x + shift.x), y = std::lround(m.y + shift.y);
        if (x < 0 || y < 0 || x >= out.width || y >= out.height)
            continue;
        Minutia s;
        s.x = std::uint16_t(x);
        s.y = std::uint16_t(y);
        s.direction = std::uint8_t(std::lround(detail::normalizeAngle(m.direction) / kTwoPi * 256.0f) & 0xff);
        s.type = m.type;
        s.quality = std::uint8_t(std::clamp(std::lround(m.quality), 0L, 255L));
        out.minutiae.push_back(s);
    }
}

// The impressions themselves go along: a touch that the merged template
// brings close is also compared with each of them (see matcher.h).
void attachImpressions(const std::vector<SearchTemplate> &prepared, Template &out)
{
    for (const SearchTemplate &t : prepared) {
        out.impressions.push_back(t.features());
        out.impressions.back().impressions.clear();
    }
}

} // namespace

TemplateResult generalize(std::span<const std::vector<std::uint8_t>> templates)
{
    TemplateResult result;
    if (templates.size() != 3)
        return result;
    std::vector<SearchTemplate> prepared;
    if (!prepareImpressions(templates, prepared))
        return result;
    const std::optional<int> base = chooseFrame(prepared);
    if (!base) {
        result.status = kNotOneFinger;
        return result;
    }

    const Template &frame = prepared[std::size_t(*base)].features();
    std::vector<MergedMinutia> merged;
    for (const Minutia &m : frame.minutiae)
        merged.push_back({float(m.x), float(m.y), directionOf(m), m.type, float(m.quality), 1, 1});
    AlignedImpressions others;
    if (!mergeOthers(prepared, *base, merged, others)) {
        result.status = kNotOneFinger;
        return result;
    }
    weighByCoverage(frame, others, merged);

    Template &out = result.features;
    const CanvasShift shift = sizeCanvas(frame, others, out);
    out.gValue = averageGValue(prepared);
    coverPrint(frame, others, shift, out);
    carryFlow(frame, others, shift, out);
    keepMinutiae(merged, shift, out);
    attachImpressions(prepared, out);
    std::vector<std::uint8_t> bytes = out.toBytes();
    if (bytes.size() > p::kMaxTemplateBytes) {
        // Too large with them: the merged template alone still serves.
        out.impressions.clear();
        bytes = out.toBytes();
    }
    if (bytes.size() > p::kMaxTemplateBytes) {
        // Only prints aligned far apart spread this wide: not one finger.
        result.features = Template{};
        result.status = kNotOneFinger;
        return result;
    }
    result.bytes = std::move(bytes);
    result.status = kOk;
    return result;
}

} // namespace fpkit
