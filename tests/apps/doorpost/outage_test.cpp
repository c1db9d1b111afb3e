// The terminal while its PostgreSQL server goes away and comes back, on a
// private cluster of the test's own: the indicator goes to reconnecting and
// back by itself, and the screen never waits on the server meanwhile. A
// screen that did would be held up for about as long as the server is away
// (20 s here); a machine loaded to five times its processors and busy on
// its disks was seen to hold the thread up for 6 s, so the bar lies between
// (a 10 ms probe timer measures the longest gap, the time the thread only
// waited for a processor not counted). The figures are printed: how fast the screen answers is for a
// benchmark to follow, not for a test to assert.
#include "privatecluster.h"
#include "punchfixture.h"

#include "doorpost/configuration/dmgatelogconfig.h"
#include "doorpost/configuration/gatelogconfig.h"
#include "doorpost/punchroad/connection/vlmadoconnection.h"
#include "doorpost/punchroad/controller/timeioadvcontroller.h"
#include "doorpost/punchroad/inputs/timeiokeycodeinputpeer.h"
#include "doorpost/punchroad/peers/timeioresult.h"
#include "doorpost/punchroad/process/timeiovfprocesspeer.h"
#include "doorpost/punchroad/sync/dbcleaner.h"
#include "doorpost/punchroad/sync/timelogsyncmonitor.h"
#include "doorpost/timelogclientinit.h"

#include "dbprep/preparation.h"
#include "framework/config/initconfig.h"
#include "support/stallprobe.h"
#include "timeobject/stores/timelogstore.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <thread>

