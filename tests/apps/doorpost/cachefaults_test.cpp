// The punch road when the terminal's own disk fills up under both of its
// SQLite databases, and when another writer holds the local cache: a punch
// is shown as cached only when the cache committed it, a refused one says
// so, and the screen is never held up waiting for the cache.
#include "punchfixture.h"

#include "doorpost/punchroad/peers/timeioresult.h"
#include "doorpost/punchroad/process/timeman.h"

#include "dataset/schema/sqlvalue.h"
#include "support/fulldisk.h"
#include "support/refusedcommits.h"
#include "support/stallprobe.h"

#include <QtCore/QTimer>

namespace {

using kronivo::test::FullDisk;
using kronivo::test::PunchRoadTest;

class CacheFaultTest : public PunchRoadTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FullDisk::install());
        PunchRoadTest::SetUp();
    }

    void punchAt(const QString &keyCode, int hour, int minute, TVLMTimeIOProcessResult &result)
    {
        TVLMTimeMan::Instance().HoldAt(zu::encodeDateTime(2025, 4, 14, hour, minute, 0));
        punch(keyCode, result);
    }
    // The employee's punches of the test's day (the company's own are older).
    int stored(const QString &deviceCode)
    {
        return count("SELECT COUNT(*) FROM HR_EMPTIMELOG WHERE EMPDeviceCode = ? AND WorkTime >= ?",
                     {deviceCode, kronivo::toSqlValue(zu::encodeDateTime(2025, 4, 14, 0, 0, 0), kronivo::ColumnType::DateTime,
                                                      db().dialect())});
    }
    int pending()
    {
        QVector<int> ids;
        EXPECT_TRUE(m_peer->LocalCache().PendingIds(ids));
        return int(ids.size());
    }
    TdmTimeLocalCacheUploadMan::TickResult upload()
    {
        TdmTimeLocalCacheUploadMan &upload = m_peer->UploadManager();
        upload.SetTickBudgetMs(60000);
        return upload.UploadChunk();
    }
};

// Two punches wait in the cache from an outage of the server when the disk
// under both databases fills up: a touch then is refused with the message
// (neither database committed it), the upload keeps its punches pending,
// and once there is room again each cached punch reaches the main database
// once and the refused one never appears.
TEST_P(CacheFaultTest, OnAFullDiskNothingIsShownAsStoredAndTheCachedPunchesUploadOnceWhenRoomComesBack)
{
    const auto staff = employees(2);
    enrol(staff[0].empId, 1, "K1");
    enrol(staff[1].empId, 1, "K2");
    makePeer();
    QString lost;
    QObject::connect(m_peer.get(), &TVLMTimeIOVFProcessPeer::PunchLost, [&](const QString &why) { lost = why; });

    m_connection->SetConnected(false);
    for (int i = 0; i < 2; ++i) {
        TVLMTimeIOProcessResult away;
        punchAt(i == 0 ? "K1" : "K2", 8, i, away);
        ASSERT_TRUE(away.Cached) << away.Message.toStdString();
    }
    m_connection->SetConnected(true);
    ASSERT_EQ(pending(), 2);

    FullDisk fullHome(homeFolder());
    FullDisk fullDatabase(m_database->folder());
    const int refusedBefore = FullDisk::refusedWrites();
    TVLMTimeIOProcessResult full;
    punchAt("K1", 9, 0, full);
    EXPECT_GT(FullDisk::refusedWrites(), refusedBefore) << "the disk was never asked";
    EXPECT_TRUE(full.Found);
    EXPECT_FALSE(full.Cached);
    EXPECT_TRUE(full.StoreFailed);
    EXPECT_TRUE(full.Message.contains("not stored")) << full.Message.toStdString();
    EXPECT_EQ(lost, full.Message);
    const auto whileFull = upload();
    EXPECT_EQ(whileFull.stored, 0) << whileFull.error.toStdString();
    EXPECT_EQ(pending(), 2);

    fullHome.makeRoom();
    fullDatabase.makeRoom();
    const auto afterwards = upload();
    EXPECT_EQ(afterwards.stored, 2) << afterwards.error.toStdString();
    EXPECT_EQ(pending(), 0);
    EXPECT_EQ(upload().stored, 0);
    EXPECT_EQ(stored(staff[0].deviceCode), 1) << "the refused punch was stored after all, or the cached one twice";
    EXPECT_EQ(stored(staff[1].deviceCode), 1);
}

