// fpkit-bench [FOLDER]: speed of the fingerprint kit on the real image sets
// (FOLDER, else KRONIVO_FINGERPRINTS, else ../shared/data/fingerprints;
// without them it says so and exits 77, skipped). Prints one figure a line,
// "name: value unit".
#include "fingerprintsets.h"

#include "fpkitpng/pngimage.h"

#include "fpkit/extractor.h"
#include "fpkit/internal/parallel.h"
#include "fpkit/matcher.h"

#include "biometrics/matching/fingerprintkit.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// CPU time of the calling thread: on a shared machine it leaves out the time
// other programs had the core, so one-core figures read as on an idle core.
// Resident memory of the process, from /proc (0 where it cannot be read).
long residentBytes()
{
    long pages = 0, resident = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

constexpr const char *kSets[] = {"fvc2000_db1_b", "fvc2000_db2_b", "fvc2000_db3_b",
                                 "fvc2002_db1_b", "fvc2002_db2_b", "fvc2002_db3_b"};
// KRONIVO_BENCH_ENROLLED shrinks the run: the fingers searched (20,000);
// the large gallery, a large site's terminal, holds five times as many.
std::size_t enrolledCount()
{
    const char *env = std::getenv("KRONIVO_BENCH_ENROLLED");
    const long value = env ? std::atol(env) : 0;
    return value > 0 ? std::size_t(value) : 20000;
}
const std::size_t kGallerySize = enrolledCount();
const std::size_t kLargeGallerySize = 5 * kGallerySize;
constexpr int kSearchThreshold = 50; // the suite's search threshold, calibrated (false match rate about 7e-6)

std::string imageFolder(int argc, char **argv)
{
    return argc > 1 ? std::string(argv[1]) : kronivo::bench::fingerprintSetsFolder();
}

// A template moved and turned at random: as distinct as another finger for
// the cache, the same work for the matcher.
fpkit::Template displaced(const fpkit::Template &t, std::mt19937 &random)
{
    fpkit::Template out = t;
    std::uniform_int_distribution<int> shift(0, 40);
    const int dx = shift(random), dy = shift(random);
    out.width = std::uint16_t(t.width + dx);
    out.height = std::uint16_t(t.height + dy);
    const int turn = std::uniform_int_distribution<int>(-12, 12)(random);
    for (auto &m : out.minutiae) {
        m.x = std::uint16_t(m.x + dx);
        m.y = std::uint16_t(m.y + dy);
        m.direction = std::uint8_t(m.direction + turn);
    }
    // The foreground map moves with whole cells only; close enough here.
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    const std::string folder = imageFolder(argc, argv);
    if (!kronivo::bench::holdsFingerprintSets(folder, kSets))
        return kronivo::bench::noFingerprintSets("fpkit-bench", folder);
    std::vector<fpkit::Template> templates;
    std::vector<std::string> fingers; // set and finger of each template
    double extractSeconds = 0, extractCpu = 0;
    std::size_t images = 0;
    for (const char *set : kSets) {
        std::error_code ec;
        std::vector<std::filesystem::path> files;
        for (const auto &e : std::filesystem::directory_iterator(folder + "/" + set, ec))
            if (e.path().extension() == ".png")
                files.push_back(e.path());
        std::sort(files.begin(), files.end());
        for (const auto &file : files) {
            GreyPng png;
            std::string error;
            if (!readGreyPng(file.string(), png, error))
                continue;
            const auto start = Clock::now();
            // The process's time: extraction shares its rows out over threads.
            const double cpuStart = processCpuSeconds();
            const fpkit::TemplateResult r = fpkit::extract(png.pixels.data(), png.width, png.height, png.dpi > 0 ? png.dpi : 500);
            extractCpu += processCpuSeconds() - cpuStart;
            extractSeconds += secondsSince(start);
            ++images;
            if (!r.usable())
                continue;
            templates.push_back(r.features);
            const std::string stem = file.stem().string();
            fingers.push_back(std::string(set) + "/" + stem.substr(0, stem.find('_')));
        }
    }
    if (templates.size() < 2) {
        std::fprintf(stderr, "fpkit-bench: no fingerprint images in %s\n", folder.c_str());
        return 1;
    }
    std::printf("extract_mean: %.2f ms\n", extractSeconds * 1000 / double(images));
    std::printf("extract_mean_cpu: %.2f ms (all threads)\n", extractCpu * 1000 / double(images));
    std::printf("extract_threads: %u threads\n", fpkit::detail::parallelThreads());

    // Preparing a template (done once per enrolled finger).
    const auto prepareStart = Clock::now();
    std::vector<fpkit::SearchTemplate> prepared;
    for (const auto &t : templates)
        prepared.emplace_back(t);
    std::printf("prepare_mean: %.3f ms\n", secondsSince(prepareStart) * 1000 / double(templates.size()));

    // 1:1 on one core: every template against a spread of others.
    std::size_t comparisons = 0;
    long checksum = 0;
    const auto compareStart = Clock::now();
    const double compareCpuStart = threadCpuSeconds();
    for (std::size_t i = 0; i < prepared.size(); ++i)
        for (std::size_t j = i + 1; j < prepared.size(); j += 7) {
            checksum += fpkit::verify(prepared[i], prepared[j]);
            ++comparisons;
        }
    const double compareCpu = threadCpuSeconds() - compareCpuStart;
    const double compareSeconds = secondsSince(compareStart);
    std::printf("comparisons_per_second_per_core: %.0f 1/s\n", double(comparisons) / compareSeconds);
    std::printf("comparisons_per_second_per_core_cpu: %.0f 1/s\n", double(comparisons) / compareCpu);
    std::printf("compare_mean: %.2f us\n", compareSeconds * 1e6 / double(comparisons));

    // 1:N: a probe against 20,000 enrolled templates of other fingers on every core.
    const std::size_t probeIndex = prepared.size() / 2;
    std::vector<std::size_t> others;
    for (std::size_t i = 0; i < templates.size(); ++i)
        if (fingers[i] != fingers[probeIndex])
            others.push_back(i);
    // Enrolled fingers are the real templates moved and turned: as many as a
    // large site enrols, prepared on every core as a terminal's worker does.
    std::vector<fpkit::Template> moved(kLargeGallerySize);
    std::vector<std::unique_ptr<fpkit::SearchTemplate>> gallery(kLargeGallerySize);
    const unsigned workers = std::max(1u, std::thread::hardware_concurrency());
    auto onEveryCore = [&](auto work) {
        std::vector<std::thread> pool;
        for (unsigned w = 0; w < workers; ++w)
            pool.emplace_back([&, w] {
                for (std::size_t i = w; i < kLargeGallerySize; i += workers)
                    work(i, w);
            });
        for (auto &t : pool)
            t.join();
    };
    std::vector<std::mt19937> randoms;
    for (unsigned w = 0; w < workers; ++w)
        randoms.emplace_back(w + 1);
    onEveryCore([&](std::size_t i, unsigned w) { moved[i] = displaced(templates[others[i % others.size()]], randoms[w]); });
    const long memoryBefore = residentBytes();
    const auto prepareLargeStart = Clock::now();
    const double prepareLargeCpuStart = processCpuSeconds();
    onEveryCore([&](std::size_t i, unsigned) { gallery[i] = std::make_unique<fpkit::SearchTemplate>(moved[i]); });
    std::printf("prepare_100000_ms: %.0f ms (%u threads)\n", secondsSince(prepareLargeStart) * 1000, workers);
    // Processor time shared out over the threads: the wall time on idle cores.
    std::printf("prepare_100000_cpu_per_thread_ms: %.0f ms (%u threads)\n",
                (processCpuSeconds() - prepareLargeCpuStart) * 1000 / workers, workers);
    std::printf("memory_per_enrolled_finger: %.1f KB\n",
                double(residentBytes() - memoryBefore) / 1024.0 / double(kLargeGallerySize));
    std::vector<const fpkit::SearchTemplate *> largeList;
    for (const auto &g : gallery)
        largeList.push_back(g.get());
    const std::vector<const fpkit::SearchTemplate *> list(largeList.begin(), largeList.begin() + kGallerySize);
    const fpkit::SearchTemplate &probe = prepared[probeIndex];
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    // Median of five searches of the unknown probe: the search threshold is
    // what a terminal asks; just below it the search runs unscreened.
    auto searchSeconds = [&](int threshold) {
        std::vector<double> runs;
        for (int run = 0; run < 5; ++run) {
            const auto start = Clock::now();
            const auto hit = fpkit::identify(probe, list, threshold, threads);
            runs.push_back(secondsSince(start));
            checksum += hit ? long(hit->index) + 1 : 0;
            if (hit)
                std::fprintf(stderr, "fpkit-bench: the unknown probe hit candidate %zu at %d\n", hit->index, threshold);
        }
        std::sort(runs.begin(), runs.end());
        return runs[runs.size() / 2];
    };
    std::printf("identify_threads: %u threads\n", threads);
    std::printf("identify_20000_unscreened_ms: %.1f ms\n", searchSeconds(kSearchThreshold - 1) * 1000);
    const double searched = searchSeconds(kSearchThreshold);
    std::printf("identify_20000_search_threshold_ms: %.1f ms\n", searched * 1000);
    std::printf("identify_comparisons_per_second_per_core: %.0f 1/s\n", double(kGallerySize) / (searched * threads));
    // The same search on one thread: the figure per core without the
    // sharing of a busy machine.
    {
        const auto start = Clock::now();
        const double cpuStart = threadCpuSeconds();
        const auto hit = fpkit::identify(probe, list, kSearchThreshold, 1);
        const double cpu = threadCpuSeconds() - cpuStart;
        const double wall = secondsSince(start);
        checksum += hit ? long(hit->index) + 1 : 0;
        std::printf("identify_one_thread_comparisons_per_second: %.0f 1/s\n", double(kGallerySize) / wall);
        std::printf("identify_one_thread_comparisons_per_second_cpu: %.0f 1/s\n", double(kGallerySize) / cpu);
    }
    // The enrolment's duplicate check: the best match at the enrolment
    // threshold among every enrolled template, median of five.
    {
        constexpr int kEnrolmentThreshold = kronivo::kEnrolmentScoreThreshold;
        std::vector<double> runs;
        for (int run = 0; run < 5; ++run) {
            const auto start = Clock::now();
            const auto hit = fpkit::identifyBest(probe, list, kEnrolmentThreshold, threads);
            runs.push_back(secondsSince(start));
            checksum += hit ? long(hit->index) + 1 : 0;
        }
        std::sort(runs.begin(), runs.end());
        std::printf("duplicate_check_20000_ms: %.1f ms\n", runs[runs.size() / 2] * 1000);
    }
    // The terminal's own search: the best candidate at its default threshold,
    // among 20,000 and 100,000 enrolled fingers, median of five.
    auto terminalSearchSeconds = [&](const std::vector<const fpkit::SearchTemplate *> &enrolled) {
        std::vector<double> runs;
        for (int run = 0; run < 5; ++run) {
            const auto start = Clock::now();
            const auto hit = fpkit::identifyBest(probe, enrolled, kronivo::kTerminalScoreThreshold, threads);
            runs.push_back(secondsSince(start));
            checksum += hit ? long(hit->index) + 1 : 0;
        }
        std::sort(runs.begin(), runs.end());
        return runs[runs.size() / 2];
    };
    std::printf("terminal_identify_20000_ms: %.1f ms\n", terminalSearchSeconds(list) * 1000);
    std::printf("terminal_identify_100000_ms: %.1f ms\n", terminalSearchSeconds(largeList) * 1000);
    // The same search of 100,000 on one thread, in processor time: what each
    // of the terminal's threads needs per candidate, whatever else the
    // machine runs.
    {
        const double cpuStart = threadCpuSeconds();
        const auto hit = fpkit::identifyBest(probe, largeList, kronivo::kTerminalScoreThreshold, 1);
        const double cpu = threadCpuSeconds() - cpuStart;
        checksum += hit ? long(hit->index) + 1 : 0;
        std::printf("terminal_identify_100000_one_thread_cpu_ms: %.0f ms\n", cpu * 1000);
        std::printf("terminal_identify_100000_cpu_per_thread_ms: %.1f ms (%u threads)\n", cpu * 1000 / threads, threads);
    }
    std::printf("checksum: %ld 1\n", checksum);
    return 0;
}
