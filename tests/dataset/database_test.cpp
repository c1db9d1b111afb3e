/*
 * Tests the Database connection wrapper against each configured backend and against SQLite files
 * made on disk. It checks the dialect, TransactionScope commit and rollback, the driver's error
 * text and read-only connections, then the SQLite file setup: WAL journal, foreign keys, busy
 * timeout and owner-only file modes. It also checks files that are refused with their bytes
 * unchanged, and that no password appears in a refusal. Last come files moved or removed under an
 * open connection, and commits refused by a full disk, for both TransactionScope and
 * SaveTransaction. The helpers modeOf, bytesOf and writePlainSqlite build and inspect those files
 * outside Database.
 */
#include "dataset/connection/database.h"
#include "dataset/rows/databaseerror.h"
#include "dataset/writes/savetransaction.h"
#include "dataset/writes/transaction.h"

#include "support/fulldisk.h"
#include "support/testdatabase.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>
#include <gtest/gtest.h>

#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kronivo;
using kronivo::test::BackendTest;

namespace {

class DatabaseTest : public BackendTest {
protected:
    // Returns -1 when the query gives no row, so a failed query is never mistaken for an empty
    // table.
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

// The first scope ends without commit and its insert is gone, so the count is 0. The second
// commits ID 2, and a repeat commit returns false. ID 3 is then written outside any transaction.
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
    // A separate connection sees 2 rows (IDs 2 and 3), so both the commit and the statement after
    // it are visible outside the connection that wrote them.
    Database other = testDatabase().openAnother();
    ASSERT_TRUE(other.isOpen()) << other.errorString().toStdString();
    QSqlQuery q = other.query(QStringLiteral("SELECT COUNT(*) FROM T"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);
}

TEST_P(DatabaseTest, ReportsAFailedStatementWithTheDriversText)
{
    // The error text has to name the missing table, compared regardless of case.
    EXPECT_FALSE(db().exec(QStringLiteral("SELECT * FROM NO_SUCH_TABLE")));
    EXPECT_TRUE(db().errorString().contains(QStringLiteral("NO_SUCH_TABLE"), Qt::CaseInsensitive))
        << db().errorString().toStdString();
}

// An import source is only read: a copy nobody may write still opens, and
// any write through the connection is refused.
TEST_P(DatabaseTest, AReadOnlyConnectionReadsButNeverWrites)
{
    ASSERT_TRUE(db().exec(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY)"))) << db().errorString().toStdString();
    ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO T (ID) VALUES (1)"))) << db().errorString().toStdString();
    // The reader opens the same database as the fixture, with Content::Any.
    Database reader = Database::open(testDatabase().connection(), Database::OpenMode::ReadOnly, Database::Content::Any);
    ASSERT_TRUE(reader.isOpen()) << reader.errorString().toStdString();
    QSqlQuery q = reader.query(QStringLiteral("SELECT COUNT(*) FROM T"));
    ASSERT_TRUE(q.next()) << reader.errorString().toStdString();
    EXPECT_EQ(q.value(0).toInt(), 1);
    q.finish();
    // The write is refused with a message mentioning "read", and the fixture's own count stays at
    // 1.
    EXPECT_FALSE(reader.exec(QStringLiteral("INSERT INTO T (ID) VALUES (2)")));
    EXPECT_TRUE(reader.errorString().contains(QStringLiteral("read"), Qt::CaseInsensitive)) << reader.errorString().toStdString();
    EXPECT_EQ(count(), 1);
}

KRONIVO_INSTANTIATE_BACKENDS(DatabaseTest);

// A file created by Database::open is in WAL mode, has foreign keys on and uses a busy timeout of
// exactly kSqliteBusyTimeoutMs.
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

// Keeps only the permission bits (mask 0777). It returns 0 when stat fails, so a missing file
// never matches an expected mode such as 0600.
unsigned modeOf(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 0777 : 0u;
}

// Returns an empty array for a path it cannot read, such as a folder. Before and after then
// compare equal for such paths too.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An SQLite file as another program (or SQLite's own shell) makes it: in
// the rollback journal mode SQLite starts in.
void writePlainSqlite(const QString &file, const QStringList &statements)
{
    {
        // Uses a plain QSQLITE connection under its own name, without Database, so the file keeps
        // SQLite's default rollback journal.
        QSqlDatabase plain = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plain-sqlite"));
        plain.setDatabaseName(file);
        ASSERT_TRUE(plain.open());
        QSqlQuery q(plain);
        // An ASSERT here only leaves this helper, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE.
        for (const QString &statement : statements)
            ASSERT_TRUE(q.exec(statement)) << statement.toStdString();
        q.finish();
        plain.close();
    }
    // Runs after the block has destroyed plain and q, because Qt's removeDatabase expects no
    // QSqlDatabase or query to still use the name.
    QSqlDatabase::removeDatabase(QStringLiteral("plain-sqlite"));
}

// Password verifiers and fingerprint templates live in the database.
TEST(DatabaseOpen, ANewDatabaseAndItsJournalFilesAreReadableByTheirOwnerOnly)
{
    // After a write in WAL mode the -wal and -shm files exist, and each of them, like the
    // database, is mode 0600.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("new.sqlite"));
    Database db = Database::open(ConnectionString::forSQLite(file), Database::OpenMode::CreateIfMissing);
    ASSERT_TRUE(db.isOpen()) << db.errorString().toStdString();
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY)")));
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO T VALUES (1)")));
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        ASSERT_TRUE(QFile::exists(file + suffix)) << suffix.toStdString();
        EXPECT_EQ(modeOf(file + suffix), 0600u) << suffix.toStdString();
    }
    // The folder stays at 0700, so only the files' modes were set.
    EXPECT_EQ(modeOf(dir.path()), 0700u) << "the folder keeps its own mode";
}

// What is not one of the suite's databases is looked at, not changed, and
// refused with what it is.
TEST(DatabaseOpen, AFileThatIsNotTheSuitesDatabaseIsRefusedUnchanged)
{
    // Every case is tried under both MustExist and CreateIfMissing. Each must be refused with its
    // own message, keep its bytes and gain no -wal file.
    QTemporaryDir dir;
    const QString foreign = dir.filePath(QStringLiteral("foreign.sqlite"));
    // Another program's database, in the rollback journal mode SQLite starts in.
    ASSERT_NO_FATAL_FAILURE(writePlainSqlite(foreign, {QStringLiteral("CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT)"),
                                                       QStringLiteral("INSERT INTO notes (text) VALUES ('kept')")}));
    // Writes the given bytes, none for the empty case, and returns the path so the case table can
    // use it directly.
    const auto put = [&](const char *name, const QByteArray &bytes) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    struct Case {
        const char *name;
        QString file;
        const char *message;
    } const cases[] = {
        {"an empty file", put("empty.sqlite", {}), "is empty"},
        {"a text file", put("notes.txt", "[General]\nconnString=x\n"), "not an SQLite database"},
        {"another program's database", foreign, "another program"},
        {"a folder", dir.path(), "is a folder"},
    };
    for (const Case &c : cases) {
        for (Database::OpenMode mode : {Database::OpenMode::MustExist, Database::OpenMode::CreateIfMissing}) {
            SCOPED_TRACE(c.name);
            const QByteArray before = bytesOf(c.file);
            Database db = Database::open(ConnectionString::forSQLite(c.file), mode);
            EXPECT_FALSE(db.isOpen());
            EXPECT_TRUE(db.errorString().contains(QString::fromLatin1(c.message))) << db.errorString().toStdString();
            EXPECT_EQ(bytesOf(c.file), before);
            EXPECT_FALSE(QFile::exists(c.file + QStringLiteral("-wal")));
        }
    }
    // Whoever means to read any database says so.
    Database any = Database::open(ConnectionString::forSQLite(foreign), Database::OpenMode::MustExist, Database::Content::Any);
    // The same foreign file opens once the caller passes Content::Any.
    EXPECT_TRUE(any.isOpen()) << any.errorString().toStdString();
}

// A named pipe as the database file would block whoever opens it until a
// writer comes: it is refused as found. The test holds the pipe open for
// writing, so that even a reader that tries it does not wait.
TEST(DatabaseOpen, ANamedPipeIsRefusedAsNotARegularFile)
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("db.sqlite"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // O_RDWR and O_NONBLOCK let the test hold the FIFO open itself without waiting for another
    // end.
    const int writer = ::open(QFile::encodeName(pipe).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    // ReadOnly is tried as well, so a refusal made only for writing modes would not pass.
    for (Database::OpenMode mode : {Database::OpenMode::MustExist, Database::OpenMode::ReadOnly}) {
        Database db = Database::open(ConnectionString::forSQLite(pipe), mode);
        EXPECT_FALSE(db.isOpen());
        EXPECT_TRUE(db.errorString().contains(QStringLiteral("not a regular file"))) << db.errorString().toStdString();
    }
    ::close(writer);
}

// A database in the rollback journal mode (a copy, an older file) opened
// to be read keeps its mode and its bytes.
TEST(DatabaseOpen, ReadingOnlyLeavesTheFileAsItWas)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("copy.sqlite"));
    // The file is written in rollback journal mode and holds version 7 in the schema version
    // table.
    ASSERT_NO_FATAL_FAILURE(
        writePlainSqlite(file, {QStringLiteral("CREATE TABLE %1 (Version INTEGER)").arg(QLatin1String(kSchemaVersionTable)),
                                QStringLiteral("INSERT INTO %1 VALUES (7)").arg(QLatin1String(kSchemaVersionTable))}));
    // All write permission is removed, so the file can be opened only without writing to it.
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QByteArray before = bytesOf(file);
    {
        Database db = Database::open(ConnectionString::forSQLite(file), Database::OpenMode::ReadOnly);
        ASSERT_TRUE(db.isOpen()) << db.errorString().toStdString();
        QSqlQuery q = db.query(QStringLiteral("SELECT Version FROM %1").arg(QLatin1String(kSchemaVersionTable)));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 7);
        q = db.query(QStringLiteral("PRAGMA journal_mode"));
        ASSERT_TRUE(q.next());
        // A read-only open leaves the journal mode "delete" and does not switch it to WAL.
        EXPECT_EQ(q.value(0).toString().toLower(), QStringLiteral("delete"));
    }
    // The bytes are the same and no -wal file appeared, so the open wrote nothing.
    EXPECT_EQ(bytesOf(file), before);
    EXPECT_FALSE(QFile::exists(file + QStringLiteral("-wal")));
}

