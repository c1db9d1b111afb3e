// The synchronisation monitors on the demonstration database: the punch
// counters, the replication look, and the cleaner's own connection failing.
#include "doorpostfixture.h"

#include "doorpost/punchroad/connection/vlmadoconnection.h"
#include "doorpost/punchroad/sync/dbcleaner.h"
#include "doorpost/punchroad/sync/dbsyncmonitor.h"
#include "doorpost/punchroad/sync/timelogsyncmonitor.h"

#include "dataset/connection/dbconns.h"
#include "framework/config/initconfig.h"
#include "support/prepareddatabase.h"
#include "support/testdatabase.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtWidgets/QApplication>

namespace {

using kronivo::test::DoorpostTest;
using MonitorsTest = DoorpostTest;

// Gives the first column of the first row as an int, or -1 when the statement yields no row, as an
// inactive (failed) query does.
int countOf(kronivo::Database &db, const QString &statement)
{
    QSqlQuery q = db.query(statement);
    return q.next() ? q.value(0).toInt() : -1;
}

// Spins the event loop in slices of up to 20 ms until the condition holds or the deadline passes,
// then checks once more, so a condition met right at the deadline still counts.
bool waitFor(const std::function<bool()> &condition, int timeoutMs = 60000)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    return condition();
}

TEST_F(MonitorsTest, CountersAndTheReplicationLookOnTheDemoDatabase)
{
    kronivo::test::TestDatabase::Status status;
    QString message;
    auto database = kronivo::test::TestDatabase::create(kronivo::test::Backend::SQLite, &status, &message);
    ASSERT_TRUE(database) << message.toStdString();
    ASSERT_TRUE(kronivo::test::prepareTestDatabase(*database, kronivo::dbprep::DatabaseKind::Demo, &message))
        << message.toStdString();
    kronivo::Database &db = database->db();
    const int total = countOf(db, "SELECT COUNT(*) FROM HR_EMPTIMELOG");
    ASSERT_GT(total, 0);
    // The three lowest ids are marked as coming from the server; CountPunches then expects the
    // total and the total minus those three, e.g. 50 rows give (50, 47).
    ASSERT_TRUE(db.exec("UPDATE HR_EMPTIMELOG SET IsFromServer = 1 WHERE PK_EMPTIMELOGID IN "
                        "(SELECT PK_EMPTIMELOGID FROM HR_EMPTIMELOG ORDER BY PK_EMPTIMELOGID LIMIT 3)"));
    EXPECT_EQ(TdmTimeLogSyncMonitor::CountPunches(db), std::make_pair(total, total - 3));

    // The same counts through the worker, and the callback after them.
    TdmTimeLogSyncMonitor monitor(database->connectionText());
    std::pair<int, int> called{-1, -1};
    // The pair starts at -1 to mean "not yet called"; Refresh answers later, so waitFor keeps the
    // event loop running until the callback fills it.
    monitor.SetCallback([&](TdmTimeLogSyncMonitor *, int t, int l) { called = {t, l}; });
    monitor.Refresh();
    ASSERT_TRUE(waitFor([&] { return called.first >= 0; }));
    EXPECT_EQ(called, std::make_pair(total, total - 3));
    EXPECT_EQ(monitor.TotalCount(), total);

    TDbsyncMonitor replication;
    // With no connection set, the replication monitor reports no update log and a log count of -1.
    EXPECT_FALSE(replication.HasUpdateLog());
    EXPECT_EQ(replication.GetLogCount(), -1);
    replication.SetConnection(&db);
    EXPECT_TRUE(replication.HasUpdateLog());
    // On the demonstration database the update log is expected to hold as many entries as there
    // are punches, none of them sent.
    EXPECT_EQ(replication.GetLogCount(), total);
    EXPECT_EQ(replication.GetSentCount(), 0);
    QString error;
    EXPECT_TRUE(replication.DeleteOrphanFingerprints(&error)) << error.toStdString();
    // Dropping the table while the connection stays set sends all three queries down their -1 or
    // false path.
    ASSERT_TRUE(db.exec("DROP TABLE VLM_UPDATELOG"));
    EXPECT_FALSE(replication.HasUpdateLog());
    EXPECT_EQ(replication.GetLogCount(), -1);
    EXPECT_EQ(replication.GetSentCount(), -1);

    // A default-constructed Database is not open, and CountPunches answers (0, 0) for it rather
    // than -1.
    kronivo::Database closed;
    EXPECT_EQ(TdmTimeLogSyncMonitor::CountPunches(closed), std::make_pair(0, 0));
}

// A global, because the message handler below is a capture-less lambda passed as a plain function
// pointer.
QStringList s_cleanerLog;

TEST_F(MonitorsTest, CleanersOwnConnectionFailingIsLoggedOncePerConnectionNeverShownInABox)
{
    s_cleanerLog.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &text) { s_cleanerLog << text; });
    TVLMInitConfig ini(QDir(homeFolder()).filePath("DB.ini"));
    // The connection names absent.sqlite under the home folder, the file the cleaner is expected
    // to fail on.
    ini.SetConnString("Provider=SQLite;Data Source=" + QDir(homeFolder()).filePath("absent.sqlite"));
    TDMDBConns module(ini);
    TVLMADOConnection connection(module);
    TdmDBCleaner cleaner;
    cleaner.SetConnection(&connection);
    int ticks = 0;
    QObject::connect(&cleaner, &TdmDBCleaner::TickDone, [&] { ++ticks; });
    // Two ticks, each awaited through TickDone, so a second failure on the same connection can be
    // seen not to log again.
    for (int i = 1; i <= 2; ++i) {
        cleaner.Tick();
        ASSERT_TRUE(waitFor([&] { return ticks == i; }));
    }
    qInstallMessageHandler(previous);
    EXPECT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();
    // After two failing ticks exactly one logged line names the file, and no prompt was shown for
    // either.
    ASSERT_EQ(s_cleanerLog.filter("absent.sqlite").size(), 1) << s_cleanerLog.join('\n').toStdString();
}

} // namespace
