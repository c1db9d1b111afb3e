/*
 * Generates synthetic fingers, extracts their templates, and sets their impostor and genuine
 * figures beside the real sets'. measureGeneratedImpostors extracts one impression per finger,
 * cached on disk, then compares pairs in parallel and keeps only similarities above a floor.
 * compareRealImpostors gives the real counterpart, and printGeneratedImpostors tabulates both
 * under the built-in and fitted curves. measureGeneratedGenuine and makeGeneratedSet make eight
 * impressions per finger from the same seed scheme. Parallel work writes to per-thread or
 * per-index slots that are joined afterwards.
 */
#include "generated.h"
#include "parallel.h"

#include "fpkit/calibration.h"
#include "fpkit/extractor.h"
#include "fpkit/internal/consolidation.h"
#include "fpsynth/impression.h"
#include "fpsynth/masterprint.h"

#include "biometrics/matching/fingerprintkit.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>

namespace {

constexpr int kImpressions = 8;

// The seeds fpsynth gives finger `finger` and its impressions 1..8, so that
// the images it writes are the prints measured here.
std::uint64_t masterSeed(std::uint64_t seed, std::size_t finger)
{
    // For example, seed 7 and finger 3 give 7000024.
    return seed * 1000003ull + finger;
}

// The extraction's own time goes to `extractMs` when given.
std::optional<fpkit::SearchTemplate> extractGenerated(const fpsynth::MasterPrint &master, std::uint64_t impressionSeed,
                                                      fpsynth::Reading reading = fpsynth::Reading::Optical,
                                                      double *extractMs = nullptr)
{
    const fpsynth::Impression image = fpsynth::makeImpression(master, impressionSeed, reading);
    // The clock starts after the image is made, so extractMs excludes synthesis.
    const auto start = std::chrono::steady_clock::now();
    const fpkit::TemplateResult t = fpkit::extract(image.pixels.data(), image.width, image.height, 500);
    if (extractMs)
        *extractMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!t.usable())
        return std::nullopt;
    return fpkit::SearchTemplate(t.features);
}

// The first impression of a generated finger, from the cache when it holds it.
std::optional<fpkit::SearchTemplate> firstImpression(const GeneratedRun &run, std::size_t finger)
{
    const std::uint64_t seed = masterSeed(run.seed, finger);
    std::filesystem::path cached;
    if (!run.cacheFolder.empty()) {
        // The cache file name combines the run seed and the finger number.
        cached = std::filesystem::path(run.cacheFolder) / (std::to_string(run.seed) + "_" + std::to_string(finger) + ".fpt");
        std::ifstream in(cached, std::ios::binary);
        if (in) {
            const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            if (bytes.empty())
                return std::nullopt; // failed to extract when generated
            // A non-empty file that does not parse falls through to extraction and is then
            // overwritten.
            if (auto t = fpkit::SearchTemplate::fromBytes(bytes))
                return t;
        }
    }
    // Impression seeds are the master seed times 16 plus k; this is k = 1, the same first
    // impression the eight-impression functions make.
    std::optional<fpkit::SearchTemplate> t = extractGenerated(fpsynth::makeMaster(seed), seed * 16 + 1);
    if (!cached.empty()) {
        // A failed extraction is stored as an empty file, so later runs read it as a failure
        // instead of extracting again.
        const std::vector<std::uint8_t> bytes = t ? t->features().toBytes() : std::vector<std::uint8_t>{};
        std::ofstream out(cached, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
    }
    return t;
}

// Per-thread lists joined at the end, so that threads never wait on one another.
template <typename T>
std::vector<T> joined(std::vector<std::vector<T>> &parts)
{
    std::vector<T> all;
    for (auto &part : parts) {
        all.insert(all.end(), part.begin(), part.end());
        // Each part is emptied once copied, so its memory is released as the joined list grows.
        part = {};
    }
    return all;
}

// How many of `similarities` reach `score` under `curve`, rounded as the kit rounds.
std::size_t reaching(const std::vector<float> &similarities, const fpkit::ScoreCurve &curve, int score)
{
    // The score is rounded to the nearest integer before comparing, so 23.5 counts as reaching 24.
    return std::size_t(
        std::count_if(similarities.begin(), similarities.end(), [&](float s) { return std::lround(curve.score(s)) >= score; }));
}

std::string rateText(std::size_t count, std::size_t of)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.3g (%zu of %zu)", of ? double(count) / double(of) : 0.0, count, of);
    return text;
}

