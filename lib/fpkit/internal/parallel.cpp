#include "fpkit/internal/parallel.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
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

// A thread in a loop on the pool (its caller or one of the pool's) runs
// the loops inside it alone.
thread_local bool inLoop = false;

// Waits a moment without giving up the core.
inline void pause()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// How long a thread of the pool looks out for the next loop before it
// sleeps (about 0.1 ms): the loops of one extraction come closer together
// than a sleeping thread takes to wake.
constexpr int kSpins = 2000;

// Threads that wait between loops. A loop waits only for the threads that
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
        bool sleepers = false;
        {
            const std::lock_guard lock(mutex_);
            while (workers_.size() < helpers)
                workers_.emplace_back([this] { serve(); });
            loop_ = &loop;
            wanted_ = helpers;
            generation_.fetch_add(1);
            sleepers = sleeping_ > 0;
        }
        if (sleepers)
            wake_.notify_all();
        loop.work();
        {
            const std::lock_guard lock(mutex_);
            loop_ = nullptr; // threads that come from now on stay out
        }
        // Those in it are on their last range.
        for (int spin = 0; joined_.load() != 0; ++spin)
            if (spin < kSpins)
                pause();
            else
                std::this_thread::yield();
        return true;
    }

private:
    void serve()
    {
        inLoop = true;
        std::uint64_t seen = 0;
        for (;;) {
            for (int spin = 0; generation_.load() == seen && !stopping_.load(); ++spin) {
                if (spin < kSpins) {
                    pause();
                    continue;
                }
                std::unique_lock lock(mutex_);
                ++sleeping_;
                wake_.wait(lock, [&] { return stopping_.load() || generation_.load() != seen; });
                --sleeping_;
                break;
            }
            if (stopping_.load())
                return;
            std::unique_lock lock(mutex_);
            seen = generation_.load();
            if (!loop_ || wanted_ == 0)
                continue;
            --wanted_;
            joined_.fetch_add(1);
            Loop *loop = loop_;
            lock.unlock();
            loop->work();
            joined_.fetch_sub(1);
        }
    }

    std::mutex busy_; // held by the loop that has the pool
    std::mutex mutex_;
    std::condition_variable wake_;
    Loop *loop_ = nullptr;
    unsigned wanted_ = 0;   // threads the loop may still take
    unsigned sleeping_ = 0; // threads waiting on wake_
    std::atomic<unsigned> joined_{0};
    std::atomic<std::uint64_t> generation_{0}; // counts the loops started
    std::atomic<bool> stopping_{false};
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
    // FPKIT_EXTRACTION_THREADS sets the number for measuring (1: one thread).
    static const unsigned standard = [] {
        const char *configured = std::getenv("FPKIT_EXTRACTION_THREADS");
        const long wanted = configured ? std::strtol(configured, nullptr, 10) : 0;
        return wanted > 0 ? unsigned(std::min<long>(wanted, 64))
                          : std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads);
    }();
    return standard;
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
    if (threads <= 1 || inLoop) {
        loop.work();
        return;
    }
    inLoop = true;
    const bool shared = pool().tryRun(loop, threads - 1);
    inLoop = false;
    if (!shared)
        loop.work();
}

} // namespace fpkit::detail
