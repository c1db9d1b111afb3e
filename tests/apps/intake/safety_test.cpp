// What an import must never do, over both backends: copy a database into
// itself, however the destination is named, or leave the destination
// half-written when its process is killed at any moment of the copy.
#include "importfixture.h"
#include "intake/samedatabase.h"

#include "dbprep/account.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QThread>

#include <cstdio>

#include <unistd.h>

namespace {

using namespace kronivo;
using namespace kronivo::test;

// The same database as `connection`, reached by other names.
QList<ConnectionString> otherNamesOf(TestDatabase &database)
{
    QList<ConnectionString> names;
    const ConnectionString connection = database.connection();
    if (database.backend() == Backend::SQLite) {
        const QFileInfo file(connection.dataSource());
        // A second name of the file itself (a hard link) is no way in: no
        // database is opened while the file has more than one name.
        const QString hardLink = database.folder() + QStringLiteral("/hard-link.sqlite");
        EXPECT_EQ(::link(QFile::encodeName(file.filePath()).constData(), QFile::encodeName(hardLink).constData()), 0);
        const Database refused = Database::open(ConnectionString::forSQLite(hardLink), Database::OpenMode::ReadOnly);
        EXPECT_FALSE(refused.isOpen());
        EXPECT_TRUE(refused.errorString().contains(QStringLiteral("hard links"))) << refused.errorString().toStdString();
        EXPECT_TRUE(QFile::remove(hardLink));
        const QString symbolicLink = database.folder() + QStringLiteral("/symbolic-link.sqlite");
        EXPECT_TRUE(QFile::link(file.filePath(), symbolicLink));
        for (const QString &name : {symbolicLink, file.path() + QStringLiteral("/./") + file.fileName()})
            names << ConnectionString::forSQLite(name);
        return names;
    }
    QStringList hosts = {QStringLiteral("localhost"), QStringLiteral("127.0.0.2"), QStringLiteral("::ffff:127.0.0.1")};
    QSqlQuery socket = database.db().query(QStringLiteral("SELECT current_setting('unix_socket_directories')"));
    if (socket.next() && !socket.value(0).toString().isEmpty())
        hosts << socket.value(0).toString().section(u',', 0, 0).trimmed();
    for (const QString &host : hosts) {
        ConnectionString name = connection;
        name.setValue(ConnectionString::kHost, host);
        names << name;
    }
    return names;
}

class ImportIntoItself : public ::testing::TestWithParam<Backend> {};

// Every name that reaches the database is refused before anything is
// written; a name that does not reach it (a server listening on one
// address only) proves nothing and is passed over.
TEST_P(ImportIntoItself, IsRefusedHoweverTheDatabaseIsNamed)
{
    std::unique_ptr<TestDatabase> demo, other;
    KRONIVO_MAKE_DATABASE(makeDatabase(GetParam(), demo, dbprep::DatabaseKind::Demo));
    KRONIVO_MAKE_DATABASE(makeDatabase(GetParam(), other, dbprep::DatabaseKind::Blank));
    const QStringList before = dumpOf(demo->db());
    int reached = 0;
    for (const ConnectionString &name : otherNamesOf(*demo)) {
        SCOPED_TRACE(name.toDisplayString().toStdString());
        Database source = Database::open(name, Database::OpenMode::ReadOnly);
        if (!source.isOpen()) {
            EXPECT_EQ(GetParam(), Backend::PostgreSQL) << source.errorString().toStdString();
            continue;
        }
        ++reached;
        EXPECT_EQ(intake::compareDatabases(source, demo->db()), intake::Sameness::Same);
        const ImportRun run = runImport(source, demo->db());
        EXPECT_FALSE(run.ok);
        ASSERT_EQ(run.problems.size(), 1) << run.problems.join(u'\n').toStdString();
        EXPECT_TRUE(run.problems[0].contains(QStringLiteral("ฐานข้อมูลเดียวกัน"))) << run.problems[0].toStdString();
    }
    EXPECT_GE(reached, GetParam() == Backend::SQLite ? 2 : 3);
    EXPECT_EQ(firstDifference(dumpOf(demo->db()), before).toStdString(), "");
    // Another database beside it (PostgreSQL: another schema of the same
    // database) is another database.
    EXPECT_EQ(intake::compareDatabases(demo->db(), other->db()), intake::Sameness::Different);
}

KRONIVO_INSTANTIATE_BACKENDS(ImportIntoItself);

const char *const kChildSource = "KRONIVO_INTAKE_CHILD_SOURCE";
const char *const kChildDestination = "KRONIVO_INTAKE_CHILD_DESTINATION";
const char *const kChildMoment = "KRONIVO_INTAKE_CHILD_MOMENT";
const char *const kReached = "intake-child: reached";

// Waits for good at the moment it is told, the table being copied
// prefixed to record texts ("HR_EMPTIMEBILL ข้อมูลในตารางที่คัดลอกแล้ว 50%").
class StopAtMoment : public TVLMBaseProgressMan {
public:
    StopAtMoment(QString moment, QString *table, bool records)
        : m_moment(std::move(moment))
        , m_table(table)
        , m_records(records)
    {}
    void SetStatusText(const QString &text, bool reset) override
    {
        if (!m_records && text.startsWith(QStringLiteral("กำลังคัดลอกข้อมูลของตาราง ")))
            *m_table = text.section(u' ', 1);
        if ((m_records ? *m_table + u' ' + text : text) == m_moment) {
            std::printf("%s\n", kReached);
            std::fflush(stdout);
            for (;;)
                QThread::sleep(1);
        }
        TVLMBaseProgressMan::SetStatusText(text, reset);
    }

private:
    QString m_moment;
    QString *m_table;
    bool m_records;
};

// Run only by the kill test below, in a process of its own.
TEST(ImportChildProcess, CopiesUntilKilled)
{
    if (!qEnvironmentVariableIsSet(kChildSource))
        GTEST_SKIP() << "the kill test runs this in a process of its own";
    Database source = Database::open(qEnvironmentVariable(kChildSource), Database::OpenMode::ReadOnly);
    Database destination = Database::open(qEnvironmentVariable(kChildDestination));
    ASSERT_TRUE(source.isOpen()) << source.errorString().toStdString();
    ASSERT_TRUE(destination.isOpen()) << destination.errorString().toStdString();
    TVLMTableSchemaList schema;
    ASSERT_TRUE(BuildImportSchema(schema));
    QString table;
    StopAtMoment tables(qEnvironmentVariable(kChildMoment), &table, false);
    StopAtMoment records(qEnvironmentVariable(kChildMoment), &table, true);
    schema.SetTableProgress(&tables);
    schema.SetRecordProgress(&records);
    schema.Run(&source, &destination);
    FAIL() << "the moment never came";
}

class KilledImport : public ::testing::TestWithParam<Backend> {};

// The import's process is killed in the middle of the punches, once
// employees and most tables are written (and the destination's own rows
// deleted), and just before the commit: each time the destination is as it
// was. A whole import afterwards copies everything once.
TEST_P(KilledImport, LeavesTheDestinationAsItWasAtAnyMoment)
{
    std::unique_ptr<TestDatabase> demo, destination;
    KRONIVO_MAKE_DATABASE(makeDatabase(GetParam(), destination, dbprep::DatabaseKind::Initial));
    KRONIVO_MAKE_DATABASE(makeDatabase(Backend::SQLite, demo, dbprep::DatabaseKind::Demo));
    const QStringList before = dumpOf(destination->db());
    const QStringList moments = {
        QStringLiteral("HR_EMPTIMELOG ข้อมูลในตารางที่คัดลอกแล้ว 50%"),
        QStringLiteral("กำลังคัดลอกข้อมูลของตาราง HR_EMPLEAVE"),
        QStringLiteral("กำลังบันทึกข้อมูลลงฐานข้อมูลปลายทาง"),
    };
    for (const QString &moment : moments) {
        SCOPED_TRACE(moment.toStdString());
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kChildSource), demo->connectionText());
        environment.insert(QString::fromLatin1(kChildDestination), destination->connectionText());
        environment.insert(QString::fromLatin1(kChildMoment), moment);
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=ImportChildProcess.*")});
        ASSERT_TRUE(child.waitForStarted(60000));
        QByteArray output;
        while (!output.contains(kReached) && child.state() == QProcess::Running && child.waitForReadyRead(120000))
            output += child.readAll();
        ASSERT_TRUE(output.contains(kReached)) << output.toStdString();
        child.kill();
        ASSERT_TRUE(child.waitForFinished(60000));
        EXPECT_EQ(firstDifference(dumpOf(destination->db()), before).toStdString(), "");
    }
    const ImportRun whole = runImport(demo->db(), destination->db());
    ASSERT_TRUE(whole.ok) << whole.problems.join(u'\n').toStdString();
    EXPECT_EQ(tableCounts(destination->db()), tableCounts(demo->db()));
}

