// The terminal's promise under faults, on a private PostgreSQL cluster:
// while a thousand key-code punches arrive, the server stops for five
// seconds and comes back, and the terminal process is killed hard once in
// the middle and started again. At the end the main database holds every
// accepted punch exactly once (refused ones not at all) and the local cache
// holds nothing pending. The terminal is doorpost_punchfeed, which runs the
// terminal's own punch road without a screen.
#include "privatecluster.h"

#include "doorpost/punchroad/cache/krvlocalcache.h"

#include "dataset/schema/sqlvalue.h"
#include "dbprep/preparation.h"
#include "framework/config/initconfig.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>

#include <cmath>
#include <map>

namespace {

constexpr int kPunches = 1000;
constexpr int kEmployees = 10;
constexpr int kPauseAt = 200;
constexpr int kKillAt = 600;
constexpr int kOutageMs = 5000;

struct Ack {
    QString outcome;
    qint64 ms = 0;
    QString deviceCode;
};

class PunchFaultTest : public kronivo::test::PrivateClusterTest {
protected:
    void TearDown() override
    {
        if (m_feed.state() != QProcess::NotRunning) {
            m_feed.kill();
            m_feed.waitForFinished(60000);
        }
        PrivateClusterTest::TearDown();
    }

    void startFeed(int first, int count, const QString &today)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("KRONIVO_HOME", homeFolder());
        env.insert("KRONIVO_TODAY", today);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        m_feed.setProcessEnvironment(env);
        m_feed.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_feed.start(KRONIVO_PUNCHFEED, {QString::number(first), QString::number(count), QString::number(kEmployees)});
        ASSERT_TRUE(m_feed.waitForStarted(60000));
    }
    // Reads what the feed printed so far; false once it ended.
    bool readFeed(int waitMs = 50)
    {
        m_feed.waitForReadyRead(waitMs);
        while (m_feed.canReadLine()) {
            const QStringList words = QString::fromUtf8(m_feed.readLine()).trimmed().split(' ');
            if (words.value(0) == "BEGIN")
                m_begun = words.value(1).toInt();
            else if (words.value(0) == "ACK")
                m_acks[words.value(1).toInt()] = {words.value(2), words.value(3).toLongLong(), words.value(4)};
            else if (words.value(0) == "DRAINED")
                m_drained = true;
            else if (words.value(0) == "UPLOAD")
                m_lastUpload = words.join(' ');
        }
        return m_feed.state() != QProcess::NotRunning;
    }
    void feedUntil(const std::function<bool()> &condition, int timeoutMs)
    {
        const QDeadlineTimer deadline(timeoutMs);
        while (!condition() && !deadline.hasExpired() && readFeed()) {}
    }
    void cluster(const QString &verb)
    {
        // Started on a thread of its own, so that the feed's output keeps
        // being read meanwhile.
        int result = -1;
        QThread *script = QThread::create([&] {
            result = QProcess::execute(KRONIVO_PG_CLUSTER_SCRIPT, {verb, clusterFolder()});
        });
        script->start();
        while (!script->isFinished())
            readFeed(20);
        script->wait();
        delete script;
        ASSERT_EQ(result, 0) << verb.toStdString();
    }

    QProcess m_feed;
    std::map<int, Ack> m_acks;
    int m_begun = -1;
    bool m_drained = false;
    QString m_lastUpload;
};

