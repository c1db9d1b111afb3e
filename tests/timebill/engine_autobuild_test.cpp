// The unattended build over a period built before: the same rows as a reset
// then a build of every employee, and one build of a database at a time.

#include "dataset/writes/transaction.h"
#include "scenarios/companyfixture.h"
#include "support/fulldisk.h"
#include "timebill/engine/buildlock.h"
#include "timebill/engine/internal/periodstore.h"
#include "timebill/engine/timebillautobuild.h"
#include "timebill/engine/timebillresetdata.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>

#include <memory>
#include <utility>

namespace {

using namespace kronivo;
using namespace kronivo::engine;
using namespace enginescenario;

const TDateTime kToday = parseTime(QStringLiteral("2025-02-05 09:00"));

class UnattendedBuild : public CompanyDatabaseTest {
protected:
    // A build of the previous periods by an engine of its own, as each run
    // of the unattended build has.
    bool build(QString *error, bool *refused = nullptr, std::function<void()> beforeWriting = {},
               TimeBillBuildCounts *counts = nullptr)
    {
        TdmTimeBillMain engine(db());
        engine.SetNow(kToday);
        QString log;
        QTextStream stream(&log);
        TdmTimeBillAutoBuild autoBuild(engine, stream);
        autoBuild.SetConnectionText(testDatabase().connectionText());
        autoBuild.SetBeforeWriting(std::move(beforeWriting));
        const bool ok = autoBuild.Execute(TdmTimeBillAutoBuild::Which::Previous, counts);
        *error = autoBuild.ErrorString();
        if (refused)
            *refused = autoBuild.Refused();
        return ok;
    }

    void exec(const QString &statement, const QVariantList &values = {})
    {
        ASSERT_TRUE(db().query(statement, values).isActive()) << db().errorString().toStdString();
    }

