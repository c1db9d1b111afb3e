/*
 * Counts how often a generated finger's touch reaches each of a list of scores against other
 * generated fingers' enrolled templates, and times comparison and search. Each finger's
 * impressions 1-3 are extracted or read from the cache folder, then generalized into one enrolled
 * template, with a copy stripped of its impressions beside it; impression 4 is its touch. All
 * fingers are enrolled in parallel first. Then each enrolled finger is verified against the
 * touches of the next `reach` fingers round the list, each thread adding into its own counters,
 * which are summed after the pass.
 */
#include "generatedenrolled.h"
#include "parallel.h"

#include "fpkit/calibration.h"
#include "fpkit/extractor.h"
#include "fpkit/generalizer.h"
#include "fpsynth/impression.h"
#include "fpsynth/masterprint.h"

#include "biometrics/matching/fingerprintkit.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;
// Impressions 1 to 3 enrol and impression 4 touches, so a finger's touch is never one of the
// impressions its own template was generalized from.
constexpr int kEnrolmentImpressions = 3;
constexpr int kTouchImpression = 4;
constexpr std::size_t kSearchedTemplates = 20000;
constexpr std::size_t kSearches = 10;

// The stored template of impression `k` of a generated finger (empty when it
// fails to extract), from the cache when it holds it. Finger and impression
// seeds as bench/fpsynth gives them.
std::vector<std::uint8_t> impressionBytes(const GeneratedRun &run, std::size_t finger, int k,
                                          std::optional<fpsynth::MasterPrint> &master)
{
    // Finger 5 of seed 1 gives 1000008, and impression k then gets 1000008 * 16 + k, so the four
    // impressions of one finger share a master print and differ only in their own seed.
    const std::uint64_t seed = run.seed * 1000003ull + finger;
    std::filesystem::path cached;
    // A cached file holds the bytes as they were written. A file of no bytes stands for an
    // impression that failed, and it is read back as the same empty result.
    if (!run.cacheFolder.empty()) {
        cached = std::filesystem::path(run.cacheFolder)
                 / (std::to_string(run.seed) + "_" + std::to_string(finger) + "_" + std::to_string(k) + ".fpt");
        std::ifstream in(cached, std::ios::binary);
        if (in)
            return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The master print is made at most once per finger, on the first impression the cache lacks,
    // and `master` carries it to that finger's later impressions; a fully cached finger never
    // makes one.
    if (!master)
        master = fpsynth::makeMaster(seed);
    const fpsynth::Impression image = fpsynth::makeImpression(*master, seed * 16 + std::uint64_t(k));
    const fpkit::TemplateResult t = fpkit::extract(image.pixels.data(), image.width, image.height, 500);
    // An unusable extraction is kept and cached as no bytes, so a failure is not extracted again
    // on the next run.
    std::vector<std::uint8_t> bytes = t.usable() ? t.bytes : std::vector<std::uint8_t>{};
    if (!cached.empty()) {
        std::ofstream out(cached, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
    }
    return bytes;
}

struct GeneratedFinger {
    std::optional<fpkit::SearchTemplate> enrolled, mergedOnly, touch;
};

GeneratedFinger enrolGenerated(const GeneratedRun &run, std::size_t finger)
{
    GeneratedFinger f;
    std::optional<fpsynth::MasterPrint> master;
    std::vector<std::vector<std::uint8_t>> impressions;
    for (int k = 1; k <= kEnrolmentImpressions; ++k)
        impressions.push_back(impressionBytes(run, finger, k, master));
    const fpkit::TemplateResult enrolled = fpkit::generalize(impressions);
    if (enrolled.usable()) {
        f.enrolled.emplace(enrolled.features);
        // mergedOnly is the generalized template with its impressions list cleared, so its scores
        // and search time show what the kept impressions add.
        fpkit::Template merged = enrolled.features;
        merged.impressions.clear();
        f.mergedOnly.emplace(merged);
    }
    f.touch = fpkit::SearchTemplate::fromBytes(impressionBytes(run, finger, kTouchImpression, master));
    return f;
}

// Milliseconds of one search, on one thread, among kSearchedTemplates
// templates (the list repeated as needed), median of kSearches touches of
// the last fingers, kept out of the list: a stranger's touch, as most are
// against all but one enrolled finger.
double searchMs(const std::vector<GeneratedFinger> &fingers, std::optional<fpkit::SearchTemplate> GeneratedFinger::*kind)
{
    // With kSearches fingers or fewer, no finger is left to list, so no time is given.
    if (fingers.size() <= kSearches)
        return 0;
    const std::size_t listed = fingers.size() - kSearches;
    std::vector<const fpkit::SearchTemplate *> list;
    // The list runs round the first `listed` fingers until it holds kSearchedTemplates entries:
    // 1000 fingers list 990, each about 20 times. A finger without this kind of template stays in
    // as a null pointer, so the list's length does not change.
    for (std::size_t i = 0; list.size() < kSearchedTemplates; i = (i + 1) % listed)
        list.push_back((fingers[i].*kind) ? &*(fingers[i].*kind) : nullptr);
    std::vector<double> times;
    for (std::size_t i = listed; i < fingers.size(); ++i) {
        if (!fingers[i].touch)
            continue;
        const auto start = Clock::now();
        (void)fpkit::identifyBest(*fingers[i].touch, list, kronivo::kTerminalScoreThreshold, 1);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    if (times.empty())
        return 0;
    // Median by partial sort; with ten times it takes the sixth smallest, the upper of the two
    // middle ones.
    std::nth_element(times.begin(), times.begin() + std::ptrdiff_t(times.size() / 2), times.end());
    return times[times.size() / 2];
}

} // namespace

EnrolledImpostorCounts measureGeneratedEnrolledImpostors(const GeneratedRun &run, unsigned threads,
                                                         const std::vector<int> &scores)
{
    EnrolledImpostorCounts m;
    ImpostorCounts &c = m.counts;
    c.fingers = run.fingers;
    c.scores = scores;
    if (!run.cacheFolder.empty())
        std::filesystem::create_directories(run.cacheFolder);
    std::vector<GeneratedFinger> fingers(run.fingers);
    forEachInParallel(run.fingers, threads, [&](std::size_t f, unsigned) { fingers[f] = enrolGenerated(run, f + 1); });
    for (const GeneratedFinger &f : fingers)
        c.failures += f.enrolled ? 0 : 1;
    // Enrolled finger i meets the touches of the `reach` fingers after it.
    const std::size_t n = run.fingers;
    // Steps per finger are the comparisons asked for over n, rounded up and capped at n - 1. With
    // 1000 fingers and 25000 comparisons, each finger meets the next 25. With 0, each meets every
    // other finger, so every pair is compared in both directions.
    const std::size_t reach = run.comparisons == 0 ? n - 1 : std::min((run.comparisons + n - 1) / n, n - 1);
    // One row of counters per thread, indexed by the worker's thread number, so the parallel pass
    // adds without locking; merged starts as a copy.
    std::vector<std::vector<std::size_t>> counts(threads, std::vector<std::size_t>(scores.size(), 0)), merged = counts;
    std::vector<std::size_t> compared(threads, 0);
    std::vector<double> seconds(threads, 0);
    forEachInParallel(n, threads, [&](std::size_t i, unsigned t) {
        if (!fingers[i].enrolled)
            return;
        const auto start = Clock::now();
        for (std::size_t step = 1; step <= reach; ++step) {
            const GeneratedFinger &other = fingers[(i + step) % n];
            if (!other.touch)
                continue;
            const int score = fpkit::verify(*other.touch, *fingers[i].enrolled);
            ++compared[t];
            // mergedOnly is present whenever enrolled is, and the one comparison counted above
            // covers both scores of this touch.
            const int mergedScore = fpkit::verify(*other.touch, *fingers[i].mergedOnly);
            for (std::size_t k = 0; k < scores.size(); ++k) {
                counts[t][k] += score >= scores[k];
                merged[t][k] += mergedScore >= scores[k];
            }
        }
        seconds[t] += std::chrono::duration<double>(Clock::now() - start).count();
    });
    // atOrAbove is zeroed before c is copied, so mergedOnly starts with the same fingers,
    // failures, scores and zero counts; its comparisons are set after the sum.
    c.atOrAbove.assign(scores.size(), 0);
    m.mergedOnly = c;
    double total = 0;
    for (unsigned t = 0; t < threads; ++t) {
        c.comparisons += compared[t];
        total += seconds[t];
        for (std::size_t k = 0; k < scores.size(); ++k) {
            c.atOrAbove[k] += counts[t][k];
            m.mergedOnly.atOrAbove[k] += merged[t][k];
        }
    }
    m.mergedOnly.comparisons = c.comparisons;
    // Total thread seconds over the touches compared; each timed span holds both verify calls of
    // every touch it met.
    m.compareUs = c.comparisons ? total * 1e6 / double(c.comparisons) : 0;
    m.searchMs = searchMs(fingers, &GeneratedFinger::enrolled);
    m.searchMergedOnlyMs = searchMs(fingers, &GeneratedFinger::mergedOnly);
    return m;
}

void printGeneratedEnrolledImpostors(const EnrolledImpostorCounts &measured)
{
    const ImpostorCounts &c = measured.counts;
    std::printf("\nsynthetic impostors against enrolled templates: %zu generated fingers enrolled from impressions 1-3, "
                "touched with impression 4 of other fingers\n",
                c.fingers);
    std::printf("generated_enrolled enrol_failures: %zu\n", c.failures);
    std::printf("generated_enrolled impostor_comparisons: %zu\n", c.comparisons);
    // Each rate is the count reaching the score over all comparisons, printed beside
    // falseMatchRateOf that score and the count for the merged template alone.
    for (std::size_t k = 0; k < c.scores.size(); ++k)
        std::printf("generated_enrolled fmr_at_score_%d: %.3g (%zu of %zu; stands for %.3g; merged template alone %zu)\n",
                    c.scores[k], c.comparisons ? double(c.atOrAbove[k]) / double(c.comparisons) : 0.0, c.atOrAbove[k],
                    c.comparisons, fpkit::falseMatchRateOf(c.scores[k]), measured.mergedOnly.atOrAbove[k]);
    std::printf("generated_enrolled compare_us: %.2f\n", measured.compareUs);
    std::printf("generated_enrolled search_20000_one_thread_ms: %.1f\n", measured.searchMs);
    std::printf("generated_enrolled search_20000_merged_only_one_thread_ms: %.1f\n", measured.searchMergedOnlyMs);
    std::fflush(stdout);
}
