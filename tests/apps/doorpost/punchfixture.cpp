/*
 * Builds a connected punch road over the demonstration company for each backend, for the
 * punch-road tests. SetUp runs in order: it creates and prepares the test database, points an ini
 * file at it, and connects the module and its connection. It then opens the local cache, makes a
 * configuration and holds the clock at a fixed instant. TearDown releases these in reverse
 * dependence and frees the clock. The helpers add key-code rows, build the peer and read its
 * samples, send key-code punches and read scalar counts.
 */
#include "punchfixture.h"

#include "doorpost/punchroad/peers/timeioinput.h"
#include "doorpost/punchroad/peers/timeioresult.h"
#include "doorpost/punchroad/process/timeman.h"

#include "dataset/schema/sqlvalue.h"
#include "support/prepareddatabase.h"

#include <QtCore/QDir>

namespace kronivo::test {

void PunchRoadTest::SetUp()
{
    DoorpostTest::SetUp();
    // Starts as Ready; create may set Skip when the backend cannot be used, and then the test is
    // skipped rather than failed.
    TestDatabase::Status status = TestDatabase::Status::Ready;
    QString message;
    m_database = TestDatabase::create(GetParam(), &status, &message);
    if (status == TestDatabase::Status::Skip)
        GTEST_SKIP() << message.toStdString();
    ASSERT_TRUE(m_database) << message.toStdString();
    ASSERT_TRUE(prepareTestDatabase(*m_database, dbprep::DatabaseKind::Demo, &message)) << message.toStdString();

    // The ini file lives in the test's home folder, and its connection string is the test
    // database's, so the module connects there.
    m_ini = std::make_unique<TVLMInitConfig>(QDir(homeFolder()).filePath("DB.ini"));
    ASSERT_TRUE(m_ini->SetConnString(m_database->connectionText()));
    m_module = std::make_unique<TDMDBConns>(*m_ini);
    m_connection = std::make_unique<TVLMADOConnection>(*m_module);
    m_connection->SetLoading(false);
    const TDMDBConns::ConnectResult connected = m_module->Connect();
    ASSERT_TRUE(connected.ok) << connected.detail.toStdString();
    ASSERT_TRUE(m_connection->Connected());

    m_cache = std::make_unique<TdmGatelogLocalCacheConns>(TdmGatelogLocalCacheConns::ConnStringOf(*m_ini));
    ASSERT_TRUE(m_cache->Connect(&message)) << message.toStdString();

    m_config = zu::create<TVLMGatelogConfig>();
    m_config->Log()->DupTimeEnabled = false;
    // A Monday of the demonstration's pay periods after its punches, at 08:00.
    TVLMTimeMan::Instance().HoldAt(zu::encodeDateTime(2025, 4, 14, 8, 0, 0));
}

void PunchRoadTest::TearDown()
{
    // The peer goes first because it holds raw pointers to the connection and the cache's
    // connection. The connection, built from the module, goes before the module.
    m_peer.reset();
    m_cache.reset();
    m_connection.reset();
    m_module.reset();
    m_database.reset();
    // Undoes HoldAt, so later tests read a clock without an offset.
    TVLMTimeMan::Instance().SetOffset(0);
    DoorpostTest::TearDown();
}

std::vector<Enrolled> PunchRoadTest::employees(int count)
{
    std::vector<Enrolled> found;
    QSqlQuery q = db().query(
        QStringLiteral("SELECT PK_EMPID, DeviceCode FROM HR_EMP WHERE (IsInactive = 0 OR IsInactive IS NULL) "
                       "AND DeviceCode IS NOT NULL ORDER BY PK_EMPID"));
    // Stops at count rows, so it may return fewer when the demonstration has fewer; the EXPECT_EQ
    // below reports that.
    while (q.next() && int(found.size()) < count)
        found.push_back({q.value(0).toInt(), q.value(1).toString()});
    EXPECT_EQ(int(found.size()), count);
    return found;
}

void PunchRoadTest::enrol(int empId, int fingerIndex, const QString &keyCode, bool notForAttendance, int doorBits)
{
    QSqlQuery q = db().query(QStringLiteral("INSERT INTO HR_EMPFINGERPRINT (EMPID, FingerIndex, GValue, KeyCode, IsInactive, "
                                            "IsNotForAttn, AccessControlBits) VALUES (?, ?, ?, ?, 0, ?, ?)"),
                             {empId, fingerIndex, fingerIndex * 10, keyCode, notForAttendance ? 1 : 0, doorBits});
    ASSERT_TRUE(q.isActive()) << db().errorString().toStdString();
}

void PunchRoadTest::makePeer()
{
    m_peer = std::make_unique<TVLMTimeIOVFProcessPeer>(m_connection.get(), &m_cache->connMain());
    m_peer->SetConfig(m_config.get());
    // What a touch comes to is under test here, not how long the server
    // took: a loaded machine may take its time.
    m_peer->Storage().SetServerWaitMs(kGenerousServerWaitMs);
    QString error;
    // The samples are read here, so rows enrolled before makePeer are visible; rows added later
    // need another reload.
    ASSERT_TRUE(m_peer->Storage().ReloadFrom(m_connection->Database(), &error)) << error.toStdString();
}

void PunchRoadTest::punch(const QString &keyCode, TVLMTimeIOProcessResult &result, PunchInOut inOutType,
                          const std::function<void(TVLMGatelogConfigInputActions &)> &change)
{
    TVLMTimeIOInput input;
    input.SetInputKind(TVLMTimeIOInput::ikKeyCode);
    input.SetDataFormat(TVLMTimeIOInput::dfText);
    input.SetKeyCode(keyCode);
    auto actions = zu::create<TVLMGatelogConfigInputActions>();
    actions->InOutTypeInt = quint8(codeOf(inOutType));
    // change runs after the in/out default is set, so it may override it.
    if (change)
        change(*actions);
    input.SetActions(actions.get());
    ASSERT_TRUE(m_peer->Execute(nullptr, input, result));
}

int PunchRoadTest::count(const QString &statement, const QVariantList &values)
{
    QSqlQuery q = db().query(statement, values);
    // Returns -1 when no row comes back, which tells a missing row from a count of 0.
    return q.next() ? q.value(0).toInt() : -1;
}

} // namespace kronivo::test