    int count(const QString &table)
    {
        QSqlQuery q = db().query(QStringLiteral("SELECT COUNT(*) FROM ") + table);
        return q.next() ? q.value(0).toInt() : -1;
    }
};

// The build computes everybody before it resets anybody, as the reset will
// leave them: a new shift (the copy made again), another logical day and
// punches unprocessed again. Reset and built one by one, the rows are the
// same.
TEST_P(UnattendedBuild, OverABuiltPeriodGivesTheRowsOfAResetThenABuild)
{
    QString error;
    ASSERT_TRUE(build(&error)) << error.toStdString();
    const QString before = dump(db(), kWrittenTables);
    const auto time = [&](const char *text) {
        return toSqlValue(parseTime(QString::fromLatin1(text)), ColumnType::DateTime, dialect());
    };
    ASSERT_NO_FATAL_FAILURE(exec(QStringLiteral("UPDATE HR_EMPSHIFTDETAIL SET StartTime = ?, In1 = ? WHERE EMPSHIFTID = 1"),
                                 {time("2001-01-01 03:00"), time("2001-01-01 08:30")}));
    ASSERT_NO_FATAL_FAILURE(
        exec(QStringLiteral("INSERT INTO HR_EMPTIMELOG (SOURCEID, EMPDeviceCode, Source, Cancelled, WorkTime, "
                            "Processed, InOutFlag) VALUES (0, '1001', 'T1', 0, ?, 0, 0)"),
             {time("2025-01-16 04:10")}));
    ASSERT_TRUE(build(&error)) << error.toStdString();
    const QString rebuilt = dump(db(), kWrittenTables);
    EXPECT_NE(rebuilt.toStdString(), before.toStdString()) << "the changes make no difference to test";

    TdmTimeBillMain engine(db());
    engine.SetNow(kToday);
    TdmTimeBillResetData reset(engine);
    for (const auto &[type, periodId] : {std::pair{1, 1}, std::pair{2, 3}}) {
        std::vector<Employee> employees;
        PayPeriod period;
        bool found = false;
        ASSERT_TRUE(reset.OpenEmployees(type, employees) && engine.LoadPayPeriod(periodId, period, &found) && found);
        for (const Employee &employee : employees) {
            TransactionScope tx(db().sql());
            bool skipped = false;
            ASSERT_TRUE(reset.ResetEmployee(employee, period, TimeBillResetOptions{true, false, true, true, false}, &skipped))
                << reset.ErrorString().toStdString();
            ASSERT_FALSE(skipped) << "the first build made every copy";
            ASSERT_TRUE(tx.commit());
            ASSERT_TRUE(engine.BuildEmployeePeriod(employee, period, true)) << engine.ErrorString().toStdString();
        }
    }
    EXPECT_EQ(dump(db(), kWrittenTables).toStdString(), rebuilt.toStdString());
}

// Over a built period whose shift moved its logical days, the reset's
// marks and the build's are one write of a punch, not two.
TEST_P(UnattendedBuild, ARebuildWritesEachPunchOnce)
{
    QString error;
    ASSERT_TRUE(build(&error)) << error.toStdString();
    ASSERT_NO_FATAL_FAILURE(exec(QStringLiteral("UPDATE HR_EMPSHIFTDETAIL SET StartTime = ? WHERE EMPSHIFTID = 1"),
                                 {toSqlValue(parseTime(QStringLiteral("2001-01-01 03:00")), ColumnType::DateTime, dialect())}));
    const auto ddl = [&](const char *statement) { return db().exec(QString::fromLatin1(statement)); };
    ASSERT_TRUE(ddl("CREATE TABLE punch_writes (pk INTEGER)")) << db().errorString().toStdString();
    if (dialect() == SqlDialect::PostgreSQL) {
        ASSERT_TRUE(ddl("CREATE FUNCTION count_punch_write() RETURNS trigger AS $$ BEGIN INSERT INTO punch_writes VALUES "
                        "(NEW.PK_EMPTIMELOGID); RETURN NEW; END $$ LANGUAGE plpgsql")
                    && ddl("CREATE TRIGGER punch_written AFTER UPDATE ON HR_EMPTIMELOG FOR EACH ROW EXECUTE FUNCTION "
                           "count_punch_write()"))
            << db().errorString().toStdString();
    } else {
        ASSERT_TRUE(ddl("CREATE TRIGGER punch_written AFTER UPDATE ON HR_EMPTIMELOG BEGIN INSERT INTO punch_writes VALUES "
                        "(NEW.PK_EMPTIMELOGID); END"))
            << db().errorString().toStdString();
    }
    ASSERT_TRUE(build(&error)) << error.toStdString();
    EXPECT_GT(count(QStringLiteral("punch_writes")), 0) << "the rebuild wrote no punch to count";
    QSqlQuery twice = db().query(QStringLiteral("SELECT pk, COUNT(*) FROM punch_writes GROUP BY pk HAVING COUNT(*) > 1"));
    ASSERT_TRUE(twice.isActive()) << db().errorString().toStdString();
    int written = 0;
    while (twice.next())
        ++written;
    EXPECT_EQ(written, 0) << "punches written more than once";
}

// A reset that leaves a window inside the period to its caller takes the
// marks off the punches before and after it, and only those.
TEST_P(UnattendedBuild, AResetLeavesTheWindowItIsGivenAlone)
{
    QString error;
    ASSERT_TRUE(build(&error)) << error.toStdString();
    TdmTimeBillMain engine(db());
    TdmTimeBillResetData reset(engine);
    Employee employee;
    PayPeriod period;
    bool found = false;
    ASSERT_TRUE(engine.LoadEmployee(1, employee, &found) && found && engine.LoadPayPeriod(1, period, &found) && found);
    const Span kept{toMs(parseTime(QStringLiteral("2025-01-10 00:00"))), toMs(parseTime(QStringLiteral("2025-01-20 00:00")))};
    const auto processed = [&](bool inside) {
        QSqlQuery q = db().query(
            QStringLiteral("SELECT COUNT(*) FROM HR_EMPTIMELOG WHERE EMPDeviceCode = ? AND Processed = 1 AND (WorkTime >= ? AND "
                           "WorkTime < ?) = ?"),
            {employee.deviceCode, engine.Store().bindTime(kept.start), engine.Store().bindTime(kept.stop), inside});
        return q.next() ? q.value(0).toInt() : -1;
    };
    const int inside = processed(true);
    ASSERT_GT(inside, 0);
    ASSERT_GT(processed(false), 0);
    TransactionScope tx(db().sql());
    bool skipped = false;
    ASSERT_TRUE(reset.ResetEmployee(employee, period, TimeBillResetOptions{}, &skipped, &kept))
        << reset.ErrorString().toStdString();
    ASSERT_TRUE(tx.commit());
    EXPECT_FALSE(skipped);
    EXPECT_EQ(processed(true), inside);
    EXPECT_EQ(processed(false), 0);
}

TEST_P(UnattendedBuild, RunsOneAtATimeAndARefusedOneChangesNothing)
{
    Database other = testDatabase().openAnother();
    ASSERT_TRUE(other.isOpen()) << other.errorString().toStdString();
    TimeBillBuildLock held(other);
    ASSERT_TRUE(held.TryAcquire()) << held.ErrorString().toStdString();
    TimeBillBuildLock second(db());
    EXPECT_FALSE(second.TryAcquire());

    QString error;
    bool refused = false;
    EXPECT_FALSE(build(&error, &refused));
    EXPECT_TRUE(refused);
    EXPECT_TRUE(error.contains(QStringLiteral("another unattended build"))) << error.toStdString();
    EXPECT_EQ(count(QStringLiteral("HR_EMPTIMEBILL")), 0);
    EXPECT_EQ(count(QStringLiteral("HR_EMPSHIFTREFMASTER")), 0);

    held.Release();
    ASSERT_TRUE(build(&error, &refused)) << error.toStdString();
    EXPECT_FALSE(refused);
    EXPECT_EQ(count(QStringLiteral("HR_EMPTIMEBILL")), 4 * 31);
    EXPECT_TRUE(second.TryAcquire()) << "a finished build lets the next one in";
}

// Employees 1, 3 and 4 share a commit: a write refused for employee 3 (its
// punch marks, written after the time cards) leaves all three as they were,
// whether the commit writes employee by employee or as sets.
TEST_P(UnattendedBuild, ARefusedWriteLeavesEveryEmployeeOfItsCommitAsBefore)
{
    const QString before = dump(db(), kWrittenTables);
    const bool pg = dialect() == SqlDialect::PostgreSQL;
    ASSERT_TRUE(db().exec(pg ? QStringLiteral("ALTER TABLE HR_EMPTIMELOG ADD CONSTRAINT forced_failure "
                                              "CHECK (Processed = 0 OR EMPDeviceCode <> '1003')")
                             : QStringLiteral("CREATE TRIGGER forced_failure BEFORE UPDATE OF Processed ON HR_EMPTIMELOG "
                                              "WHEN NEW.Processed = 1 AND NEW.EMPDeviceCode = '1003' "
                                              "BEGIN SELECT RAISE(ABORT, 'forced failure'); END")))
        << db().errorString().toStdString();
    QString error;
    EXPECT_FALSE(build(&error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(dump(db(), kWrittenTables).toStdString(), before.toStdString());

    ASSERT_TRUE(db().exec(pg ? QStringLiteral("ALTER TABLE HR_EMPTIMELOG DROP CONSTRAINT forced_failure")
                             : QStringLiteral("DROP TRIGGER forced_failure")));
    ASSERT_TRUE(build(&error)) << error.toStdString();
    EXPECT_EQ(count(QStringLiteral("HR_EMPTIMEBILL")), 4 * 31);
}

// A punch stored between the computing and the writing: that employee is
// built again under its lock, the others keep their computed result, and
// a second build over it changes nothing.
TEST_P(UnattendedBuild, APunchStoredWhileComputingIsInTheResult)
{
    QString error;
    bool stored = false; // the hook runs once a period
    ASSERT_TRUE(build(&error, nullptr, [&] {
        if (std::exchange(stored, true))
            return;
        exec(QStringLiteral("INSERT INTO HR_EMPTIMELOG (SOURCEID, EMPDeviceCode, Source, Cancelled, WorkTime, Processed, "
                            "InOutFlag) VALUES (0, '1003', 'T1', 0, ?, 0, 0)"),
             {toSqlValue(parseTime(QStringLiteral("2025-01-16 12:05")), ColumnType::DateTime, dialect())});
    })) << error.toStdString();
    QSqlQuery placed = db().query(QStringLiteral("SELECT Processed FROM HR_EMPTIMELOG WHERE EMPDeviceCode = '1003' AND "
                                                 "WorkTime = ?"),
                                  {toSqlValue(parseTime(QStringLiteral("2025-01-16 12:05")), ColumnType::DateTime, dialect())});
    ASSERT_TRUE(placed.next());
    EXPECT_EQ(placed.value(0).toInt(), 1) << "the punch stored meanwhile was taken";
    placed.finish();
    const QString first = dump(db(), kWrittenTables);
    ASSERT_TRUE(build(&error)) << error.toStdString();
    EXPECT_EQ(dump(db(), kWrittenTables).toStdString(), first.toStdString());
}

// The threads reported are those the build ran, not the cap it may reach:
// a pay type of one employee starts no reader and is computed by the
// build's own thread.
TEST_P(UnattendedBuild, ReportsTheThreadsItRan)
{
    ASSERT_NO_FATAL_FAILURE(exec(QStringLiteral("UPDATE HR_EMP SET PaymentTypeID = 99 WHERE PK_EMPID IN (3, 4)")));
    QString error;
    TimeBillBuildCounts counts;
    ASSERT_TRUE(build(&error, nullptr, {}, &counts)) << error.toStdString();
    EXPECT_EQ(counts.employees, 2) << "one employee of each pay type";
    EXPECT_EQ(counts.threads, 1);
}

KRONIVO_INSTANTIATE_BACKENDS(UnattendedBuild);

class UnattendedBuildOnAFullDisk : public UnattendedBuild {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(test::FullDisk::install());
        UnattendedBuild::SetUp();
    }
};

// The disk under the database fills up once everybody is computed: the
// build's first commit fails, the build says so and the database is as it
// was; with room again the same build goes through.
TEST_P(UnattendedBuildOnAFullDisk, ACommitTheDiskRefusesFailsTheBuildAndChangesNothing)
{
    const QString before = dump(db(), kWrittenTables);
    std::unique_ptr<test::FullDisk> full;
    QString error;
    EXPECT_FALSE(build(&error, nullptr, [&] { full = std::make_unique<test::FullDisk>(testDatabase().folder()); }));
    // What failed, then why: not two sentences run together.
    EXPECT_TRUE(error.contains(QStringLiteral("Unable to commit transaction: database or disk is full"))) << error.toStdString();
    ASSERT_TRUE(full) << "the build never came to writing";
    full->makeRoom();
    EXPECT_EQ(dump(db(), kWrittenTables).toStdString(), before.toStdString());

    ASSERT_TRUE(build(&error)) << error.toStdString();
    EXPECT_EQ(count(QStringLiteral("HR_EMPTIMEBILL")), 4 * 31);
}

// SQLite writes after a move into a journal beside the old name, which the
// moved file never reads: a build whose file moved away fails, and its
// rows are as they were once the file is back.
class UnattendedBuildOnAFile : public UnattendedBuild {};

TEST_P(UnattendedBuildOnAFile, AFileMovedWhileItBuildsFailsTheBuild)
{
    const QString file = db().sql().databaseName();
    const QString away = file + QStringLiteral(".moved");
    QString error;
    bool moved = false;
    EXPECT_FALSE(build(&error, nullptr, [&] { moved = moved || QFile::rename(file, away); }));
    ASSERT_TRUE(moved);
    EXPECT_TRUE(error.contains(QStringLiteral("was moved or removed while the program worked on it"))) << error.toStdString();
    // A reading thread that opened the name after the move found nothing
    // there: SQLite made an empty file, which the open refused untouched.
    if (QFileInfo::exists(file)) {
        EXPECT_EQ(QFileInfo(file).size(), 0);
        ASSERT_TRUE(QFile::remove(file));
    }
    ASSERT_TRUE(QFile::rename(away, file));
    EXPECT_EQ(count(QStringLiteral("HR_EMPTIMEBILL")), 0) << "nothing of the build was committed";
    ASSERT_TRUE(build(&error)) << error.toStdString();
    EXPECT_EQ(count(QStringLiteral("HR_EMPTIMEBILL")), 4 * 31);
}

INSTANTIATE_TEST_SUITE_P(SQLite, UnattendedBuildOnAFullDisk, ::testing::Values(test::Backend::SQLite), test::backendName);
INSTANTIATE_TEST_SUITE_P(File, UnattendedBuildOnAFile, ::testing::Values(test::Backend::SQLite), test::backendName);

// A build reaching the database file through a symbolic link (or a path
// with "..") meets the lock of a build that opened it by its own name.
TEST(BuildLock, EveryNameOfTheDatabaseFileMeetsTheSameLock)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString real = folder.filePath(QStringLiteral("company.sqlite"));
    Database byName = Database::open(QStringLiteral("Provider=SQLite;Data Source=%1").arg(real),
                                     Database::OpenMode::CreateIfMissing);
    ASSERT_TRUE(byName.isOpen()) << byName.errorString().toStdString();
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    const QString link = folder.filePath(QStringLiteral("sub/link.sqlite"));
    ASSERT_TRUE(QFile::link(real, link));
    TimeBillBuildLock held(byName);
    ASSERT_TRUE(held.TryAcquire()) << held.ErrorString().toStdString();
    for (const QString &other : {link, folder.filePath(QStringLiteral("sub/../company.sqlite"))}) {
        Database reached = Database::open(QStringLiteral("Provider=SQLite;Data Source=%1").arg(other));
        ASSERT_TRUE(reached.isOpen()) << reached.errorString().toStdString();
        TimeBillBuildLock second(reached);
        EXPECT_FALSE(second.TryAcquire()) << other.toStdString();
        EXPECT_TRUE(second.ErrorString().contains(QStringLiteral("another unattended build"))) << other.toStdString();
    }
    held.Release();
    Database reached = Database::open(QStringLiteral("Provider=SQLite;Data Source=%1").arg(link));
    TimeBillBuildLock after(reached);
    EXPECT_TRUE(after.TryAcquire()) << "released, the lock lets the next build in";
}

} // namespace
