// fpkit-eval [--dpi N] [--threads N] [--scores FILE.csv] [--similarities FILE.csv] [--screening]
//            [--fit-calibration] [--feature-stats] [--generated-impostors N] [--generated-comparisons M]
//            [--generated-cache FOLDER] [--generated-genuine F] [--generated-enrolled E] [--synthetic FOLDER]...
//            [--generated-set READING:F]... [--across-groups] FOLDER...
// Verification test of the fingerprint kit on folders of <finger>_<impression>.png:
// genuine = every pair of impressions of one finger, impostor = every pair of
// impressions of different fingers in the folder. Prints one figure a line,
// then the leave-one-set-out table (each set measured with the calibration
// fitted on the others) and the false non-match rates where a terminal
// works, for single impressions and for templates enrolled from three
// impressions. Sets given with --synthetic are measured and take part in
// every fitting, but stay out of the pooled figures. Each set prints the
// fingers whose three first impressions fail to enrol.
// --generated-set READING:F measures F synthetic fingers of eight
// impressions read as READING says (optical, dragged: pressed hard and
// dragged, sweep: a thermal sweep reader; tools/fpsynth/readings.h) as a set
// of a reader nobody tuned for: it takes part in no fitting and stays out of
// the pooled figures.
// --across-groups prints the terminal's figures again with the sets grouped
// by the name before their first '_' (fvc2000, fvc2002): each group in turn
// is the one a change was tuned on, the calibration is fitted on its sets
// only, the others are judged by it, and the gap between the two is printed.
// --screening also measures the search's screening stage: the lowest figure
// of the pairs whose score reaches its threshold, against its cut.
// --fit-calibration prints the calibration fitted on every set given, with
// --generated-impostors carried on past the real sets' reach by the
// generated impostors' rates scaled to the real ones (deeptail.h).
// --feature-stats prints, per set, what the extractor finds in its prints
// (minutiae, their density, kinds and spacing, ridge period, steady flow).
// --generated-impostors N also compares one impression each of N synthetic
// fingers (tools/fpsynth) pair by pair, and prints the false-match rates
// measured at the scores 12, 18, ... 84 and the suite's thresholds, beside
// those of the real sets' impostors (within and across sets) where they
// reach, and the terminal's table again with every calibration carried on
// by the generated impostors. Every pair is compared (N = 4,500 gives over
// 10^7, N = 15,000 over 10^8), or with
// --generated-comparisons M each finger with the next ones round the list
// until about M comparisons are made. --generated-cache FOLDER keeps the
// generated templates there for the next run (under /tmp; a new folder
// whenever the generator or the extractor changes).
// --generated-genuine F measures F synthetic fingers of eight impressions
// as a set and prints their genuine figures beside the real sets'.
// --generated-enrolled E enrols E synthetic fingers from three impressions
// each and touches them with other fingers' impressions, as a terminal
// compares (same --generated-comparisons and --generated-cache), and prints
// the false-match rates at the same scores.
// A FOLDER that is not there (the shared sets are not beside the checkout
// and KRONIVO_FINGERPRINTS names no other place) is said in one line, and
// the run exits 77: its test case is skipped.

#include "enrolled.h"
#include "featurestats.h"
#include "fingerprintsets.h"
#include "fpkitpng/pngimage.h"
#include "generated.h"
#include "generatedenrolled.h"
#include "leaveoneout.h"
#include "metrics.h"
#include "parallel.h"

#include "fpkit/extractor.h"
#include "fpkit/internal/consolidation.h"
#include "fpkit/matcher.h"

#include "biometrics/matching/fingerprintkit.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Sample {
    std::string name; // file name without extension
    std::string finger;
    std::optional<fpkit::SearchTemplate> features; // empty: failed to enrol
};

struct PairResult {
    std::size_t probe = 0;
    std::size_t gallery = 0;
    bool genuine = false;
    int score = 0;
    float similarity = 0;
    float screening = 0; // the screening stage's figure, when measured
};