// Progress of a long run on stderr, about every twentieth of it.
class Progress {
public:
    explicit Progress(std::size_t total)
        : total_(total)
    {}
    void add(std::size_t done)
    {
        // fetch_add returns the old count, so exactly one caller sees each twentieth boundary
        // crossed. For example, with total 1000, adding 20 at 40 moves 40*20/1000 = 0 to
        // 60*20/1000 = 1, and that caller prints.
        const std::size_t before = done_.fetch_add(done), after = before + done;
        if (total_ == 0 || before * 20 / total_ == after * 20 / total_)
            return;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        std::fprintf(stderr, "fpkit-eval: %zu of %zu generated impostor comparisons, %.0f s, %.0f a second\n", after, total_,
                     seconds, double(after) / std::max(seconds, 1e-3));
    }

private:
    std::size_t total_;
    std::atomic<std::size_t> done_{0};
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

} // namespace

// The set gives scores 12 to 84 in steps of 6 plus the two kronivo thresholds, sorted and without
// duplicates.
std::vector<int> countedScores()
{
    std::set<int> scores;
    for (int score = 12; score <= 84; score += 6)
        scores.insert(score);
    scores.insert(fpkit::scoreOfFalseMatchRate(kronivo::kIdentificationFalseMatchRate));
    scores.insert(kronivo::kTerminalScoreThreshold);
    return {scores.begin(), scores.end()};
}

GeneratedImpostors measureGeneratedImpostors(const GeneratedRun &run, unsigned threads)
{
    GeneratedImpostors m;
    m.fingers = run.fingers;
    // The folder is created before the workers write cache files into it.
    if (!run.cacheFolder.empty())
        std::filesystem::create_directories(run.cacheFolder);
    std::vector<std::optional<fpkit::SearchTemplate>> templates(run.fingers);
    std::atomic<std::size_t> made{0};
    forEachInParallel(run.fingers, threads, [&](std::size_t f, unsigned) {
        // Finger numbers passed here start at 1.
        templates[f] = firstImpression(run, f + 1);
        if (const std::size_t done = ++made; done % 1000 == 0)
            std::fprintf(stderr, "fpkit-eval: %zu of %zu generated fingers\n", done, run.fingers);
    });
    for (const auto &t : templates)
        m.failures += t ? 0 : 1;
    // Every pair once: finger i meets the `reach` fingers after it, round the list.
    const std::size_t n = run.fingers, allPairs = n * (n - 1) / 2;
    const bool everyPair = run.comparisons == 0 || run.comparisons >= allPairs;
    // reach rounds comparisons per finger up. For example, 1000 fingers and 100000 comparisons
    // give reach 100. The cap at (n-1)/2 keeps the ring from visiting a pair from both ends; with
    // n = 5 it gives reach 2 and all ten pairs.
    const std::size_t reach = everyPair ? 0 : std::min((run.comparisons + n - 1) / n, (n - 1) / 2);
    // Comparisons below the floor may stop early: only their count matters.
    const float floor = fpkit::lowestSimilarityOf(6);
    std::vector<std::vector<float>> kept(threads);
    std::vector<std::size_t> compared(threads, 0);
    Progress progress(everyPair ? allPairs : n * reach);
    forEachInParallel(n, threads, [&](std::size_t i, unsigned t) {
        // With every pair, i meets only the fingers after it, with no wrap. Otherwise step runs to
        // i+reach and wraps through % n.
        const std::size_t last = everyPair ? n - 1 : i + reach;
        if (templates[i])
            for (std::size_t step = i + 1; step <= last; ++step) {
                const std::size_t j = step % n;
                if (!templates[j])
                    continue;
                // Every comparison between two extracted templates is counted, including those
                // below the floor, because the count is the rate's denominator.
                ++compared[t];
                const float s = fpkit::detail::similarityAtLeast(templates[i]->cylinders(), templates[j]->cylinders(), floor,
                                                                 false);
                if (s >= floor)
                    kept[t].push_back(s);
            }
        // Progress advances by the planned steps, including skipped ones, so the steps add up to
        // the total passed to Progress.
        progress.add(last - i);
    });
    m.tail.similarities = joined(kept);
    m.tail.floor = floor;
    for (std::size_t c : compared)
        m.tail.comparisons += c;
    return m;
}

