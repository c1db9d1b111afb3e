// The connection module connecting asynchronously: the states it goes
// through, which failures close it, and a server that ends the connection
// noticed without a statement.
#include "dataset/connection/connectionopener.h"
#include "dataset/connection/dbconns.h"
#include "dataset/connection/pgconnection.h"
#include "dataset/connection/workerconnection.h"
#include "framework/config/initconfig.h"
#include "support/stallprobe.h"
#include "support/testdatabase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtCore/QTimer>

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using kronivo::ConnectionState;
using kronivo::test::Backend;
using kronivo::test::TestDatabase;

// Runs the event loop until the condition holds or the time is up; answers
// the condition, and the longest time the loop was held up meanwhile.
bool waitFor(const std::function<bool()> &condition, int timeoutMs = 60000, qint64 *longestStallMs = nullptr)
{
    kronivo::test::StallProbe probe(5);
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    if (longestStallMs)
        *longestStallMs = probe.longestHeldUpMs();
    return condition();
}

struct Module {
    QTemporaryDir home;
    std::unique_ptr<TVLMInitConfig> ini;
    std::unique_ptr<TDMDBConns> conns;
    QList<ConnectionState> states;

    explicit Module(const QString &connectionText)
    {
        ini = std::make_unique<TVLMInitConfig>(QDir(home.path()).filePath("DB.ini"));
        ini->SetConnString(connectionText);
        conns = std::make_unique<TDMDBConns>(*ini);
        conns->SetAsyncConnect(true);
        QObject::connect(conns.get(), &TDMDBConns::StateChanged, [this](ConnectionState s) { states << s; });
    }
};

std::unique_ptr<TestDatabase> database(Backend backend)
{
    TestDatabase::Status status;
    QString message;
    auto db = TestDatabase::create(backend, &status, &message);
    if (status == TestDatabase::Status::Fail)
        ADD_FAILURE() << message.toStdString();
    return db;
}

TEST(DbConnsAsync, ConnectsInTheBackgroundAndClosesOnlyOnAConnectionError)
{
    auto db = database(Backend::SQLite);
    ASSERT_TRUE(db);
    Module m(db->connectionText());
    EXPECT_EQ(m.conns->GetState(), ConnectionState::Disconnected);
    EXPECT_TRUE(m.conns->Reconnect().ok);
    EXPECT_TRUE(m.conns->IsConnecting());
    EXPECT_FALSE(m.conns->IsConnected());
    m.conns->Reconnect(); // an attempt runs: no second one
    ASSERT_TRUE(waitFor([&] { return m.conns->IsConnected(); }));
    EXPECT_EQ(m.states, (QList<ConnectionState>{ConnectionState::Connecting, ConnectionState::Connected}));
    EXPECT_TRUE(m.conns->connMain().isOpen());

    m.conns->CommandFailed(kronivo::DatabaseErrorKind::Statement);
    EXPECT_TRUE(m.conns->IsConnected());
    m.conns->CommandFailed(kronivo::DatabaseErrorKind::Connection);
    EXPECT_EQ(m.conns->GetState(), ConnectionState::Disconnected);
    EXPECT_FALSE(m.conns->connMain().isOpen());
}

TEST(DbConnsAsync, AMissingDatabaseEndsTheAttemptDisconnected)
{
    QTemporaryDir dir;
    Module m("Provider=SQLite;Data Source=" + QDir(dir.path()).filePath("absent.sqlite"));
    m.conns->Reconnect();
    ASSERT_TRUE(waitFor([&] { return !m.conns->IsConnecting(); }));
    EXPECT_EQ(m.conns->GetState(), ConnectionState::Disconnected);
    EXPECT_TRUE(m.conns->LastError().contains("absent.sqlite")) << m.conns->LastError().toStdString();
    EXPECT_FALSE(m.conns->connMain().isOpen());
    // Without asynchronous connecting the module waits, as the desks do.
    m.conns->SetAsyncConnect(false);
    EXPECT_FALSE(m.conns->Reconnect().ok);
}

