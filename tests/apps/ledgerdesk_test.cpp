// ledgerdesk run as a program: the unattended build over a database named
// by DB.ini in KRONIVO_HOME, its exit statuses and where its messages go; a
// build killed at any moment, and two builds at once.

#include "scenarios/scenariodata.h"
#include "support/prepareddatabase.h"
#include "support/privatecluster.h"
#include "timebill/engine/buildlock.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QThread>

#include <csignal>
#include <cstdio>
#include <functional>
#include <map>

#include <sys/stat.h>

namespace {

using namespace kronivo;

struct ProgramRun {
    int status = -1;
    QString out, err;
};

void startLedgerdesk(QProcess &process, const QStringList &arguments, const QString &home, const QString &today,
                     const QString &workingDirectory = {})
{
    process.setWorkingDirectory(workingDirectory);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KRONIVO_HOME"), home);
    env.insert(QStringLiteral("KRONIVO_TODAY"), today);
    env.remove(QStringLiteral("DISPLAY"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(KRONIVO_LEDGERDESK), arguments);
}

ProgramRun finished(QProcess &process)
{
    ProgramRun run;
    if (!process.waitForFinished(60000))
        return run;
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

ProgramRun ledgerdesk(const QStringList &arguments, const QString &home, const QString &today,
                      const QString &workingDirectory = {})
{
    QProcess process;
    startLedgerdesk(process, arguments, home, today, workingDirectory);
    return finished(process);
}

// A build held still once its log shows `lines` lines (the second: the
// first period is being built), while `meanwhile` runs, and then finished.
ProgramRun heldWhile(QProcess &process, int lines, const std::function<void()> &meanwhile)
{
    QByteArray out;
    while (out.count('\n') < lines && process.state() == QProcess::Running) {
        process.waitForReadyRead(100);
        out += process.readAllStandardOutput();
    }
    // Never a pid of 0: that would stop this test's own process group.
    const pid_t pid = process.state() == QProcess::Running ? pid_t(process.processId()) : 0;
    if (pid > 0)
        ::kill(pid, SIGSTOP);
    meanwhile();
    if (pid > 0)
        ::kill(pid, SIGCONT);
    ProgramRun run = finished(process);
    run.out.prepend(QString::fromUtf8(out));
    return run;
}

void writeDBIni(const QString &home, const QString &connection)
{
    QFile ini(home + QStringLiteral("/DB.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(QStringLiteral("[General]\nconnString=%1\n").arg(connection).toUtf8());
}

class LedgerdeskAuto : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::TestDatabase::Status status;
        QString message;
        database = test::TestDatabase::create(test::Backend::SQLite, &status, &message);
        ASSERT_TRUE(database) << message.toStdString();
        ASSERT_TRUE(database->createMainSchema(&message)) << message.toStdString();
        const QJsonObject input = enginescenario::readInput(enginescenario::scenarioFolder(QStringLiteral("company")), &message);
        ASSERT_TRUE(enginescenario::loadTables(database->db(), input, {}, &message)) << message.toStdString();
        ASSERT_NO_FATAL_FAILURE(writeDBIni(home.path(), database->connectionText()));
    }

    std::unique_ptr<test::TestDatabase> database;
    QTemporaryDir home;
};

TEST_F(LedgerdeskAuto, BuildsThePreviousPeriodsAndSaysWhatItBuilt)
{
    const ProgramRun run = ledgerdesk({QStringLiteral("/AUTO"), QStringLiteral("-prv")}, home.path(),
                                      QStringLiteral("2025-02-05"));
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("built 4 employee(s), 124 day(s)"))) << run.out.toStdString();
    // Each status with the registry's caption.
    EXPECT_TRUE(run.out.contains(QStringLiteral("status 1 มาทำงาน: 10 day(s)"))) << run.out.toStdString();
    // A day off without punches has no registry entry, yet is named.
    EXPECT_TRUE(run.out.contains(QRegularExpression(QStringLiteral("status 255 วันหยุดที่ไม่มีการลงเวลา: \\d+ day"))))
        << run.out.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
}

// Pay periods not generated for the day (or a wrong clock): the build does
// what it can, says so on standard error and still succeeds.
TEST_F(LedgerdeskAuto, WarnsOfATypeWithoutAPeriodForTheDay)
{
    const ProgramRun run = ledgerdesk({QStringLiteral("-auto")}, home.path(), QStringLiteral("2025-06-02"));
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    for (const char *type : {"type 1 (Monthly)", "type 2 (21st to 20th)"})
        EXPECT_TRUE(run.err.contains(QStringLiteral("warning: no pay period of %1 covers 2025-06-02").arg(QLatin1String(type))))
            << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("built 0 employee(s)"))) << run.out.toStdString();

    const ProgramRun previous = ledgerdesk({QStringLiteral("-auto"), QStringLiteral("-prv")}, home.path(),
                                           QStringLiteral("2025-01-10"));
    EXPECT_EQ(previous.status, 0) << previous.err.toStdString();
    EXPECT_TRUE(previous.err.contains(QStringLiteral("warning: type 1 (Monthly) has no pay period before")))
        << previous.err.toStdString();
    // The period by its number in its year, as the operator knows it (its
    // key is 3).
    EXPECT_TRUE(previous.out.contains(QStringLiteral("type 2 (21st to 20th): no period before period 1/2025, skipped")))
        << previous.out.toStdString();
}