// The cases are a missing SQLite file, an Access provider, a PostgreSQL server on port 1, an
// unknown SSL Mode and a Schema holding a semicolon. Each is refused with its reason, and
// "Secret1" never appears in the message.
TEST(DatabaseOpen, RefusalsSayWhyAndNeverShowThePassword)
{
    QTemporaryDir dir;
    struct Case {
        QString connection;
        QString expectedInMessage;
    } cases[] = {
        {QStringLiteral("Provider=SQLite;Data Source=") + dir.filePath(QStringLiteral("missing.sqlite")),
         QStringLiteral("does not exist")},
        {QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\x.mdb;Jet OLEDB:Database Password=Secret1"),
         QStringLiteral("Access")},
        {QStringLiteral("Provider=PostgreSQL;Host=127.0.0.1;Port=1;Database=x;User ID=u;Password=Secret1"),
         QStringLiteral("Cannot open")},
        {QStringLiteral("Provider=PostgreSQL;Host=127.0.0.1;Database=x;Password=Secret1;SSL Mode=sometimes"),
         QStringLiteral("SSL Mode")},
        {QStringLiteral("Provider=PostgreSQL;Database=x;Password=Secret1;Schema=\"a; DROP TABLE x\""), QStringLiteral("Schema")},
    };
    for (const Case &c : cases) {
        Database db = Database::open(c.connection);
        EXPECT_FALSE(db.isOpen()) << c.connection.toStdString();
        EXPECT_TRUE(db.errorString().contains(c.expectedInMessage)) << db.errorString().toStdString();
        EXPECT_FALSE(db.errorString().contains(QStringLiteral("Secret1"))) << db.errorString().toStdString();
    }
}

