// ledgerdesk run as a program: the unattended build over a database named
// by DB.ini in KRONIVO_HOME, its exit statuses and where its messages go.

#include "support/testdatabase.h"
#include "timebill/scenarios/scenariodata.h"

#include <QtCore/QProcess>

namespace {

using namespace kronivo;

struct ProgramRun {
    int status = -1;
    QString out, err;
};

ProgramRun ledgerdesk(const QStringList &arguments, const QString &home, const QString &today,
                      const QString &workingDirectory = {})
{
    QProcess process;
    process.setWorkingDirectory(workingDirectory);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KRONIVO_HOME"), home);
    env.insert(QStringLiteral("KRONIVO_TODAY"), today);
    env.remove(QStringLiteral("DISPLAY"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(KRONIVO_LEDGERDESK), arguments);
    ProgramRun run;
    if (!process.waitForFinished(60000))
        return run;
    run.status = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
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
        QFile ini(home.path() + QStringLiteral("/DB.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[General]\nconnString=%1\n").arg(database->connectionText()).toUtf8());
    }

    std::unique_ptr<test::TestDatabase> database;
    QTemporaryDir home;
};

TEST_F(LedgerdeskAuto, BuildsThePreviousPeriodsAndSaysWhatItBuilt)
{
    const ProgramRun run = ledgerdesk({QStringLiteral("/AUTO"), QStringLiteral("-prv")}, home.path(), QStringLiteral("2025-02-05"));
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("built 4 employee(s), 124 day(s)"))) << run.out.toStdString();
    // Each status with the registry's caption.
    EXPECT_TRUE(run.out.contains(QStringLiteral("status 1 มาทำงาน: 10 day(s)"))) << run.out.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
}

TEST_F(LedgerdeskAuto, FailuresGoToStandardErrorWithAStatus)
{
    const struct {
        const char *name;
        QStringList arguments;
        QString home;
        QString today;
        int status;
        const char *message;
    } cases[] = {
        {"without -auto", {}, home.path(), QStringLiteral("2025-02-05"), 2, "only the unattended build"},
        {"no DB.ini", {QStringLiteral("-auto")}, home.path() + QStringLiteral("/none"), QStringLiteral("2025-02-05"), 1,
         "DB.ini"},
        {"unreadable clock", {QStringLiteral("-auto")}, home.path(), QStringLiteral("05/02/2025"), 1, "KRONIVO_TODAY"},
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