struct SetResult {
    std::string name;
    bool synthetic = false;
    // Takes part in fitting the calibrations; a set of a reader no curve was
    // fitted on (a generated reading) is only measured.
    bool fitted = true;
    std::vector<Sample> samples;
    std::vector<PairResult> pairs;
    int failures = 0;
    double extractMs = 0;
    double compareUs = 0;
    std::size_t comparisons = 0;
};

bool readFolder(const fs::path &folder, int forcedDpi, unsigned threads, SetResult &set)
{
    set.name = folder.filename().string();
    if (set.name.empty())
        set.name = folder.parent_path().filename().string();
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto &entry : fs::directory_iterator(folder, ec))
        if (entry.path().extension() == ".png" && entry.path().stem().string().find('_') != std::string::npos)
            files.push_back(entry.path());
    if (ec || files.empty()) {
        std::fprintf(stderr, "fpkit-eval: no <finger>_<impression>.png images in %s\n", folder.c_str());
        return false;
    }
    std::sort(files.begin(), files.end());
    set.samples.resize(files.size());
    std::vector<double> extractSeconds(files.size(), 0);
    std::atomic<bool> readError{false};
    forEachInParallel(files.size(), threads, [&](std::size_t i, unsigned) {
        Sample &s = set.samples[i];
        s.name = files[i].stem().string();
        s.finger = s.name.substr(0, s.name.find('_'));
        GreyPng png;
        std::string error;
        if (!readGreyPng(files[i].string(), png, error)) {
            std::fprintf(stderr, "fpkit-eval: %s\n", error.c_str());
            readError = true;
            return;
        }
        const int dpi = forcedDpi > 0 ? forcedDpi : (png.dpi > 0 ? png.dpi : 500);
        const auto start = Clock::now();
        const fpkit::TemplateResult e = fpkit::extract(png.pixels.data(), png.width, png.height, dpi);
        extractSeconds[i] = std::chrono::duration<double>(Clock::now() - start).count();
        if (e.usable())
            s.features.emplace(e.features);
    });
    if (readError)
        return false;
    for (double s : extractSeconds)
        set.extractMs += s * 1000;
    set.extractMs /= double(files.size());
    return true;
}

// Every pair of the set's prints compared.
void compareSamples(unsigned threads, bool screening, SetResult &set)
{
    for (std::size_t i = 0; i < set.samples.size(); ++i) {
        if (!set.samples[i].features)
            ++set.failures;
        for (std::size_t j = i + 1; j < set.samples.size(); ++j)
            set.pairs.push_back({i, j, set.samples[i].finger == set.samples[j].finger, 0, 0});
    }
    std::vector<double> compareSeconds(threads, 0);
    std::vector<std::size_t> compared(threads, 0);
    forEachInParallel(set.pairs.size(), threads, [&](std::size_t k, unsigned me) {
        PairResult &p = set.pairs[k];
        const auto &a = set.samples[p.probe].features;
        const auto &b = set.samples[p.gallery].features;
        if (!a || !b)
            return; // a failure to enrol matches nothing
        const auto start = Clock::now();
        const fpkit::Comparison c = fpkit::compare(*a, *b);
        compareSeconds[me] += std::chrono::duration<double>(Clock::now() - start).count();
        ++compared[me];
        p.score = c.score;
        p.similarity = c.similarity;
        // Either may be the probe of a search.
        if (screening)
            p.screening = std::min(fpkit::detail::screeningScore(a->cylinders(), b->cylinders()),
                                   fpkit::detail::screeningScore(b->cylinders(), a->cylinders()));
    });
    double total = 0;
    for (unsigned t = 0; t < threads; ++t) {
        total += compareSeconds[t];
        set.comparisons += compared[t];
    }
    set.compareUs = set.comparisons ? total * 1e6 / double(set.comparisons) : 0;
}