namespace {

// Longer than any hold-up of a busy machine, half of every outage.
constexpr qint64 kHeldUpLimitMs = 10000;
// How long the server stays away in the tests that stop it; the frozen
// server stays frozen as long.
constexpr int kServerAwayMs = 20000;
// Waits for what must come end when it comes, or after a minute.
constexpr int kDeadlineMs = 60000;

class OutageTest : public kronivo::test::PrivateClusterTest {
protected:
    // Runs the script on a thread of its own (spawned, not forked from
    // this large process), so that the test itself never holds up the
    // user-interface thread it measures.
    void runScript(const QString &verb)
    {
        const QByteArray command =
            QStringLiteral("'%1' %2 '%3' >/dev/null").arg(KRONIVO_PG_CLUSTER_SCRIPT, verb, clusterFolder()).toUtf8();
        std::atomic<int> result{-1};
        std::atomic<bool> done{false};
        std::thread script([&] {
            result = std::system(command.constData());
            done = true;
        });
        const bool ended = waitFor([&] { return done.load(); }, kDeadlineMs);
        script.join();
        ASSERT_TRUE(ended) << verb.toStdString();
        ASSERT_EQ(result.load(), 0) << verb.toStdString();
    }
    // The demonstration company on the cluster, its first active employee
    // with the key code T1, and DB.ini naming the cluster; the employee's
    // device code.
    QString prepareKeyCodeCompany()
    {
        QString error;
        const kronivo::ConnectionString target = kronivo::ConnectionString::parse(clusterConnection());
        EXPECT_TRUE(kronivo::dbprep::prepareDatabase(kronivo::dbprep::DatabaseKind::Demo, target, &error)) << error.toStdString();
        kronivo::Database db = kronivo::Database::open(target);
        EXPECT_TRUE(db.isOpen());
        QSqlQuery staff = db.query("SELECT PK_EMPID, DeviceCode FROM HR_EMP WHERE DeviceCode IS NOT NULL AND "
                                   "(IsInactive = 0 OR IsInactive IS NULL) ORDER BY PK_EMPID");
        if (!staff.next())
            return {};
        EXPECT_TRUE(db.query("INSERT INTO HR_EMPFINGERPRINT (EMPID, FingerIndex, GValue, KeyCode) VALUES (?, 1, 0, 'T1')",
                             {staff.value(0).toInt()})
                        .isActive());
        EXPECT_TRUE(TVLMInitConfig(QDir(homeFolder()).filePath("DB.ini")).SetConnString(clusterConnection()));
        return staff.value(1).toString();
    }
    static TVLMTimeIOKeycodeInputPeer *keyCodeEntry(TVLMTimeIOController &controller)
    {
        for (int i = 0; i < controller.InputPeerCount(); ++i)
            if (auto *found = qobject_cast<TVLMTimeIOKeycodeInputPeer *>(controller.GetInputPeer(i)))
                return found;
        return nullptr;
    }
    bool waitFor(const std::function<bool()> &condition, int timeoutMs)
    {
        const QDeadlineTimer deadline(timeoutMs);
        while (!condition() && !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        return condition();
    }
};

TEST_F(OutageTest, TerminalReconnectsByItselfAndNeverFreezes)
{
    QString error;
    ASSERT_TRUE(kronivo::dbprep::prepareDatabase(kronivo::dbprep::DatabaseKind::Demo,
                                                 kronivo::ConnectionString::parse(clusterConnection()), &error))
        << error.toStdString();
    ASSERT_TRUE(TVLMInitConfig(QDir(homeFolder()).filePath("DB.ini")).SetConnString(clusterConnection()));
    {
        // Every monitor on: the counters, the replication look, a timed
        // reconnect every second.
        TdmGatelogConfig module;
        module.GetConfig()->Display()->ShowSyncProgress = true;
        module.GetConfig()->DB()->AutoReconnect = true;
        module.GetConfig()->DB()->ReconnectTime = 1;
        module.GetConfig()->DB()->ReconnectTimeUnit = TVLMTimeQuantityUnit::tuSecond;
        ASSERT_TRUE(module.Save());
    }

    TdmTimeLogClientInit init;
    init.Create({QStringLiteral("/delay=0")});
    TVLMADOConnection *connection = init.Connection();
    QStringList indicator{ConnectionStateText(connection->State())};
    QObject::connect(connection, &TVLMADOConnection::StateChanged,
                     [&](kronivo::ConnectionState state) { indicator << ConnectionStateText(state); });

    kronivo::test::StallProbe probe;

    ASSERT_TRUE(waitFor([&] { return connection->Connected(); }, kDeadlineMs)) << indicator.join(", ").toStdString();
    ASSERT_TRUE(waitFor([&] { return init.Controller()->SyncMonitor()->TotalCount() > 0; }, kDeadlineMs));

    indicator = QStringList{ConnectionStateText(connection->State())};
    runScript("pause");
    EXPECT_TRUE(waitFor([&] { return !connection->Connected(); }, kDeadlineMs));
    // Down for a while: the terminal keeps trying, once a second.
    waitFor([] { return false; }, kServerAwayMs);
    EXPECT_FALSE(connection->Connected());
    EXPECT_TRUE(indicator.contains("Reconnecting")) << indicator.join(", ").toStdString();
    EXPECT_TRUE(indicator.contains("Disconnected")) << indicator.join(", ").toStdString();

    runScript("resume");
    EXPECT_TRUE(waitFor([&] { return connection->Connected(); }, kDeadlineMs)) << indicator.join(", ").toStdString();
    EXPECT_EQ(indicator.last(), "Connected");
    // The reconnected connection serves.
    EXPECT_TRUE(connection->Database().query("SELECT COUNT(*) FROM HR_EMP").next());
    probe.stop();
    EXPECT_LT(probe.longestHeldUpMs(), kHeldUpLimitMs) << "the user-interface thread waited on the server";
    std::cout << "user-interface thread: longest gap " << probe.longestGapMs() << " ms, held up at most "
              << probe.longestHeldUpMs() << " ms\n";
}

TEST_F(OutageTest, TouchesDuringAnOutageAreAnsweredAndCachedAtOnce)
{
    ASSERT_FALSE(prepareKeyCodeCompany().isEmpty());
    ASSERT_FALSE(HasFailure());
    {
        TdmGatelogConfig module;
        module.GetConfig()->Display()->ShowSyncProgress = true;
        module.GetConfig()->DB()->LocalCacheEnabled = true;
        module.GetConfig()->DB()->UploadInterval = 1;
        module.GetConfig()->DB()->UploadIntervalUnit = TVLMTimeQuantityUnit::tuSecond;
        module.GetConfig()->DB()->UploadChunkSize = 5;
        module.GetConfig()->Log()->DupTimeEnabled = false;
        ASSERT_TRUE(module.Save());
    }
    TdmTimeLogClientInit init;
    init.Create({QStringLiteral("/delay=0")});
    prompts->clear(); // what start-up asked (no reader is attached)
    TVLMADOConnection *connection = init.Connection();
    auto *peer = static_cast<TVLMTimeIOVFProcessPeer *>(init.Controller()->ProcessPeer());
    ASSERT_TRUE(waitFor([&] { return connection->Connected(); }, kDeadlineMs));
    ASSERT_TRUE(waitFor([&] { return peer->GetSampleCount() > 0 && !peer->Storage().Reloading(); }, kDeadlineMs));
    TVLMTimeIOKeycodeInputPeer *keys = keyCodeEntry(*init.Controller());
    ASSERT_TRUE(keys);

    // Touches every 150 ms from before the server stops until after it is back.
    QStringList outcomes;
    qint64 slowest = 0;
    QObject::connect(peer, &TVLMTimeIOVFProcessPeer::PunchLost, [&](const QString &why) { outcomes << "lost: " + why; });
    TVLMTimeIODisplayPeer watcher;
    watcher.SetResultHook([&](TVLMTimeIODisplayPeer *, TVLMTimeIOProcessResult &result) {
        outcomes << (result.Cached ? "cached" : result.StoreStatus == 0 ? "stored" : "other");
    });
    init.Controller()->AddDisplayPeer(&watcher);
    QTimer touches;
    touches.setInterval(150);
    QObject::connect(&touches, &QTimer::timeout, [&] {
        QElapsedTimer answered;
        answered.start();
        keys->SubmitCode(QStringLiteral("T1"));
        slowest = std::max(slowest, answered.elapsed());
    });
    // The replication check looks often, so that it meets the outage.
    ASSERT_TRUE(init.Controller()->Cleaner());
    init.Controller()->Cleaner()->SetInterval(300);
    kronivo::test::StallProbe probe;
    touches.start();
    waitFor([] { return false; }, 1000);
    runScript("pause");
    waitFor([] { return false; }, kServerAwayMs);
    const qint64 slowestInOutage = slowest;
    runScript("resume");
    EXPECT_TRUE(waitFor([&] { return connection->Connected(); }, kDeadlineMs));
    waitFor([] { return false; }, 2000);
    touches.stop();
    probe.stop();
    std::cout << "touches: " << outcomes.size() << ", slowest answer " << slowest << " ms (in the outage " << slowestInOutage
              << " ms), held up at most " << probe.longestHeldUpMs() << " ms\n";
    EXPECT_TRUE(outcomes.contains("cached")) << outcomes.join(", ").toStdString();
    EXPECT_FALSE(outcomes.join(",").contains("lost")) << outcomes.join(", ").toStdString();
    EXPECT_LT(slowest, kHeldUpLimitMs) << outcomes.join(", ").toStdString();
    EXPECT_LT(probe.longestHeldUpMs(), kHeldUpLimitMs) << "the user-interface thread waited on the server";
    // Nothing stood in front of the screen waiting for someone to close it.
    EXPECT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();
}

TEST_F(OutageTest, AFrozenServerNeverHoldsATouchAndEveryAcknowledgedPunchIsStoredOnce)
{
    const QString deviceCode = prepareKeyCodeCompany();
    ASSERT_FALSE(deviceCode.isEmpty());
    ASSERT_FALSE(HasFailure());
    {
        // Every touch a punch of its own; the upload is the test's to start;
        // every monitor on (the counters, the replication look, a timed
        // reconnect every second): none of them may hold the screen either.
        TdmGatelogConfig module;
        module.GetConfig()->Log()->DupTimeEnabled = false;
        module.GetConfig()->Display()->ShowSyncProgress = true;
        module.GetConfig()->DB()->AutoReconnect = true;
        module.GetConfig()->DB()->ReconnectTime = 1;
        module.GetConfig()->DB()->ReconnectTimeUnit = TVLMTimeQuantityUnit::tuSecond;
        ASSERT_TRUE(module.Save());
    }
    TdmTimeLogClientInit init;
    ASSERT_TRUE(init.Create({QStringLiteral("/delay=0")}));
    prompts->clear(); // what start-up asked (no reader is attached)
    TVLMADOConnection *connection = init.Connection();
    auto *peer = static_cast<TVLMTimeIOVFProcessPeer *>(init.Controller()->ProcessPeer());
    ASSERT_TRUE(waitFor([&] { return connection->Connected(); }, kDeadlineMs));
    // The person comes from memory, so that the first touch of the freeze
    // sends its store to the stopped server: the statement that completes
    // late, after the punch was cached.
    peer->Storage().SetCacheEmployees(true);
    peer->Reload();
    ASSERT_TRUE(waitFor([&] { return peer->GetSampleCount() > 0 && !peer->Storage().Reloading(); }, kDeadlineMs));
    TVLMTimeIOKeycodeInputPeer *keys = keyCodeEntry(*init.Controller());
    ASSERT_TRUE(keys);

    struct Answer {
        QString outcome;
        TDateTime at;
        bool whileFrozen;
    };
    std::vector<Answer> answers;
    std::atomic<bool> frozen{false};
    TVLMTimeIODisplayPeer watcher;
    watcher.SetResultHook([&](TVLMTimeIODisplayPeer *, TVLMTimeIOProcessResult &result) {
        const QString outcome = result.StoreFailed                                    ? "lost"
                                : result.Cached                                       ? "cached"
                                : result.StoreStatus == TGatelogDataStorage::ssStored ? "stored"
                                                                                      : "other";
        answers.push_back({outcome, result.Punch().GetWorkTime(), frozen.load()});
    });
    init.Controller()->AddDisplayPeer(&watcher);
    int touched = 0;
    QTimer touches;
    touches.setInterval(150);
    QObject::connect(&touches, &QTimer::timeout, [&] {
        ++touched;
        keys->SubmitCode(QStringLiteral("T1"));
    });
    kronivo::test::StallProbe probe;
    touches.start();
    // The writer's connection serves, and nothing is left over from a slow
    // moment of the machine: the first touch of the freeze sends its store.
    ASSERT_TRUE(waitFor(
        [&] {
            return std::any_of(answers.begin(), answers.end(), [](const Answer &a) { return a.outcome == "stored"; })
                   && !peer->Storage().WriterBusy();
        },
        kDeadlineMs));

    // The server is stopped for 20 s and let go again by a thread of its
    // own: a screen that waited on the server would wait for good otherwise.
    const auto script = [this](const char *verb) {
        return std::system(QStringLiteral("'%1' %2 '%3' >/dev/null")
                               .arg(KRONIVO_PG_CLUSTER_SCRIPT, QLatin1String(verb), clusterFolder())
                               .toUtf8()
                               .constData());
    };
    ASSERT_EQ(script("freeze"), 0);
    frozen = true;
    std::atomic<bool> thawed{false};
    std::thread thaw([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(kServerAwayMs));
        frozen = false;
        script("thaw");
        thawed = true;
    });
    waitFor([&] { return thawed.load(); }, 120000);
    thaw.join();
    waitFor([] { return false; }, 2000);
    touches.stop();
    probe.stop();
    // The statements the freeze held up end now, then the upload hands over
    // the cache, one tick, no limit.
    ASSERT_TRUE(waitFor([&] { return !peer->Storage().WriterBusy(); }, 60000));
    ASSERT_EQ(int(answers.size()), touched) << "every touch is answered";

