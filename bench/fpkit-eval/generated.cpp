#include "generated.h"
#include "parallel.h"

#include "fpkit/calibration.h"
#include "fpkit/extractor.h"
#include "fpkit/matcher.h"
#include "fpsynth/impression.h"
#include "fpsynth/masterprint.h"

#include <cstdio>
#include <optional>

GeneratedImpostors measureGeneratedImpostors(std::size_t fingers, std::uint64_t seed, unsigned threads, std::vector<int> scores)
{
    GeneratedImpostors m;
    m.fingers = fingers;
    m.scores = std::move(scores);
    m.atOrAbove.assign(m.scores.size(), 0);
    std::vector<std::optional<fpkit::SearchTemplate>> templates(fingers);
    forEachInParallel(fingers, threads, [&](std::size_t f, unsigned) {
        const std::uint64_t finger = seed * 1000003ull + f + 1;
        const fpsynth::Impression image = fpsynth::makeImpression(fpsynth::makeMaster(finger), finger * 16 + 1);
        const fpkit::TemplateResult t = fpkit::extract(image.pixels.data(), image.width, image.height, 500);
        if (t.usable())
            templates[f].emplace(t.features);
    });
    for (const auto &t : templates)
        m.failures += t ? 0 : 1;
    std::vector<std::vector<std::size_t>> counts(threads, std::vector<std::size_t>(m.scores.size(), 0));
    std::vector<std::size_t> compared(threads, 0);
    forEachInParallel(fingers, threads, [&](std::size_t i, unsigned t) {
        if (!templates[i])
            return;
        for (std::size_t j = i + 1; j < fingers; ++j) {
            if (!templates[j])
                continue;
            const int score = fpkit::verify(*templates[i], *templates[j]);
            ++compared[t];
            for (std::size_t k = 0; k < m.scores.size(); ++k)
                counts[t][k] += score >= m.scores[k];
        }
    });
    for (unsigned t = 0; t < threads; ++t) {
        m.comparisons += compared[t];
        for (std::size_t k = 0; k < m.scores.size(); ++k)
            m.atOrAbove[k] += counts[t][k];
    }
    return m;
}

void printGeneratedImpostors(const GeneratedImpostors &m)
{
    std::printf("\nsynthetic impostors: one impression of each of %zu generated fingers, every pair compared\n", m.fingers);
    std::printf("generated fingers: %zu\n", m.fingers);
    std::printf("generated failures_to_extract: %zu\n", m.failures);
    std::printf("generated impostor_comparisons: %zu\n", m.comparisons);
    for (std::size_t k = 0; k < m.scores.size(); ++k) {
        const double rate = m.comparisons ? double(m.atOrAbove[k]) / double(m.comparisons) : 0;
        std::printf("generated fmr_at_score_%d: %.3g (%zu of %zu; the score stands for %.3g)\n", m.scores[k], rate,
                    m.atOrAbove[k], m.comparisons, fpkit::falseMatchRateOf(m.scores[k]));
    }
    std::fflush(stdout);
}
