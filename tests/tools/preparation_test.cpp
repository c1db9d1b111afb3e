#include "dbprep/account.h"
#include "dbprep/dbini.h"
#include "dbprep/democompany.h"
#include "dbprep/preparation.h"
#include "dbprep/referencedata.h"

#include "support/prepareddatabase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace kronivo;
using namespace kronivo::dbprep;
using kronivo::test::PreparedBackendTest;

namespace {

QStringList dumpOf(const ConnectionString &connection)
{
    Database db = Database::open(connection);
    EXPECT_TRUE(db.isOpen()) << db.errorString().toStdString();
    QString error;
    const QStringList lines = dumpDatabase(db, mainSchema(), &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return lines;
}

int countOf(Database &db, const QString &query)
{
    QSqlQuery q = db.query(query);
    EXPECT_TRUE(q.next()) << query.toStdString() << ": " << db.errorString().toStdString();
    return q.value(0).toInt();
}

class PreparationTest : public PreparedBackendTest {};

// The same command gives the same rows, and both dialects hold the same.
TEST_P(PreparationTest, DemoIsTheSameEveryTimeAndOnEveryBackend)
{
    ASSERT_NO_FATAL_FAILURE(prepare(DatabaseKind::Demo));
    QTemporaryDir home;
    QString file, error;
    ASSERT_TRUE(prepareInHome(DatabaseKind::Demo, home.path(), &file, &error)) << error.toStdString();
    const QStringList here = dumpOf(testDatabase().connection());
    EXPECT_GT(here.size(), 5000);
    EXPECT_EQ(here, dumpOf(ConnectionString::forSQLite(file)));
}

TEST_P(PreparationTest, ASecondPreparationIsRefusedAndLeavesTheDataAlone)
{
    QString error;
    ASSERT_TRUE(prepareDatabase(DatabaseKind::Initial, testDatabase().connection(), &error)) << error.toStdString();
    const QStringList before = dumpOf(testDatabase().connection());
    for (DatabaseKind kind : {DatabaseKind::Blank, DatabaseKind::Demo}) {
        EXPECT_FALSE(prepareDatabase(kind, testDatabase().connection(), &error));
        EXPECT_TRUE(error.contains(QStringLiteral("already holds tables"))) << error.toStdString();
    }
    EXPECT_EQ(dumpOf(testDatabase().connection()), before);
}

// What each kind holds beyond the schema.
TEST_P(PreparationTest, EachKindHoldsItsRows)
{
    struct Expectation {
        DatabaseKind kind;
        int summaryTypes, leaveTypes, employees, holidays;
        bool calendar, punches;
    } const expectations[] = {
        {DatabaseKind::Blank, 0, 0, 0, 0, false, false},
        {DatabaseKind::Initial, 11, 5, 0, 0, true, false},
        {DatabaseKind::Demo, 11, 5, kDemoEmployees, 8, true, true},
    };
    const int calendarDays = int(QDate(kCalendarFirstYear, 1, 1).daysTo(QDate(kCalendarLastYear, 12, 31))) + 1;
    for (const Expectation &e : expectations) {
        SCOPED_TRACE(kindName(e.kind).toStdString());
        test::TestDatabase::Status status;
        QString message, error;
        auto target = test::TestDatabase::create(GetParam(), &status, &message);
        ASSERT_TRUE(target) << message.toStdString();
        ASSERT_TRUE(prepareDatabase(e.kind, target->connection(), &error)) << error.toStdString();
        Database &db = target->db();
        EXPECT_EQ(countOf(db, QStringLiteral("SELECT MAX(Version) FROM VLM_SCHEMAVERSION")), 2);
        EXPECT_EQ(countOf(db, QStringLiteral("SELECT COUNT(*) FROM HR_EMPATTNSUMTYPE")), e.summaryTypes);
        EXPECT_EQ(countOf(db, QStringLiteral("SELECT COUNT(*) FROM HR_EMPLEAVETYPE")), e.leaveTypes);
        EXPECT_EQ(countOf(db, QStringLiteral("SELECT COUNT(*) FROM HR_EMP")), e.employees);
        EXPECT_EQ(countOf(db, QStringLiteral("SELECT COUNT(*) FROM GB_CALENDAR WHERE IsHoliday = 1")), e.holidays);
        EXPECT_EQ(countOf(db, QStringLiteral("SELECT COUNT(*) FROM GB_CALENDAR")), e.calendar ? calendarDays : 0);
        EXPECT_EQ(countOf(db, QStringLiteral("SELECT COUNT(*) FROM HR_EMPTIMELOG")) > 0, e.punches);
        if (e.kind == DatabaseKind::Initial) {
            // Keys given explicitly must not block the next generated one.
            ASSERT_TRUE(db.query(QStringLiteral("INSERT INTO HR_EMPLEAVETYPE (LeaveCode) VALUES ('X')")).isActive())
                << db.errorString().toStdString();
            EXPECT_EQ(countOf(db, QStringLiteral("SELECT MAX(PK_EMPLeaveTypeID) FROM HR_EMPLEAVETYPE")), 7);
            EXPECT_EQ(countOf(db, QStringLiteral("SELECT COUNT(*) FROM HR_EMPATTNSUMTYPE WHERE PK_ATTNTypeID = 9 "
                                                 "AND Description = 'ลางาน' AND DescriptionEN = 'Vacation & Time-Off'")),
                      1);
        }
    }
}

KRONIVO_INSTANTIATE_BACKENDS(PreparationTest);

// The demonstration punches carry the cases the engine has to cope with.
TEST(DemoCompany, PunchesHoldTheUntidyCasesOfRealTerminals)
{
    QTemporaryDir home;
    QString file, error;
    ASSERT_TRUE(prepareInHome(DatabaseKind::Demo, home.path(), &file, &error)) << error.toStdString();
    Database db = Database::open(ConnectionString::forSQLite(file));
    ASSERT_TRUE(db.isOpen());
    const struct {
        const char *what;
        const char *query;
    } cases[] = {
        {"duplicates seconds apart",
         "SELECT COUNT(*) FROM HR_EMPTIMELOG a JOIN HR_EMPTIMELOG b ON a.EMPDeviceCode = b.EMPDeviceCode "
         "AND b.PK_EMPTIMELOGID = a.PK_EMPTIMELOGID + 1 AND (julianday(b.WorkTime) - julianday(a.WorkTime)) * 86400 < 60"},
        {"punches just after midnight", "SELECT COUNT(*) FROM HR_EMPTIMELOG WHERE substr(WorkTime, 12, 2) = '00'"},
        {"day-shift days with one punch only (a missing out)",
         "SELECT COUNT(*) FROM (SELECT EMPDeviceCode, substr(WorkTime, 1, 10) d, COUNT(*) n FROM HR_EMPTIMELOG "
         "WHERE CAST(EMPDeviceCode AS INTEGER) <= 1035 GROUP BY 1, 2 HAVING n = 1)"},
        {"half-day leave", "SELECT COUNT(*) FROM HR_EMPLEAVE WHERE LeavePeriodType = 2"},
        {"whole-day leave", "SELECT COUNT(*) FROM HR_EMPLEAVE WHERE LeavePeriodType = 0"},
        {"night shift crossing midnight", "SELECT COUNT(*) FROM HR_EMPSHIFTDETAIL WHERE In1 > Out1"},
        {"overtime past 18:00", "SELECT COUNT(*) FROM HR_EMPTIMELOG WHERE substr(WorkTime, 12, 2) BETWEEN '18' AND '20'"},
    };
    for (const auto &c : cases)
        EXPECT_GT(countOf(db, QString::fromUtf8(c.query)), 0) << c.what;
    // Nobody punches before joining or on a holiday.
    EXPECT_EQ(countOf(db, QStringLiteral("SELECT COUNT(*) FROM HR_EMPTIMELOG l JOIN HR_EMP e ON e.DeviceCode = l.EMPDeviceCode "
                                         "WHERE l.WorkTime < e.StartDate")),
              0);
    EXPECT_EQ(countOf(db, QStringLiteral("SELECT COUNT(*) FROM HR_EMPTIMELOG l JOIN GB_CALENDAR c "
                                         "ON c.PK_Date = substr(l.WorkTime, 1, 10) || ' 00:00:00.000' WHERE c.IsHoliday = 1 "
                                         "AND substr(l.WorkTime, 12, 2) BETWEEN '07' AND '19'")),
              0);
}

TEST(DbIni, KeepsOtherEntriesAndIsPrivate)
{
    QTemporaryDir home;
    const QString path = QDir(home.path()).filePath(QStringLiteral("DB.ini"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("; kept comment\r\n[general]\r\nConnString=old\r\nconnStringEncrypted=1\r\nLocalConnString=Provider=SQLite;Data Source=cache.db\r\n");
    }
    QString error;
    ASSERT_TRUE(writeDbIniConnection(home.path(), QStringLiteral("Provider=SQLite;Data Source=/x/new.sqlite"),
                                     QStringLiteral("DBDemo"), &error))
        << error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("; kept comment")));
    EXPECT_TRUE(text.contains(QStringLiteral("LocalConnString=Provider=SQLite;Data Source=cache.db")));
    EXPECT_TRUE(text.contains(QStringLiteral("connStringEncrypted=0")));
    EXPECT_TRUE(text.contains(QStringLiteral("[Temp]\nDBDemo=Provider=SQLite;Data Source=/x/new.sqlite")));
    EXPECT_FALSE(text.contains(QStringLiteral("old")));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(readDbIniConnection(home.path(), &error), QStringLiteral("Provider=SQLite;Data Source=/x/new.sqlite"));
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files), QStringList{QStringLiteral("DB.ini")}) << "no temporary file left";
}

