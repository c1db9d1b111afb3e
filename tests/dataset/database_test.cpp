#include "dataset/database.h"
#include "dataset/transaction.h"

#include "support/testdatabase.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

using namespace kronivo;
using kronivo::test::BackendTest;

namespace {

class DatabaseTest : public BackendTest {
protected:
    int count()
    {
        QSqlQuery q = db().query(QStringLiteral("SELECT COUNT(*) FROM T"));
        return q.next() ? q.value(0).toInt() : -1;
    }
};

TEST_P(DatabaseTest, OpensWithTheDialectOfItsProvider)
{
    EXPECT_TRUE(db().isOpen());
    EXPECT_EQ(dialect(), GetParam() == test::Backend::SQLite ? SqlDialect::SQLite : SqlDialect::PostgreSQL);
    EXPECT_EQ(dialectOf(db().sql()), dialect());
}

TEST_P(DatabaseTest, TransactionScopeCommitsOnlyWhenAskedAndRollsBackOtherwise)
{
    ASSERT_TRUE(db().exec(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY)"))) << db().errorString().toStdString();
    {
        TransactionScope tx(db().sql());
        ASSERT_TRUE(tx.isActive()) << tx.errorString().toStdString();
        ASSERT_TRUE(db().query(QStringLiteral("INSERT INTO T (ID) VALUES (?)"), {1}).isActive());
        // leaves the scope without commit: an early return or a failed step
    }
    EXPECT_EQ(count(), 0);
    {
        TransactionScope tx(db().sql());
        ASSERT_TRUE(db().query(QStringLiteral("INSERT INTO T (ID) VALUES (?)"), {2}).isActive());
        EXPECT_TRUE(tx.commit()) << tx.errorString().toStdString();
        EXPECT_FALSE(tx.commit()); // a second commit is an error, not a new transaction
    }
    EXPECT_EQ(count(), 1);
    // A statement after the scope is outside any transaction again.
    ASSERT_TRUE(db().query(QStringLiteral("INSERT INTO T (ID) VALUES (?)"), {3}).isActive());
    Database other = testDatabase().openAnother();
    ASSERT_TRUE(other.isOpen()) << other.errorString().toStdString();
    QSqlQuery q = other.query(QStringLiteral("SELECT COUNT(*) FROM T"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);
}

TEST_P(DatabaseTest, ReportsAFailedStatementWithTheDriversText)
{
    EXPECT_FALSE(db().exec(QStringLiteral("SELECT * FROM NO_SUCH_TABLE")));
    EXPECT_TRUE(db().errorString().contains(QStringLiteral("NO_SUCH_TABLE"), Qt::CaseInsensitive))
        << db().errorString().toStdString();
}

KRONIVO_INSTANTIATE_BACKENDS(DatabaseTest);

TEST(DatabaseOpen, SqliteConnectionIsSetUpForSharedUse)
{
    QTemporaryDir dir;
    Database db = Database::open(ConnectionString::forSQLite(dir.filePath(QStringLiteral("a.sqlite"))),
                                 Database::OpenMode::CreateIfMissing);
    ASSERT_TRUE(db.isOpen()) << db.errorString().toStdString();
    QSqlQuery q = db.query(QStringLiteral("PRAGMA journal_mode"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString().toLower(), QStringLiteral("wal"));
    q = db.query(QStringLiteral("PRAGMA foreign_keys"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    q = db.query(QStringLiteral("PRAGMA busy_timeout"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), kSqliteBusyTimeoutMs);
}

TEST(DatabaseOpen, RefusalsSayWhyAndNeverShowThePassword)
{
    QTemporaryDir dir;
    struct Case {
        QString connection;
        QString expectedInMessage;
    } cases[] = {
        {QStringLiteral("Provider=SQLite;Data Source=") + dir.filePath(QStringLiteral("missing.sqlite")), QStringLiteral("does not exist")},
        {QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\x.mdb;Jet OLEDB:Database Password=Secret1"), QStringLiteral("Access")},
        {QStringLiteral("Provider=PostgreSQL;Host=127.0.0.1;Port=1;Database=x;User ID=u;Password=Secret1"), QStringLiteral("Cannot open")},
        {QStringLiteral("Provider=PostgreSQL;Host=127.0.0.1;Database=x;Password=Secret1;SSL Mode=sometimes"), QStringLiteral("SSL Mode")},
        {QStringLiteral("Provider=PostgreSQL;Database=x;Password=Secret1;Schema=\"a; DROP TABLE x\""), QStringLiteral("Schema")},
    };
    for (const Case &c : cases) {
        Database db = Database::open(c.connection);
        EXPECT_FALSE(db.isOpen()) << c.connection.toStdString();
        EXPECT_TRUE(db.errorString().contains(c.expectedInMessage)) << db.errorString().toStdString();
        EXPECT_FALSE(db.errorString().contains(QStringLiteral("Secret1"))) << db.errorString().toStdString();
    }
}

} // namespace