TEST_F(LedgerdeskAuto, FailuresGoToStandardErrorWithAStatus)
{
    // A named pipe as the database would make the build wait for a writer for good.
    QTemporaryDir pipeHome;
    const QString pipe = pipeHome.filePath(QStringLiteral("kronivo.sqlite"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_NO_FATAL_FAILURE(writeDBIni(pipeHome.path(), QStringLiteral("Provider=SQLite;Data Source=") + pipe));
    const struct {
        const char *name;
        QStringList arguments;
        QString home;
        QString today;
        int status;
        const char *message;
    } cases[] = {
        {"windows, unreadable clock", {}, home.path(), QStringLiteral("05/02/2025"), 1, "KRONIVO_TODAY"},
        {"no DB.ini",
         {QStringLiteral("-auto")},
         home.path() + QStringLiteral("/none"),
         QStringLiteral("2025-02-05"),
         1,
         "DB.ini"},
        {"unreadable clock", {QStringLiteral("-auto")}, home.path(), QStringLiteral("05/02/2025"), 1, "KRONIVO_TODAY"},
        {"a named pipe as the database",
         {QStringLiteral("-auto")},
         pipeHome.path(),
         QStringLiteral("2025-02-05"),
         1,
         "not a regular file"},
    };
    for (const auto &c : cases) {
        const ProgramRun run = ledgerdesk(c.arguments, c.home, c.today);
        EXPECT_EQ(run.status, c.status) << c.name;
        EXPECT_TRUE(run.err.contains(QString::fromLatin1(c.message))) << c.name << ": " << run.err.toStdString();
    }
}

// A scheduled build starts in some other folder: a relative database file
// in DB.ini is the one beside DB.ini, and a DB.ini that cannot be read says so.
TEST_F(LedgerdeskAuto, FindsItsDatabaseBesideDBIniFromAnyFolder)
{
    const QString file = kronivo::ConnectionString::parse(database->connectionText()).dataSource();
    const QString relative = QDir(home.path()).relativeFilePath(file);
    ASSERT_TRUE(QDir::isRelativePath(relative));
    QFile ini(home.filePath(QStringLiteral("DB.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(QStringLiteral("[General]\nconnString=Provider=SQLite;Data Source=%1\n").arg(relative).toUtf8());
    ini.close();
    QTemporaryDir elsewhere;
    ProgramRun run = ledgerdesk({QStringLiteral("-auto"), QStringLiteral("-prv")}, home.path(), QStringLiteral("2025-02-05"),
                                elsewhere.path());
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("built 4 employee(s)"))) << run.out.toStdString();
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files), QStringList{}) << "no database made in the current folder";

    ASSERT_TRUE(ini.remove());
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("DB.ini")));
    run = ledgerdesk({QStringLiteral("-auto")}, home.path(), QStringLiteral("2025-02-05"));
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("Cannot read"))) << run.err.toStdString();
}

} // namespace

