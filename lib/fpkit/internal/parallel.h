#pragma once
// Extraction's rows and blocks shared out over a few threads kept for the
// process. Each item is done by exactly one thread, and no sum runs across
// items, so the result is that of the plain loop to the bit, whatever the
// number of threads.

#include <cstddef>

namespace fpkit::detail {

// Runs `work(begin, end)` over [0, count) in ranges of at most `grain`
// items, each range once, on up to parallelThreads() threads (the caller is
// one of them) and returns when all are done. A loop started while another
// runs (a second extraction at the same time, or a loop inside a loop) runs
// on the calling thread alone.
template <typename Work>
void forRanges(int count, int grain, const Work &work);

// Threads a loop uses at most: the processor's cores, up to eight (beyond
// that the rows of one print are too few to share), or the number in the
// environment variable FPKIT_EXTRACTION_THREADS.
unsigned parallelThreads();
// Sets that number; 0 goes back to the default. For comparing one thread
// with many.
void setParallelThreads(unsigned threads);

// The core of forRanges: `run(context, begin, end)`.
void forRangesOf(int count, int grain, void (*run)(const void *context, int begin, int end), const void *context);

template <typename Work>
void forRanges(int count, int grain, const Work &work)
{
    forRangesOf(
        count, grain, [](const void *context, int begin, int end) { (*static_cast<const Work *>(context))(begin, end); }, &work);
}

} // namespace fpkit::detail
