// scripts/prepare-demo, the part of run-demo after the build: the demo
// prepared once, every pay period holding punches built, and the database
// the build runs on named when DB.ini points elsewhere.
#include "dbprep/dbini.h"
#include "dbprep/preparation.h"
#include "framework/config/initconfig.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>
#include <gtest/gtest.h>

using namespace kronivo;

namespace {

// Filled in by runPrepareDemo; the exit code stays -1 only if nothing overwrites it, and output
// joins the script's standard output followed by its standard error.
struct ScriptRun {
    int exitCode = -1;
    QString output;
};

// Runs the script with the build folder as its only argument, in the test's own environment
// changed in three ways: KRONIVO_HOME names the given folder, any inherited KRONIVO_TODAY is
// dropped so the script is not handed a date, and KRONIVO_DEMO_LOG puts the log inside that
// folder.
ScriptRun runPrepareDemo(const QString &home)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KRONIVO_HOME"), home);
    env.remove(QStringLiteral("KRONIVO_TODAY"));
    env.insert(QStringLiteral("KRONIVO_DEMO_LOG"), QDir(home).filePath(QStringLiteral("run-demo.log")));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(KRONIVO_TEST_SOURCE_DIR "/scripts/prepare-demo"), {QStringLiteral(KRONIVO_TEST_BUILD_DIR)});
    // Waits up to 600000 ms (ten minutes); on a timeout the expectation fails but the function
    // still returns whatever exit code and output the process has.
    EXPECT_TRUE(process.waitForFinished(600000));
    // Both streams are read only after the process ends and are joined stdout first, so the text
    // can be searched but does not keep the order in which the two streams were written.
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError())};
}

// Counts the rows of HR_EMPTIMEBILL for one month that carry a first punch: "2025-02" matches a
// WorkDate such as "2025-02-14" through substr(WorkDate, 1, 7), and rows whose In1 is NULL are not
// counted.
int punchedCardsIn(Database &db, const char *month)
{
    QSqlQuery q = db.query(QStringLiteral("SELECT COUNT(*) FROM HR_EMPTIMEBILL WHERE substr(WorkDate, 1, 7) = ? "
                                          "AND In1 IS NOT NULL"),
                           {QString::fromLatin1(month)});
    EXPECT_TRUE(q.next()) << db.errorString().toStdString();
    return q.value(0).toInt();
}

TEST(PrepareDemo, BuildsEveryPunchedPeriodAndNamesTheDatabaseDbIniPointsAt)
{
    // The script relies on both programs, so the test is skipped rather than failed when either is
    // missing from the build folder.
    for (const char *program : {"tools/kronivo-db", "apps/ledgerdesk/ledgerdesk"})
        if (!QFile::exists(QStringLiteral(KRONIVO_TEST_BUILD_DIR "/") + QLatin1String(program)))
            GTEST_SKIP() << program << " is not built";
    QTemporaryDir home;
    const ScriptRun first = runPrepareDemo(home.path());
    ASSERT_EQ(first.exitCode, 0) << first.output.toStdString();
    EXPECT_TRUE(first.output.contains(QStringLiteral("preparing the demonstration database"))) << first.output.toStdString();
    // Exactly seven build messages are expected; the streamed message gives their reason, and a
    // count of six or eight means a period was skipped or built twice.
    EXPECT_EQ(first.output.count(QStringLiteral("building the time cards of the pay periods holding")), 7)
        << "the ends of January to March's periods and the last punches' day: " << first.output.toStdString();
    EXPECT_TRUE(first.output.contains(QStringLiteral("apps/keyward/keyward"))) << "ends with the next step";
    EXPECT_FALSE(first.output.contains(QStringLiteral("not the demonstration database")));
    {
        // The block ends the demo connection's lifetime before DB.ini is rewritten and the script
        // runs a second time.
        Database demo = Database::open(
            ConnectionString::forSQLite(dbprep::homeDatabaseFile(home.path(), dbprep::DatabaseKind::Demo)));
        ASSERT_TRUE(demo.isOpen());
        for (const char *month : {"2025-01", "2025-02", "2025-03"})
            EXPECT_GT(punchedCardsIn(demo, month), 500) << month << ": its periods are built";
    }

    // Switched to another database (as storechooser does), the run says so
    // and builds that one.
    QString file, error;
    // Makes the Initial database in the same home; its file path lands in file, and any failure
    // text lands in error.
    ASSERT_TRUE(dbprep::prepareInHome(dbprep::DatabaseKind::Initial, home.path(), &file, &error)) << error.toStdString();
    // Writes that file into the home's DB.ini as a SQLite connection string, so the second run
    // finds DB.ini naming something other than the demo database.
    ASSERT_TRUE(TVLMInitConfig(QDir(home.path()).filePath(QStringLiteral("DB.ini")))
                    .SetConnString(ConnectionString::forSQLite(file).toString()));
    const ScriptRun again = runPrepareDemo(home.path());
    ASSERT_EQ(again.exitCode, 0) << again.output.toStdString();
    EXPECT_TRUE(again.output.contains(QStringLiteral("already in"))) << again.output.toStdString();
    EXPECT_TRUE(
        again.output.contains(QStringLiteral("names Provider=SQLite;Data Source=%1, not the demonstration database").arg(file)))
        << again.output.toStdString();
    EXPECT_TRUE(again.output.contains(QStringLiteral("nothing to build"))) << again.output.toStdString();
}

} // namespace