namespace {

using namespace kronivo;

// What the build writes of each employee (cards, summary, punch marks and
// the period's copy of the shift), by employee, keys left out.
std::map<int, QString> rowsByEmployee(Database &db)
{
    std::map<QString, int> employeeOfDevice;
    QSqlQuery devices = db.query(QStringLiteral("SELECT PK_EMPID, DeviceCode FROM HR_EMP"));
    while (devices.next())
        employeeOfDevice[devices.value(1).toString()] = devices.value(0).toInt();
    const struct {
        const char *table;
        const char *employee;
    } tables[] = {{"HR_EMPTIMEBILL", "EMPID"},
                  {"HR_EMPATTNSUM", "EmpID"},
                  {"HR_EMPSHIFTREFMASTER", "EmpID"},
                  {"HR_EMPSHIFTREF", "EMPID"},
                  {"HR_EMPTIMELOG", "EMPDeviceCode"}};
    std::map<int, QStringList> lines;
    for (const auto &t : tables) {
        const TableDef *table = mainSchema().table(QString::fromLatin1(t.table));
        QStringList columns;
        for (const ColumnDef &c : table->columns)
            if (!c.autoIncrement && c.name.compare(u"EmpShiftRefMSID", Qt::CaseInsensitive) != 0)
                columns << c.name;
        QSqlQuery q = db.query(
            QStringLiteral("SELECT %1, %2 FROM %3").arg(QLatin1String(t.employee), columns.join(u','), table->name));
        while (q.next()) {
            const int employee = QLatin1String(t.employee) == u"EMPDeviceCode" ? employeeOfDevice[q.value(0).toString()]
                                                                               : q.value(0).toInt();
            QStringList cells{table->name};
            for (int i = 0; i < columns.size(); ++i) {
                const QVariant v = fromSqlValue(q.value(i + 1), table->column(columns[i])->type);
                cells << (v.isNull() ? QStringLiteral("-") : v.toString());
            }
            lines[employee] << cells.join(u'|');
        }
    }
    std::map<int, QString> rows;
    for (auto &[employee, text] : lines) {
        text.sort();
        rows[employee] = text.join(u'\n');
    }
    return rows;
}

// The demonstration company built for 10 March, and the same rebuilt for
// 13 March after the shifts' late allowance changed: every employee's copy
// of the shift, and more, differs.
class LedgerdeskRebuild : public ::testing::Test {
protected:
    static constexpr const char *kBuiltFor = "2025-03-10";
    static constexpr const char *kRebuiltFor = "2025-03-13";

