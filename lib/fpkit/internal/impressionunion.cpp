#include "fpkit/internal/impressionunion.h"

#include "fpkit/calibration.h"
#include "fpkit/internal/consolidation.h"
#include "fpkit/parameters.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace fpkit::detail {
namespace {

namespace p = parameters;

// One impression's comparison with the touch, its pairs told from the touch's side.
struct ImpressionMatch {
    CylinderSet impression;
    float similarity = 0;
    std::vector<PointPair> pairs; // a: the touch's point, b: the impression's
    Alignment fit;                // as consolidate() gives it
    bool touchFirst = true;

    // Where a place of the touch lies on the impression.
    void toImpression(float x, float y, float &ix, float &iy) const
    {
        if (touchFirst)
            fit.invert(x, y, ix, iy);
        else
            fit.apply(x, y, ix, iy);
    }
};

ImpressionMatch matchImpression(const CylinderSet &touch, const Template &impression, bool touchFirst)
{
    ImpressionMatch m{buildCylinders(impression), 0, {}, {}, touchFirst};
    const Consolidation c = touchFirst ? consolidate(touch, m.impression) : consolidate(m.impression, touch);
    m.similarity = c.similarity;
    m.fit = c.alignment;
    m.pairs = c.pairs;
    if (!touchFirst)
        for (PointPair &pair : m.pairs)
            std::swap(pair.a, pair.b);
    return m;
}

float pairWeight(const CylinderSet &touch, const ImpressionMatch &m, const PointPair &pair)
{
    return std::sqrt(touch.points[std::size_t(pair.a)].weight * m.impression.points[std::size_t(pair.b)].weight);
}

// Whether another impression's pair is close enough to count: the pairs of
// one finger lie close once aligned, while chance pairs, which the other
// impressions of a stranger's finger find as readily as its best one, spread
// over the whole pairing reach. The reach within which the generalizer takes
// two minutiae for one; a pairing's support is 1 - distance / reach.
bool closeEnoughToAdd(const PointPair &pair)
{
    return (1 - pair.support) * p::kPairingDistancePx <= p::kMergeDistancePx;
}

// The minutiae the touch and the best impression should both show where
// their prints overlap, as the pairing counts them: the most that can pair.
float pairableWeight(const CylinderSet &touch, const ImpressionMatch &best)
{
    // The fit carries the second template of the comparison onto the first.
    const float onImpression = weightOnPrint(touch, best.fit, best.touchFirst, best.impression, nullptr, nullptr);
    const float onTouch = weightOnPrint(best.impression, best.fit, !best.touchFirst, touch, nullptr, nullptr);
    return std::sqrt(std::max(onImpression, float(p::kMinExpectedMinutiae)) * std::max(onTouch, float(p::kMinExpectedMinutiae)));
}

} // namespace

float impressionsSimilarity(const CylinderSet &touch, std::span<const Template> impressions, bool touchFirst)
{
    std::vector<ImpressionMatch> matches;
    for (const Template &impression : impressions)
        matches.push_back(matchImpression(touch, impression, touchFirst));
    if (matches.empty())
        return 0;
    std::stable_sort(matches.begin(), matches.end(),
                     [](const ImpressionMatch &x, const ImpressionMatch &y) { return x.similarity > y.similarity; });
    const ImpressionMatch &best = matches.front();
    static const float gate = lowestSimilarityOf(p::kImpressionsMinScore);
    // Templates without ridge flow keep their scores, as everywhere.
    if (best.similarity < gate || best.pairs.empty() || touch.flow.empty() || best.impression.flow.empty())
        return best.similarity;

    std::vector<char> paired(touch.points.size(), 0);
    float matched = 0;
    for (const PointPair &pair : best.pairs) {
        paired[std::size_t(pair.a)] = 1;
        matched += pairWeight(touch, best, pair);
    }
    float added = 0;
    for (std::size_t k = 1; k < matches.size(); ++k) {
        const ImpressionMatch &other = matches[k];
        // An impression that reaches the gate on its own, as the best one does.
        if (other.similarity < gate)
            continue;
        for (const PointPair &pair : other.pairs) {
            if (paired[std::size_t(pair.a)] || !closeEnoughToAdd(pair))
                continue;
            // Only where the best impression covers the touch: what it
            // shows nothing of is not a minutia it lost.
            const MatchPoint &point = touch.points[std::size_t(pair.a)];
            float x, y;
            best.toImpression(point.x, point.y, x, y);
            if (!best.impression.foreground.atPixel(x, y))
                continue;
            paired[std::size_t(pair.a)] = 1;
            added += pairWeight(touch, other, pair);
        }
    }
    if (added == 0)
        return best.similarity;
    // The similarity grows with the weight paired (its pairing share is the
    // square of it over the two prints' expected minutiae, under a root).
    const float lifted = std::min(matched + added, std::max(matched, pairableWeight(touch, best)));
    return std::min(1.0f, best.similarity * lifted / matched);
}

} // namespace fpkit::detail
