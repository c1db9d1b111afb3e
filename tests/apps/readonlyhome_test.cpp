// A home on a read-only file system: every program that opens the database
// there says so (SQLite alone says only "unable to open database file").
// The home is made read-only in a mount name-space of the program's own,
// which needs the right to mount (root in the test containers).

#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs `program` with the home mounted read-only, until it has said its
// line ("<name>: why") on standard error or ended; what it said.
QString saidInAReadOnlyHome(const QString &home, const QString &registry, const QString &program, const QStringList &arguments)
{
    const QString line = QFileInfo(program).fileName() + QStringLiteral(": ");
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KRONIVO_HOME"), home);
    env.insert(QStringLiteral("KRONIVO_REGISTRY"), registry);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    const QString remount = QStringLiteral(R"(mount --bind "$0" "$0" && mount -o remount,bind,ro "$0" && exec "$@")");
    process.start(QStringLiteral("unshare"),
                  QStringList{QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"), remount, home, program}
                      + arguments);
    QString said;
    // A program with windows shows the message in a box and waits there.
    while (!(said.contains(line) && said.indexOf(u'\n', said.indexOf(line)) > 0) && process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(1000);
        said += QString::fromLocal8Bit(process.readAllStandardError());
    }
    process.kill();
    process.waitForFinished();
    return said + QString::fromLocal8Bit(process.readAllStandardError());
}

TEST(ReadOnlyHome, EveryProgramNamesTheReadOnlyFileSystem)
{
    if (QProcess::execute(QStringLiteral("unshare"), {QStringLiteral("-m"), QStringLiteral("true")}) != 0)
        GTEST_SKIP() << "no right to mount a read-only home here";
    QTemporaryDir home, registry;
    ASSERT_TRUE(home.isValid() && registry.isValid());
    QProcess prepare;
    prepare.start(QStringLiteral(KRONIVO_DB_FILE), {QStringLiteral("blank"), QStringLiteral("--home"), home.path()});
    ASSERT_TRUE(prepare.waitForFinished(-1) && prepare.exitCode() == 0) << prepare.readAllStandardError().toStdString();
    const QString database = QFileInfo(home.path() + QStringLiteral("/kronivo-blank.sqlite")).absoluteFilePath();
    ASSERT_TRUE(QFileInfo::exists(database));

    const QStringList programs = QStringLiteral(KRONIVO_PROGRAM_FILES).split(u':', Qt::SkipEmptyParts);
    const auto programFile = [&](const QString &name) {
        for (const QString &file : programs)
            if (QFileInfo(file).fileName() == name)
                return file;
        return QString();
    };
    const QString expected = QStringLiteral("Cannot write the database file \"%1\": Read-only file system").arg(database);
    const struct {
        const char *program;
        QStringList arguments;
    } cases[] = {
        {"ledgerdesk", {QStringLiteral("-auto")}},
        {"keyward", {}},
        {"fingerlite", {QStringLiteral("/EmpCode=E001")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.program);
        const QString file = programFile(QString::fromLatin1(c.program));
        ASSERT_FALSE(file.isEmpty());
        const QString said = saidInAReadOnlyHome(home.path(), registry.path(), file, c.arguments);
        EXPECT_TRUE(said.contains(expected)) << said.toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral("unable to open database file"))) << said.toStdString();
    }
}

} // namespace