    void SetUp() override
    {
        test::TestDatabase::Status status;
        QString message;
        database = test::TestDatabase::create(test::Backend::SQLite, &status, &message);
        ASSERT_TRUE(database) << message.toStdString();
        ASSERT_TRUE(test::prepareTestDatabase(*database, dbprep::DatabaseKind::Demo, &message)) << message.toStdString();
        ASSERT_NO_FATAL_FAILURE(writeDBIni(home.path(), database->connectionText()));
        const ProgramRun first = ledgerdesk({QStringLiteral("-auto")}, home.path(), QString::fromLatin1(kBuiltFor));
        ASSERT_EQ(first.status, 0) << first.err.toStdString();
        ASSERT_TRUE(database->db().exec(QStringLiteral("UPDATE HR_EMPSHIFT SET LateTimeAllow = LateTimeAllow + 7")));
        ASSERT_TRUE(database->db().exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")));
        builtFile = database->db().sql().databaseName();
        before = rowsByEmployee(database->db());

        QElapsedTimer timer;
        timer.start();
        ASSERT_NO_FATAL_FAILURE(useCopy(QStringLiteral("reference")));
        const ProgramRun rebuild = ledgerdesk({QStringLiteral("-auto")}, home.path(), QString::fromLatin1(kRebuiltFor));
        buildMs = timer.elapsed();
        ASSERT_EQ(rebuild.status, 0) << rebuild.err.toStdString();
        rebuilt = rowsOf(QStringLiteral("reference"));
        rebuiltCounts = QRegularExpression(QStringLiteral("built \\d+ employee.*placed")).match(rebuild.out).captured();
        ASSERT_FALSE(rebuiltCounts.isEmpty()) << rebuild.out.toStdString();
        ASSERT_EQ(rebuilt.size(), before.size());
        int differing = 0;
        for (const auto &[employee, text] : rebuilt)
            differing += text != before[employee] ? 1 : 0;
        ASSERT_EQ(differing, int(before.size())) << "the rebuild must change every employee to tell them apart";
    }

    QString fileOf(const QString &name) const { return home.path() + u'/' + name + QStringLiteral(".sqlite"); }

    // A copy of the database as built for 10 March, named by DB.ini.
    void useCopy(const QString &name)
    {
        QFile::remove(fileOf(name));
        ASSERT_TRUE(QFile::copy(builtFile, fileOf(name)));
        ASSERT_NO_FATAL_FAILURE(writeDBIni(home.path(), QStringLiteral("Provider=SQLite;Data Source=%1").arg(fileOf(name))));
    }

    std::map<int, QString> rowsOf(const QString &name)
    {
        Database db = Database::open(QStringLiteral("Provider=SQLite;Data Source=%1").arg(fileOf(name)));
        EXPECT_TRUE(db.isOpen()) << db.errorString().toStdString();
        QSqlQuery check = db.query(QStringLiteral("PRAGMA integrity_check"));
        EXPECT_TRUE(check.next() && check.value(0).toString() == u"ok") << name.toStdString();
        check.finish();
        return rowsByEmployee(db);
    }

    // Where two sets of rows first part, short enough to read in a failure
    // (the whole rows of an employee run to hundreds of lines).
    static std::string firstDifference(const std::map<int, QString> &rows, const std::map<int, QString> &expected)
    {
        if (rows.size() != expected.size())
            return std::to_string(rows.size()) + " employee(s) against " + std::to_string(expected.size());
        for (const auto &[employee, text] : rows) {
            const auto wanted = expected.find(employee);
            if (wanted == expected.end())
                return "employee " + std::to_string(employee) + " not expected";
            if (text == wanted->second)
                continue;
            const QStringList got = text.split(u'\n'), want = wanted->second.split(u'\n');
            qsizetype line = 0;
            while (line < got.size() && line < want.size() && got[line] == want[line])
                ++line;
            qsizetype differing = 0;
            for (qsizetype i = 0; i < std::max(got.size(), want.size()); ++i)
                differing += got.value(i) != want.value(i) ? 1 : 0;
            return "employee " + std::to_string(employee) + ", line " + std::to_string(line) + " of "
                   + std::to_string(want.size()) + " (" + std::to_string(differing) + " differ): got \""
                   + got.value(line).toStdString() + "\", expected \"" + want.value(line).toStdString() + "\"";
        }
        return "none";
    }

    // Every employee exactly as before or exactly rebuilt; how many of each.
    std::pair<int, int> expectBeforeOrRebuilt(const std::map<int, QString> &rows, const std::string &when)
    {
        std::pair<int, int> counts;
        EXPECT_EQ(rows.size(), before.size()) << when;
        for (const auto &[employee, text] : rows) {
            const bool asBefore = text == before[employee], asRebuilt = text == rebuilt[employee];
            EXPECT_TRUE(asBefore || asRebuilt) << when << ": employee " << employee << " is half built";
            (asRebuilt ? counts.second : counts.first) += 1;
        }
        return counts;
    }

    std::unique_ptr<test::TestDatabase> database;
    QTemporaryDir home;
    QString builtFile;
    qint64 buildMs = 0;
    std::map<int, QString> before, rebuilt;
    QString rebuiltCounts; // "built N employee(s), D day(s), P punch(es) placed"
};

TEST_F(LedgerdeskRebuild, AKilledBuildLeavesEveryEmployeeAsBeforeOrRebuilt)
{
    // Killed once the log has shown so many lines (1 started, 2 the first
    // type's period, 3 that type written, 4 the second type's period), and
    // so many milliseconds after; then at fractions of a whole build's
    // length.
    struct Moment {
        int lines;
        int afterMs;
    };
    std::vector<Moment> moments = {{1, 0}, {2, 0}, {2, 30}, {2, 80}, {3, 0}, {4, 0}, {4, 30}, {4, 80}};
    for (int quarter = 1; quarter <= 3; ++quarter)
        moments.push_back({0, int(buildMs * quarter / 4)});
    bool sawMixed = false;
    for (size_t m = 0; m < moments.size(); ++m) {
        const Moment moment = moments[m];
        const QString name = QStringLiteral("killed%1").arg(m);
        ASSERT_NO_FATAL_FAILURE(useCopy(name));
        QProcess process;
        startLedgerdesk(process, {QStringLiteral("-auto")}, home.path(), QString::fromLatin1(kRebuiltFor));
        ASSERT_TRUE(process.waitForStarted(60000));
        QByteArray out;
        while (out.count('\n') < moment.lines && process.state() == QProcess::Running) {
            process.waitForReadyRead(100);
            out += process.readAllStandardOutput();
        }
        QThread::msleep(static_cast<unsigned long>(moment.afterMs));
        process.kill();
        process.waitForFinished(60000);
        const std::string when = "killed after " + std::to_string(moment.lines) + " line(s) and " + std::to_string(moment.afterMs)
                                 + " ms";
        const auto [asBefore, asRebuilt] = expectBeforeOrRebuilt(rowsOf(name), when);
        sawMixed = sawMixed || (asBefore > 0 && asRebuilt > 0);
        std::printf("%s: %d employee(s) as before, %d rebuilt\n", when.c_str(), asBefore, asRebuilt);
    }
    EXPECT_TRUE(sawMixed) << "no kill fell between two transactions";
}

// The database file moved away in the middle of a build: the build fails
// and says so, and once the file is back every employee is as before or
// rebuilt. (SQLite writes after the move into a journal beside the old
// name: without the check the build reported success while the moved file
// held nothing of it.)
TEST_F(LedgerdeskRebuild, ADatabaseMovedWhileItBuildsFailsTheBuild)
{
    ASSERT_NO_FATAL_FAILURE(useCopy(QStringLiteral("moved")));
    const QString file = fileOf(QStringLiteral("moved")), away = fileOf(QStringLiteral("moved-away"));
    QProcess process;
    startLedgerdesk(process, {QStringLiteral("-auto")}, home.path(), QString::fromLatin1(kRebuiltFor));
    ASSERT_TRUE(process.waitForStarted());
    bool moved = false;
    const ProgramRun run = heldWhile(process, 2, [&] { moved = QFile::rename(file, away); });
    ASSERT_TRUE(moved);
    EXPECT_EQ(run.status, 1) << run.out.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("the build stopped: The database file \"%1\" was moved or removed").arg(file)))
        << run.err.toStdString();
    EXPECT_FALSE(run.out.contains(QStringLiteral("built "))) << run.out.toStdString();
    // A reading thread that opened the name after the move found nothing
    // there: SQLite made an empty file, which the open refused untouched.
    if (QFileInfo::exists(file)) {
        EXPECT_EQ(QFileInfo(file).size(), 0);
        ASSERT_TRUE(QFile::remove(file));
    }
    ASSERT_TRUE(QFile::rename(away, file));
    expectBeforeOrRebuilt(rowsOf(QStringLiteral("moved")), "moved back");
}