// A port on this machine that takes connections and never says a word: a
// client's connection attempt hangs there until its own timeout.
class SilentServer {
public:
    SilentServer()
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (m_socket >= 0 && ::bind(m_socket, reinterpret_cast<sockaddr *>(&address), size) == 0 && ::listen(m_socket, 8) == 0
            && ::getsockname(m_socket, reinterpret_cast<sockaddr *>(&address), &size) == 0)
            m_port = ntohs(address.sin_port);
    }
    ~SilentServer()
    {
        if (m_socket >= 0)
            ::close(m_socket);
    }
    int port() const { return m_port; }

private:
    int m_socket = -1;
    int m_port = 0;
};

TEST(DbConnsAsync, AnUnreachableServerNeverHoldsUpTheCaller)
{
    // A caller that waited for the server would be held for the whole
    // connect timeout; half of it is far above what a busy machine adds.
    constexpr qint64 kWaitedOnTheServerMs = kronivo::kPostgresConnectTimeoutSeconds * 1000 / 2;
    // A port nobody listens on: refused at once; and a server that never
    // answers, given up on when the module goes.
    SilentServer silent;
    ASSERT_NE(silent.port(), 0);
    for (const QString &host : {QStringLiteral("127.0.0.1;Port=1"), QStringLiteral("127.0.0.1;Port=%1").arg(silent.port())}) {
        auto m = std::make_unique<Module>(QStringLiteral("Provider=PostgreSQL;Host=%1;Database=x;User ID=x").arg(host));
        QElapsedTimer clock;
        clock.start();
        m->conns->Reconnect();
        EXPECT_LT(clock.elapsed(), kWaitedOnTheServerMs) << host.toStdString();
        qint64 stall = 0;
        waitFor([&] { return !m->conns->IsConnecting(); }, 1500, &stall);
        EXPECT_LT(stall, kWaitedOnTheServerMs) << host.toStdString();
        clock.restart();
        m.reset(); // cancels an attempt still under way
        EXPECT_LT(clock.elapsed(), kWaitedOnTheServerMs) << host.toStdString();
    }
}

TEST(DbConnsAsync, ServerEndingTheSessionIsNoticedWithoutAStatement)
{
    auto db = database(Backend::PostgreSQL);
    if (!db)
        GTEST_SKIP() << "KRONIVO_TEST_PG is not set";
    Module m(db->connectionText());
    m.conns->Reconnect();
    ASSERT_TRUE(waitFor([&] { return m.conns->IsConnected(); }));
    QSqlQuery pid = m.conns->connMain().query("SELECT pg_backend_pid()");
    ASSERT_TRUE(pid.next());
    const QVariant backend = pid.value(0);
    pid.finish();
    ASSERT_TRUE(db->db().query("SELECT pg_terminate_backend(?, 5000)", {backend}).isActive());
    EXPECT_TRUE(waitFor([&] { return !m.conns->IsConnected(); }, 60000));
    EXPECT_EQ(m.conns->GetState(), ConnectionState::Disconnected);
    // And it comes back on request.
    m.conns->Reconnect();
    EXPECT_TRUE(waitFor([&] { return m.conns->IsConnected(); }));
}

