// The reader event threads: which of several signalled events goes first,
// the order in which indices reach the user-interface thread, and stopping
// while that thread is busy or inside a hand-over.
#include "biometrics/threads/eventmonitorthread.h"
#include "biometrics/threads/eventwait.h"

#include "zu/objects/zuobject.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using kronivo::WaitableEvent;
using kronivo::WaitableEventPtr;
using kronivo::WaitUntil;

constexpr int kTimeoutMs = 60000;

std::vector<WaitableEventPtr> makeEvents(int count)
{
    std::vector<WaitableEventPtr> events;
    for (int i = 0; i < count; ++i)
        events.push_back(std::make_shared<WaitableEvent>());
    return events;
}

TEST(WaitableEvent, TheFirstSignalledInTheListWinsAndIsTakenOnce)
{
    const auto events = makeEvents(3);
    EXPECT_EQ(kronivo::WaitForAnyEvent(events, std::chrono::milliseconds(0)), -1);
    events[2]->Set();
    events[0]->Set();
    events[0]->Set(); // auto-reset: two signals, one wait
    EXPECT_EQ(kronivo::WaitForAnyEvent(events), 0);
    EXPECT_EQ(kronivo::WaitForAnyEvent(events), 2);
    EXPECT_EQ(kronivo::WaitForAnyEvent(events, std::chrono::milliseconds(20)), -1);

    auto counting = std::make_shared<WaitableEvent>(WaitableEvent::Kind::Counting);
    counting->Set();
    counting->Set();
    EXPECT_TRUE(counting->TryTake());
    EXPECT_TRUE(counting->TryTake());
    EXPECT_FALSE(counting->TryTake());
}

struct Received {
    std::vector<int> indices;
    bool allOnUserInterfaceThread = true;
};

template <class Thread>
std::unique_ptr<Thread> startThread(const std::vector<WaitableEventPtr> &events, Received &received)
{
    auto thread = zu::create<Thread>(true);
    thread->SetOnEvent([&received](TVLMEventMonitorThread &, int index) {
        received.indices.push_back(index);
        received.allOnUserInterfaceThread = received.allOnUserInterfaceThread
                                            && QThread::currentThread() == QCoreApplication::instance()->thread();
    });
    thread->AddHandles(events);
    thread->Start();
    return thread;
}

// Signalled together, the events arrive in watch order, on the
// user-interface thread; each signal of the buffered thread is one index.
TEST(EventMonitorThread, HandsIndicesOverInWaitOrderOnTheUserInterfaceThread)
{
    const auto events = makeEvents(3);
    for (const bool buffered : {false, true}) {
        SCOPED_TRACE(buffered ? "buffered" : "plain");
        Received received;
        std::unique_ptr<TVLMEventMonitorThread> thread = buffered ? std::unique_ptr<TVLMEventMonitorThread>(
                                                             startThread<TVLMBufferedEventMonitorThread>(events, received))
                                                                  : startThread<TVLMEventMonitorThread>(events, received);
        events[1]->Set();
        events[0]->Set();
        ASSERT_TRUE(WaitUntil([&] { return received.indices.size() >= 2; }, kTimeoutMs));
        events[2]->Set();
        ASSERT_TRUE(WaitUntil([&] { return received.indices.size() >= 3; }, kTimeoutMs));
        // Both may have been waited for together (0 first) or 1 alone first.
        EXPECT_TRUE(received.indices == (std::vector<int>{0, 1, 2}) || received.indices == (std::vector<int>{1, 0, 2}));
        EXPECT_TRUE(received.allOnUserInterfaceThread);
    }
}

// While the user-interface thread is busy, events pile up in the buffered
// thread's queue and then arrive in the order they were raised.
TEST(EventMonitorThread, TheBufferedThreadKeepsEventsThatArriveWhileTheUserInterfaceIsBusy)
{
    const auto events = makeEvents(2);
    Received received;
    auto thread = startThread<TVLMBufferedEventMonitorThread>(events, received);
    // The inner thread takes each event before the next is raised; this
    // thread runs no event loop meanwhile, so nothing is handed over yet.
    const auto raise = [](WaitableEvent &event) {
        event.Set();
        while (event.IsSignalled())
            std::this_thread::yield();
    };
    for (int round = 0; round < 5; ++round) {
        raise(*events[1]);
        raise(*events[0]);
    }
    EXPECT_TRUE(received.indices.empty());
    ASSERT_TRUE(WaitUntil([&] { return received.indices.size() >= 10; }, kTimeoutMs));
    EXPECT_EQ(received.indices, (std::vector<int>{1, 0, 1, 0, 1, 0, 1, 0, 1, 0}));
}

// Stopping while the user-interface thread is busy delivers nothing more;
// stopping from inside a hand-over of the same thread neither blocks nor
// delivers again.
TEST(EventMonitorThread, StoppingDeliversNothingFurtherEvenFromInsideAHandOver)
{
    const auto events = makeEvents(2);
    Received received;
    auto thread = startThread<TVLMBufferedEventMonitorThread>(events, received);
    events[0]->Set();
    while (events[0]->IsSignalled()) // taken: on its way to this thread
        std::this_thread::yield();
    TVLMEventMonitorThread::Release(std::move(thread));
    events[1]->Set();
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    QCoreApplication::processEvents();
    EXPECT_TRUE(received.indices.empty());

    std::unique_ptr<TVLMEventMonitorThread> own = zu::create<TVLMBufferedEventMonitorThread>(true);
    int calls = 0;
    own->SetOnEvent([&](TVLMEventMonitorThread &, int) {
        ++calls;
        TVLMEventMonitorThread::Release(std::move(own));
        events[0]->Set();
    });
    own->AddHandles(events);
    own->Start();
    events[0]->Set();
    ASSERT_TRUE(WaitUntil([&] { return calls > 0; }, kTimeoutMs));
    WaitUntil([] { return false; }, 100);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(own, nullptr);
}

} // namespace
