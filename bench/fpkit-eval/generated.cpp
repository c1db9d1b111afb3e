#include "generated.h"
#include "parallel.h"

#include "fpkit/calibration.h"
#include "fpkit/extractor.h"
#include "fpsynth/impression.h"
#include "fpsynth/masterprint.h"

#include "biometrics/fingerprintkit.h"

#include <algorithm>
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
    return seed * 1000003ull + finger;
}

std::optional<fpkit::SearchTemplate> extractGenerated(const fpsynth::MasterPrint &master, std::uint64_t impressionSeed)
{
    const fpsynth::Impression image = fpsynth::makeImpression(master, impressionSeed);
    const fpkit::TemplateResult t = fpkit::extract(image.pixels.data(), image.width, image.height, 500);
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
        cached = std::filesystem::path(run.cacheFolder) / (std::to_string(run.seed) + "_" + std::to_string(finger) + ".fpt");
        std::ifstream in(cached, std::ios::binary);
        if (in) {
            const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            if (bytes.empty())
                return std::nullopt; // failed to extract when generated
            if (auto t = fpkit::SearchTemplate::fromBytes(bytes))
                return t;
        }
    }
    std::optional<fpkit::SearchTemplate> t = extractGenerated(fpsynth::makeMaster(seed), seed * 16 + 1);
    if (!cached.empty()) {
        const std::vector<std::uint8_t> bytes = t ? t->features().toBytes() : std::vector<std::uint8_t>{};
        std::ofstream out(cached, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
    }
    return t;
}

struct Tally {
    std::vector<std::vector<std::size_t>> counts; // [thread][score]
    std::vector<std::size_t> compared;            // [thread]
    Tally(unsigned threads, std::size_t scores)
        : counts(threads, std::vector<std::size_t>(scores, 0))
        , compared(threads, 0)
    {}
    void add(unsigned thread, int score, const std::vector<int> &scores)
    {
        ++compared[thread];
        for (std::size_t k = 0; k < scores.size(); ++k)
            counts[thread][k] += score >= scores[k];
    }
    void into(ImpostorCounts &m) const
    {
        m.atOrAbove.assign(m.scores.size(), 0);
        for (std::size_t t = 0; t < compared.size(); ++t) {
            m.comparisons += compared[t];
            for (std::size_t k = 0; k < m.scores.size(); ++k)
                m.atOrAbove[k] += counts[t][k];
        }
    }
};

std::string rateText(std::size_t count, std::size_t of)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.3g (%zu of %zu)", of ? double(count) / double(of) : 0.0, count, of);
    return text;
}

} // namespace

std::vector<int> countedScores()
{
    std::set<int> scores;
    for (int exponent = 2; exponent <= 7; ++exponent)
        scores.insert(fpkit::scoreOfFalseMatchRate(std::pow(10.0, -exponent)));
    scores.insert(fpkit::scoreOfFalseMatchRate(kronivo::kIdentificationFalseMatchRate));
    scores.insert(kronivo::kTerminalScoreThreshold);
    return {scores.begin(), scores.end()};
}

ImpostorCounts measureGeneratedImpostors(const GeneratedRun &run, unsigned threads, const std::vector<int> &scores)
{
    ImpostorCounts m;
    m.fingers = run.fingers;
    m.scores = scores;
    if (!run.cacheFolder.empty())
        std::filesystem::create_directories(run.cacheFolder);
    std::vector<std::optional<fpkit::SearchTemplate>> templates(run.fingers);
    forEachInParallel(run.fingers, threads, [&](std::size_t f, unsigned) { templates[f] = firstImpression(run, f + 1); });
    for (const auto &t : templates)
        m.failures += t ? 0 : 1;
    // Every pair once: finger i meets the `reach` fingers after it, round the list.
    const std::size_t n = run.fingers, allPairs = n * (n - 1) / 2;
    const bool everyPair = run.comparisons == 0 || run.comparisons >= allPairs;
    const std::size_t reach = everyPair ? 0 : std::min((run.comparisons + n - 1) / n, (n - 1) / 2);
    Tally tally(threads, scores.size());
    forEachInParallel(n, threads, [&](std::size_t i, unsigned t) {
        if (!templates[i])
            return;
        const std::size_t last = everyPair ? n - 1 : i + reach;
        for (std::size_t step = i + 1; step <= last; ++step) {
            const std::size_t j = step % n;
            if (templates[j])
                tally.add(t, fpkit::verify(*templates[i], *templates[j]), scores);
        }
    });
    tally.into(m);
    return m;
}

