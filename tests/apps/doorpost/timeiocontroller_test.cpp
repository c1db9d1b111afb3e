// The punch road: who hears what, in which order, for one input; how the
// configuration reaches the peers; the connection monitors the controller
// keeps.
#include "doorpostfixture.h"

#include "doorpost/configuration/gatelogconfig.h"
#include "doorpost/punchroad/connection/dbconnsreconnect.h"
#include "doorpost/punchroad/controller/timeioadvcontroller.h"
#include "doorpost/punchroad/peers/timeioresult.h"
#include "doorpost/punchroad/sync/dbcleaner.h"
#include "doorpost/punchroad/sync/timelogsyncmonitor.h"

#include <QtCore/QStringList>

#include <limits>

namespace {

using kronivo::test::DoorpostTest;

// Every peer writes what it hears into one log.
struct Log {
    // One log shared by every peer of a road, so the order of its lines is the order of the calls.
    QStringList lines;
    void add(const QString &line) { lines << line; }
};

class RecordingInput : public TVLMTimeIOInputPeer {
public:
    RecordingInput(Log &log, QObject *owner)
        : TVLMTimeIOInputPeer(owner)
        , m_log(log)
    {}
    // Input peers log both being cancelled and being configured, under their object names.
    void CancelInput() override { m_log.add("cancel " + objectName()); }
    void ApplyConfig() override { m_log.add("apply " + objectName()); }

private:
    Log &m_log;
};

class RecordingDisplay : public TVLMTimeIODisplayPeer {
public:
    RecordingDisplay(Log &log, QObject *owner)
        : TVLMTimeIODisplayPeer(owner)
        , m_log(log)
    {}
    void OnInputStarted(TVLMTimeIOInput &) override { m_log.add("started " + objectName()); }
    void OnProgress(TimeIOProgress p) override { m_log.add(QStringLiteral("progress%1 %2").arg(p.Kind).arg(objectName())); }
    // Displays log whether the result was found, so the cases can tell identified punches from
    // unidentified ones.
    void OnResult(TVLMTimeIOProcessResult &r) override
    {
        m_log.add(QStringLiteral("result %1 %2").arg(r.Found ? "found" : "none", objectName()));
    }
    void ApplyConfig() override { m_log.add("apply " + objectName()); }

private:
    Log &m_log;
};

class RecordingPlugIn : public TVLMTimeIOPlugInPeer {
public:
    RecordingPlugIn(Log &log, QObject *owner)
        : TVLMTimeIOPlugInPeer(owner)
        , m_log(log)
    {}
    void OnInputStarted(TVLMTimeIOInput &) override { m_log.add("started " + objectName()); }
    void OnProgress(TimeIOProgress p) override { m_log.add(QStringLiteral("progress%1 %2").arg(p.Kind).arg(objectName())); }
    // Plug-ins log results without the found flag.
    void OnResult(TVLMTimeIOProcessResult &) override { m_log.add("result " + objectName()); }
    void ApplyConfig() override { m_log.add("apply " + objectName()); }

private:
    Log &m_log;
};

// Identifies the key code "ok" (reporting both steps), nobody else.
class FakeProcess : public TVLMTimeIOProcessPeer {
public:
    FakeProcess(Log &log, QObject *owner)
        : TVLMTimeIOProcessPeer(owner)
        , m_log(log)
    {}
    // Sets Found only for "ok" and returns true either way; for "ok" it reports the identified
    // step, then the details-loaded step, which the log shows as progress2, then progress0.
    bool Process(TVLMTimeIOInputPeer *, TVLMTimeIOInput &input, TVLMTimeIOProcessResult &result) override
    {
        m_log.add("process");
        result.Found = input.KeyCode() == "ok";
        if (result.Found) {
            NotifyProgress({TimeIOProgress::pkIdentified, &result, 0});
            NotifyProgress({TimeIOProgress::pkDetailsLoaded, &result, 0});
        }
        return true;
    }
    void ApplyConfig() override { m_log.add("apply process"); }
    void Reload() override { ++reloads; }
    int reloads = 0;

private:
    Log &m_log;
};

// The peers are QObject children of the controller and are freed with it; log is declared before
// controller, so it outlives every peer that holds a reference to it.
struct Road {
    Log log;
    TVLMTimeIOAdvController controller;
    RecordingInput *reader;
    RecordingInput *keys;

