/*
 * Finds ridge endings and bifurcations on a one-pixel-wide skeleton by counting the ridge branches
 * around each pixel, skipping blocks too near the background. Each candidate's branches are traced
 * a few pixels with followRidge, to reject spurs and short ridges and to get a rough direction;
 * bands of rows are scanned in parallel and their lists joined in row order. The candidates are
 * then thinned: bifurcations at a spur's junction, clustered bifurcations, and pairs that are too
 * close, face each other across a break, or form a bridge. Survivors take their block's
 * orientation in the traced sense, and a quality from coherence and depth.
 */
#include "fpkit/internal/steps.h"

#include "fpkit/internal/geometry.h"
#include "fpkit/internal/parallel.h"
#include "fpkit/parameters.h"

#include <algorithm>
#include <cmath>

namespace fpkit::detail {
namespace {

using parameters::kBlockPx;

// Bit i of a neighbour mask stands for direction i, going round clockwise from north with y
// growing downward; even indices are side neighbours, odd ones diagonals.
constexpr int kDx[8] = {0, 1, 1, 1, 0, -1, -1, -1}; // N, NE, E, SE, S, SW, W, NW
constexpr int kDy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

// Neighbours outside the grid count as empty.
int neighbourBits(const ByteGrid &s, int x, int y)
{
    int bits = 0;
    for (int i = 0; i < 8; ++i)
        if (s.contains(x + kDx[i], y + kDy[i]) && s(x + kDx[i], y + kDy[i]))
            bits |= 1 << i;
    return bits;
}

// Number of separate ridge branches leaving a pixel (the crossing number).
int crossingNumber(int bits)
{
    // Counts the set/unset changes round the closed ring; each branch gives two. North alone gives
    // 2 changes, so 1 branch (an ending); north and south give 4, so 2 (a ridge passing through);
    // north and northeast together form one run, so 1.
    int changes = 0;
    for (int i = 0; i < 8; ++i)
        changes += ((bits >> i) & 1) != ((bits >> ((i + 1) % 8)) & 1);
    return changes / 2;
}

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point &) const = default;
};

// One neighbour per branch leaving `p`, a side neighbour preferred in each run.
std::vector<Point> branchStarts(const ByteGrid &s, Point p)
{
    const int bits = neighbourBits(s, p.x, p.y);
    std::vector<Point> starts;
    // With no gap there is no run start to find, so a fully surrounded pixel reports no branches,
    // like an isolated one.
    if (bits == 0 || bits == 0xff)
        return starts;
    // Starting the scan just after an empty bit keeps any run from wrapping across the start, so
    // each run is met at its first bit.
    int first = 0;
    while ((bits >> first) & 1)
        ++first; // a gap, so runs start after it
    for (int k = 1; k <= 8; ++k) {
        const int i = (first + k) % 8;
        if (!((bits >> i) & 1))
            continue;
        const int prev = (i + 7) % 8;
        if ((bits >> prev) & 1)
            continue; // not the start of a run
        int chosen = i;
        // Walks the run from its start and takes its first side neighbour; a run of a single
        // diagonal keeps that diagonal. For the run NE, E, SE, index 1 is diagonal and E is
        // chosen. The walk stops because the ring holds a gap.
        for (int j = i; (bits >> (j % 8)) & 1; ++j)
            if ((j % 8) % 2 == 0) {
                chosen = j % 8;
                break;
            }
        starts.push_back({p.x + kDx[chosen], p.y + kDy[chosen]});
    }
    return starts;
}

// Length means the trace stopped at maxSteps, Ending that it found no further pixel, Junction that
// it reached a pixel with three or more branches.
enum class TraceEnd { Length, Ending, Junction };

struct Trace {
    TraceEnd end = TraceEnd::Length;
    int steps = 0;
    Point reached;     // last pixel
    Point directionAt; // pixel at kDirectionTracePx or the last one
};

