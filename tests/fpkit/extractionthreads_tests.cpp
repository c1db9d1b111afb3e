/*
 * Checks that extraction gives the same template whatever the worker thread count, and that
 * forRanges hands out every item once. ExtractionThreads sets the kit's thread count for one
 * scope, extractOn runs a single extraction under it, and expectTheTemplateOfOneThread holds the
 * results on 2, 3 and 8 threads to the one-thread result. Since the count is a setting for the
 * whole kit, each scope must end before another test sets its own.
 */
#include "fpkit/extractor.h"
#include "fpkit/internal/parallel.h"

#include "fpkitpng/pngimage.h"
#include "fpsynth/impression.h"

#include "fingerprintimages.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using fpkit::detail::forRanges;

// The extraction's thread count for the scope of a test.
class ExtractionThreads {
public:
    explicit ExtractionThreads(unsigned threads) { fpkit::detail::setParallelThreads(threads); }
    // Setting the count back to 0 on the way out keeps a later test from inheriting this one's
    // count.
    ~ExtractionThreads() { fpkit::detail::setParallelThreads(0); }
    // Copying is deleted so that each scope resets the count only once.
    ExtractionThreads(const ExtractionThreads &) = delete;
    ExtractionThreads &operator=(const ExtractionThreads &) = delete;
};

struct Print {
    std::string name;
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0, dpi = 500;
};

fpkit::TemplateResult extractOn(unsigned threads, const Print &print)
{
    // The scope outlives the extract call, so the whole extraction runs under the requested count.
    const ExtractionThreads scope(threads);
    return fpkit::extract(print.pixels.data(), print.width, print.height, print.dpi);
}

// Bands of rows and blocks split differently for each count: odd splits,
// more threads than some loops have ranges, every thread the kit takes.
void expectTheTemplateOfOneThread(const Print &print)
{
    const fpkit::TemplateResult alone = extractOn(1, print);
    // A failed one-thread extraction would make the comparisons below meaningless, so the test
    // stops there.
    ASSERT_TRUE(alone.usable()) << print.name;
    for (const unsigned threads : {2u, 3u, 8u}) {
        const fpkit::TemplateResult shared = extractOn(threads, print);
        EXPECT_EQ(shared.status, alone.status) << print.name << " on " << threads << " threads";
        // Comparing the bytes, not only the status, catches any split that changes the order or
        // the sum of work in a way the result shows.
        EXPECT_EQ(shared.bytes, alone.bytes) << print.name << " on " << threads << " threads";
    }
}

TEST(FpkitExtractionThreads, RealPrintsGiveTheTemplateOfOneThread)
{
    FPKIT_REQUIRE_IMAGES();
    // 500 ppi of several sizes, and 569 ppi scaled to 500 on the way.
    for (const char *file : {"fvc2000_db1_b/101_1", "fvc2000_db3_b/102_4", "fvc2002_db1_b/101_2", "fvc2002_db3_b/105_1"}) {
        GreyPng png;
        std::string error;
        ASSERT_TRUE(readGreyPng(fpkit::testing::fingerprintFolder() + "/" + file + ".png", png, error)) << error;
        // Images that carry no resolution are read as 500 ppi.
        expectTheTemplateOfOneThread({file, png.pixels, png.width, png.height, png.dpi > 0 ? png.dpi : 500});
    }
}

TEST(FpkitExtractionThreads, GeneratedPrintGivesTheTemplateOfOneThread)
{
    const fpsynth::Impression impression = fpsynth::makeImpression(fpsynth::makeMaster(7), 7 * 16 + 1);
    expectTheTemplateOfOneThread({"generated finger 7", impression.pixels, impression.width, impression.height, 500});
}

TEST(FpkitExtractionThreads, EveryItemRunsExactlyOnce)
{
    struct Case {
        int count, grain;
        unsigned threads;
    };
    // The edge cases are zero items, a single item, a count one past the grain, with 33 items and
    // grain 32 needing at least two ranges, more threads than ranges, and grain 0, which the check
    // below bounds as 1.
    const Case cases[] = {{0, 1, 8}, {1, 1, 8}, {7, 3, 2}, {33, 32, 8}, {100, 1, 8}, {1000, 32, 3}, {1000, 0, 4}};
    for (const Case &c : cases) {
        const ExtractionThreads scope(c.threads);
        // The counters are atomic because ranges may run at the same time on different threads.
        std::vector<std::atomic<int>> runs(std::size_t(c.count));
        std::atomic<bool> tooLong{false};
        forRanges(c.count, c.grain, [&](int begin, int end) {
            // Flags any range longer than the grain, or longer than 1 when the grain is 0.
            tooLong = tooLong || end - begin > std::max(1, c.grain);
            for (int i = begin; i < end; ++i)
                ++runs[std::size_t(i)];
        });
        int wrong = 0;
        for (const auto &r : runs)
            wrong += r != 1;
        EXPECT_EQ(wrong, 0) << c.count << " items in ranges of " << c.grain << " on " << c.threads << " threads";
        EXPECT_FALSE(tooLong) << c.count << " items in ranges of " << c.grain;
    }
}

// Two extractions at once, or a loop inside a loop: the second loop runs
// on its caller's thread, and both finish with every item done.
TEST(FpkitExtractionThreads, LoopsSideBySideAndInsideOneAnotherFinish)
{
    const ExtractionThreads scope(4);
    std::atomic<int> inner{0};
    // Each of the 8 outer items runs an inner loop of 100 items, so the total is 800. The inner
    // loops must finish even while the workers are busy with the outer one.
    forRanges(8, 1, [&](int begin, int end) {
        for (int i = begin; i < end; ++i)
            forRanges(100, 7, [&](int from, int to) { inner += to - from; });
    });
    EXPECT_EQ(inner, 800);

    // Each caller keeps its own total, which shows that neither loop takes or loses the other's
    // items when both run at once.
    std::atomic<long> items[2] = {0, 0};
    std::vector<std::thread> callers;
    for (int caller = 0; caller < 2; ++caller)
        callers.emplace_back([&items, caller] {
            for (int round = 0; round < 200; ++round)
                forRanges(1000, 16, [&](int from, int to) { items[caller] += to - from; });
        });
    for (std::thread &t : callers)
        t.join();
    EXPECT_EQ(items[0], 200 * 1000);
    EXPECT_EQ(items[1], 200 * 1000);
}

} // namespace
