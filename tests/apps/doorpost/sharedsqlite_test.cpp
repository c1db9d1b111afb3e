// The terminal on the embedded database while other programs come and go:
// a desk logging in and out, the unattended build, the shell each open and
// close the same SQLite file between punches. Every punch the terminal
// acknowledged as stored is in the database afterwards, even when the
// terminal is then killed outright. The terminal is doorpost_punchfeed,
// the terminal's own punch road without a screen.
#include "doorpostfixture.h"

#include "dataset/connection/database.h"
#include "dataset/schema/sqlvalue.h"
#include "dbprep/preparation.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QProcess>
#include <QtSql/QSqlQuery>

#include <cmath>
#include <set>

namespace {

using namespace kronivo;

constexpr int kEmployees = 5;
constexpr int kVisits = 6;
constexpr int kPunchesBetweenVisits = 8;
// Generous: only a machine far past its load comes near them.
constexpr int kProcessWaitMs = 60000;
const char *const kVisitorFile = "KRONIVO_DOORPOST_VISITOR_FILE";

// The visiting program; skipped as an ordinary test.
TEST(SqliteVisitor, Act)
{
    const QString file = qEnvironmentVariable(kVisitorFile);
    if (file.isEmpty())
        GTEST_SKIP() << "runs only as a process of TerminalOnSqlite";
    Database db = Database::open(ConnectionString::forSQLite(file));
    ASSERT_TRUE(db.isOpen()) << db.errorString().toStdString();
    QSqlQuery q = db.query(QStringLiteral("SELECT COUNT(*) FROM HR_EMPTIMELOG"));
    ASSERT_TRUE(q.next());
}

class TerminalOnSqlite : public test::DoorpostTest {
protected:
    void TearDown() override
    {
        if (m_feed.state() != QProcess::NotRunning) {
            m_feed.kill();
            m_feed.waitForFinished(kProcessWaitMs);
        }
        DoorpostTest::TearDown();
    }

    // Reads the feed's lines until `acks` punches are acknowledged.
    bool readFeedUntil(int acks)
    {
        const QDeadlineTimer deadline(kProcessWaitMs);
        while (m_acks < acks && !deadline.hasExpired() && m_feed.state() != QProcess::NotRunning) {
            m_feed.waitForReadyRead(50);
            while (m_feed.canReadLine()) {
                const QStringList words = QString::fromUtf8(m_feed.readLine()).trimmed().split(u' ');
                if (words.value(0) != QLatin1String("ACK"))
                    continue;
                ++m_acks;
                if (words.value(2) == QLatin1String("stored"))
                    m_stored.insert(QStringLiteral("%1@%2").arg(words.value(4), words.value(3)));
            }
        }
        return m_acks >= acks;
    }

    void visit()
    {
        QProcess visitor;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kVisitorFile), m_file);
        visitor.setProcessEnvironment(env);
        visitor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        visitor.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=SqliteVisitor.Act")});
        ASSERT_TRUE(visitor.waitForFinished(kProcessWaitMs));
        ASSERT_EQ(visitor.exitCode(), 0) << visitor.readAllStandardOutput().toStdString();
    }

    QString m_file;
    QProcess m_feed;
    int m_acks = 0;
    std::set<QString> m_stored; // device code @ moment in ms
};

TEST_F(TerminalOnSqlite, EveryStoredPunchOutlivesOtherProgramsVisitsAndAKill)
{
    QString error;
    ASSERT_TRUE(dbprep::prepareInHome(dbprep::DatabaseKind::Demo, homeFolder(), &m_file, &error)) << error.toStdString();
    {
        Database db = Database::open(ConnectionString::forSQLite(m_file));
        ASSERT_TRUE(db.isOpen()) << db.errorString().toStdString();
        QSqlQuery staff = db.query(QStringLiteral("SELECT PK_EMPID FROM HR_EMP WHERE DeviceCode IS NOT NULL AND "
                                                  "(IsInactive = 0 OR IsInactive IS NULL) ORDER BY PK_EMPID"));
        QList<int> ids;
        while (staff.next() && ids.size() < kEmployees)
            ids << staff.value(0).toInt();
        staff.finish();
        ASSERT_EQ(ids.size(), kEmployees);
        for (int i = 0; i < kEmployees; ++i)
            ASSERT_TRUE(db.query(QStringLiteral("INSERT INTO HR_EMPFINGERPRINT (EMPID, FingerIndex, GValue, KeyCode) "
                                                "VALUES (?, 1, 0, ?)"),
                                 {ids[i], QStringLiteral("K%1").arg(i)})
                            .isActive())
                << db.errorString().toStdString();
    }

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KRONIVO_TODAY"), QStringLiteral("2025-04-14 08:00"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    m_feed.setProcessEnvironment(env);
    m_feed.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // More punches than the test waits for: the terminal is still at work
    // when it is killed.
    m_feed.start(QStringLiteral(KRONIVO_PUNCHFEED), {QStringLiteral("0"), QStringLiteral("100000"), QString::number(kEmployees)});
    ASSERT_TRUE(m_feed.waitForStarted(kProcessWaitMs));
    for (int visit = 1; visit <= kVisits; ++visit) {
        ASSERT_TRUE(readFeedUntil(visit * kPunchesBetweenVisits)) << "the terminal stopped answering";
        ASSERT_NO_FATAL_FAILURE(this->visit());
    }
    ASSERT_TRUE(readFeedUntil((kVisits + 1) * kPunchesBetweenVisits));
    m_feed.kill(); // SIGKILL: nothing of its own is flushed
    ASSERT_TRUE(m_feed.waitForFinished(kProcessWaitMs));
    ASSERT_GE(m_stored.size(), size_t(kVisits * kPunchesBetweenVisits / 2));

    Database db = Database::open(ConnectionString::forSQLite(m_file));
    ASSERT_TRUE(db.isOpen()) << db.errorString().toStdString();
    QSqlQuery rows = db.query(QStringLiteral("SELECT EMPDeviceCode, WorkTime FROM HR_EMPTIMELOG WHERE Source = 'Feed'"));
    std::set<QString> held;
    while (rows.next()) {
        const double at = fromSqlValue(rows.value(1), ColumnType::DateTime).toDouble();
        held.insert(QStringLiteral("%1@%2").arg(rows.value(0).toString()).arg(std::llround(at * 86400000.0)));
    }
    int missing = 0;
    for (const QString &punch : m_stored)
        missing += held.count(punch) == 0;
    EXPECT_EQ(missing, 0) << "of " << m_stored.size() << " punches acknowledged as stored";
}

} // namespace
