// The folder runner's logic: which files of a folder it starts and in what
// order, the paths it builds, desktop entries read, every item started
// although one fails, the pause between two starts only; and the program's
// run: its switches, listing, exit status and final pause.
#include "batchrun/dmexecutefolder.h"
#include "batchrun/folderrun.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <sys/prctl.h>
#include <sys/wait.h>

namespace {

// ASSERT_TRUE here returns only from this helper on failure, which is why every caller wraps it in
// ASSERT_NO_FATAL_FAILURE.
void writeFile(const QString &path, const QByteArray &content, bool executable)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    // Only the owner's execute bit is added; the listing test shows that files without it are
    // skipped unless they end in .desktop.
    if (executable)
        file.setPermissions(file.permissions() | QFile::ExeOwner);
}

// A script that appends its name to a log, so a test sees what started.
QByteArray logScript(const QString &log, const QString &name)
{
    // The log path is single-quoted so that the shell keeps a temporary path containing spaces
    // together.
    return QStringLiteral("#!/bin/sh\necho %1 >> '%2'\n").arg(name, log).toUtf8();
}

// The programs the runner starts are detached: they become this process's
// children once it is their subreaper, so a test waits until every one
// has ended instead of guessing how long they take on a loaded machine.
void becomeSubreaper()
{
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
}

void waitForStartedPrograms()
{
    // waitpid on -1 reaps any child. The loop ends when no child is left and retries when a signal
    // interrupts the wait.
    while (waitpid(-1, nullptr, 0) > 0 || errno == EINTR) {}
}

QStringList readLines(const QString &log)
{
    QFile file(log);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A missing log reads as no lines, and SkipEmptyParts drops the empty piece after the final
    // newline.
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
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
    // Names sort as plain text, so 10-late precedes 2-early. The non-executable text file and the
    // directory with a .desktop name are both absent.
    EXPECT_EQ(runner.ListShortcuts(), (QStringList{"10-late.desktop", "2-early.sh", "B-tool"}));
    runner.CollectShortcuts();
    ASSERT_EQ(runner.Items().GetCount(), 3);
    // The cast assumes CollectShortcuts fills the list with TZuShellExecuteItem objects. Each
    // stores the full joined path, an empty verb and a ShowCmd of 1.
    auto *first = static_cast<TZuShellExecuteItem *>(runner.Items().GetExecutable(0));
    EXPECT_EQ(first->FileName, dir.path() + QStringLiteral("/10-late.desktop"));
    EXPECT_TRUE(first->Verb.isEmpty());
    EXPECT_EQ(first->ShowCmd, 1);

    // A folder that does not exist lists nothing rather than failing.
    runner.SetFolder(dir.filePath("missing"));
    EXPECT_TRUE(runner.ListShortcuts().isEmpty());
}

TEST(FolderRunner, JoinsPathsWithOneSeparator)
{
    EXPECT_EQ(TdmExecuteFolder::JoinPath(QStringLiteral("/opt/run"), QStringLiteral("a")), QStringLiteral("/opt/run/a"));
    EXPECT_EQ(TdmExecuteFolder::JoinPath(QStringLiteral("/opt/run/"), QStringLiteral("a")), QStringLiteral("/opt/run/a"));
    // An empty folder still yields a leading separator.
    EXPECT_EQ(TdmExecuteFolder::JoinPath(QString(), QStringLiteral("a")), QStringLiteral("/a"));
}

TEST(FolderRunner, ReadsTheCommandOfADesktopEntry)
{
    QTemporaryDir dir;
    // The quoted program keeps its space, %% turns into one percent sign and the %U field code is
    // dropped. The Exec line in the action group is not read.
    ASSERT_NO_FATAL_FAILURE(writeFile(dir.filePath("x.desktop"),
                                      "[Desktop Entry]\nType=Application\nName=X\nExec=\"/opt/my app/run\" --mode=50%% %U\n"
                                      "Path=/opt/my app\n[Desktop Action other]\nExec=ignored\n",
                                      false));
    const zu::DesktopEntryCommand command = zu::readDesktopEntry(dir.filePath("x.desktop"));
    EXPECT_EQ(command.program, QStringLiteral("/opt/my app/run"));
    EXPECT_EQ(command.arguments, QStringList{QStringLiteral("--mode=50%")});
    EXPECT_EQ(command.workingFolder, QStringLiteral("/opt/my app"));
    ASSERT_NO_FATAL_FAILURE(writeFile(dir.filePath("link.desktop"), "[Desktop Entry]\nType=Link\nURL=http://x\n", false));
    // A Link entry carries no command, so the program comes back empty.
    EXPECT_TRUE(zu::readDesktopEntry(dir.filePath("link.desktop")).program.isEmpty());
}

