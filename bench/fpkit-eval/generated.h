#pragma once
// False matches measured where the shared sets hold too few fingers: one
// impression each of many synthetic fingers (tools/fpsynth) compared with
// one another, held against the rate each score stands for and against the
// real sets' own impostors; and the genuine figures of synthetic fingers,
// which must not be easier than the real sets'.

#include "deeptail.h"
#include "metrics.h"

#include "fpkit/matcher.h"
#include "fpsynth/impression.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The scores the generated impostors are counted at: 12, 18, ... 84 and the
// suite's own thresholds.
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

struct GeneratedImpostors {
    std::size_t fingers = 0;
    std::size_t failures = 0; // impressions that gave no template
    // Kept from the score 6 of the built-in curve up, below every score
    // counted or fitted.
    fpkit::ImpostorTail tail;
};

// Prints its progress to stderr.
GeneratedImpostors measureGeneratedImpostors(const GeneratedRun &run, unsigned threads);

// A real print, with what tells its finger apart and its set's place in the list.
struct LabelledTemplate {
    const fpkit::SearchTemplate *features = nullptr;
    std::string finger;
    std::size_t set = 0;
};

// Every pair of prints of different fingers, within a set and across sets.
// Across sets, equal finger numbers are left out: two sets may hold the
// same fingers taken on two readers.
RealImpostors compareRealImpostors(const std::vector<LabelledTemplate> &prints, unsigned threads);

// The rates each score is reached at, generated and real, under the
// built-in curve and the generated impostors under `fitted` (the curve
// carried on by them; may be empty). `real` may be empty (no real sets given).
void printGeneratedImpostors(const GeneratedImpostors &generated, const RealImpostors &real, const RateRatio &ratio,
                             const fpkit::ScoreCurve &fitted);

// Genuine and impostor similarities of `fingers` generated fingers of eight
// impressions each, every pair compared, as fpkit-eval measures a folder.
ErrorRates measureGeneratedGenuine(std::size_t fingers, std::uint64_t seed, unsigned threads);

// The real sets' figures the generated ones are held against.
struct RealGenuine {
    std::vector<ErrorRates> sets;
    ErrorRates pooled;
};
void printGeneratedGenuine(std::size_t fingers, const ErrorRates &generated, const RealGenuine &real);

// A set of `fingers` generated fingers of eight impressions each, read as
// `reading` says, measured as fpkit-eval measures a folder. Their fingers
// are numbered from kGeneratedSetFirstFinger: `fpsynth --first 800001
// --reading R --seed S` writes the same prints.
inline constexpr std::size_t kGeneratedSetFirstFinger = 800001;
struct GeneratedPrint {
    std::string name; // <finger>_<impression>
    std::string finger;
    std::optional<fpkit::SearchTemplate> features; // empty: failed to extract
    double extractMs = 0;
};
std::vector<GeneratedPrint> makeGeneratedSet(fpsynth::Reading reading, std::size_t fingers, std::uint64_t seed, unsigned threads);