// The run command calls the program exactly so.
TEST(KronivoDbProgram, PreparesTheDemoInAHomeAndGivesItsAccount)
{
    // build/tests/tools/tools_tests -> build/tools/kronivo-db
    const QString buildDir = qEnvironmentVariable("KRONIVO_BUILD_DIR",
                                                  QCoreApplication::applicationDirPath() + QStringLiteral("/../.."));
    const QString program = QDir(buildDir).absoluteFilePath(QStringLiteral("tools/kronivo-db"));
    if (!QFile::exists(program))
        GTEST_SKIP() << "kronivo-db is not built at " << program.toStdString();
    QTemporaryDir home;
    auto run = [&](const QStringList &arguments, QString *output) {
        QProcess process;
        process.start(program, arguments);
        EXPECT_TRUE(process.waitForFinished(60000));
        *output = QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
        return process.exitCode();
    };
    QString output;
    ASSERT_EQ(run({QStringLiteral("demo"), QStringLiteral("--home"), home.path()}, &output), 0) << output.toStdString();
    ASSERT_EQ(run({QStringLiteral("account"), QStringLiteral("--home"), home.path()}, &output), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("\nemployees: 50\n"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("\ndepartments: 2\n"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("\nshifts: 2\n"))) << output.toStdString();
    EXPECT_EQ(run({QStringLiteral("demo"), QStringLiteral("--home"), home.path()}, &output), 1);
    EXPECT_TRUE(output.contains(QStringLiteral("already exists"))) << output.toStdString();
    EXPECT_EQ(run({QStringLiteral("account"), QStringLiteral("--connection"),
                   QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\demo.mdb")},
                  &output),
              1);
    EXPECT_TRUE(output.contains(QStringLiteral("Access (Jet)"))) << output.toStdString();
}

} // namespace