// A generated set given as READING:FINGERS (dragged:100).
bool addGeneratedSet(const std::string &given, std::uint64_t seed, unsigned threads, SetResult &set)
{
    const std::size_t colon = given.find(':');
    const std::optional<fpsynth::Reading> reading = fpsynth::readingNamed(given.substr(0, colon));
    const long fingers = colon == std::string::npos ? 0 : std::atol(given.c_str() + colon + 1);
    if (!reading || fingers < 2)
        return false;
    set.name = "generated_" + given.substr(0, colon);
    for (GeneratedPrint &p : makeGeneratedSet(*reading, std::size_t(fingers), seed, threads)) {
        set.extractMs += p.extractMs;
        set.samples.push_back({std::move(p.name), std::move(p.finger), std::move(p.features)});
    }
    set.extractMs /= double(set.samples.size());
    return true;
}

void printScreening(const std::string &name, const std::vector<const SetResult *> &sets)
{
    namespace p = fpkit::parameters;
    float lowest = 1;
    std::size_t below = 0, rejected = 0;
    for (const SetResult *s : sets)
        for (const PairResult &pair : s->pairs) {
            if (pair.score >= p::kScreeningMinScore) {
                lowest = std::min(lowest, pair.screening);
            } else {
                ++below;
                rejected += pair.screening < p::kScreeningCut;
            }
        }
    std::printf("%s screening_lowest_reaching_%d: %.4f (cut %.4f%s)\n", name.c_str(), p::kScreeningMinScore, lowest,
                p::kScreeningCut, lowest < p::kScreeningCut ? ", UNSAFE" : "");
    std::printf("%s screening_rejects_below_%d: %.1f %%\n", name.c_str(), p::kScreeningMinScore,
                below ? 100.0 * double(rejected) / double(below) : 0.0);
}

ErrorRates printFigures(const std::string &name, const std::vector<const SetResult *> &sets)
{
    std::vector<double> genuine, impostor;
    int failures = 0;
    double extractMs = 0, compareUs = 0;
    std::size_t comparisons = 0;
    for (const SetResult *s : sets) {
        for (const PairResult &p : s->pairs)
            (p.genuine ? genuine : impostor).push_back(p.similarity);
        failures += s->failures;
        extractMs += s->extractMs;
        compareUs += s->compareUs * double(s->comparisons);
        comparisons += s->comparisons;
    }
    const ErrorRates r = errorRates(genuine, impostor);
    std::printf("%s eer: %.2f %%\n", name.c_str(), r.eer);
    std::printf("%s fmr100: %.2f %%\n", name.c_str(), r.fmr100);
    std::printf("%s fmr1000: %.2f %%\n", name.c_str(), r.fmr1000);
    std::printf("%s zerofmr: %.2f %%\n", name.c_str(), r.zeroFmr);
    std::printf("%s fte: %d\n", name.c_str(), failures);
    std::printf("%s extract_ms: %.2f\n", name.c_str(), extractMs / double(sets.size()));
    std::printf("%s compare_us: %.2f\n", name.c_str(), comparisons ? compareUs / double(comparisons) : 0.0);
    std::fflush(stdout);
    return r;
}

void printSetFeatures(const std::vector<SetResult> &sets, const std::vector<const SetResult *> &real)
{
    auto templatesOf = [](const SetResult &set, std::vector<const fpkit::Template *> &out) {
        for (const Sample &s : set.samples)
            if (s.features)
                out.push_back(&s.features->features());
    };
    printFeatureStatsHeader();
    std::vector<const fpkit::Template *> pooled;
    for (const SetResult &set : sets) {
        std::vector<const fpkit::Template *> templates;
        templatesOf(set, templates);
        printFeatureStats(set.name, templates);
    }
    for (const SetResult *set : real)
        templatesOf(*set, pooled);
    if (!pooled.empty())
        printFeatureStats("pooled", pooled);
}