TEST(FolderRunner, StartsEveryItemInOrderAlthoughOneFails)
{
    QTemporaryDir dir;
    const QString log = dir.filePath("started.log");
    QDir().mkpath(dir.filePath("run"));
    ASSERT_NO_FATAL_FAILURE(writeFile(dir.filePath("run/1-first"), logScript(log, "first"), true));
    // This entry names a program that does not exist, so its start fails between two starts that
    // work.
    ASSERT_NO_FATAL_FAILURE(writeFile(dir.filePath("run/2-broken.desktop"), "[Desktop Entry]\nExec=/no/such/program\n", false));
    ASSERT_NO_FATAL_FAILURE(
        writeFile(dir.filePath("run/3-third.desktop"),
                  QStringLiteral("[Desktop Entry]\nExec=/bin/sh -c \"echo third >> '%1'\"\n").arg(log).toUtf8(), false));
    ASSERT_NO_FATAL_FAILURE(becomeSubreaper());
    TdmExecuteFolder runner;
    runner.SetFolder(dir.filePath("run"));
    // Pause receives the delay value exactly as set here.
    runner.SetDelay(400);
    QList<qint32> pauses;
    // Each pause lets the program just started finish, so the log shows
    // the order of the starts whatever the machine's load.
    runner.Items().Pause = [&pauses](qint32 ms) {
        pauses.append(ms);
        waitForStartedPrograms();
    };
    // Three items, one of them failing, give 3, so the count includes the failed start.
    EXPECT_EQ(runner.Execute(), 3);
    EXPECT_EQ(pauses, (QList<qint32>{400, 400})) << "a pause between two starts, none after the last";
    auto *broken = static_cast<TZuShellExecuteItem *>(runner.Items().GetExecutable(1));
    // The failed item keeps a description of its error.
    EXPECT_FALSE(broken->ErrorText().isEmpty());
    // No pause follows the last item, so the test waits for its program here before reading the
    // log.
    waitForStartedPrograms();
    EXPECT_EQ(readLines(log), (QStringList{"first", "third"}));
}

TEST(FolderRunner, NoPauseWithoutAPositiveDelay)
{
    // Three base items with a negative Delay: Pause is never called, not even between starts.
    TZuExecutableItemList list;
    list.Delay = -5;
    for (int i = 0; i < 3; ++i)
        list.AddNew(&TZuExecutableItem::staticClass());
    int pauses = 0;
    list.Pause = [&pauses](qint32) { ++pauses; };
    list.ExecuteAll();
    EXPECT_EQ(pauses, 0);
}

struct RunCase {
    const char *name;
    QStringList arguments; // "<dir>" stands for the test's folder
    // The exit status RunFolder is expected to return.
    int status;
    QStringList out; // "<dir>" likewise
    QString err;
    // Each value RunFolder passes to its pause callback, in order.
    QList<qint32> pauses;
};

class FolderRunTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(FolderRunTest, SwitchesListingStatusAndPauses)
{
    const RunCase &c = GetParam();
    QTemporaryDir dir;
    const QString log = dir.filePath("started.log");
    QDir().mkpath(dir.filePath("run"));
    const QString folder = dir.filePath("run");
    ASSERT_NO_FATAL_FAILURE(writeFile(folder + "/a-first", logScript(log, "first"), true));
    ASSERT_NO_FATAL_FAILURE(writeFile(folder + "/b-second", logScript(log, "second"), true));
    ASSERT_NO_FATAL_FAILURE(becomeSubreaper());
    QStringList arguments;
    // The placeholder is replaced before RunFolder sees the arguments.
    for (const QString &a : c.arguments)
        arguments << QString(a).replace(QStringLiteral("<dir>"), folder);
    QString outText, errText;
    QTextStream out(&outText), err(&errText);
    QList<qint32> pauses;
    // The callback only records each pause, so nothing actually sleeps.
    EXPECT_EQ(batchrun::RunFolder(arguments, out, err, [&](qint32 ms) { pauses << ms; }), c.status);
    waitForStartedPrograms();
    QStringList expectedOut;
    for (const QString &line : c.out)
        expectedOut << QString(line).replace(QStringLiteral("<dir>"), folder);
    EXPECT_EQ(outText.split(u'\n', Qt::SkipEmptyParts), expectedOut);
    EXPECT_EQ(errText, QString(c.err).replace(QStringLiteral("<dir>"), folder));
    EXPECT_EQ(pauses, c.pauses);
    // Status 2 is the missing-parameter or missing-folder error, where neither script starts; in
    // every other case both scripts do.
    EXPECT_EQ(readLines(log).size(), c.status == 2 ? 0 : 2);
}

