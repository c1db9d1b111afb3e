// The terminal while its PostgreSQL server goes away and comes back, on a
// private cluster of the test's own: the indicator goes to reconnecting and
// back by itself, and the user-interface thread is never held up for more
// than 100 ms meanwhile (a 10 ms probe timer measures the longest gap; the
// time the thread only waited for a processor of the busy machine is not
// counted against it).
#include "privatecluster.h"

#include "dmgatelogconfig.h"
#include "gatelogconfig.h"
#include "timeioadvcontroller.h"
#include "timelogclientinit.h"
#include "timelogsyncmonitor.h"
#include "vlmadoconnection.h"

#include "dbprep/preparation.h"
#include "framework/initconfig.h"
#include "support/stallprobe.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

#include <atomic>
#include <cstdlib>
#include <iostream>
#include <thread>

namespace {

constexpr qint64 kMaxStallMs = 100;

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
        const bool ended = waitFor([&] { return done.load(); }, 60000);
        script.join();
        ASSERT_TRUE(ended) << verb.toStdString();
        ASSERT_EQ(result.load(), 0) << verb.toStdString();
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

    ASSERT_TRUE(waitFor([&] { return connection->Connected(); }, 20000)) << indicator.join(", ").toStdString();
    ASSERT_TRUE(waitFor([&] { return init.Controller()->SyncMonitor()->TotalCount() > 0; }, 10000));

    indicator = QStringList{ConnectionStateText(connection->State())};
    runScript("pause");
    EXPECT_TRUE(waitFor([&] { return !connection->Connected(); }, 10000));
    // Down for a while: the terminal keeps trying, once a second.
    waitFor([] { return false; }, 3000);
    EXPECT_FALSE(connection->Connected());
    EXPECT_TRUE(indicator.contains("Reconnecting")) << indicator.join(", ").toStdString();
    EXPECT_TRUE(indicator.contains("Disconnected")) << indicator.join(", ").toStdString();

    runScript("resume");
    EXPECT_TRUE(waitFor([&] { return connection->Connected(); }, 20000)) << indicator.join(", ").toStdString();
    EXPECT_EQ(indicator.last(), "Connected");
    // The reconnected connection serves.
    EXPECT_TRUE(connection->Database().query("SELECT COUNT(*) FROM HR_EMP").next());
    probe.stop();
    EXPECT_LT(probe.longestHeldUpMs(), kMaxStallMs) << "the user-interface thread was held up";
    std::cout << "user-interface thread: longest gap " << probe.longestGapMs() << " ms, held up at most "
              << probe.longestHeldUpMs() << " ms\n";
}

} // namespace
