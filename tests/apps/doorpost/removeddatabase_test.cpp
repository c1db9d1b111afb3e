// The terminal's SQLite database removed while the terminal runs: punches
// from then on wait in the local cache, and once the terminal has ended
// cleanly nothing of the removed database is left under its name, so that
// a database put there later holds its own rows and no others.
#include "punchfixture.h"

#include "doorpost/punchroad/peers/timeioresult.h"
#include "doorpost/punchroad/process/timeman.h"

#include "dataset/schema/sqlvalue.h"
#include "dbprep/preparation.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace {

using namespace kronivo;

class RemovedDatabaseTest : public test::PunchRoadTest {};

TEST_P(RemovedDatabaseTest, NothingOfItStaysUnderItsNameForTheNextDatabaseThere)
{
    // Another copy of the company, to be put at the name afterwards.
    const QString later = QDir(m_database->folder()).filePath(QStringLiteral("later.sqlite"));
    QString error;
    ASSERT_TRUE(dbprep::prepareDatabase(dbprep::DatabaseKind::Demo, ConnectionString::forSQLite(later), &error))
        << error.toStdString();
    const auto staff = employees(1);
    enrol(staff[0].empId, 1, "K1");
    const QString file = m_database->connection().dataSource();
    db().close(); // from here on only the terminal has the file open
    makePeer();

    TVLMTimeIOProcessResult stored;
    punch("K1", stored);
    ASSERT_EQ(stored.StoreStatus, TGatelogDataStorage::ssStored) << stored.Message.toStdString();
    ASSERT_TRUE(QFile::remove(file));
    TVLMTimeMan::Instance().HoldAt(zu::encodeDateTime(2025, 4, 14, 17, 0, 0));
    TVLMTimeIOProcessResult cached;
    punch("K1", cached);
    EXPECT_TRUE(cached.Cached) << cached.Message.toStdString();
    QVector<int> pending;
    ASSERT_TRUE(m_peer->LocalCache().PendingIds(pending));
    EXPECT_EQ(pending.size(), 1);

    // A clean exit: the punch road goes with its connections.
    m_peer.reset();
    m_connection.reset();
    m_module.reset();
    for (const char *suffix : {"-wal", "-shm"})
        EXPECT_FALSE(QFileInfo::exists(file + QLatin1String(suffix))) << suffix;

    ASSERT_TRUE(QFile::copy(later, file));
    Database next = Database::open(ConnectionString::forSQLite(file));
    ASSERT_TRUE(next.isOpen()) << next.errorString().toStdString();
    QSqlQuery punches = next.query(
        QStringLiteral("SELECT COUNT(*) FROM HR_EMPTIMELOG WHERE EMPDeviceCode = ? AND WorkTime >= ?"),
        {staff[0].deviceCode, toSqlValue(zu::encodeDateTime(2025, 4, 14, 0, 0, 0), ColumnType::DateTime, SqlDialect::SQLite)});
    ASSERT_TRUE(punches.next()) << next.errorString().toStdString();
    EXPECT_EQ(punches.value(0).toInt(), 0) << "the database at the name took a punch of the removed one";
}

INSTANTIATE_TEST_SUITE_P(SQLite, RemovedDatabaseTest, ::testing::Values(test::Backend::SQLite), test::backendName);

} // namespace