// The expected output: a header naming the folder, one line per item numbered from 0 with its full
// path, then the count.
const QStringList kListing{"Retrieving shortcuts from <dir>...", "(0) <dir>/a-first", "(1) <dir>/b-second",
                           "2 shortcut(s) found"};

// From the table: a missing or empty /Folder and a folder that does not exist give status 2.
// Switch names match in any letter case. A /Delay with no value or a non-number falls back to
// 10000 ms with a warning. A delay of 0 or below drops the pause between starts, while the closing
// 3000 ms pause always comes.
INSTANTIATE_TEST_SUITE_P(
    Cases, FolderRunTest,
    ::testing::Values(
        RunCase{"NoFolder", {"/Delay=5"}, 2, {}, "batchrun: /Folder parameter must be specified\n", {}},
        RunCase{"EmptyFolder", {"/Folder"}, 2, {}, "batchrun: /Folder parameter must be specified\n", {}},
        RunCase{"EmptyFolderValue", {"/Folder="}, 2, {}, "batchrun: /Folder parameter must be specified\n", {}},
        RunCase{"DefaultDelay", {"/Folder=<dir>"}, 0, kListing, {}, {10000, 3000}},
        RunCase{"SmallLetters", {"/folder=<dir>", "/delay=500"}, 0, kListing, {}, {500, 3000}},
        RunCase{"DelayNotANumber",
                {"/Folder=<dir>", "/Delay=abc"},
                0,
                kListing,
                "batchrun: /Delay \"abc\" is not a whole number of milliseconds; waiting 10000 ms between starts\n",
                {10000, 3000}},
        RunCase{"DelayWithoutValue",
                {"/Folder=<dir>", "/Delay"},
                0,
                kListing,
                "batchrun: /Delay \"\" is not a whole number of milliseconds; waiting 10000 ms between starts\n",
                {10000, 3000}},
        RunCase{"FolderNotThere", {"/Folder=<dir>/absent"}, 2, {}, "batchrun: the folder <dir>/absent does not exist\n", {}},
        RunCase{"NoDelay", {"/Folder=<dir>", "/Delay=0"}, 0, kListing, {}, {3000}},
        RunCase{"NegativeDelay", {"/Folder=<dir>", "/Delay=-20"}, 0, kListing, {}, {3000}}),
    [](const ::testing::TestParamInfo<RunCase> &info) { return std::string(info.param.name); });

TEST(FolderRun, AMissingProgramIsReportedAndTheRestStart)
{
    QTemporaryDir dir;
    const QString log = dir.filePath("started.log");
    // The folder is given with a trailing slash so that the listing can be checked for a doubled
    // separator.
    const QString folder = dir.filePath("run/");
    QDir().mkpath(folder);
    ASSERT_NO_FATAL_FAILURE(writeFile(folder + "1-gone.desktop", "[Desktop Entry]\nExec=/no/such/program\n", false));
    ASSERT_NO_FATAL_FAILURE(writeFile(folder + "2-last", logScript(log, "last"), true));
    ASSERT_NO_FATAL_FAILURE(becomeSubreaper());
    QString outText, errText;
    QTextStream out(&outText), err(&errText);
    // One program that cannot start makes the exit status 1 while the other program still runs.
    EXPECT_EQ(batchrun::RunFolder({"/Folder=" + folder, "/Delay=1"}, out, err, [](qint32) {}), 1);
    waitForStartedPrograms();
    EXPECT_EQ(readLines(log), QStringList{"last"});
    EXPECT_TRUE(outText.contains("(0) " + folder + "1-gone.desktop\n")) << "no doubled separator: " << outText.toStdString();
    EXPECT_TRUE(errText.startsWith("batchrun: ")) << errText.toStdString();
    EXPECT_TRUE(errText.contains("1-gone.desktop")) << errText.toStdString();
}

TEST(FolderRun, AnEmptyFolderStartsNothingAndStillPauses)
{
    QTemporaryDir dir;
    QString outText, errText;
    QTextStream out(&outText), err(&errText);
    QList<qint32> pauses;
    // An empty folder still exits with 0 and still takes the closing 3000 ms pause.
    EXPECT_EQ(batchrun::RunFolder({"/Folder=" + dir.path()}, out, err, [&](qint32 ms) { pauses << ms; }), 0);
    EXPECT_TRUE(outText.endsWith("0 shortcut(s) found\n")) << outText.toStdString();
    EXPECT_EQ(pauses, QList<qint32>{3000});
}

} // namespace
