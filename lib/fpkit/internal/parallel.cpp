#include "fpkit/internal/parallel.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace fpkit::detail {
namespace {

constexpr unsigned kMostThreads = 8;

std::atomic<unsigned> chosenThreads{0};

// One loop: its ranges go out in order to whichever thread is free.
struct Loop {
    int count = 0;
    int grain = 1;
    void (*run)(const void *, int, int) = nullptr;
    const void *context = nullptr;
    std::atomic<int> next{0};

    void work()
    {
        for (int begin = next.fetch_add(grain); begin < count; begin = next.fetch_add(grain))
            run(context, begin, std::min(count, begin + grain));
    }
};

// A thread of the pool never starts a loop of its own on the pool.
thread_local bool inPool = false;

// Threads that sleep between loops. A loop waits only for the threads that
// joined it: one the machine keeps off a core until the loop is over stays
// out, and the loop's other threads do its share.
class Pool {
public:
    ~Pool()
    {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
    }

    // Runs the loop with up to `helpers` threads of the pool beside the
    // caller; false, untouched, while another loop has the pool.
    bool tryRun(Loop &loop, unsigned helpers)
    {
        const std::unique_lock busy(busy_, std::try_to_lock);
        if (!busy.owns_lock())
            return false;
        {
            const std::lock_guard lock(mutex_);
            while (workers_.size() < helpers)
                workers_.emplace_back([this] { serve(); });
            loop_ = &loop;
            wanted_ = helpers;
            ++generation_;
        }
        wake_.notify_all();
        loop.work();
        std::unique_lock lock(mutex_);
        loop_ = nullptr; // threads that wake from now on stay out
        idle_.wait(lock, [this] { return joined_ == 0; });
        return true;
    }

private:
    void serve()
    {
        inPool = true;
        std::uint64_t seen = 0;
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stopping_ || (loop_ && generation_ != seen); });
            if (stopping_)
                return;
            seen = generation_;
            if (wanted_ == 0)
                continue;
            --wanted_;
            ++joined_;
            Loop *loop = loop_;
            lock.unlock();
            loop->work();
            lock.lock();
            if (--joined_ == 0)
                idle_.notify_all();
        }
    }

    std::mutex busy_; // held by the loop that has the pool
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    Loop *loop_ = nullptr;
    std::uint64_t generation_ = 0;
    unsigned wanted_ = 0; // threads the loop may still take
    unsigned joined_ = 0; // threads in the loop
    bool stopping_ = false;
    std::vector<std::jthread> workers_; // last, so they are joined before the rest goes
};

Pool &pool()
{
    static Pool instance;
    return instance;
}

} // namespace

unsigned parallelThreads()
{
    if (const unsigned chosen = chosenThreads.load())
        return chosen;
    return std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads);
}

void setParallelThreads(unsigned threads)
{
    chosenThreads.store(threads);
}

void forRangesOf(int count, int grain, void (*run)(const void *context, int begin, int end), const void *context)
{
    if (count <= 0)
        return;
    Loop loop;
    loop.count = count;
    loop.grain = std::max(1, grain);
    loop.run = run;
    loop.context = context;
    const int ranges = (count + loop.grain - 1) / loop.grain;
    const unsigned threads = std::min(parallelThreads(), unsigned(ranges));
    if (threads <= 1 || inPool || !pool().tryRun(loop, threads - 1))
        loop.work();
}

} // namespace fpkit::detail
