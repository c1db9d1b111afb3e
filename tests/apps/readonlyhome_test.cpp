// A home on a read-only file system: every program that opens the database
// there says so (SQLite alone says only "unable to open database file"), on
// standard error before any message box that waits for the operator.
// The home is made read-only in a mount name-space of the program's own,
// which needs the right to mount (root in the test containers).

#include <QtCore/QDeadlineTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs `program` with the home mounted read-only until it has said `awaited`
// on standard error or ended; what it said. A program with windows shows its
// message in a box and waits there: it is ended once it has said it. The
// deadline only keeps a program that says nothing from holding the test.
QString saidInAReadOnlyHome(const QString &home, const QString &registry, const QString &program, const QStringList &arguments,
                            const QString &awaited)
{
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
    const QDeadlineTimer giveUp(std::chrono::minutes(5));
    while (!said.contains(awaited) && process.state() != QProcess::NotRunning && !giveUp.hasExpired()) {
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
    const QString homeFolder = QFileInfo(home.path()).absoluteFilePath();
    const QString databaseFile = homeFolder + QStringLiteral("/kronivo-blank.sqlite");
    ASSERT_TRUE(QFileInfo::exists(databaseFile));

    const QStringList programs = QStringLiteral(KRONIVO_PROGRAM_FILES).split(u':', Qt::SkipEmptyParts);
    const auto programFile = [&](const QString &name) {
        for (const QString &file : programs)
            if (QFileInfo(file).fileName() == name)
                return file;
        return QString();
    };
    const QString database = QStringLiteral("Cannot write the database file \"%1\": Read-only file system").arg(databaseFile);
    const QString withLogin = QStringLiteral("Database Connection Error : Please check ConnectionString\n");
    const QString cache =
        QStringLiteral("Cannot create the database file \"%1/kronivo-cache.sqlite\": Read-only file system").arg(homeFolder);
    const struct {
        const char *program;
        QStringList arguments;
        QString expected;
    } cases[] = {
        {"ledgerdesk", {QStringLiteral("-auto")}, QStringLiteral("ledgerdesk: ") + database},
        {"keyward", {}, QStringLiteral("keyward: ") + database},
        {"fingerlite", {QStringLiteral("/EmpCode=E001")}, QStringLiteral("fingerlite: ") + database},
        // The programs with a login say it before the box that waits.
        {"ledgerdesk", {}, QStringLiteral("ledgerdesk: ") + withLogin + database},
        {"printroom", {}, QStringLiteral("printroom: ") + withLogin + database},
        {"fingerdesk", {}, QStringLiteral("fingerdesk: ") + withLogin + database},
        // The terminal runs on without its punch cache, and says why.
        {"doorpost", {}, cache},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.program + (QLatin1Char(' ') + c.arguments.join(u' ')).toStdString());
        const QString file = programFile(QString::fromLatin1(c.program));
        ASSERT_FALSE(file.isEmpty());
        const QString said = saidInAReadOnlyHome(home.path(), registry.path(), file, c.arguments, c.expected);
        EXPECT_TRUE(said.contains(c.expected)) << said.toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral("unable to open database file"))) << said.toStdString();
    }
}

} // namespace