// A second build while one runs does nothing and says so; the one that ran
// counts only what it built.
TEST_F(LedgerdeskRebuild, TwoBuildsAtOnceNeverOverlap)
{
    ASSERT_NO_FATAL_FAILURE(useCopy(QStringLiteral("held")));
    {
        Database db = Database::open(QStringLiteral("Provider=SQLite;Data Source=%1").arg(fileOf(QStringLiteral("held"))));
        TimeBillBuildLock running(db);
        ASSERT_TRUE(running.TryAcquire()) << running.ErrorString().toStdString();
        const ProgramRun refused = ledgerdesk({QStringLiteral("-auto")}, home.path(), QString::fromLatin1(kRebuiltFor));
        EXPECT_EQ(refused.status, 1);
        EXPECT_TRUE(refused.err.contains(QStringLiteral("nothing built: another unattended build"))) << refused.err.toStdString();
        EXPECT_FALSE(refused.out.contains(QStringLiteral("built "))) << refused.out.toStdString();
    }
    const auto [asBefore, asRebuilt] = expectBeforeOrRebuilt(rowsOf(QStringLiteral("held")), "refused");
    EXPECT_EQ(asRebuilt, 0);
    EXPECT_EQ(asBefore, int(before.size()));

    ASSERT_NO_FATAL_FAILURE(useCopy(QStringLiteral("both")));
    QProcess one, two;
    startLedgerdesk(one, {QStringLiteral("-auto")}, home.path(), QString::fromLatin1(kRebuiltFor));
    startLedgerdesk(two, {QStringLiteral("-auto")}, home.path(), QString::fromLatin1(kRebuiltFor));
    int built = 0;
    for (QProcess *process : {&one, &two}) {
        const ProgramRun run = finished(*process);
        if (run.status == 0) {
            ++built;
            EXPECT_TRUE(run.out.contains(rebuiltCounts)) << run.out.toStdString();
        } else {
            EXPECT_EQ(run.status, 1);
            EXPECT_TRUE(run.err.contains(QStringLiteral("another unattended build"))) << run.err.toStdString();
        }
    }
    EXPECT_GE(built, 1);
    const std::map<int, QString> rows = rowsOf(QStringLiteral("both"));
    EXPECT_TRUE(rows == rebuilt) << built << " build(s) ran; first difference: " << firstDifference(rows, rebuilt)
                                 << "; from the rows before the build: " << firstDifference(rows, before);
}

} // namespace

