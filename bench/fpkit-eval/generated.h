#pragma once
// False matches measured where the shared sets hold too few fingers: one
// impression each of many synthetic fingers (bench/fpsynth) compared with
// one another, held against the rate each score stands for and against the
// real sets' own impostors; and the genuine figures of synthetic fingers,
// which must not be easier than the real sets'.

#include "metrics.h"

#include "fpkit/matcher.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct ImpostorCounts {
    std::size_t fingers = 0;
    std::size_t failures = 0; // impressions that gave no template
    std::size_t comparisons = 0;
    std::vector<int> scores;            // the thresholds counted at
    std::vector<std::size_t> atOrAbove; // comparisons reaching each
};

// The scores for false-match rates 10^-2 .. 10^-7 and the suite's own thresholds.
std::vector<int> countedScores();

struct GeneratedRun {
    std::size_t fingers = 0;
    // Each finger is compared with the next ones, round the list, until
    // about this many comparisons are made (every pair at most once); 0: every pair.
    std::size_t comparisons = 0;
    std::uint64_t seed = 1;
    // Templates of generated fingers are kept here as <seed>_<finger>.fpt and
    // read back on the next run; empty: none kept. Name a new folder whenever
    // the generator or the extractor changes.
    std::string cacheFolder;
};

ImpostorCounts measureGeneratedImpostors(const GeneratedRun &run, unsigned threads, const std::vector<int> &scores);

// A real print, with what tells its finger apart.
struct LabelledTemplate {
    const fpkit::SearchTemplate *features = nullptr;
    std::string finger;
};

// Every pair of prints of different fingers, within a set and across sets.
// Across sets, equal finger numbers are left out: two sets may hold the
// same fingers taken on two readers.
ImpostorCounts countRealImpostors(const std::vector<LabelledTemplate> &prints, unsigned threads, const std::vector<int> &scores);

// `real` may be empty (no real sets given).
void printGeneratedImpostors(const ImpostorCounts &generated, const ImpostorCounts &real);

// Genuine and impostor similarities of `fingers` generated fingers of eight
// impressions each, every pair compared, as fpkit-eval measures a folder.
ErrorRates measureGeneratedGenuine(std::size_t fingers, std::uint64_t seed, unsigned threads);

// The real sets' figures the generated ones are held against.
struct RealGenuine {
    std::vector<ErrorRates> sets;
    ErrorRates pooled;
};
void printGeneratedGenuine(std::size_t fingers, const ErrorRates &generated, const RealGenuine &real);