RealImpostors compareRealImpostors(const std::vector<LabelledTemplate> &prints, unsigned threads)
{
    std::vector<std::vector<float>> similarities(threads);
    std::vector<std::vector<std::size_t>> first(threads), second(threads);
    // Every pair of prints with different finger names is compared, within and across sets. Every
    // print must carry features.
    forEachInParallel(prints.size(), threads, [&](std::size_t i, unsigned t) {
        for (std::size_t j = i + 1; j < prints.size(); ++j)
            if (prints[i].finger != prints[j].finger) {
                similarities[t].push_back(
                    fpkit::detail::similarity(prints[i].features->cylinders(), prints[j].features->cylinders()));
                first[t].push_back(prints[i].set);
                second[t].push_back(prints[j].set);
            }
    });
    // Each thread appends to its three lists in step, and all three are joined in the same thread
    // order, so index i refers to one pair in each.
    return {joined(similarities), joined(first), joined(second)};
}

void printGeneratedImpostors(const GeneratedImpostors &generated, const RealImpostors &real, const RateRatio &ratio,
                             const fpkit::ScoreCurve &fitted)
{
    const fpkit::ImpostorTail &tail = generated.tail;
    const std::size_t realCount = real.similarities.size();
    const fpkit::ScoreCurve builtIn = fpkit::ScoreCurve::builtIn();
    std::printf("\nsynthetic impostors: one impression of each of %zu generated fingers, compared pair by pair\n",
                generated.fingers);
    std::printf("generated fingers: %zu\n", generated.fingers);
    std::printf("generated failures_to_extract: %zu\n", generated.failures);
    std::printf("generated impostor_comparisons: %zu\n", tail.comparisons);
    if (realCount)
        std::printf("real impostor_comparisons: %zu (different fingers within and across the real sets)\n", realCount);
    for (std::size_t k = 0; k < ratio.scores.size(); ++k)
        std::printf("generated / real at the real rate of score %d: %.2f\n", ratio.scores[k], ratio.ratios[k]);
    std::printf("generated / real used for the deep tail: %.2f (the smallest)\n", ratio.used);
    std::printf("%-6s %-10s %-32s %-26s %-8s %s\n", "score", "stands for", "generated fmr (pairs), built-in",
                "real fmr (pairs), built-in", "gen/real", "generated fmr (pairs), tail-fitted curve");
    for (int score : countedScores()) {
        const std::size_t atBuiltIn = reaching(tail.similarities, builtIn, score);
        const std::size_t realAt = reaching(real.similarities, builtIn, score);
        const double rate = tail.comparisons ? double(atBuiltIn) / double(tail.comparisons) : 0;
        char ratioText[32] = "-";
        if (realAt > 0)
            std::snprintf(ratioText, sizeof ratioText, "%.2f", rate / (double(realAt) / double(realCount)));
        std::printf("%-6d %-10.3g %-32s %-26s %-8s %s\n", score, fpkit::falseMatchRateOf(score),
                    rateText(atBuiltIn, tail.comparisons).c_str(), realCount ? rateText(realAt, realCount).c_str() : "-",
                    ratioText,
                    fitted.points.empty() ? "-" : rateText(reaching(tail.similarities, fitted, score), tail.comparisons).c_str());
    }
    // The generated rates are repeated one per line, in a fixed "name: value" form.
    for (int score : countedScores())
        std::printf("generated fmr_at_score_%d: %.3g\n", score,
                    tail.comparisons ? double(reaching(tail.similarities, builtIn, score)) / double(tail.comparisons) : 0.0);
    std::fflush(stdout);
}