    QStringList outcomes;
    int acknowledged = 0, answeredWhileFrozen = 0;
    for (const Answer &a : answers) {
        outcomes << a.outcome;
        acknowledged += a.outcome == "stored" || a.outcome == "cached" ? 1 : 0;
        answeredWhileFrozen += a.whileFrozen ? 1 : 0;
    }
    // A screen that waited on the server would have answered none of them
    // before the server went on.
    EXPECT_GT(answeredWhileFrozen, 1) << outcomes.join(", ").toStdString();
    EXPECT_FALSE(outcomes.contains("lost")) << outcomes.join(", ").toStdString();
    EXPECT_FALSE(outcomes.contains("other")) << outcomes.join(", ").toStdString();
    const auto firstCached = std::find_if(answers.begin(), answers.end(),
                                          [](const Answer &a) { return a.whileFrozen && a.outcome == "cached"; });
    ASSERT_NE(firstCached, answers.end());

    kronivo::Database db = kronivo::Database::open(clusterConnection());
    ASSERT_TRUE(db.isOpen());
    const auto rowsAt = [&](TDateTime at) {
        // Moments are kept to the millisecond.
        const TDateTime ms = 1.0 / 86400000.0;
        TVLMTimeLogRecords rows;
        if (!kronivo::LoadTimeLogs(db, deviceCode, at - ms, at + ms, rows))
            return -1;
        int found = 0;
        for (int i = 0; i < rows.Count(); ++i)
            found += std::abs(rows.GetItem(i).GetWorkTime() - at) < ms / 2 ? 1 : 0;
        return found;
    };
    // The first punch of the freeze was cached, and its store, held up by
    // the stopped server, went through afterwards all the same.
    EXPECT_EQ(rowsAt(firstCached->at), 1);

