// An SQLite database shared by several processes: nothing one of them
// wrote is lost when another opens and closes the file, and one file has
// one name.

#include "dataset/connection/database.h"
#include "dataset/connection/sqlitefilehold.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>
#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

using namespace kronivo;

namespace {

const char *const kChildRole = "KRONIVO_SQLITE_CHILD";
const char *const kChildFile = "KRONIVO_SQLITE_CHILD_FILE";
// Generous: only a machine far past its load comes near it.
constexpr int kChildWaitMs = 60000;

bool insert(Database &db, const char *text)
{
    return db.exec(QStringLiteral("INSERT INTO Punches (Text) VALUES ('%1')").arg(QLatin1String(text)));
}

QStringList rowsOf(const QString &file)
{
    Database db = Database::open(ConnectionString::forSQLite(file), Database::OpenMode::MustExist, Database::Content::Any);
    QStringList rows;
    QSqlQuery q = db.query(QStringLiteral("SELECT Text FROM Punches ORDER BY ID"));
    while (q.next())
        rows << q.value(0).toString();
    return rows;
}

// Whether /proc/locks shows a lock of process `pid` on the file.
bool holdsLock(qint64 pid, const QString &file)
{
    struct stat info {};
    if (::stat(QFile::encodeName(file).constData(), &info) != 0)
        return false;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return false;
    const QString inode = QStringLiteral(":%1").arg(qulonglong(info.st_ino));
    for (const QByteArray &line : locks.readAll().split('\n')) {
        // "1: POSIX  ADVISORY  READ 1234 08:01:5678 1073741826 1073742335"
        const QStringList fields = QString::fromLatin1(line).simplified().split(u' ');
        if (fields.size() >= 6 && fields[1] == QLatin1String("POSIX") && fields[4].toLongLong() == pid
            && fields[5].endsWith(inode))
            return true;
    }
    return false;
}

class Child {
public:
    Child(const char *role, const QString &file)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kChildRole), QString::fromLatin1(role));
        env.insert(QString::fromLatin1(kChildFile), file);
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=SqliteChildProcess.Act")});
    }
    ~Child()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(kChildWaitMs);
        }
    }
    qint64 pid() const { return m_process.processId(); }
    // The child's next line that names one of its steps.
    QString awaitStep()
    {
        while (true) {
            while (m_process.canReadLine()) {
                const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
                if (line.startsWith(QLatin1String("step:")))
                    return line.mid(5);
            }
            if (!m_process.waitForReadyRead(kChildWaitMs))
                return QStringLiteral("(no answer: %1)").arg(m_process.errorString());
        }
    }
    void go() { m_process.write("go\n"); }
    // As a power cut or a crash ends it: nothing of its own is flushed.
    bool killed()
    {
        m_process.kill();
        return m_process.waitForFinished(kChildWaitMs);
    }
    bool finished()
    {
        m_process.closeWriteChannel();
        return m_process.waitForFinished(kChildWaitMs) && m_process.exitStatus() == QProcess::NormalExit
               && m_process.exitCode() == 0;
    }

private:
    QProcess m_process;
};

void step(const char *name)
{
    std::cout << "step:" << name << std::endl;
}

void awaitGo()
{
    std::string line;
    std::getline(std::cin, line);
}

// The other processes of the test below; skipped as an ordinary test.
TEST(SqliteChildProcess, Act)
{
    const QByteArray role = qgetenv(kChildRole);
    if (role.isEmpty())
        GTEST_SKIP() << "runs only as a process of SqliteAcrossProcesses";
    const QString file = qEnvironmentVariable(kChildFile);
    if (role == "writer") {
        // Two connections, as the terminal keeps (its main one and its sync
        // monitor); the second opened after the first has written.
        Database first = Database::open(ConnectionString::forSQLite(file), Database::OpenMode::MustExist, Database::Content::Any);
        ASSERT_TRUE(first.isOpen()) << first.errorString().toStdString();
        ASSERT_TRUE(insert(first, "before")) << first.errorString().toStdString();
        Database second = Database::open(ConnectionString::forSQLite(file), Database::OpenMode::MustExist,
                                         Database::Content::Any);
        ASSERT_TRUE(second.isOpen()) << second.errorString().toStdString();
        ASSERT_TRUE(insert(second, "between")) << second.errorString().toStdString();
        step("written");
        awaitGo();
        ASSERT_TRUE(insert(first, "after")) << first.errorString().toStdString();
        step("written again");
        awaitGo();
    } else {
        Database visit = Database::open(ConnectionString::forSQLite(file), Database::OpenMode::MustExist, Database::Content::Any);
        ASSERT_TRUE(visit.isOpen()) << visit.errorString().toStdString();
        QSqlQuery q = visit.query(QStringLiteral("SELECT COUNT(*) FROM Punches"));
        ASSERT_TRUE(q.next());
    }
}