int usage()
{
    std::fprintf(stderr,
                 "usage: fpkit-eval [--dpi N] [--threads N] [--scores FILE.csv] [--similarities FILE.csv] [--screening]\n"
                 "                  [--fit-calibration] [--feature-stats] [--generated-impostors N] [--generated-comparisons M]\n"
                 "                  [--generated-cache FOLDER] [--generated-genuine F] [--generated-enrolled E]\n"
                 "                  [--synthetic FOLDER]... [--generated-set optical|dragged|sweep:F]... [--across-groups]\n"
                 "                  FOLDER...\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    int dpi = 0;
    unsigned threads = 3; // the machine is shared
    bool screening = false, fitCalibration = false, featureStats = false, acrossGroups = false;
    std::vector<std::string> generatedSets;
    GeneratedRun generated;
    long generatedGenuine = 0;
    std::size_t generatedEnrolled = 0;
    std::string scoresPath, similaritiesPath;
    std::vector<std::pair<fs::path, bool>> folders; // and whether synthetic
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (arg == "--dpi") {
            dpi = std::atoi(value().c_str());
            if (dpi <= 0)
                return usage();
        } else if (arg == "--threads") {
            threads = unsigned(std::max(1, std::atoi(value().c_str())));
        } else if (arg == "--scores") {
            scoresPath = value();
            if (scoresPath.empty())
                return usage();
        } else if (arg == "--similarities") {
            similaritiesPath = value();
            if (similaritiesPath.empty())
                return usage();
        } else if (arg == "--screening") {
            screening = true;
        } else if (arg == "--fit-calibration") {
            fitCalibration = true;
        } else if (arg == "--feature-stats") {
            featureStats = true;
        } else if (arg == "--generated-impostors") {
            const long n = std::atol(value().c_str());
            if (n < 2)
                return usage();
            generated.fingers = std::size_t(n);
        } else if (arg == "--generated-comparisons") {
            const long long m = std::atoll(value().c_str());
            if (m < 1)
                return usage();
            generated.comparisons = std::size_t(m);
        } else if (arg == "--generated-cache") {
            generated.cacheFolder = value();
            if (generated.cacheFolder.empty())
                return usage();
        } else if (arg == "--generated-genuine") {
            generatedGenuine = std::atol(value().c_str());
            if (generatedGenuine < 2)
                return usage();
        } else if (arg == "--generated-enrolled") {
            const long n = std::atol(value().c_str());
            if (n < 2)
                return usage();
            generatedEnrolled = std::size_t(n);
        } else if (arg == "--generated-set") {
            generatedSets.push_back(value());
        } else if (arg == "--across-groups") {
            acrossGroups = true;
        } else if (arg == "--synthetic") {
            const std::string folder = value();
            if (folder.empty())
                return usage();
            folders.emplace_back(folder, true);
        } else if (arg.starts_with("--")) {
            return usage();
        } else {
            folders.emplace_back(arg, false);
        }
    }
    if (folders.empty() && generated.fingers == 0 && generatedGenuine == 0 && generatedEnrolled == 0)
        return usage();
    for (const auto &[folder, synthetic] : folders) {
        std::error_code missing;
        if (!fs::is_directory(folder, missing))
            return kronivo::bench::noFingerprintSets("fpkit-eval", folder.string());
    }

    std::vector<SetResult> results(folders.size() + generatedSets.size());
    std::vector<const SetResult *> real;
    RealGenuine realGenuine;
    std::vector<SetSimilarities> similarities;
    for (std::size_t f = 0; f < results.size(); ++f) {
        SetResult &set = results[f];
        if (f < folders.size()) {
            set.synthetic = folders[f].second;
            if (!readFolder(folders[f].first, dpi, threads, set))
                return 1;
        } else {
            set.synthetic = true;
            set.fitted = false;
            if (!addGeneratedSet(generatedSets[f - folders.size()], generated.seed, threads, set))
                return usage();
        }
        compareSamples(threads, screening, set);
        const ErrorRates rates = printFigures(set.name, {&set});
        if (!set.synthetic)
            realGenuine.sets.push_back(rates);
        if (screening)
            printScreening(set.name, {&set});
        if (!set.synthetic)
            real.push_back(&set);
        SetSimilarities &s = similarities.emplace_back();
        s.name = set.name;
        s.pooled = !set.synthetic;
        s.fitted = set.fitted;
        for (const PairResult &p : set.pairs)
            (p.genuine ? s.genuine : s.impostor).push_back(p.similarity);
        std::vector<EnrolledSample> enrolment;
        for (const Sample &sample : set.samples)
            enrolment.push_back({sample.finger, sample.features});
        EnrolledComparisons enrolled = compareEnrolled(enrolment, threads);
        std::string failed;
        for (const std::string &finger : enrolled.failedFingers)
            failed += " " + finger;
        std::printf("%s enrol_failures: %d of %d fingers%s%s\n", set.name.c_str(), enrolled.enrolFailures, enrolled.fingers,
                    failed.empty() ? "" : ":", failed.c_str());
        s.enrolledGenuine = std::move(enrolled.genuine);
        s.enrolledImpostor = std::move(enrolled.impostor);
    }
    if (!real.empty()) {
        realGenuine.pooled = printFigures("pooled", real);
        if (screening)
            printScreening("pooled", real);
    }
    if (featureStats)
        printSetFeatures(results, real);
    printLeaveOneOut(similarities);
    printOperatingPoints(similarities, kronivo::kTerminalScoreThreshold);
    if (acrossGroups)
        printAcrossGroups(similarities, kronivo::kTerminalScoreThreshold);
    if (generatedGenuine > 0)
        printGeneratedGenuine(std::size_t(generatedGenuine),
                              measureGeneratedGenuine(std::size_t(generatedGenuine), generated.seed, threads), realGenuine);
    std::optional<DeepTail> deep;
    GeneratedImpostors generatedImpostors;
    RealImpostors realImpostors;
    if (generated.fingers > 0) {
        generatedImpostors = measureGeneratedImpostors(generated, threads);
        std::vector<LabelledTemplate> realPrints;
        for (std::size_t f = 0; f < results.size(); ++f)
            if (!results[f].synthetic)
                for (const Sample &sample : results[f].samples)
                    if (sample.features)
                        realPrints.push_back({&*sample.features, sample.finger, f});
        realImpostors = compareRealImpostors(realPrints, threads);
        deep = DeepTail{&generatedImpostors.tail, &realImpostors};
        std::vector<float> measured;
        for (const SetSimilarities &s : similarities)
            if (s.fitted)
                measured.insert(measured.end(), s.impostor.begin(), s.impostor.end());
        RateRatio ratio;
        const fpkit::ScoreCurve fitted = measured.empty() ? fpkit::ScoreCurve{}
                                                          : fitWithDeepTail(measured, &*deep, kNoSetLeftOut, &ratio);
        if (measured.empty())
            ratio = measureRateRatio(realImpostors.similarities, generatedImpostors.tail);
        printGeneratedImpostors(generatedImpostors, realImpostors, ratio, fitted);
        printOperatingPoints(similarities, kronivo::kTerminalScoreThreshold, &*deep);
        if (acrossGroups)
            printAcrossGroups(similarities, kronivo::kTerminalScoreThreshold, &*deep);
    }
    if (generatedEnrolled > 0) {
        GeneratedRun run = generated;
        run.fingers = generatedEnrolled;
        printGeneratedEnrolledImpostors(measureGeneratedEnrolledImpostors(run, threads, countedScores()));
    }
    if (fitCalibration && !printFittedCalibration(similarities, deep ? &*deep : nullptr))
        return 1;

    auto writeCsv = [&](const std::string &path, bool similarity) {
        std::ofstream out(path);
        if (!out) {
            std::fprintf(stderr, "fpkit-eval: cannot write %s\n", path.c_str());
            return false;
        }
        out << "set,probe,gallery," << (similarity ? "similarity" : "score") << ",genuine\n";
        for (const SetResult &s : results)
            for (const PairResult &p : s.pairs) {
                out << s.name << ',' << s.samples[p.probe].name << ',' << s.samples[p.gallery].name << ',';
                if (similarity)
                    out << p.similarity;
                else
                    out << p.score;
                out << ',' << (p.genuine ? 1 : 0) << '\n';
            }
        return bool(out);
    };
    if (!scoresPath.empty() && !writeCsv(scoresPath, false))
        return 1;
    if (!similaritiesPath.empty() && !writeCsv(similaritiesPath, true))
        return 1;
    return 0;
}