// Follows one ridge line from `origin` through `first` for up to `maxSteps`.
Trace followRidge(const ByteGrid &s, Point origin, Point first, int maxSteps, const std::vector<Point> &forbidden)
{
    Trace t;
    // The last six pixels left behind, seeded with the origin, so the trace never steps back onto
    // pixels it has just passed, including where it began.
    Point recent[6] = {origin, origin, origin, origin, origin, origin};
    Point current = first;
    for (t.steps = 1;; ++t.steps) {
        t.reached = current;
        if (t.steps <= parameters::kDirectionTracePx)
            t.directionAt = current;
        const int bits = neighbourBits(s, current.x, current.y);
        const int cn = crossingNumber(bits);
        // A junction on the first pixel is not reported; the trace carries on through it.
        if (cn >= 3 && t.steps >= 2) {
            t.end = TraceEnd::Junction;
            return t;
        }
        // Junctions are tested first, so one on the last allowed step still ends the trace as
        // Junction.
        if (t.steps >= maxSteps)
            return t;
        Point next{-1, -1};
        // Pass 0 tries the side neighbours, pass 1 the diagonals; the first neighbour not just
        // visited and not forbidden is taken.
        for (int pass = 0; pass < 2 && next.x < 0; ++pass)
            for (int i = pass; i < 8; i += 2) { // side neighbours first
                if (!((bits >> i) & 1))
                    continue;
                const Point candidate{current.x + kDx[i], current.y + kDy[i]};
                if (std::find(std::begin(recent), std::end(recent), candidate) != std::end(recent))
                    continue;
                if (std::find(forbidden.begin(), forbidden.end(), candidate) != forbidden.end())
                    continue;
                next = candidate;
                break;
            }
        if (next.x < 0) {
            t.end = TraceEnd::Ending;
            return t;
        }
        std::rotate(std::begin(recent), std::begin(recent) + 1, std::end(recent));
        recent[5] = current;
        current = next;
    }
}

float directionTo(Point from, Point to)
{
    return std::atan2(float(to.y - from.y), float(to.x - from.x));
}

// Chebyshev distance, in blocks, from each block to the nearest background block
// or the edge of the image.
Grid<int> distanceToBackground(const ByteGrid &mask)
{
    // Background blocks keep 0. For a print block the square of radius r grows until it takes in a
    // background block or reaches past the grid, so a print block on the grid's edge gets 1.
    Grid<int> d(mask.width, mask.height);
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x) {
            if (!mask(x, y))
                continue;
            int r = 1;
            for (;; ++r) {
                bool touches = false;
                for (int dy = -r; dy <= r && !touches; ++dy)
                    for (int dx = -r; dx <= r && !touches; ++dx)
                        if (!mask.contains(x + dx, y + dy) || !mask(x + dx, y + dy))
                            touches = true;
                if (touches)
                    break;
            }
            d(x, y) = r;
        }
    return d;
}

// removed marks candidates thinned for spurs and junction clusters; drop marks both members of a
// conflicting pair.
struct Candidate {
    FoundMinutia m;
    Point at;
    bool removed = false;
};

} // namespace