ImpostorCounts countRealImpostors(const std::vector<LabelledTemplate> &prints, unsigned threads, const std::vector<int> &scores)
{
    ImpostorCounts m;
    m.scores = scores;
    Tally tally(threads, scores.size());
    forEachInParallel(prints.size(), threads, [&](std::size_t i, unsigned t) {
        for (std::size_t j = i + 1; j < prints.size(); ++j)
            if (prints[i].finger != prints[j].finger)
                tally.add(t, fpkit::verify(*prints[i].features, *prints[j].features), scores);
    });
    tally.into(m);
    return m;
}

void printGeneratedImpostors(const ImpostorCounts &generated, const ImpostorCounts &real)
{
    std::printf("\nsynthetic impostors: one impression of each of %zu generated fingers, compared pair by pair\n",
                generated.fingers);
    std::printf("generated fingers: %zu\n", generated.fingers);
    std::printf("generated failures_to_extract: %zu\n", generated.failures);
    std::printf("generated impostor_comparisons: %zu\n", generated.comparisons);
    if (real.comparisons)
        std::printf("real impostor_comparisons: %zu (different fingers within and across the real sets)\n", real.comparisons);
    std::printf("%-6s %-12s %-30s %-26s %s\n", "score", "stands for", "generated fmr (count of pairs)",
                "real fmr (count of pairs)", "generated / real");
    for (std::size_t k = 0; k < generated.scores.size(); ++k) {
        const double rate = generated.comparisons ? double(generated.atOrAbove[k]) / double(generated.comparisons) : 0;
        const double realRate = real.comparisons ? double(real.atOrAbove[k]) / double(real.comparisons) : 0;
        char ratio[32] = "-";
        if (realRate > 0)
            std::snprintf(ratio, sizeof ratio, "%.2f", rate / realRate);
        std::printf("%-6d %-12.3g %-30s %-26s %s\n", generated.scores[k], fpkit::falseMatchRateOf(generated.scores[k]),
                    rateText(generated.atOrAbove[k], generated.comparisons).c_str(),
                    real.comparisons ? rateText(real.atOrAbove[k], real.comparisons).c_str() : "-", ratio);
    }
    for (std::size_t k = 0; k < generated.scores.size(); ++k)
        std::printf("generated fmr_at_score_%d: %.3g\n", generated.scores[k],
                    generated.comparisons ? double(generated.atOrAbove[k]) / double(generated.comparisons) : 0.0);
    std::fflush(stdout);
}

ErrorRates measureGeneratedGenuine(std::size_t fingers, std::uint64_t seed, unsigned threads)
{
    // Fingers numbered from the far end, apart from those the impostor run uses first.
    const std::size_t first = 900000;
    std::vector<std::optional<fpkit::SearchTemplate>> prints(fingers * kImpressions);
    forEachInParallel(fingers, threads, [&](std::size_t f, unsigned) {
        const std::uint64_t s = masterSeed(seed, first + f);
        const fpsynth::MasterPrint master = fpsynth::makeMaster(s);
        for (int k = 1; k <= kImpressions; ++k)
            prints[f * kImpressions + std::size_t(k - 1)] = extractGenerated(master, s * 16 + std::uint64_t(k));
    });
    std::vector<std::vector<double>> genuine(threads), impostor(threads);
    forEachInParallel(prints.size(), threads, [&](std::size_t i, unsigned t) {
        for (std::size_t j = i + 1; j < prints.size(); ++j) {
            // A failure to extract matches nothing.
            const float s = prints[i] && prints[j] ? fpkit::compare(*prints[i], *prints[j]).similarity : 0.0f;
            (i / kImpressions == j / kImpressions ? genuine : impostor)[t].push_back(s);
        }
    });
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
    std::printf("generated eer: %.2f %%\ngenerated fmr1000: %.2f %%\n", generated.eer, generated.fmr1000);
    std::fflush(stdout);
}
