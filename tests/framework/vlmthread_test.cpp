/*
 * Tests TVLMThread, which is created suspended or running, starts once, and runs Execute on a
 * worker thread. Each Synchronize call is run by the thread blocked in WaitFor, which also runs
 * OnTerminate. An exception thrown by a synchronized call ends the thread and is kept as
 * FatalError. The test threads call WaitFor in their destructors, so the worker never outlives its
 * object.
 */
#include "framework/threads/vlmthread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

namespace {

// Counts until told to stop; each step is handed to the waiting thread.
class CountingThread : public TVLMThread {
public:
    explicit CountingThread(bool suspended, int steps = 3)
        : TVLMThread(suspended)
        , m_steps(steps)
    {}
    // Terminate before WaitFor ends an endless run; the waiting then lets Execute stop touching
    // members before they go.
    ~CountingThread() override
    {
        Terminate();
        WaitFor();
    }

    std::atomic<int> runs{0};
    std::vector<std::thread::id> syncedOn;

protected:
    void Execute() override
    {
        ++runs;
        // Every step is one Synchronize call, so with the default of 3 the waiter runs three
        // closures. A negative count skips these steps and spins until Terminate.
        for (int i = 0; i < m_steps && !Terminated(); ++i)
            Synchronize([this] { syncedOn.push_back(std::this_thread::get_id()); });
        while (m_steps < 0 && !Terminated())
            std::this_thread::yield();
    }

private:
    int m_steps;
};

class FailingThread : public TVLMThread {
public:
    FailingThread()
        : TVLMThread(false)
    {}
    // Only waits: Execute ends by itself once its single synchronized call throws.
    ~FailingThread() override { WaitFor(); }

protected:
    void Execute() override
    {
        Synchronize([] { throw std::runtime_error("refused on the other side"); });
    }
};

TEST(VLMThread, SuspendedUntilStartedAndSynchronizedWithTheWaiter)
{
    auto thread = zu::create<CountingThread>(true);
    EXPECT_FALSE(thread->Started());
    // With a timeout, WaitFor returns false for a thread that has not started, and Execute has not
    // run.
    EXPECT_FALSE(thread->WaitFor(10)) << "a suspended thread is not waited for";
    EXPECT_EQ(thread->runs, 0);

    std::thread::id terminatedOn;
    thread->OnTerminate = [&](TVLMThread &) { terminatedOn = std::this_thread::get_id(); };
    thread->Start();
    // The second Start has no effect, so runs stays 1.
    thread->Start(); // once only
    ASSERT_TRUE(thread->WaitFor());
    EXPECT_TRUE(thread->Finished());
    EXPECT_EQ(thread->runs, 1);
    // The user-interface thread ran every call while it waited.
    const auto here = std::this_thread::get_id();
    EXPECT_EQ(thread->syncedOn, (std::vector<std::thread::id>(3, here)));
    EXPECT_EQ(terminatedOn, here);
}

TEST(VLMThread, RunningThreadStopsWhenTerminated)
{
    auto thread = zu::create<CountingThread>(false, -1);
    EXPECT_TRUE(thread->Started());
    // The endless variant is still running after 20 ms, so the timed wait fails until Terminate is
    // called.
    EXPECT_FALSE(thread->WaitFor(20)) << "it runs until asked to stop";
    thread->Terminate();
    EXPECT_TRUE(thread->WaitFor());
    EXPECT_TRUE(thread->FatalError().isEmpty());
}

TEST(VLMThread, FailureOfASynchronizedCallEndsTheThreadWithItsMessage)
{
    auto thread = zu::create<FailingThread>();
    ASSERT_TRUE(thread->WaitFor());
    // The exception's text becomes FatalError after WaitFor returns; it is not rethrown to the
    // waiter.
    EXPECT_EQ(thread->FatalError(), QStringLiteral("refused on the other side"));
}

} // namespace