// With the server away and another connection holding the cache's write
// lock, a touch is refused within the time the screen has, instead of
// waiting for the lock as long as the connection's default lets it; the
// cache takes punches again once the lock is free.
TEST_P(CacheFaultTest, AHeldCacheRefusesThePunchInTimeAndTakesTheNextOneOnceFree)
{
    const auto staff = employees(1);
    enrol(staff[0].empId, 1, "K1");
    makePeer();
    m_connection->SetConnected(false);
    kronivo::Database holder = kronivo::Database::open(m_cache->ConnectionString());
    ASSERT_TRUE(holder.isOpen()) << holder.errorString().toStdString();
    ASSERT_TRUE(holder.exec("BEGIN IMMEDIATE")) << holder.errorString().toStdString();

    kronivo::test::StallProbe probe;
    TVLMTimeIOProcessResult held;
    QTimer::singleShot(50, [&] { punchAt("K1", 9, 0, held); });
    bool probedAfter = false;
    QTimer::singleShot(100, [&] { QTimer::singleShot(50, [&] { probedAfter = true; }); });
    ASSERT_TRUE(kronivo::test::waitUntil([&] { return probedAfter; }));
    probe.stop();
    EXPECT_TRUE(held.StoreFailed);
    EXPECT_FALSE(held.Cached);
    // A screen that waited for the lock is held for the connection's whole
    // default wait (5 s); the bar leaves a busy machine room to schedule.
    EXPECT_LT(probe.longestHeldUpMs(), 3000) << "the screen waited for the cache";

    ASSERT_TRUE(holder.exec("ROLLBACK")) << holder.errorString().toStdString();
    TVLMTimeIOProcessResult free;
    punchAt("K1", 9, 10, free);
    EXPECT_TRUE(free.Cached) << free.Message.toStdString();
    EXPECT_EQ(pending(), 1);
}

// The main database refuses the punch at its commit (on SQLite its disk is
// full, on PostgreSQL a check deferred to the commit says no) while the
// cache has room: the punch is cached, not shown as stored, and reaches the
// main database once when its commits go through again.
class MainCommitFailureTest : public CacheFaultTest {};

TEST_P(MainCommitFailureTest, APunchTheMainDatabaseCannotCommitIsCachedAndUploadedOnce)
{
    const auto staff = employees(1);
    enrol(staff[0].empId, 1, "K1");
    makePeer();
    {
        const kronivo::test::RefusedCommits refusal(*m_database, QStringLiteral("HR_EMPTIMELOG"));
        ASSERT_TRUE(refusal.error().isEmpty()) << refusal.error().toStdString();
        TVLMTimeIOProcessResult refused;
        punchAt("K1", 9, 0, refused);
        EXPECT_EQ(refused.StoreStatus, TGatelogDataStorage::ssUnavailable);
        EXPECT_TRUE(refused.Cached) << refused.Message.toStdString();
        EXPECT_EQ(stored(staff[0].deviceCode), 0);
        EXPECT_EQ(upload().stored, 0);
        EXPECT_EQ(pending(), 1);
    }
    const auto tick = upload();
    EXPECT_EQ(tick.stored, 1) << tick.error.toStdString();
    EXPECT_EQ(upload().stored, 0);
    EXPECT_EQ(pending(), 0);
    EXPECT_EQ(stored(staff[0].deviceCode), 1);
}

KRONIVO_INSTANTIATE_BACKENDS(MainCommitFailureTest);

INSTANTIATE_TEST_SUITE_P(SQLite, CacheFaultTest, ::testing::Values(kronivo::test::Backend::SQLite), kronivo::test::backendName);

} // namespace