ErrorRates measureGeneratedGenuine(std::size_t fingers, std::uint64_t seed, unsigned threads)
{
    // Fingers numbered from the far end, apart from those the impostor run uses first.
    const std::size_t first = 900000;
    // Print f*8 + (k-1) holds impression k of finger f.
    std::vector<std::optional<fpkit::SearchTemplate>> prints(fingers * kImpressions);
    forEachInParallel(fingers, threads, [&](std::size_t f, unsigned) {
        const std::uint64_t s = masterSeed(seed, first + f);
        const fpsynth::MasterPrint master = fpsynth::makeMaster(s);
        for (int k = 1; k <= kImpressions; ++k)
            prints[f * kImpressions + std::size_t(k - 1)] = extractGenerated(master, s * 16 + std::uint64_t(k));
    });
    std::vector<std::vector<double>> genuine(threads), impostor(threads);
    forEachInParallel(prints.size(), threads, [&](std::size_t i, unsigned t) {
        // Every pair of prints is compared once. Same finger means i/8 == j/8; for example, prints
        // 3 and 7 are genuine, while 3 and 8 are impostors.
        for (std::size_t j = i + 1; j < prints.size(); ++j) {
            // A failure to extract matches nothing.
            const float s = prints[i] && prints[j] ? fpkit::compare(*prints[i], *prints[j]).similarity : 0.0f;
            (i / kImpressions == j / kImpressions ? genuine : impostor)[t].push_back(s);
        }
    });
    // The thread lists are appended onto thread 0's lists before computing the rates.
    for (unsigned t = 1; t < threads; ++t) {
        genuine[0].insert(genuine[0].end(), genuine[t].begin(), genuine[t].end());
        impostor[0].insert(impostor[0].end(), impostor[t].begin(), impostor[t].end());
    }
    return errorRates(genuine[0], impostor[0]);
}

void printGeneratedGenuine(std::size_t fingers, const ErrorRates &generated, const RealGenuine &real)
{
    std::printf("\ngenuine figures of %zu generated fingers x %d impressions beside the real sets'\n", fingers, kImpressions);
    std::printf("%-10s %10s %14s %10s\n", "", "generated", "real sets", "real pooled");
    // row() takes a pointer to an ErrorRates member and shows its range over the real sets. With
    // no real sets it shows "-".
    auto row = [&](const char *name, double ErrorRates::*field) {
        double low = 100, high = 0;
        for (const ErrorRates &r : real.sets) {
            low = std::min(low, r.*field);
            high = std::max(high, r.*field);
        }
        char range[32] = "-";
        if (!real.sets.empty())
            std::snprintf(range, sizeof range, "%.2f-%.2f", low, high);
        std::printf("%-10s %10.2f %14s %10.2f\n", name, generated.*field, range, real.pooled.*field);
    };
    row("eer %", &ErrorRates::eer);
    row("fmr100 %", &ErrorRates::fmr100);
    // ZeroFMR is left out: it rises with the number of impostor pairs, far more here than in a real set.
    row("fmr1000 %", &ErrorRates::fmr1000);
    // The two headline generated figures are repeated in a fixed "name: value" form.
    std::printf("generated eer: %.2f %%\ngenerated fmr1000: %.2f %%\n", generated.eer, generated.fmr1000);
    std::fflush(stdout);
}

std::vector<GeneratedPrint> makeGeneratedSet(fpsynth::Reading reading, std::size_t fingers, std::uint64_t seed, unsigned threads)
{
    std::vector<GeneratedPrint> prints(fingers * kImpressions);
    forEachInParallel(fingers, threads, [&](std::size_t f, unsigned) {
        // Finger numbers start at kGeneratedSetFirstFinger, and the same numbers name the prints.
        const std::size_t finger = kGeneratedSetFirstFinger + f;
        const std::uint64_t s = masterSeed(seed, finger);
        const fpsynth::MasterPrint master = fpsynth::makeMaster(s);
        for (int k = 1; k <= kImpressions; ++k) {
            GeneratedPrint &p = prints[f * kImpressions + std::size_t(k - 1)];
            p.finger = std::to_string(finger);
            p.name = p.finger + "_" + std::to_string(k);
            // Each print records its own extraction time alongside its features.
            p.features = extractGenerated(master, s * 16 + std::uint64_t(k), reading, &p.extractMs);
        }
    });
    return prints;
}
