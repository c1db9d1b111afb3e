/*
 * Tests database preparation in two ways: in-process through prepareDatabase and prepareInHome,
 * and by running the built kronivo-db program. The per-backend cases check that the demo comes out
 * the same on every run and in both SQLite and the fixture's backend, that a second preparation is
 * refused, what rows each kind holds, and that a failing further step undoes everything. The
 * standalone cases check the demo punches with SQLite queries, byte-exact rewriting of DB.ini, and
 * the program's file modes, home lookup, refused targets and cleanup after failure. dumpOf and
 * countOf read results back, and runKronivoDb starts the program with KRONIVO_HOME set or removed.
 */
#include "dataset/schema/migration.h"
#include "dbprep/account.h"
#include "dbprep/dbini.h"
#include "dbprep/democompany.h"
#include "dbprep/preparation.h"
#include "dbprep/referencedata.h"
#include "demofingerprints.h"
#include "framework/config/initconfig.h"

#include "support/prepareddatabase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <gtest/gtest.h>

#include <optional>

#include <sys/stat.h>

using namespace kronivo;
using namespace kronivo::dbprep;
using kronivo::test::PreparedBackendTest;

namespace {

// Opens its own connection and dumps the whole database with mainSchema(). An open or dump failure
// is recorded as a failed expectation, and whatever dumpDatabase returned is still handed back for
// comparison.
QStringList dumpOf(const ConnectionString &connection)
{
    Database db = Database::open(connection);
    EXPECT_TRUE(db.isOpen()) << db.errorString().toStdString();
    QString error;
    const QStringList lines = dumpDatabase(db, mainSchema(), &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return lines;
}

// Returns the first column of the first row as an int. If the query yields no row, the expectation
// fails and the value, read from an unpositioned QSqlQuery, comes out as 0.
int countOf(Database &db, const QString &query)
{
    QSqlQuery q = db.query(query);
    EXPECT_TRUE(q.next()) << query.toStdString() << ": " << db.errorString().toStdString();
    return q.value(0).toInt();
}

// Adds nothing of its own. prepare(), testDatabase() and GetParam() come from PreparedBackendTest,
// and the TEST_P cases are instantiated through KRONIVO_INSTANTIATE_BACKENDS.
class PreparationTest : public PreparedBackendTest {};

// The same command gives the same rows, and both dialects hold the same.
TEST_P(PreparationTest, DemoIsTheSameEveryTimeAndOnEveryBackend)
{
    // The fixture's database is prepared on the current backend, while prepareInHome makes a
    // second demo in a temporary home and returns its SQLite file. The two dumps are compared line
    // by line, so any difference in rows or values shows.
    ASSERT_NO_FATAL_FAILURE(prepare(DatabaseKind::Demo));
    QTemporaryDir home;
    QString file, error;
    ASSERT_TRUE(prepareInHome(DatabaseKind::Demo, home.path(), &file, &error)) << error.toStdString();
    const QStringList here = dumpOf(testDatabase().connection());
    // More than 5000 lines keeps two nearly empty dumps from passing as equal.
    EXPECT_GT(here.size(), 5000);
    EXPECT_EQ(here, dumpOf(ConnectionString::forSQLite(file)));
}

TEST_P(PreparationTest, ASecondPreparationIsRefusedAndLeavesTheDataAlone)
{
    QString error;
    // The first preparation is Initial. Blank and Demo must then both fail with "already holds
    // tables", and the dump taken afterwards must equal the one taken before.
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
    // One row of expected counts per kind: Blank holds only the schema, Initial adds the reference
    // rows and the calendar, and Demo adds a second shift, employees, holidays and punches.
    struct Expectation {
        DatabaseKind kind;
        int summaryTypes, leaveTypes, shifts, payPeriodTypes, employees, holidays;
        bool calendar, punches;
    } const expectations[] = {
        {DatabaseKind::Blank, 0, 0, 0, 0, 0, 0, false, false},
        {DatabaseKind::Initial, 11, 5, 1, 2, 0, 0, true, false},
        {DatabaseKind::Demo, 11, 5, 2, 2, kDemoEmployees, 8, true, true},
    };
    // Counts the calendar days inclusively, hence the +1. For example, years 2020 to 2021 give
    // daysTo = 730, plus 1 = 731, since 2020 is a leap year.
    const int calendarDays = int(QDate(kCalendarFirstYear, 1, 1).daysTo(QDate(kCalendarLastYear, 12, 31))) + 1;
    for (const Expectation &e : expectations) {
        SCOPED_TRACE(kindName(e.kind).toStdString());
        test::TestDatabase::Status status;
        QString message, error;
        // Each kind gets a fresh database on the same backend instead of the fixture's, because a
        // database that already holds tables refuses another preparation.
        auto target = test::TestDatabase::create(GetParam(), &status, &message);
        ASSERT_TRUE(target) << message.toStdString();
        ASSERT_TRUE(prepareDatabase(e.kind, target->connection(), &error)) << error.toStdString();
        Database &db = target->db();
        // Even Blank must be migrated to the latest schema version.
        EXPECT_EQ(countOf(db, QStringLiteral("SELECT MAX(Version) FROM VLM_SCHEMAVERSION")),
                  SchemaMigrator::forMainDatabase().latestVersion());
        EXPECT_EQ(countOf(db, QStringLiteral("SELECT COUNT(*) FROM HR_EMPATTNSUMTYPE")), e.summaryTypes);
        EXPECT_EQ(countOf(db, QStringLiteral("SELECT COUNT(*) FROM HR_EMPLEAVETYPE")), e.leaveTypes);
        EXPECT_EQ(countOf(db, QStringLiteral("SELECT COUNT(*) FROM HR_EMPSHIFT")), e.shifts);
        EXPECT_EQ(countOf(db, QStringLiteral("SELECT COUNT(*) FROM HR_EMPSHIFTDETAIL")), 7 * e.shifts) << "a row a weekday";
        EXPECT_EQ(countOf(db, QStringLiteral("SELECT COUNT(*) FROM HR_PAYRLMSCHTYPE")), e.payPeriodTypes);
        EXPECT_EQ(countOf(db, QStringLiteral("SELECT COUNT(*) FROM HR_EMP")), e.employees);
        EXPECT_EQ(countOf(db, QStringLiteral("SELECT COUNT(*) FROM GB_CALENDAR WHERE IsHoliday = 1")), e.holidays);
        EXPECT_EQ(countOf(db, QStringLiteral("SELECT COUNT(*) FROM GB_CALENDAR")), e.calendar ? calendarDays : 0);
        // Only whether punches exist is compared, not how many.
        EXPECT_EQ(countOf(db, QStringLiteral("SELECT COUNT(*) FROM HR_EMPTIMELOG")) > 0, e.punches);
        if (e.kind == DatabaseKind::Initial) {
            // Keys given explicitly must not block the next generated one.
            ASSERT_TRUE(db.query(QStringLiteral("INSERT INTO HR_EMPLEAVETYPE (LeaveCode) VALUES ('X')")).isActive())
                << db.errorString().toStdString();
            // MAX is read after the keyless insert, so 7 is the key the database generated for
            // 'X'. A key generator left behind the preparation's explicit keys would have
            // collided, and the insert asserted above would have failed.
            EXPECT_EQ(countOf(db, QStringLiteral("SELECT MAX(PK_EMPLeaveTypeID) FROM HR_EMPLEAVETYPE")), 7);
            // Requires type 9 to carry both descriptions exactly as written, the Thai one and the
            // English one.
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
    // The demo is read from its SQLite file, which is why the case queries can use SQLite's
    // julianday and substr.
    QTemporaryDir home;
    QString file, error;
    ASSERT_TRUE(prepareInHome(DatabaseKind::Demo, home.path(), &file, &error)) << error.toStdString();
    Database db = Database::open(ConnectionString::forSQLite(file));
    ASSERT_TRUE(db.isOpen());
    // Each case counts the rows showing one pattern and needs at least one. The patterns are:
    // consecutive log keys of one device code under 60 seconds apart (julianday difference × 86400
    // gives seconds), hour "00" in characters 12–13 of WorkTime, single-punch days for device
    // codes up to 1035, leave period types 2 and 0, a shift detail whose In1 is later than Out1,
    // and hours 18 to 20.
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
    // Holiday punches are looked for only between hours 07 and 19, so punches at other hours, such
    // as the ends of night shifts, are not counted. The calendar key is matched as the date
    // followed by ' 00:00:00.000'.
    EXPECT_EQ(countOf(db, QStringLiteral("SELECT COUNT(*) FROM HR_EMPTIMELOG l JOIN GB_CALENDAR c "
                                         "ON c.PK_Date = substr(l.WorkTime, 1, 10) || ' 00:00:00.000' WHERE c.IsHoliday = 1 "
                                         "AND substr(l.WorkTime, 12, 2) BETWEEN '07' AND '19'")),
              0);
}

// DB.ini is the installation's: a preparation adds its [Temp] entry and
// names the main database only where none is named yet.
TEST(DbIni, RecordsThePreparedDatabaseAndNeverMovesTheMainConnection)
{
    // One connection text serves every case. recordPreparedDatabase writes it under [Temp] as
    // DBDemo, and also as the main connection when none is named yet.
    const QString prepared = QStringLiteral("Provider=SQLite;Data Source=/x/new.sqlite");
    const QByteArray thaiCp874 = "\xca\xc7\xd1\xca\xb4\xd5"; // "สวัสดี" in code page 874
    // before is the file's content, or nullopt for no file; after is the exact bytes expected. The
    // cases show the rules: the existing line endings are kept, a lower-case [general] header is
    // found, comments and other keys are untouched, an empty connString is filled in place, and
    // [Temp] is appended after a blank line.
    struct Case {
        const char *name;
        std::optional<QByteArray> before;
        bool madeMain;
        QByteArray after;
    } const cases[] = {
        {"no DB.ini yet", std::nullopt, true,
         "[General]\nconnString=Provider=SQLite;Data Source=/x/new.sqlite\n\n[Temp]\nDBDemo=Provider=SQLite;Data "
         "Source=/x/new.sqlite\n"},
        {"a main database named",
         "; kept comment\r\n[general]\r\nConnString=Provider=SQLite;Data "
         "Source=site.sqlite\r\nLocalConnString=Provider=SQLite;Data Source=cache.db\r\n",
         false,
         "; kept comment\r\n[general]\r\nConnString=Provider=SQLite;Data "
         "Source=site.sqlite\r\nLocalConnString=Provider=SQLite;Data Source=cache.db\r\n"
         "\r\n[Temp]\r\nDBDemo=Provider=SQLite;Data Source=/x/new.sqlite\r\n"},
        {"a header with a comment, in code page 874",
         "[General] ; main database\r\n; " + thaiCp874 + "\r\nconnString=\r\nCompany=" + thaiCp874 + "\r\n", true,
         "[General] ; main database\r\n; " + thaiCp874 + "\r\nconnString=Provider=SQLite;Data Source=/x/new.sqlite\r\nCompany="
             + thaiCp874 + "\r\n\r\n[Temp]\r\nDBDemo=Provider=SQLite;Data Source=/x/new.sqlite\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir home;
        const QString path = QDir(home.path()).filePath(QStringLiteral("DB.ini"));
        if (c.before) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(*c.before);
        }
        QString error;
        // madeMain starts as the opposite of the expected value, so the check below passes only if
        // the call sets it.
        bool madeMain = !c.madeMain;
        ASSERT_TRUE(recordPreparedDatabase(home.path(), prepared, QStringLiteral("DBDemo"), &madeMain, &error))
            << error.toStdString();
        EXPECT_EQ(madeMain, c.madeMain);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), c.after);
        // Whatever existed before, the file must end up readable and writable by its owner alone.
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        // Every program reads the main connection kronivo-db left there.
        EXPECT_EQ(readDbIniConnection(home.path(), &error),
                  c.madeMain ? prepared
                             : QStringLiteral("Provider=SQLite;Data Source=") + home.filePath(QStringLiteral("site.sqlite")));
        // A relative Data Source such as site.sqlite is read back resolved against the home. The
        // rewrite must also leave no temporary file beside DB.ini.
        EXPECT_EQ(QDir(home.path()).entryList(QDir::Files), QStringList{QStringLiteral("DB.ini")}) << "no temporary file left";
    }
}

// A further step that fails undoes the whole preparation, on both databases.
TEST_P(PreparationTest, AFailingFurtherStepLeavesAnEmptyDatabaseThatCanBePreparedAgain)
{
    QString error;
    // Runs inside the preparation, after the demo rows are written, and fails with its own
    // message, which prepareDatabase must pass back unchanged.
    const PreparationStep failing = [](Database &db, QString *stepError) {
        EXPECT_TRUE(db.tableExists(QStringLiteral("HR_EMP"))) << "runs inside the preparation, after its rows";
        *stepError = QStringLiteral("the prints could not be enrolled");
        return false;
    };
    EXPECT_FALSE(prepareDatabase(DatabaseKind::Demo, testDatabase().connection(), &error, failing));
    EXPECT_EQ(error, QStringLiteral("the prints could not be enrolled"));
    // Not even the schema's tables may remain, and a Blank preparation must then succeed on the
    // same database.
    EXPECT_EQ(testDatabase().db().tableNames(), QStringList{});
    ASSERT_TRUE(prepareDatabase(DatabaseKind::Blank, testDatabase().connection(), &error)) << error.toStdString();
}

// build/tests/tools/tools_tests -> build/tools/kronivo-db
QString kronivoDbProgram()
{
    // KRONIVO_BUILD_DIR, when set, replaces the default build root.
    const QString buildDir = qEnvironmentVariable("KRONIVO_BUILD_DIR",
                                                  QCoreApplication::applicationDirPath() + QStringLiteral("/../.."));
    return QDir(buildDir).absoluteFilePath(QStringLiteral("tools/kronivo-db"));
}

// Runs kronivo-db; KRONIVO_HOME is set to kronivoHome (removed when empty).
int runKronivoDb(const QStringList &arguments, QString *output, const QString &kronivoHome = {})
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Removing KRONIVO_HOME when no home is given keeps the environment the tests run in from
    // choosing a home for the program.
    if (kronivoHome.isEmpty())
        env.remove(QStringLiteral("KRONIVO_HOME"));
    else
        env.insert(QStringLiteral("KRONIVO_HOME"), kronivoHome);
    process.setProcessEnvironment(env);
    process.start(kronivoDbProgram(), arguments);
    // Waits at most two minutes; a timeout is recorded as a failed expectation.
    EXPECT_TRUE(process.waitForFinished(120000));
    *output = QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
    return process.exitCode();
}

// The macro leaves out the final semicolon so the use site supplies it. Because GTEST_SKIP returns
// from the function, it belongs at the top of a test body.
#define KRONIVO_NEED_KRONIVO_DB()                                                                                                \
    if (!QFile::exists(kronivoDbProgram()))                                                                                      \
    GTEST_SKIP() << "kronivo-db is not built at " << kronivoDbProgram().toStdString()

// Every folder and file below `folder` (itself included), with its mode.
QStringList modesBelow(const QString &folder)
{
    QStringList modes;
    // lstat reports a symbolic link itself rather than its target, and paths it cannot read are
    // left out. The mode is masked to 07777 and printed as four octal digits, e.g. "0700
    // /tmp/x/site/demo".
    const auto add = [&modes](const QString &path) {
        struct stat info {};
        if (::lstat(QFile::encodeName(path).constData(), &info) == 0)
            modes << QStringLiteral("%1 %2").arg(info.st_mode & 07777, 4, 8, QLatin1Char('0')).arg(path);
    };
    add(folder);
    for (QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        add(it.next());
    return modes;
}

// The run command calls the program exactly so. What it makes is the
// owner's alone whatever the umask: another user who could replace DB.ini
// or a touch image could point the programs at a database of theirs or
// punch for someone.
TEST(KronivoDbProgram, PreparesTheDemoInAHomeAndGivesItsAccount)
{
    KRONIVO_NEED_KRONIVO_DB();
    QTemporaryDir temporary;
    const QString site = temporary.filePath(QStringLiteral("site"));
    const QString home = QDir(site).filePath(QStringLiteral("demo"));
    const auto run = [](const QStringList &arguments, QString *output) { return runKronivoDb(arguments, output); };
    QString output;
    // With umask 0, the modes the program sets itself show unmasked. Restoring the umask right
    // after the run keeps the rest of the process unaffected.
    const mode_t umask = ::umask(0);
    const int status = run({QStringLiteral("demo"), QStringLiteral("--home"), home}, &output);
    ::umask(umask);
    ASSERT_EQ(status, 0) << output.toStdString();
    // Walks from site, a folder the program had to create above home, so the folders it made along
    // the way are held to 0700 as well.
    const QStringList modes = modesBelow(site);
    EXPECT_TRUE(modes.contains("0700 " + QDir(home).filePath(QStringLiteral("touches")))) << modes.join('\n').toStdString();
    EXPECT_TRUE(modes.contains("0600 " + QDir(home).filePath(QStringLiteral("touches/touches.txt"))))
        << modes.join('\n').toStdString();
    for (const QString &entry : modes) {
        // mid(5) drops the four mode digits and the space, leaving the path.
        const QString path = entry.mid(5);
        EXPECT_TRUE(entry.startsWith(QFileInfo(path).isDir() ? QStringLiteral("0700 ") : QStringLiteral("0600 ")))
            << entry.toStdString();
    }
    // Each count is matched as a whole line between newlines, so "employees: 50" cannot match
    // inside a longer number.
    ASSERT_EQ(run({QStringLiteral("account"), QStringLiteral("--home"), home}, &output), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("\nemployees: 50\n"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("\ndepartments: 2\n"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("\nshifts: 2\n"))) << output.toStdString();
    // A second demo into the same home is refused and reported as already existing.
    EXPECT_EQ(run({QStringLiteral("demo"), QStringLiteral("--home"), home}, &output), 1);
    EXPECT_TRUE(output.contains(QStringLiteral("already exists"))) << output.toStdString();
    // An Access (Jet) connection is refused, and the message names that provider.
    EXPECT_EQ(run({QStringLiteral("account"), QStringLiteral("--connection"),
                   QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\demo.mdb")},
                  &output),
              1);
    EXPECT_TRUE(output.contains(QStringLiteral("Access (Jet)"))) << output.toStdString();
}

// The home every other program uses; a second database beside the main one.
TEST(KronivoDbProgram, UsesKronivoHomeAndLeavesTheMainConnectionAlone)
{
    KRONIVO_NEED_KRONIVO_DB();
    QTemporaryDir home;
    QString output;
    // Without --home, the program takes its home from KRONIVO_HOME. There it makes
    // kronivo-initial.sqlite and names it as the main connection.
    ASSERT_EQ(runKronivoDb({QStringLiteral("initial")}, &output, home.path()), 0) << output.toStdString();
    const QString initial = home.filePath(QStringLiteral("kronivo-initial.sqlite"));
    QString error;
    EXPECT_EQ(readDbIniConnection(home.path(), &error), ConnectionString::forSQLite(initial).toString());

    // Since a main database is named already, the demo is recorded only as [Temp] DBDemo, which
    // TVLMInitConfig reads back with ReadDBDemo.
    ASSERT_EQ(runKronivoDb({QStringLiteral("demo")}, &output, home.path()), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("already names a main database"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[Temp] DBDemo"))) << output.toStdString();
    EXPECT_EQ(readDbIniConnection(home.path(), &error), ConnectionString::forSQLite(initial).toString())
        << "the main connection still names the first database";
    EXPECT_EQ(TVLMInitConfig(home.filePath(QStringLiteral("DB.ini"))).ReadDBDemo(),
              ConnectionString::forSQLite(home.filePath(QStringLiteral("kronivo-demo.sqlite"))).toString());

    ASSERT_EQ(runKronivoDb({QStringLiteral("account")}, &output, home.path()), 0) << output.toStdString();
    // With neither --home nor KRONIVO_HOME, account fails, and its message names the variable.
    EXPECT_EQ(runKronivoDb({QStringLiteral("account")}, &output), 1);
    EXPECT_TRUE(output.contains(QStringLiteral("KRONIVO_HOME"))) << output.toStdString();
}

TEST(KronivoDbProgram, RefusesTargetsThatWouldLoseTheDatabaseOrItsData)
{
    KRONIVO_NEED_KRONIVO_DB();
    QTemporaryDir dir;
    const QString empty = dir.filePath(QStringLiteral("empty.sqlite"));
    {
        QFile f(empty);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Each target is refused with exit code 1 and a message containing the given fragment: an
    // in-memory database, two Data Source entries, or an existing zero-byte file.
    struct Case {
        const char *name;
        QString connection;
        const char *message;
    } const cases[] = {
        {"in memory", QStringLiteral("Provider=SQLite;Data Source=:memory:"), ":memory:"},
        {"a Data Source given twice",
         QStringLiteral("Provider=SQLite;Data Source=%1;Data Source=%2").arg(dir.filePath("a.sqlite"), dir.filePath("b.sqlite")),
         "more than once"},
        {"an empty file", QStringLiteral("Provider=SQLite;Data Source=") + empty, "is empty"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString output;
        EXPECT_EQ(runKronivoDb({QStringLiteral("blank"), QStringLiteral("--connection"), c.connection}, &output), 1);
        EXPECT_TRUE(output.contains(QString::fromLatin1(c.message))) << output.toStdString();
    }
    EXPECT_EQ(QFileInfo(empty).size(), 0) << "the empty file is left as it was";
    // Only the empty file remains, so neither a.sqlite nor b.sqlite was created.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("empty.sqlite")});
}

// A failed demo preparation leaves nothing behind, so the same command can run again.
TEST(KronivoDbProgram, DemoWithFingerprintsThatCannotBeEnrolledFailsAndLeavesNothing)
{
    KRONIVO_NEED_KRONIVO_DB();
    QTemporaryDir home, blankPrints;
    // The file names of an image set, without a fingerprint in them.
    QImage blank(300, 300, QImage::Format_Grayscale8);
    blank.fill(200);
    // Saves one uniform grey image under every file name demoFingerprintImage gives,
    // kDemoFingerprintEmployees fingers times kDemoImpressions impressions. The set is complete
    // but holds no fingerprint.
    for (int finger = 0; finger < kDemoFingerprintEmployees; ++finger)
        for (int impression = 1; impression <= kDemoImpressions; ++impression)
            ASSERT_TRUE(blank.save(demoFingerprintImage(blankPrints.path(), finger, impression)));
    struct Case {
        const char *name;
        QString folder;
        const char *message;
    } const cases[] = {
        {"a folder that does not exist", home.filePath(QStringLiteral("no-such-folder")), "does not exist"},
        {"prints that cannot be enrolled", blankPrints.path(), "could not be enrolled"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case runs twice; the second run would fail differently if the first had left a
        // database behind.
        for (int attempt = 0; attempt < 2; ++attempt) {
            QString output;
            EXPECT_EQ(runKronivoDb({QStringLiteral("demo"), QStringLiteral("--home"), home.path(),
                                    QStringLiteral("--fingerprints"), c.folder},
                                   &output),
                      1);
            EXPECT_TRUE(output.contains(QString::fromLatin1(c.message))) << output.toStdString();
            // Only files in the home itself are checked; folders and deeper entries are not.
            EXPECT_EQ(QDir(home.path()).entryList(QDir::Files), QStringList{}) << "attempt " << attempt;
        }
    }
}

} // namespace