// SQLite names its journal after the path: a file moved or removed while a
// program writes takes the program's commits away from everybody who opens
// the name. A commit then fails and the connection counts as lost, so
// that whoever holds it opens the name again; once the file is back under
// its name, all is as before.
TEST(DatabaseFileMoved, ACommitIsRefusedAndTheConnectionCountsAsLost)
{
    // The file is renamed, removed, or renamed and then copied back, which puts a different file
    // under the same name. Only removal leaves nothing to put back, so restorable is false for it
    // alone.
    const struct {
        const char *name;
        bool restorable;
        std::function<bool(const QString &file)> move;
    } cases[] = {
        {"renamed", true, [](const QString &file) { return QFile::rename(file, file + QStringLiteral(".moved")); }},
        {"removed", false, [](const QString &file) { return QFile::remove(file); }},
        {"replaced by a copy", true,
         [](const QString &file) {
             return QFile::rename(file, file + QStringLiteral(".moved")) && QFile::copy(file + QStringLiteral(".moved"), file);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("kept.sqlite"));
        Database db = Database::open(ConnectionString::forSQLite(file), Database::OpenMode::CreateIfMissing);
        ASSERT_TRUE(db.isOpen()) << db.errorString().toStdString();
        ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY)")));
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO T (ID) VALUES (1)")));
        // Before the move, no moved-file error is reported and the connection is not broken.
        EXPECT_EQ(db.movedFileError(), QString());
        EXPECT_FALSE(db.connectionBroken());
        {
            TransactionScope tx(db.sql());
            ASSERT_TRUE(tx.isActive()) << tx.errorString().toStdString();
            ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO T (ID) VALUES (2)")));
            // The move happens after the insert of ID 2 and before the commit, so the commit is
            // the first step to meet the moved file.
            ASSERT_TRUE(c.move(file));
            EXPECT_FALSE(tx.commit());
            EXPECT_TRUE(tx.errorString().contains(QStringLiteral("was moved or removed"))) << tx.errorString().toStdString();
        }
        // After the refusal, movedFileError names the path and connectionBroken is true, telling
        // the holder to open the name again.
        EXPECT_TRUE(db.movedFileError().contains(file)) << db.movedFileError().toStdString();
        EXPECT_TRUE(db.connectionBroken());
        if (!c.restorable)
            continue;
        // Removes whatever now sits at the name, which is the copy in the third case, and puts the
        // original back. Both flags then clear without reopening, and the count of 1 shows that ID
        // 2 was rolled back.
        QFile::remove(file);
        ASSERT_TRUE(QFile::rename(file + QStringLiteral(".moved"), file));
        EXPECT_EQ(db.movedFileError(), QString());
        EXPECT_FALSE(db.connectionBroken());
        QSqlQuery q = db.query(QStringLiteral("SELECT COUNT(*) FROM T"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 1) << "the refused commit was rolled back";
    }
}

// A window's save of its rows (SaveTransaction) is refused the same way.
TEST(DatabaseFileMoved, ASaveIsRefused)
{
    // SaveTransaction reports a refused commit by throwing EDatabaseError and not through a return
    // value. After the file is put back, the count of 0 shows that the insert was undone.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("saved.sqlite"));
    Database db = Database::open(ConnectionString::forSQLite(file), Database::OpenMode::CreateIfMissing);
    ASSERT_TRUE(db.isOpen()) << db.errorString().toStdString();
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY)")));
    QString refusal;
    try {
        SaveTransaction save(db.sql());
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO T (ID) VALUES (1)")));
        ASSERT_TRUE(QFile::rename(file, file + QStringLiteral(".moved")));
        save.commit();
    } catch (const EDatabaseError &e) {
        refusal = e.message();
    }
    EXPECT_TRUE(refusal.contains(QStringLiteral("was moved or removed"))) << refusal.toStdString();
    ASSERT_TRUE(QFile::rename(file + QStringLiteral(".moved"), file));
    QSqlQuery q = db.query(QStringLiteral("SELECT COUNT(*) FROM T"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
}

// SQLite keeps a moved file's journal files under the old name as it
// closes, with what the log still held. The last connection of the program
// writes that into the file, wherever it is now, and leaves nothing under
// the old name: a database put there later holds its own rows only.
TEST(DatabaseFileMoved, ClosingLeavesNothingUnderTheOldNameAndTheRowsGoWithTheFile)
{
    // later.sqlite is made and closed first with an empty T. Then db writes row 1 to kept.sqlite
    // while a second connection holds the same file open.
    const struct {
        const char *name;
        bool renamed;
    } cases[] = {{"renamed", true}, {"removed", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("kept.sqlite"));
        const QString away = file + QStringLiteral(".moved");
        const QString later = dir.filePath(QStringLiteral("later.sqlite"));
        {
            Database other = Database::open(ConnectionString::forSQLite(later), Database::OpenMode::CreateIfMissing);
            ASSERT_TRUE(other.exec(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY)")))
                << other.errorString().toStdString();
        }
        Database db = Database::open(ConnectionString::forSQLite(file), Database::OpenMode::CreateIfMissing);
        ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY)"))) << db.errorString().toStdString();
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO T (ID) VALUES (1)")));
        Database second = Database::open(ConnectionString::forSQLite(file), Database::OpenMode::MustExist,
                                         Database::Content::Any);
        ASSERT_TRUE(second.isOpen()) << second.errorString().toStdString();
        ASSERT_TRUE(c.renamed ? QFile::rename(file, away) : QFile::remove(file));
        db.close();
        // The old name still has its -wal file here, because the second connection is still open.
        EXPECT_TRUE(QFileInfo::exists(file + QStringLiteral("-wal"))) << "the other connection still works on it";
        second.close();
        // Once the last connection closes, the folder holds no journal files under the old name.
        // For "removed" it holds only later.sqlite.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).join(u' ').toStdString(),
                  c.renamed ? "kept.sqlite.moved later.sqlite" : "later.sqlite");
        if (c.renamed) {
            // The moved file holds row 1, so closing wrote the row into the file at its new place.
            Database moved = Database::open(ConnectionString::forSQLite(away), Database::OpenMode::MustExist,
                                            Database::Content::Any);
            QSqlQuery q = moved.query(QStringLiteral("SELECT COUNT(*) FROM T"));
            ASSERT_TRUE(q.next()) << moved.errorString().toStdString();
            EXPECT_EQ(q.value(0).toInt(), 1) << "the row committed before the move is in the moved file";
        }
        // A copy of the empty later.sqlite put at the old name must show 0 rows, which proves that
        // no leftover journal was applied to it.
        ASSERT_TRUE(QFile::copy(later, file));
        Database next = Database::open(ConnectionString::forSQLite(file), Database::OpenMode::MustExist, Database::Content::Any);
        QSqlQuery q = next.query(QStringLiteral("SELECT COUNT(*) FROM T"));
        ASSERT_TRUE(q.next()) << next.errorString().toStdString();
        EXPECT_EQ(q.value(0).toInt(), 0) << "the database put at the name took a row of the one that left";
    }
}

// A commit the disk refuses says what failed, then why, for the engine's
// transactions and a window's save alike.
TEST(DatabaseOnAFullDisk, ACommitThatFailsSaysWhatFailedThenWhy)
{
    // install() must succeed first. Each test::FullDisk object makes the folder's writes fail only
    // while it lives, which here covers the commit alone.
    ASSERT_TRUE(test::FullDisk::install());
    QTemporaryDir dir;
    Database db = Database::open(ConnectionString::forSQLite(dir.filePath(QStringLiteral("full.sqlite"))),
                                 Database::OpenMode::CreateIfMissing);
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY)"))) << db.errorString().toStdString();
    // The engine's TransactionScope and SaveTransaction must both give this exact text: what
    // failed, then why.
    const QString said = QStringLiteral("Unable to commit transaction: database or disk is full");
    {
        TransactionScope tx(db.sql());
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO T (ID) VALUES (1)")));
        test::FullDisk full(dir.path());
        EXPECT_FALSE(tx.commit());
        EXPECT_EQ(tx.errorString().toStdString(), said.toStdString());
    }
    QString refusal;
    try {
        SaveTransaction save(db.sql());
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO T (ID) VALUES (2)")));
        test::FullDisk full(dir.path());
        save.commit();
    } catch (const EDatabaseError &e) {
        refusal = e.message();
    }
    EXPECT_EQ(refusal.toStdString(), said.toStdString());
}

} // namespace
