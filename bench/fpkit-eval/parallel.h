#pragma once
// Work items 0..count-1 shared out to `threads` threads as each comes free;
// `work(item, thread)` learns which thread runs it, for per-thread tallies.

#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

template <typename Work>
void forEachInParallel(std::size_t count, unsigned threads, Work work)
{
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back([&, t] {
            for (std::size_t i = next++; i < count; i = next++)
                work(i, t);
        });
    for (auto &t : pool)
        t.join();
}
