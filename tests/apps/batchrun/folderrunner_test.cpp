// The folder runner's logic: which files of a folder it starts and in what
// order, the paths it builds, desktop entries read, every item started
// although one fails, and the pause between two starts only.
#include "dmexecutefolder.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <gtest/gtest.h>

namespace {

void writeFile(const QString &path, const QByteArray &content, bool executable)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    if (executable)
        file.setPermissions(file.permissions() | QFile::ExeOwner);
}

// A script that appends its name to a log, so a test sees what started.
QByteArray logScript(const QString &log, const QString &name)
{
    return QStringLiteral("#!/bin/sh\necho %1 >> '%2'\n").arg(name, log).toUtf8();
}

QStringList waitForLines(const QString &log, int count)
{
    QElapsedTimer timer;
    timer.start();
    QStringList lines;
    while (timer.elapsed() < 10000) {
        QFile file(log);
        if (file.open(QIODevice::ReadOnly))
            lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
        if (lines.size() >= count)
            break;
        QThread::msleep(20);
    }
    return lines;
}

TEST(FolderRunner, ListsDesktopEntriesAndExecutablesInNameOrder)
{
    QTemporaryDir dir;
    ASSERT_NO_FATAL_FAILURE(writeFile(dir.filePath("10-late.desktop"), "[Desktop Entry]\nExec=true\n", false));
    ASSERT_NO_FATAL_FAILURE(writeFile(dir.filePath("2-early.sh"), "#!/bin/sh\n", true));
    ASSERT_NO_FATAL_FAILURE(writeFile(dir.filePath("B-tool"), "#!/bin/sh\n", true));
    ASSERT_NO_FATAL_FAILURE(writeFile(dir.filePath("a-notes.txt"), "not a shortcut", false));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("c-folder.desktop")));
    TdmExecuteFolder runner;
    runner.SetFolder(dir.path());
    EXPECT_EQ(runner.ListShortcuts(), (QStringList{"10-late.desktop", "2-early.sh", "B-tool"}));
    runner.CollectShortcuts();
    ASSERT_EQ(runner.Items().GetCount(), 3);
    auto *first = static_cast<TZuShellExecuteItem *>(runner.Items().GetExecutable(0));
    EXPECT_EQ(first->FileName, dir.path() + QStringLiteral("/10-late.desktop"));
    EXPECT_TRUE(first->Verb.isEmpty());
    EXPECT_EQ(first->ShowCmd, 1);

    runner.SetFolder(dir.filePath("missing"));
    EXPECT_TRUE(runner.ListShortcuts().isEmpty());
}

TEST(FolderRunner, JoinsPathsWithOneSeparator)
{
    EXPECT_EQ(TdmExecuteFolder::JoinPath(QStringLiteral("/opt/run"), QStringLiteral("a")), QStringLiteral("/opt/run/a"));
    EXPECT_EQ(TdmExecuteFolder::JoinPath(QStringLiteral("/opt/run/"), QStringLiteral("a")), QStringLiteral("/opt/run/a"));
    EXPECT_EQ(TdmExecuteFolder::JoinPath(QString(), QStringLiteral("a")), QStringLiteral("/a"));
}

TEST(FolderRunner, ReadsTheCommandOfADesktopEntry)
{
    QTemporaryDir dir;
    ASSERT_NO_FATAL_FAILURE(writeFile(dir.filePath("x.desktop"),
                                      "[Desktop Entry]\nType=Application\nName=X\nExec=\"/opt/my app/run\" --mode=50%% %U\n"
                                      "Path=/opt/my app\n[Desktop Action other]\nExec=ignored\n",
                                      false));
    const zu::DesktopEntryCommand command = zu::readDesktopEntry(dir.filePath("x.desktop"));
    EXPECT_EQ(command.program, QStringLiteral("/opt/my app/run"));
    EXPECT_EQ(command.arguments, QStringList{QStringLiteral("--mode=50%")});
    EXPECT_EQ(command.workingFolder, QStringLiteral("/opt/my app"));
    ASSERT_NO_FATAL_FAILURE(writeFile(dir.filePath("link.desktop"), "[Desktop Entry]\nType=Link\nURL=http://x\n", false));
    EXPECT_TRUE(zu::readDesktopEntry(dir.filePath("link.desktop")).program.isEmpty());
}

TEST(FolderRunner, StartsEveryItemInOrderAlthoughOneFails)
{
    QTemporaryDir dir;
    const QString log = dir.filePath("started.log");
    QDir().mkpath(dir.filePath("run"));
    ASSERT_NO_FATAL_FAILURE(writeFile(dir.filePath("run/1-first"), logScript(log, "first"), true));
    ASSERT_NO_FATAL_FAILURE(writeFile(dir.filePath("run/2-broken.desktop"), "[Desktop Entry]\nExec=/no/such/program\n", false));
    ASSERT_NO_FATAL_FAILURE(writeFile(dir.filePath("run/3-third.desktop"),
                                      QStringLiteral("[Desktop Entry]\nExec=/bin/sh -c \"echo third >> '%1'\"\n").arg(log).toUtf8(),
                                      false));
    TdmExecuteFolder runner;
    runner.SetFolder(dir.filePath("run"));
    runner.SetDelay(400);
    QList<qint32> pauses;
    runner.Items().Pause = [&pauses](qint32 ms) { pauses.append(ms); };
    EXPECT_EQ(runner.Execute(), 3);
    EXPECT_EQ(pauses, (QList<qint32>{400, 400})) << "a pause between two starts, none after the last";
    auto *broken = static_cast<TZuShellExecuteItem *>(runner.Items().GetExecutable(1));
    EXPECT_FALSE(broken->ErrorText().isEmpty());
    const QStringList started = waitForLines(log, 2);
    EXPECT_EQ(started, (QStringList{"first", "third"}));
}

TEST(FolderRunner, NoPauseWithoutAPositiveDelay)
{
    TZuExecutableItemList list;
    list.Delay = -5;
    for (int i = 0; i < 3; ++i)
        list.AddNew(&TZuExecutableItem::staticClass());
    int pauses = 0;
    list.Pause = [&pauses](qint32) { ++pauses; };
    list.ExecuteAll();
    EXPECT_EQ(pauses, 0);
}

} // namespace