    explicit Road(bool withProcess)
    {
        reader = named(new RecordingInput(log, &controller), "reader");
        keys = named(new RecordingInput(log, &controller), "keys");
        // Input peers join the controller through SetController, not an Add call;
        // SetController(nullptr) later takes one out.
        reader->SetController(&controller);
        keys->SetController(&controller);
        controller.AddDisplayPeer(named(new RecordingDisplay(log, &controller), "screen"));
        controller.AddPlugInPeer(named(new RecordingPlugIn(log, &controller), "plugin1"));
        // Displays and plug-ins are added interleaved to show that the notification order does not
        // follow the order of adding.
        controller.AddDisplayPeer(named(new RecordingDisplay(log, &controller), "sound"));
        // Added after the displays, still told first.
        controller.AddPlugInPeer(named(new RecordingPlugIn(log, &controller), "plugin2"));
        if (withProcess)
            controller.SetProcessPeer(new FakeProcess(log, &controller));
    }
    template <class Peer>
    static Peer *named(Peer *peer, const char *name)
    {
        // The object name is what each log line carries.
        peer->setObjectName(name);
        return peer;
    }
    QStringList punch(const QString &code)
    {
        log.lines.clear();
        TVLMTimeIOInput input;
        input.SetKeyCode(code);
        controller.HandleInput(keys, input);
        return log.lines;
    }
};

TEST(TimeIOController, NotificationOrder)
{
    // Every input peer is cancelled, the sender too; plug-ins hear the start before displays.
    const QStringList start = {"cancel reader",   "cancel keys",    "started plugin1",
                               "started plugin2", "started screen", "started sound"};
    const struct {
        const char *title;
        bool withProcess;
        QString code;
        QStringList middle;
        QString found;
    } cases[] = {
        {"identified",
         true,
         "ok",
         {"process", "progress2 plugin1", "progress2 plugin2", "progress2 screen", "progress2 sound", "progress0 plugin1",
          "progress0 plugin2", "progress0 screen", "progress0 sound"},
         "found"},
        {"unidentified: no progress", true, "nobody", {"process"}, "none"},
        {"no process peer: started and result only", false, "ok", {}, "none"},
    };
    for (const auto &c : cases) {
        Road road(c.withProcess);
        // Results reach the displays first and the plug-ins after them, the opposite of the start
        // and progress steps.
        const QStringList expected = start + c.middle
                                     + QStringList{"result " + c.found + " screen", "result " + c.found + " sound",
                                                   "result plugin1", "result plugin2"};
        EXPECT_EQ(road.punch(c.code), expected) << c.title;
    }
}

TEST(TimeIOController, PeersLeaveTheListsWhenFreedAndTheControllerLetsInputsGo)
{
    Road road(true);
    // Deleting a peer removes it from the controller's list, here leaving only one display.
    delete road.controller.GetDisplayPeer(0);
    EXPECT_EQ(road.controller.DisplayPeerCount(), 1);
    road.keys->SetController(nullptr);
    EXPECT_EQ(road.controller.InputPeerCount(), 1);
    // An input peer that left the controller is no longer cancelled when another input arrives.
    EXPECT_FALSE(road.punch("ok").contains("cancel keys"));

    // Has no owner, so it outlives the inner controller and can show that the controller clears
    // its link on destruction.
    RecordingInput orphan(road.log, nullptr);
    {
        TVLMTimeIOController controller;
        orphan.SetController(&controller);
        EXPECT_EQ(orphan.Controller(), &controller);
    }
    EXPECT_EQ(orphan.Controller(), nullptr);
}

TEST(TimeIOController, ConfigurationReachesEveryPeerButThePlugIns)
{
    Road road(true);
    auto config = zu::create<TVLMGatelogConfig>();
    road.controller.SetConfig(config.get());
    // The plug-ins get no configuration; inputs come first, then the process peer, then the
    // displays.
    const QStringList applied = {"apply reader", "apply keys", "apply process", "apply screen", "apply sound"};
    EXPECT_EQ(road.log.lines, applied);
    road.log.lines.clear();
    // SetConfig with the object already set does nothing; UpdateConfig is how a change made inside
    // it is applied again.
    road.controller.SetConfig(config.get()); // the same object: nothing
    EXPECT_TRUE(road.log.lines.isEmpty());
    road.controller.UpdateConfig(config.get()); // changed inside: applied again
    EXPECT_EQ(road.log.lines, applied);
}

using AdvControllerTest = DoorpostTest;

TEST_F(AdvControllerTest, MonitorsFollowTheConfiguration)
{
    TVLMTimeIOAdvController controller;
    auto config = zu::create<TVLMGatelogConfig>();
    controller.SetConfig(config.get());
    // With the default configuration neither monitor exists.
    EXPECT_EQ(controller.Cleaner(), nullptr);
    EXPECT_EQ(controller.Reconnector(), nullptr);

    config->Display()->ShowSyncProgress = true;
    config->DB()->AutoReconnect = true;
    config->DB()->ReconnectTime = 2;
    config->DB()->ReconnectTimeUnit = TVLMTimeQuantityUnit::tuMinute;
    controller.UpdateConfig(config.get());
    ASSERT_NE(controller.Cleaner(), nullptr);
    EXPECT_EQ(controller.Cleaner()->Interval(), 20000);
    EXPECT_TRUE(controller.Cleaner()->Enabled());
    ASSERT_NE(controller.Reconnector(), nullptr);
    // 2 minutes becomes 120000 ms, and 2 seconds below becomes 2000 ms.
    EXPECT_EQ(controller.Reconnector()->Interval(), 120000);
    config->DB()->ReconnectTimeUnit = TVLMTimeQuantityUnit::tuSecond;
    controller.UpdateConfig(config.get());
    EXPECT_EQ(controller.Reconnector()->Interval(), 2000);
    config->DB()->ReconnectTime = 100;
    config->DB()->ReconnectTimeUnit = TVLMTimeQuantityUnit::tuDay;
    controller.UpdateConfig(config.get());
    // 100 days is 8,640,000,000 ms, beyond an int, so the interval is clamped to the largest int.
    EXPECT_EQ(controller.Reconnector()->Interval(), std::numeric_limits<int>::max()); // as long as a timer counts
    EXPECT_TRUE(controller.Reconnector()->IsRunning());
    config->DB()->ReconnectTime = 0; // 0 is off, never a busy timer
    controller.UpdateConfig(config.get());
    EXPECT_FALSE(controller.Reconnector()->IsRunning());

    config->Display()->ShowSyncProgress = false;
    config->DB()->AutoReconnect = false;
    // Turning both settings off frees both monitors; turning ShowSyncProgress back on recreates
    // only the cleaner.
    controller.UpdateConfig(config.get());
    EXPECT_EQ(controller.Cleaner(), nullptr);
    EXPECT_EQ(controller.Reconnector(), nullptr);
    config->Display()->ShowSyncProgress = true;
    controller.UpdateConfig(config.get());
    EXPECT_NE(controller.Cleaner(), nullptr);
}

TEST_F(AdvControllerTest, SyncCountsReachTheDisplaysOnlyWhileTheCleanerRuns)
{
    Road road(true);
    int shown = 0;
    class Counter : public TVLMTimeIODisplayPeer {
    public:
        explicit Counter(int &shown)
            : m_shown(shown)
        {}
        // Packs both counts into one number, so the check catches swapped arguments as well: 3 and
        // 4 give 34, swapped they give 43.
        void ShowSyncCounts(int first, int second) override { m_shown += first * 10 + second; }
        int &m_shown;
    } counter(shown);
    road.controller.AddDisplayPeer(&counter);
    road.controller.ShowSyncCounts(nullptr, 3, 4);
    // No cleaner exists yet, so the counts are dropped.
    EXPECT_EQ(shown, 0);
    auto config = zu::create<TVLMGatelogConfig>();
    config->Display()->ShowSyncProgress = true;
    // Turning on ShowSyncProgress creates the cleaner, and from then on the counts reach the
    // displays.
    road.controller.SetConfig(config.get());
    road.controller.ShowSyncCounts(nullptr, 3, 4);
    EXPECT_EQ(shown, 34);
}

} // namespace