std::vector<FoundMinutia> findMinutiae(const ByteGrid &skeleton, const ByteGrid &blockMask, const OrientationField &field,
                                       const RidgePeriod & /*period*/)
{
    const Grid<int> depth = distanceToBackground(blockMask);
    // Endings are traced this far, enough for the spur, short-ridge and direction tests alike.
    const int reach = std::max({parameters::kShortRidgeMaxPx, parameters::kSpurMaxPx, parameters::kDirectionTracePx});

    // Bands of rows looked at side by side, each into its own lists, joined
    // in row order: the lists of a walk over the whole image.
    constexpr int kBandRows = 16;
    // Rounds up: a height of 100 gives 7 bands, the last holding 4 rows.
    const int bands = (skeleton.height + kBandRows - 1) / kBandRows;
    std::vector<std::vector<Candidate>> foundInBand(static_cast<std::size_t>(bands));
    std::vector<std::vector<Point>> spursInBand(static_cast<std::size_t>(bands));
    // Each call fills only the lists of its own bands, so the workers share no output.
    forRanges(bands, 1, [&](int firstBand, int endBand) {
        for (int band = firstBand; band < endBand; ++band) {
            std::vector<Candidate> &found = foundInBand[std::size_t(band)];
            std::vector<Point> &spurJunctions = spursInBand[std::size_t(band)];
            // The outermost rows and columns are skipped, as every test reads all eight
            // neighbours.
            for (int y = std::max(1, band * kBandRows); y + 1 < skeleton.height && y < (band + 1) * kBandRows; ++y)
                for (int x = 1; x + 1 < skeleton.width; ++x) {
                    if (!skeleton(x, y))
                        continue;
                    const int bx = x / kBlockPx, by = y / kBlockPx;
                    // Background blocks have depth 0 and blocks near the background little more;
                    // neither yields candidates.
                    if (depth(bx, by) <= parameters::kBorderMarginBlocks)
                        continue;
                    const int cn = crossingNumber(neighbourBits(skeleton, x, y));
                    const Point p{x, y};
                    if (cn == 1) {
                        const auto starts = branchStarts(skeleton, p);
                        if (starts.size() != 1)
                            continue;
                        const Trace t = followRidge(skeleton, p, starts[0], reach, {});
                        // An ending that meets a junction within kSpurMaxPx is a spur; it is
                        // dropped, and its junction is kept so the bifurcation found there can be
                        // removed later.
                        if (t.end == TraceEnd::Junction && t.steps <= parameters::kSpurMaxPx) {
                            spurJunctions.push_back(t.reached);
                            continue;
                        }
                        // A ridge that ends again within kShortRidgeMaxPx is a short fragment; its
                        // other end is traced and dropped the same way.
                        if (t.end == TraceEnd::Ending && t.steps <= parameters::kShortRidgeMaxPx)
                            continue;
                        Candidate c;
                        c.at = p;
                        c.m.x = float(x);
                        c.m.y = float(y);
                        // Points from the ending along its ridge, toward the traced pixel
                        // kDirectionTracePx away, or the last one reached.
                        c.m.direction = directionTo(p, t.directionAt);
                        found.push_back(c);
                    } else if (cn == 3) {
                        const auto starts = branchStarts(skeleton, p);
                        if (starts.size() != 3)
                            continue;
                        float directions[3];
                        bool spur = false;
                        for (int b = 0; b < 3; ++b) {
                            // The other two branch starts are forbidden, so one branch's trace
                            // cannot slip into a sibling next to the fork.
                            std::vector<Point> forbidden;
                            for (int o = 0; o < 3; ++o)
                                if (o != b)
                                    forbidden.push_back(starts[std::size_t(o)]);
                            const Trace t = followRidge(skeleton, p, starts[std::size_t(b)], parameters::kDirectionTracePx,
                                                        forbidden);
                            // A branch that ends within kSpurMaxPx makes the whole bifurcation a
                            // spur.
                            if (t.end == TraceEnd::Ending && t.steps <= parameters::kSpurMaxPx)
                                spur = true;
                            directions[b] = directionTo(p, t.directionAt);
                        }
                        if (spur)
                            continue;
                        // The two branches closest in direction form the fork; the
                        // minutia points into it, as the matching ridge ending would.
                        int bestA = 0, bestB = 1;
                        // Larger than any folded gap, so the first pair always replaces the
                        // starting choice.
                        float bestGap = 10;
                        for (int a = 0; a < 3; ++a)
                            for (int b = a + 1; b < 3; ++b) {
                                const float gap = std::abs(angleDifference(directions[a], directions[b]));
                                if (gap < bestGap) {
                                    bestGap = gap;
                                    bestA = a;
                                    bestB = b;
                                }
                            }
                        Candidate c;
                        c.at = p;
                        c.m.x = float(x);
                        c.m.y = float(y);
                        c.m.bifurcation = true;
                        // The direction of the sum of the two unit vectors bisects them: branches
                        // at 0 and a quarter turn give atan2(1, 1), an eighth of a turn.
                        c.m.direction = std::atan2(std::sin(directions[bestA]) + std::sin(directions[bestB]),
                                                   std::cos(directions[bestA]) + std::cos(directions[bestB]));
                        found.push_back(c);
                    }
                }
        }
    });
    std::vector<Candidate> found;
    std::vector<Point> spurJunctions;
    // Joining the bands in order restores the full raster order, which the thinning below relies
    // on, since it keeps the earlier member of a cluster.
    for (int band = 0; band < bands; ++band) {
        found.insert(found.end(), foundInBand[std::size_t(band)].begin(), foundInBand[std::size_t(band)].end());
        spurJunctions.insert(spurJunctions.end(), spursInBand[std::size_t(band)].begin(), spursInBand[std::size_t(band)].end());
    }

    auto distance = [](const Candidate &a, const Candidate &b) { return std::hypot(a.m.x - b.m.x, a.m.y - b.m.y); };
    // A bifurcation within two pixels, in x and in y, of a spur's junction is the fork the spur
    // made.
    for (Candidate &c : found)
        if (c.m.bifurcation)
            for (const Point &j : spurJunctions)
                if (std::abs(j.x - c.at.x) <= 2 && std::abs(j.y - c.at.y) <= 2)
                    c.removed = true;
    // Junction clusters of the skeleton give several bifurcations at one place.
    for (std::size_t i = 0; i < found.size(); ++i)
        for (std::size_t j = i + 1; j < found.size(); ++j)
            if (found[i].m.bifurcation && found[j].m.bifurcation && !found[i].removed && distance(found[i], found[j]) < 3)
                found[j].removed = true;

    // A pair is judged on the removed flags only, so a candidate already dropped may still pair
    // with, and drop, others.
    std::vector<bool> drop(found.size(), false);
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (found[i].removed)
            continue;
        for (std::size_t j = i + 1; j < found.size(); ++j) {
            if (found[j].removed)
                continue;
            const Candidate &a = found[i];
            const Candidate &b = found[j];
            const float d = distance(a, b);
            bool pair = d < parameters::kMinSeparationPx;
            if (!a.m.bifurcation && !b.m.bifurcation && d < parameters::kBreakMaxPx) {
                // Two endings facing each other across a gap: a broken ridge.
                const float gapDirection = std::atan2(b.m.y - a.m.y, b.m.x - a.m.x);
                pair = pair
                       || (std::abs(angleDifference(a.m.direction + kPi, gapDirection)) < parameters::kBreakMaxAngleRad
                           && std::abs(angleDifference(b.m.direction, gapDirection)) < parameters::kBreakMaxAngleRad);
            }
            if (a.m.bifurcation && b.m.bifurcation && d < parameters::kBridgeMaxPx)
                pair = true;
            if (pair)
                drop[i] = drop[j] = true;
        }
    }

    std::vector<FoundMinutia> result;
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (found[i].removed || drop[i])
            continue;
        FoundMinutia m = found[i].m;
        const int bx = found[i].at.x / kBlockPx, by = found[i].at.y / kBlockPx;
        // Blocks with unclear flow are left out.
        const float coherence = field.coherence(bx, by);
        if (coherence < parameters::kMinMinutiaCoherence)
            continue;
        // The block orientation is steadier than a short trace; the trace picks its sense.
        float ridge = field.angle(bx, by);
        // The block angle lies in [0, pi), so a half turn is added when the trace points the other
        // way. With a block angle of 0.2 and a trace of 3.5 the folded difference is about 2.98,
        // so the direction becomes about 3.34.
        if (std::abs(angleDifference(ridge, m.direction)) > kPi / 2)
            ridge += kPi;
        m.direction = normalizeAngle(ridge);
        // Depth just past the margin gives a third, and three blocks past it gives full weight.
        const float depthFactor = std::min(1.0f, float(depth(bx, by) - parameters::kBorderMarginBlocks) / 3.0f);
        m.quality = std::clamp(coherence * depthFactor, 0.0f, 1.0f);
        result.push_back(m);
    }
    return result;
}

} // namespace fpkit::detail