TEST(DbConnsAsync, APostgresConnectionNoticesADeadPeerWithinItsBounds)
{
    auto test = database(Backend::PostgreSQL);
    if (!test)
        GTEST_SKIP() << "KRONIVO_TEST_PG is not set";
    kronivo::Database db = kronivo::Database::open(test->connectionText());
    ASSERT_TRUE(db.isOpen()) << db.errorString().toStdString();
    const int socket = kronivo::pg::socketOf(db.sql());
    ASSERT_GE(socket, 0);
    // What the system was told about the connection's socket: a server that
    // stops answering in the middle of a statement, or vanishes while the
    // connection is idle, is given up on.
    struct Option {
        const char *name;
        int level, option, expected;
    };
    const std::vector<Option> options = {
        {"keep-alive probes", SOL_SOCKET, SO_KEEPALIVE, 1},
        {"first probe after idle seconds", IPPROTO_TCP, TCP_KEEPIDLE, kronivo::kPostgresKeepAliveIdleSeconds},
        {"probes before giving up", IPPROTO_TCP, TCP_KEEPCNT, kronivo::kPostgresKeepAliveCount},
        {"unacknowledged data given up after ms", IPPROTO_TCP, TCP_USER_TIMEOUT, kronivo::kPostgresTcpUserTimeoutMs},
    };
    for (const Option &o : options) {
        int value = -1;
        socklen_t size = sizeof value;
        ASSERT_EQ(::getsockopt(socket, o.level, o.option, &value, &size), 0) << o.name;
        EXPECT_EQ(value, o.expected) << o.name;
    }
}

TEST(WorkerConnection, JobsRunOnTheirOwnConnectionAndAnswerOnTheCallersThread)
{
    auto db = database(Backend::SQLite);
    ASSERT_TRUE(db);
    // The worker opens the file afresh, and an existing file must be one of
    // the suite's databases: the version table marks it so.
    ASSERT_TRUE(db->db().exec("CREATE TABLE VLM_SCHEMAVERSION (Version INTEGER)"));
    ASSERT_TRUE(db->db().exec("CREATE TABLE T (N INTEGER)"));
    ASSERT_TRUE(db->db().exec("INSERT INTO T VALUES (1), (2), (3)"));
    kronivo::WorkerConnection worker(db->connectionText());
    const QThread *caller = QThread::currentThread();
    const QThread *jobThread = nullptr;
    int rows = -1;
    worker.Run(
        [&jobThread](kronivo::Database &conn) {
            jobThread = QThread::currentThread();
            QSqlQuery q = conn.query("SELECT COUNT(*) FROM T");
            return q.next() ? q.value(0).toInt() : -1;
        },
        [&](int n) {
            EXPECT_EQ(QThread::currentThread(), caller);
            rows = n;
        });
    EXPECT_EQ(worker.Pending(), 1);
    ASSERT_TRUE(waitFor([&] { return rows >= 0; }));
    EXPECT_EQ(rows, 3);
    EXPECT_NE(jobThread, caller);
    EXPECT_EQ(worker.Pending(), 0);

    kronivo::WorkerConnection absent("Provider=SQLite;Data Source=/nonexistent/folder/x.sqlite");
    bool open = true;
    absent.Run([](kronivo::Database &conn) { return conn.isOpen(); }, [&](bool isOpen) { open = isOpen; });
    ASSERT_TRUE(waitFor([&] { return absent.Pending() == 0; }));
    EXPECT_FALSE(open);
    EXPECT_FALSE(absent.LastOpenError().isEmpty());
}

} // namespace

namespace {

TEST(StallProbe, CountsAThreadThatSleepsButNotOneThatWaitsForEvents)
{
    // A busy machine may still hold the thread up now and then where the
    // kernel does not see it wait (a virtual processor taken away by its
    // host): an idle loop must stay clear in one of a few tries, while a
    // probe that counted waiting for events would fail every one.
    qint64 idle = 0;
    const QDeadlineTimer tries(60000);
    do
        waitFor([] { return false; }, 200, &idle);
    while (idle >= 60 && !tries.hasExpired());
    EXPECT_LT(idle, 60);
    // The loop runs until the sleep is over and the probe has ticked after
    // it, however late a busy machine lets the timer fire.
    qint64 blocked = 0;
    bool slept = false;
    QTimer::singleShot(30, [&slept] {
        QThread::msleep(150);
        slept = true;
    });
    int looksSinceTheSleep = 0;
    ASSERT_TRUE(waitFor([&] { return slept && ++looksSinceTheSleep > 3; }, 60000, &blocked));
    EXPECT_GE(blocked, 140);
}

} // namespace