namespace {

using namespace kronivo;

// The server stopped in the middle of a build: the build says why, once and
// in one line; the client library and the driver add nothing of their own
// (the server's farewell, and a warning with an empty line for every
// prepared statement of every connection the build had).
TEST(LedgerdeskOnAStoppedServer, SaysWhyInOneLine)
{
    if (!test::PrivateCluster::Available())
        GTEST_SKIP() << "no PostgreSQL server binaries";
    test::PrivateCluster cluster;
    QString error;
    ASSERT_TRUE(cluster.Start(&error)) << error.toStdString();
    ASSERT_TRUE(dbprep::prepareDatabase(dbprep::DatabaseKind::Demo, ConnectionString::parse(cluster.Connection()), &error))
        << error.toStdString();
    QTemporaryDir home;
    ASSERT_NO_FATAL_FAILURE(writeDBIni(home.path(), cluster.Connection()));
    QProcess process;
    startLedgerdesk(process, {QStringLiteral("-auto")}, home.path(), QStringLiteral("2025-03-31"));
    ASSERT_TRUE(process.waitForStarted());
    bool paused = false;
    const ProgramRun run = heldWhile(process, 2, [&] { paused = cluster.Run(QStringLiteral("pause"), &error); });
    ASSERT_TRUE(paused) << error.toStdString();
    EXPECT_EQ(run.status, 1) << run.out.toStdString();
    EXPECT_EQ(run.err.count(u'\n'), 1) << run.err.toStdString();
    EXPECT_TRUE(
        run.err.startsWith(QStringLiteral("ledgerdesk: the build stopped: the connection to the database server was lost: ")))
        << run.err.toStdString();
}

} // namespace
