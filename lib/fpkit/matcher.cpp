#include "fpkit/matcher.h"

#include "fpkit/calibration.h"
#include "fpkit/internal/consolidation.h"
#include "fpkit/internal/cylinders.h"
#include "fpkit/internal/impressionunion.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

namespace fpkit {

SearchTemplate::SearchTemplate(const Template &features)
    : features_(features)
    , gValue_(features.gValue)
    , cylinders_(std::make_shared<const detail::CylinderSet>(detail::buildCylinders(features)))
{}

std::optional<SearchTemplate> SearchTemplate::fromBytes(std::span<const std::uint8_t> bytes)
{
    auto t = Template::fromBytes(bytes);
    if (!t)
        return std::nullopt;
    return SearchTemplate(*t);
}

namespace {

// `merged`, the similarity of the two templates themselves, raised to what
// the impressions one was made from give with the other, once it reaches
// kImpressionsMinScore. Those are compared in full, whatever a search's
// floor, so that a search and a comparison agree on them.
float bestWithImpressions(const SearchTemplate &a, const SearchTemplate &b, float merged)
{
    static const float gate = lowestSimilarityOf(parameters::kImpressionsMinScore);
    if (merged < gate)
        return merged;
    // Prepared when needed and not kept: few comparisons get here, and an
    // enrolled finger's memory stays that of its merged template.
    return std::max({merged, detail::impressionsSimilarity(a.cylinders(), b.features().impressions, true),
                     detail::impressionsSimilarity(b.cylinders(), a.features().impressions, false)});
}

bool withImpressions(const SearchTemplate &a, const SearchTemplate &b)
{
    return !a.features().impressions.empty() || !b.features().impressions.empty();
}

// The similarity of two templates as detail::similarityAtLeast gives it, with
// the impressions of enrolled templates counted.
float similarityAtLeast(const SearchTemplate &a, const SearchTemplate &b, float floor, bool screening)
{
    if (!withImpressions(a, b))
        return detail::similarityAtLeast(a.cylinders(), b.cylinders(), floor, screening);
    // Below its floor a comparison gives a value no lower than the merged
    // similarity: only a pair between the gate and the floor is compared
    // again down to the gate, to learn whether its impressions are tried.
    // A screened floor is never below the gate, so screening holds there.
    const float gate = lowestSimilarityOf(parameters::kImpressionsMinScore);
    float merged = detail::similarityAtLeast(a.cylinders(), b.cylinders(), floor, screening);
    if (merged < floor && merged >= gate)
        merged = detail::similarityAtLeast(a.cylinders(), b.cylinders(), gate, screening);
    return bestWithImpressions(a, b, merged);
}

} // namespace

Comparison compare(const SearchTemplate &probe, const SearchTemplate &candidate)
{
    const detail::Consolidation c = detail::consolidate(probe.cylinders(), candidate.cylinders());
    Comparison result;
    result.similarity = withImpressions(probe, candidate) ? bestWithImpressions(probe, candidate, c.similarity) : c.similarity;
    result.score = calibratedScore(result.similarity);
    result.alignment = {c.alignment.angle, c.alignment.dx, c.alignment.dy};
    for (const detail::PointPair &p : c.pairs)
        result.pairs.push_back(
            {probe.cylinders().points[std::size_t(p.a)].source, candidate.cylinders().points[std::size_t(p.b)].source});
    return result;
}

int verify(const SearchTemplate &a, const SearchTemplate &b)
{
    return calibratedScore(similarityAtLeast(a, b, 0, false));
}

std::optional<Hit> identify(const SearchTemplate &probe, std::span<const SearchTemplate *const> candidates, int threshold,
                            unsigned threads)
{
    const std::size_t count = candidates.size();
    if (threads == 0)
        threads = std::max(1u, std::thread::hardware_concurrency());
    threads = unsigned(std::min<std::size_t>(threads, (count + parameters::kIdentifyChunk - 1) / parameters::kIdentifyChunk));

    // A comparison may stop as soon as it cannot reach the threshold: only
    // whether it does matters here, and the hit's score is taken in full.
    const float floor = lowestSimilarityOf(threshold);
    const bool screening = threshold >= parameters::kScreeningMinScore;
    const auto reaches = [&](const SearchTemplate &candidate) {
        return similarityAtLeast(probe, candidate, floor, screening) >= floor;
    };
    // Chunks go out in list order; a thread stops at the best hit so far, so
    // every candidate before the final hit has been compared.
    std::atomic<std::size_t> nextChunk{0};
    std::atomic<std::size_t> best{count};
    auto work = [&] {
        for (;;) {
            const std::size_t start = nextChunk.fetch_add(parameters::kIdentifyChunk);
            if (start >= count || start >= best.load())
                return;
            const std::size_t end = std::min(count, start + parameters::kIdentifyChunk);
            for (std::size_t i = start; i < end && i < best.load(); ++i) {
                if (!candidates[i])
                    continue;
                if (!reaches(*candidates[i]))
                    continue;
                std::size_t seen = best.load();
                while (i < seen && !best.compare_exchange_weak(seen, i)) {}
                return;
            }
        }
    };
    if (threads <= 1) {
        work();
    } else {
        std::vector<std::jthread> pool;
        for (unsigned t = 0; t < threads; ++t)
            pool.emplace_back(work);
    }
    const std::size_t found = best.load();
    if (found >= count)
        return std::nullopt;
    return Hit{found, verify(probe, *candidates[found])};
}

std::optional<Hit> identifyBest(const SearchTemplate &probe, std::span<const SearchTemplate *const> candidates, int threshold,
                                unsigned threads)
{
    const std::size_t count = candidates.size();
    if (threads == 0)
        threads = std::max(1u, std::thread::hardware_concurrency());
    threads = unsigned(std::min<std::size_t>(threads, (count + parameters::kIdentifyChunk - 1) / parameters::kIdentifyChunk));

    const float thresholdFloor = lowestSimilarityOf(threshold);
    const bool screening = threshold >= parameters::kScreeningMinScore;
    // The best so far: its similarity raises the floor of every later
    // comparison. Equal similarities go to the lower index, whatever order
    // the threads find them in, so the answer is that of a search one by one.
    std::mutex guard;
    float bestSimilarity = -1;
    std::size_t bestIndex = count;
    std::atomic<float> floor{thresholdFloor};
    std::atomic<std::size_t> nextChunk{0};
    auto work = [&] {
        for (;;) {
            const std::size_t start = nextChunk.fetch_add(parameters::kIdentifyChunk);
            if (start >= count)
                return;
            const std::size_t end = std::min(count, start + parameters::kIdentifyChunk);
            for (std::size_t i = start; i < end; ++i) {
                if (!candidates[i])
                    continue;
                const float current = floor.load();
                const float s = similarityAtLeast(probe, *candidates[i], current, screening);
                if (s < current)
                    continue;
                const std::lock_guard lock(guard);
                if (s > bestSimilarity || (s == bestSimilarity && i < bestIndex)) {
                    bestSimilarity = s;
                    bestIndex = i;
                    floor.store(std::max(thresholdFloor, s));
                }
            }
        }
    };
    if (threads <= 1) {
        work();
    } else {
        std::vector<std::jthread> pool;
        for (unsigned t = 0; t < threads; ++t)
            pool.emplace_back(work);
    }
    if (bestIndex >= count)
        return std::nullopt;
    return Hit{bestIndex, verify(probe, *candidates[bestIndex])};
}

} // namespace fpkit