    // The upload is not under test here: it may wait on the server as long
    // as a busy machine needs, once the terminal has reconnected (a store
    // that missed its deadline closed the connection).
    ASSERT_TRUE(waitFor([&] { return connection->Connected(); }, kDeadlineMs));
    peer->Storage().SetServerWaitMs(kronivo::test::kGenerousServerWaitMs);
    peer->UploadTick();
    QVector<int> pending;
    EXPECT_TRUE(waitFor([&] { return peer->LocalCache().PendingIds(pending) && pending.isEmpty(); }, 120000))
        << pending.size() << " still pending";
    for (const Answer &a : answers) {
        if (a.outcome == "stored" || a.outcome == "cached") {
            EXPECT_EQ(rowsAt(a.at), 1) << a.outcome.toStdString();
        }
    }
    QSqlQuery all = db.query("SELECT COUNT(*) FROM HR_EMPTIMELOG WHERE EMPDeviceCode = ? AND Source = ?",
                             {deviceCode, keys->DeviceName()});
    ASSERT_TRUE(all.next());
    EXPECT_EQ(all.value(0).toInt(), acknowledged);
    std::cout << "touches: " << touched << ", answered while frozen " << answeredWhileFrozen << ", held up at most "
              << probe.longestHeldUpMs() << " ms\n";
    EXPECT_LT(probe.longestHeldUpMs(), kHeldUpLimitMs) << "the user-interface thread waited on the server";
    EXPECT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();
}

} // namespace
