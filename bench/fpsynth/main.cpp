// fpsynth [--fingers N] [--impressions K] [--first F] [--seed S] [--reading optical|dragged|sweep] FOLDER
// Writes synthetic fingerprints as FOLDER/<finger>_<impression>.png (500 dpi),
// the layout fpkit-eval reads: fingers F .. F+N-1, impressions 1 .. K.
// --reading dragged: fingers pressed hard and dragged on the glass; sweep:
// drawn over a thermal sweep reader (tools/fpsynth/readings.h).
#include "fpkitpng/pngimage.h"
#include "fpsynth/impression.h"
#include "fpsynth/masterprint.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Prints the accepted options and returns 2, the exit status every argument error ends with; a
// failed directory creation or image write returns 1 instead.
int usage()
{
    std::fprintf(stderr, "usage: fpsynth [--fingers N] [--impressions K] [--first F] [--seed S] [--threads T]\n"
                         "               [--reading optical|dragged|sweep] FOLDER\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    long fingers = 10, impressions = 8, first = 1, threads = 3;
    unsigned long long seed = 1;
    std::optional<fpsynth::Reading> reading = fpsynth::Reading::Optical;
    std::string folder;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Reads the next argument as a base-10 long and moves i past it; when the option is the
        // last argument it returns -1, which the check below rejects for every count and for
        // --first; a non-numeric value gives 0, rejected for the counts but accepted for --first.
        auto number = [&]() { return i + 1 < argc ? std::strtol(argv[++i], nullptr, 10) : -1; };
        if (arg == "--fingers")
            fingers = number();
        else if (arg == "--impressions")
            impressions = number();
        else if (arg == "--first")
            first = number();
        else if (arg == "--threads")
            threads = number();
        else if (arg == "--reading")
            reading = fpsynth::readingNamed(i + 1 < argc ? argv[++i] : "");
        else if (arg == "--seed")
            seed = std::strtoull(i + 1 < argc ? argv[++i] : "0", nullptr, 10);
        else if (arg.starts_with("--") || !folder.empty())
            return usage();
        else
            folder = arg;
    }
    // Capping impressions at 9 keeps the impression part of each name one digit and keeps k below
    // 16, so the per-impression seed (master seed * 16 + k) never repeats across fingers; a
    // reading that yields no value is rejected here too.
    if (folder.empty() || !reading || fingers < 1 || impressions < 1 || impressions > 9 || first < 0 || threads < 1)
        return usage();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "fpsynth: cannot create %s: %s\n", folder.c_str(), ec.message().c_str());
        return 1;
    }
    std::atomic<long> next{0};
    std::atomic<bool> failed{false};
    std::vector<std::thread> pool;
    for (long t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            // Each thread claims the next finger index from the shared counter, so every finger is
            // made once by one thread; after a write fails no new finger is claimed, but the
            // remaining impressions of a finger already claimed are still written.
            for (long f = next++; f < fingers && !failed; f = next++) {
                const unsigned long long finger = (unsigned long long)(first + f);
                // With seed 1, finger 1 gets master seed 1000004, and its impression 1 gets
                // 1000004 * 16 + 1 = 16000065.
                const fpsynth::MasterPrint master = fpsynth::makeMaster(seed * 1000003ull + finger);
                for (long k = 1; k <= impressions; ++k) {
                    const fpsynth::Impression image = fpsynth::makeImpression(master, (seed * 1000003ull + finger) * 16 + k,
                                                                              *reading);
                    GreyPng png{image.width, image.height, 500, image.pixels};
                    char name[64];
                    // Finger 7, impression 3 gives "/00007_3.png", which is appended to the
                    // folder.
                    std::snprintf(name, sizeof name, "/%05llu_%ld.png", finger, k);
                    std::string error;
                    if (!writeGreyPng(folder + name, png, error)) {
                        std::fprintf(stderr, "fpsynth: %s\n", error.c_str());
                        failed = true;
                    }
                }
            }
        });
    for (auto &t : pool)
        t.join();
    // Read only after every thread has joined, so any failed write is seen.
    return failed ? 1 : 0;
}