KRONIVO_INSTANTIATE_BACKENDS(KilledImport);

// The destination file moved away while the import writes: SQLite would
// put the import in a journal beside the old name, which the moved file
// never reads, and call it done. The import fails saying so, and once the
// file is back it holds what it held before.
TEST(ImportIntoAMovedFile, FailsAndTheFileKeepsWhatItHeld)
{
    std::unique_ptr<TestDatabase> demo, destination;
    KRONIVO_MAKE_DATABASE(makeDatabase(Backend::SQLite, destination, dbprep::DatabaseKind::Initial));
    KRONIVO_MAKE_DATABASE(makeDatabase(Backend::SQLite, demo, dbprep::DatabaseKind::Demo));
    const QStringList before = dumpOf(destination->db());
    const QString file = destination->connection().dataSource();
    const QString away = file + QStringLiteral(".moved");
    bool moved = false;
    const ImportRun run = runImport(demo->db(), destination->db(), true, {}, [&](const QString &text) {
        if (!moved && text.startsWith(QStringLiteral("กำลังคัดลอกข้อมูลของตาราง HR_EMPLEAVE")))
            moved = QFile::rename(file, away);
    });
    ASSERT_TRUE(moved);
    EXPECT_FALSE(run.ok);
    EXPECT_TRUE(run.problems.join(u'\n').contains(QStringLiteral("was moved or removed")))
        << run.problems.join(u'\n').toStdString();
    ASSERT_TRUE(QFile::rename(away, file));
    EXPECT_EQ(firstDifference(dumpOf(destination->db()), before).toStdString(), "");
}

} // namespace
