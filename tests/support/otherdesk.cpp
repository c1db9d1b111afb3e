/*
 * Finds the other desk's database through an environment variable and runs one case of this same
 * test program as a child process, judging that case by its exit and merged output. The parent
 * passes the variable in the added environment. The child's case reads it through
 * otherDeskDatabase and skips when it is unset.
 */
#include "support/otherdesk.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>

#include <gtest/gtest.h>

namespace kronivo::test {

Database otherDeskDatabase(const char *variable)
{
    const QString connection = qEnvironmentVariable(variable);
    if (connection.isEmpty())
        return {};
    Database db = Database::open(connection);
    EXPECT_TRUE(db.isOpen()) << db.errorString().toStdString();
    return db;
}

void runOtherDesk(const QString &test, const QList<QPair<QString, QString>> &environment)
{
    // Long enough for a desk on a machine loaded several times over; the
    // desk ends by itself far sooner.
    constexpr int kProcessWaitMs = 180000;
    QProcess desk;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto &[name, value] : environment)
        env.insert(name, value);
    desk.setProcessEnvironment(env);
    desk.setProcessChannelMode(QProcess::MergedChannels);
    desk.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + test});
    ASSERT_TRUE(desk.waitForFinished(kProcessWaitMs));
    const QString output = QString::fromUtf8(desk.readAll());
    ASSERT_EQ(desk.exitStatus(), QProcess::NormalExit) << output.toStdString();
    ASSERT_EQ(desk.exitCode(), 0) << output.toStdString();
    // Exit code 0 would also follow a case that skipped or a filter that matched nothing, so only
    // this summary line shows that the one case ran and passed.
    ASSERT_TRUE(output.contains(QLatin1String("[  PASSED  ] 1 test"))) << output.toStdString();
}

} // namespace kronivo::test
