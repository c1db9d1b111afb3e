// The timer of the suite: an interval of 0 is off, never a busy timer.
#include "zu/program/zutimer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QEventLoop>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The base library's tests run without an application object; timers need one.
class Timer : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!QCoreApplication::instance())
            m_app = std::make_unique<QCoreApplication>(m_argc, m_argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    int m_argc = 1;
    char m_name[8] = "zutests";
    char *m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QCoreApplication> m_app;
};

// Runs the event loop until `done` holds or `ms` have passed; answers `done`.
bool runEvents(
    int ms, const std::function<bool()> &done = [] { return false; })
{
    const QDeadlineTimer deadline(ms);
    do
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    while (!done() && !deadline.hasExpired());
    return done();
}

TEST_F(Timer, RunsOnlyWhenEnabledWithAnIntervalAboveZero)
{
    const struct {
        int interval;
        bool enabled;
        bool runs;
    } cases[] = {{0, true, false}, {-5, true, false}, {20, false, false}, {20, true, true}};
    for (const auto &c : cases) {
        kronivo::Timer timer(c.interval, c.enabled);
        int ticks = 0;
        timer.SetOnTimer([&] { ++ticks; });
        EXPECT_EQ(timer.IsRunning(), c.runs) << c.interval << " " << c.enabled;
        // A running timer ticks however late a busy machine lets it; one
        // that does not run stays quiet for several of its intervals.
        EXPECT_EQ(runEvents(c.runs ? 60000 : 70, [&] { return ticks > 0; }), c.runs) << c.interval << " " << c.enabled;
        EXPECT_GE(timer.Interval(), 0);
    }
}

TEST_F(Timer, SwitchingAndAHandlerThatFreesTheTimer)
{
    kronivo::Timer timer(0, true);
    timer.SetInterval(10);
    EXPECT_TRUE(timer.IsRunning());
    timer.SetEnabled(false);
    EXPECT_FALSE(timer.IsRunning());
    timer.SetEnabled(true);
    timer.SetInterval(0);
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_TRUE(timer.Enabled());

    auto *owned = new kronivo::Timer(5, true);
    int ticks = 0;
    owned->SetOnTimer([&] {
        ++ticks;
        delete owned;
    });
    ASSERT_TRUE(runEvents(60000, [&] { return ticks > 0; }));
    runEvents(50);
    EXPECT_EQ(ticks, 1);
}

} // namespace