// A program that writes while another opens and closes the same file (a
// desk logging in and out, the shell): its locks stay on the file the whole
// time, so the visitor never takes itself for the last user and deletes
// the WAL, and what the program wrote after the visit outlives it even
// when it is killed.
TEST(SqliteAcrossProcesses, RowsWrittenAroundAnotherProgramsVisitAreKept)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("shared.sqlite"));
    {
        Database db = Database::open(ConnectionString::forSQLite(file), Database::OpenMode::CreateIfMissing);
        ASSERT_TRUE(db.isOpen()) << db.errorString().toStdString();
        ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE Punches (ID INTEGER PRIMARY KEY, Text TEXT)")));
    }
    Child writer("writer", file);
    ASSERT_EQ(writer.awaitStep().toStdString(), "written");
    EXPECT_TRUE(holdsLock(writer.pid(), file)) << "an idle WAL connection holds a read lock on its database";

    Child visitor("visitor", file);
    ASSERT_TRUE(visitor.finished());
    EXPECT_TRUE(QFile::exists(file + QStringLiteral("-wal"))) << "the visitor was not the last user";
    EXPECT_TRUE(holdsLock(writer.pid(), file)) << "still locked after the visit";

    writer.go();
    ASSERT_EQ(writer.awaitStep().toStdString(), "written again");
    // What it wrote is in its WAL: the next program to open the file reads
    // it, provided nobody deleted that WAL meanwhile.
    ASSERT_TRUE(writer.killed());
    EXPECT_EQ(rowsOf(file).join(u',').toStdString(), "before,between,after");
}

// SQLite names the journal after the path: one file under two names would
// be two databases to it, and two writers would damage it.
TEST(SqliteFile, AFileWithSeveralNamesIsRefusedAndLeftAsItWas)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("company.sqlite"));
    {
        Database db = Database::open(ConnectionString::forSQLite(file), Database::OpenMode::CreateIfMissing);
        ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE Punches (ID INTEGER PRIMARY KEY, Text TEXT)")));
    }
    const QString other = dir.filePath(QStringLiteral("other-name.sqlite"));
    ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(other).constData()), 0);
    for (const QString &name : {file, other}) {
        for (Database::OpenMode mode : {Database::OpenMode::MustExist, Database::OpenMode::ReadOnly}) {
            Database db = Database::open(ConnectionString::forSQLite(name), mode);
            EXPECT_FALSE(db.isOpen()) << name.toStdString();
            EXPECT_TRUE(db.errorString().contains(QStringLiteral("2 names (hard links)"))) << db.errorString().toStdString();
        }
    }
    EXPECT_FALSE(QFile::exists(other + QStringLiteral("-wal")));
    ASSERT_TRUE(QFile::remove(other));
    Database db = Database::open(ConnectionString::forSQLite(file), Database::OpenMode::MustExist, Database::Content::Any);
    EXPECT_TRUE(db.isOpen()) << "one name again: " << db.errorString().toStdString();
}

// The build lock follows the file, not the name it was reached by: a file
// renamed under a running build is still locked under its new name.
TEST(SqliteFile, TheBuildLockFollowsTheFileNotItsName)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("company.sqlite"));
    {
        Database db = Database::open(ConnectionString::forSQLite(file), Database::OpenMode::CreateIfMissing);
        ASSERT_TRUE(db.isOpen()) << db.errorString().toStdString();
    }
    sqlitefile::Identity taken;
    QString error;
    ASSERT_EQ(sqlitefile::lockForBuild(file, &taken, &error), sqlitefile::BuildLock::Taken) << error.toStdString();
    const QString renamed = dir.filePath(QStringLiteral("renamed.sqlite"));
    ASSERT_TRUE(QFile::rename(file, renamed));
    sqlitefile::Identity second;
    EXPECT_EQ(sqlitefile::lockForBuild(renamed, &second, &error), sqlitefile::BuildLock::Busy);
    sqlitefile::unlockForBuild(taken);
    EXPECT_EQ(sqlitefile::lockForBuild(renamed, &second, &error), sqlitefile::BuildLock::Taken) << error.toStdString();
    sqlitefile::unlockForBuild(second);
    EXPECT_EQ(sqlitefile::lockForBuild(file, &second, &error), sqlitefile::BuildLock::Failed) << "no file by the old name";
}

} // namespace