TEST_F(PunchFaultTest, NoAcceptedPunchIsLostOrStoredTwice)
{
    QString error;
    const kronivo::ConnectionString target = kronivo::ConnectionString::parse(clusterConnection());
    ASSERT_TRUE(kronivo::dbprep::prepareDatabase(kronivo::dbprep::DatabaseKind::Demo, target, &error)) << error.toStdString();
    {
        kronivo::Database db = kronivo::Database::open(target);
        ASSERT_TRUE(db.isOpen()) << db.errorString().toStdString();
        QSqlQuery staff = db.query(
            "SELECT PK_EMPID FROM HR_EMP WHERE DeviceCode IS NOT NULL AND (IsInactive = 0 OR IsInactive IS NULL) "
            "ORDER BY PK_EMPID");
        QList<int> ids;
        while (staff.next() && ids.size() < kEmployees)
            ids << staff.value(0).toInt();
        ASSERT_EQ(ids.size(), kEmployees);
        for (int i = 0; i < kEmployees; ++i)
            ASSERT_TRUE(db.query("INSERT INTO HR_EMPFINGERPRINT (EMPID, FingerIndex, GValue, KeyCode) VALUES (?, 1, 0, ?)",
                                 {ids[i], QStringLiteral("K%1").arg(i)})
                            .isActive())
                << db.errorString().toStdString();
    }
    ASSERT_TRUE(TVLMInitConfig(QDir(homeFolder()).filePath("DB.ini")).SetConnString(clusterConnection()));

    startFeed(0, kPunches, "2025-04-14 08:00");
    feedUntil([&] { return int(m_acks.size()) >= kPauseAt; }, 120000);
    ASSERT_GE(int(m_acks.size()), kPauseAt) << "the feed did not get going";
    cluster("pause");
    const QDeadlineTimer outage(kOutageMs);
    while (!outage.hasExpired())
        readFeed(20);
    cluster("resume");
    feedUntil([&] { return int(m_acks.size()) >= kKillAt; }, 120000);
    ASSERT_GE(int(m_acks.size()), kKillAt);
    m_feed.kill(); // SIGKILL: no chance to tidy up
    ASSERT_TRUE(m_feed.waitForFinished(60000));
    readFeed(0);
    const int inFlight = m_acks.count(m_begun) ? -1 : m_begun;
    const int resumeAt = m_begun + 1;

    // Started again an hour later (its clock starts there).
    startFeed(resumeAt, kPunches - resumeAt, "2025-04-14 09:00");
    feedUntil([&] { return m_drained; }, 420000);
    ASSERT_TRUE(m_drained) << "the restarted terminal did not empty its cache: " << m_acks.size() << " acknowledged, punch "
                           << m_begun << " begun, exit " << m_feed.exitCode() << ", last upload: " << m_lastUpload.toStdString();
    m_feed.waitForFinished(60000);

    // What was accepted, and what the main database holds.
    std::map<QString, int> accepted; // device code and moment -> punch
    int cached = 0, refused = 0;
    for (const auto &[index, ack] : m_acks) {
        EXPECT_NE(ack.outcome, "lost") << index;
        if (ack.outcome == "stored" || ack.outcome == "cached")
            accepted[QStringLiteral("%1@%2").arg(ack.deviceCode).arg(ack.ms)] = index;
        cached += ack.outcome == "cached";
        refused += ack.outcome == "refused";
    }
    EXPECT_GT(cached, 0) << "the outage sent nothing to the cache";
    EXPECT_GT(refused, 0);
    kronivo::Database db = kronivo::Database::open(target);
    ASSERT_TRUE(db.isOpen());
    QSqlQuery rows = db.query("SELECT EMPDeviceCode, WorkTime FROM HR_EMPTIMELOG WHERE Source = 'Feed'");
    ASSERT_TRUE(rows.isActive()) << db.errorString().toStdString();
    std::map<QString, int> held;
    while (rows.next()) {
        const double at = kronivo::fromSqlValue(rows.value(1), kronivo::ColumnType::DateTime).toDouble();
        ++held[QStringLiteral("%1@%2").arg(rows.value(0).toString()).arg(std::llround(at * 86400000.0))];
    }
    int unexpected = 0;
    for (const auto &[key, times] : held) {
        EXPECT_EQ(times, 1) << key.toStdString() << " stored " << times << " times";
        if (!accepted.count(key))
            ++unexpected;
    }
    for (const auto &[key, index] : accepted)
        EXPECT_TRUE(held.count(key)) << "accepted punch " << index << " (" << key.toStdString() << ") is missing";
    // Only the punch under way when the process died may be there unseen.
    EXPECT_LE(unexpected, inFlight >= 0 ? 1 : 0);

    kronivo::Database cache = kronivo::Database::open(TdmGatelogLocalCacheConns::DefaultConnString());
    ASSERT_TRUE(cache.isOpen());
    QSqlQuery pending = cache.query(
        "SELECT COUNT(*) FROM HR_EMPTIMELOGCACHE WHERE processedtomaster = 0 OR processedtomaster IS NULL");
    ASSERT_TRUE(pending.next());
    EXPECT_EQ(pending.value(0).toInt(), 0);
    std::printf("punches: %d acknowledged (%d cached, %d refused), %zu in the main database\n", int(m_acks.size()), cached,
                refused, held.size());
}

} // namespace
