// Plug-in libraries on the punch road of the demonstration company: the
// door permission they give or withdraw, in name order, and the punch
// stored whatever a library does (answers nonsense, throws, crashes,
// overflows its stack, never returns); and the files refused before
// anything of them runs.
#include "punchfixture.h"
#include "testlibraries.h"

#include "doorpost/outputs/gatelogloadplugins.h"
#include "doorpost/outputs/gatelogplugin.h"
#include "doorpost/outputs/kronivoplugin.h"
#include "doorpost/outputs/relaylibrary.h"
#include "doorpost/punchroad/controller/timeiocontroller.h"
#include "doorpost/punchroad/peers/timeioinput.h"
#include "doorpost/punchroad/peers/timeioresult.h"
#include "doorpost/punchroad/process/timeman.h"

#include "biometrics/stores/timeactions.h"

#include <QtCore/QHash>

#include <sys/stat.h>
#include <unistd.h>

namespace kronivo::test {
namespace {

QString testPlugin(const QString &name)
{
    return testLibrary(name);
}

// Copies of the test plug-ins in a plugins folder, as an installation has them.
class PlugInFolder {
public:
    // mkpath also creates missing parent folders and succeeds when the folder already exists.
    explicit PlugInFolder(const QString &path)
        : m_path(path)
    {
        QDir().mkpath(path);
    }
    const QString &path() const { return m_path; }
    // The named plug-in as fileName; its path.
    QString add(const QString &name, const QString &fileName)
    {
        // QFile::copy does not overwrite, so adding a file name that is already in the folder
        // fails the expectation.
        const QString copy = QDir(m_path).filePath(fileName);
        EXPECT_TRUE(QFile::copy(testPlugin(name), copy)) << copy.toStdString();
        // Records which copy belongs to the name so that log() reads the file that was actually
        // loaded from this folder, not the built original.
        m_copies[name] = copy;
        return copy;
    }
    // What the copy of the named plug-in loaded from here logged.
    QString log(const QString &name, bool clear = false) const
    {
        // For a name never added, value() gives an empty path.
        return libraryLogAt(m_copies.value(name), "kvTestLog", "kvTestClearLog", clear);
    }

private:
    QString m_path;
    QHash<QString, QString> m_copies;
};

// The terminal's log lines while it lives.
class LogCapture {
public:
    LogCapture()
    {
        s_lines.clear();
        // The handler has to be a captureless lambda to convert to a plain QtMessageHandler, which
        // is why the lines live in a static list; every capture shares that list, and each new
        // capture empties it.
        m_previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) { s_lines << text; });
    }
    // Restores the handler that was active before, so captures must end in reverse order of
    // creation.
    ~LogCapture() { qInstallMessageHandler(m_previous); }
    QString text() const { return s_lines.join('\n'); }

private:
    static inline QStringList s_lines;
    QtMessageHandler m_previous;
};

class PlugInTest : public PunchRoadTest {
protected:
    void SetUp() override
    {
        PunchRoadTest::SetUp();
        // If the base setup skipped or failed fatally, there is no database to build a peer on.
        if (IsSkipped() || HasFatalFailure())
            return;
        makePeer();
        m_controller.SetProcessPeer(m_peer.get());
        m_controller.AddDisplayPeer(&m_watcher);
        m_watcher.SetResultHook([this](TVLMTimeIODisplayPeer *, TVLMTimeIOProcessResult &result) {
            // -1 marks a result without time actions, which no expected bit value in the tests
            // matches.
            m_bits = result.HasTimeActions() ? result.TimeActions().AccessControlBits() : -1;
            m_stored = result.PunchStored();
        });
    }

    // A plugins folder holding the named test plug-ins as "<nn>-<name>.so", in that order.
    QString folderWith(const QStringList &names)
    {
        // Each call makes a new numbered folder and replaces m_folder, so pluginLog only reaches
        // the plug-ins of the latest folder.
        m_folder = std::make_unique<PlugInFolder>(QDir(homeFolder()).filePath(QStringLiteral("plugins%1").arg(++m_folders)));
        for (int i = 0; i < names.size(); ++i)
            m_folder->add(names[i], QStringLiteral("%1-%2.so").arg(i + 10).arg(names[i]));
        return m_folder->path();
    }
    QString pluginLog(const QString &name, bool clear = false) { return m_folder ? m_folder->log(name, clear) : QString(); }

    void touch(const QString &code) { touch(m_controller, code); }
    void touch(TVLMTimeIOController &controller, const QString &code)
    {
        TVLMTimeIOInput input;
        input.SetKeyCode(code);
        auto actions = zu::create<TVLMGatelogConfigInputActions>();
        actions->InOutTypeInt = quint8(kronivo::codeOf(kronivo::PunchInOut::In));
        actions->TrigRelayNumber = 1;
        input.SetActions(actions.get());
        // Reset before each punch so a value left over from an earlier punch cannot satisfy the
        // checks.
        m_bits = -1;
        m_stored = false;
        controller.HandleInput(nullptr, input);
    }

    TVLMTimeIOController m_controller;
    TVLMTimeIODisplayPeer m_watcher;
    int m_bits = -1;
    bool m_stored = false;
    int m_folders = 0;
    std::unique_ptr<PlugInFolder> m_folder;
};

TEST_P(PlugInTest, ThePermissionComesFromTheLibrariesInNameOrderAndThePunchIsAlwaysStored)
{
    // doorBits is set opposite to the answer under test so that the result shows who decided. For
    // {"allow"}, 0 becomes 1, and for {"deny"}, 1 becomes 0. With {"deny", "allow"} the later
    // library wins, giving 1. Nonsense, throwing, crashing, overflowing and hanging libraries
    // leave the finger's own bits in place.
    const struct {
        QStringList plugins;
        int doorBits; // the enrolled finger's
        int expected;
    } cases[] = {
        {{}, 1, 1},           {{"allow"}, 0, 1},         {{"deny"}, 1, 0},          {{"noopinion"}, 1, 1},
        {{"nonsense"}, 0, 0}, {{"throwing"}, 1, 1},      {{"crashing"}, 1, 1},      {{"overflowing"}, 0, 0},
        {{"hanging"}, 0, 0},  {{"deny", "allow"}, 0, 1}, {{"allow", "deny"}, 1, 0}, {{"notifyonly", "missingexport"}, 1, 1},
    };
    // One employee per case, so each punch's stored row can be counted by its own device code.
    const auto staff = employees(int(std::size(cases)));
    ASSERT_FALSE(HasFatalFailure());
    for (size_t i = 0; i < std::size(cases); ++i)
        enrol(staff[i].empId, 1, QStringLiteral("P%1").arg(i), false, cases[i].doorBits);
    makePeer();
    m_controller.SetProcessPeer(m_peer.get());

    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto &c = cases[i];
        SCOPED_TRACE(c.plugins.join(',').toStdString());
        // A fresh controller per case, so libraries loaded for one case are not consulted in the
        // next.
        TVLMTimeIOController controller;
        controller.SetProcessPeer(m_peer.get());
        controller.AddDisplayPeer(&m_watcher);
        const int loaded = TdmGatelogLoadPlugins::LoadPlugins(&controller, folderWith(c.plugins));
        // A library without kvCheckPersonPermission is refused. {"notifyonly", "missingexport"}
        // therefore loads 1 of 2.
        EXPECT_EQ(loaded, c.plugins.contains("missingexport") ? c.plugins.size() - 1 : c.plugins.size());
        // Counting before and after shows that exactly one row was added, not merely that one
        // exists.
        const int before = count(QStringLiteral("SELECT COUNT(*) FROM HR_EMPTIMELOG WHERE EMPDeviceCode = ?"),
                                 {staff[i].deviceCode});
        touch(controller, QStringLiteral("P%1").arg(i));
        EXPECT_EQ(m_bits, c.expected);
        EXPECT_TRUE(m_stored);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM HR_EMPTIMELOG WHERE EMPDeviceCode = ?"), {staff[i].deviceCode}),
                  before + 1);
    }
}

TEST_P(PlugInTest, AFaultyLibraryIsDroppedWithALineInTheLogAndTheTerminalGoesOn)
{
    const QStringList faulty = {"crashing", "overflowing", "hanging"};
    const auto staff = employees(int(faulty.size()));
    ASSERT_FALSE(HasFatalFailure());
    for (int i = 0; i < faulty.size(); ++i)
        enrol(staff[i].empId, 1, QStringLiteral("C%1").arg(i));
    makePeer();
    for (int i = 0; i < faulty.size(); ++i) {
        SCOPED_TRACE(faulty[i].toStdString());
        // Holding the clock fixes each punch's moment. The second touch below gets a later moment.
        TVLMTimeMan::Instance().HoldAt(zu::encodeDateTime(2025, 4, 14, 8, 0, 0));
        TVLMTimeIOController controller;
        controller.SetProcessPeer(m_peer.get());
        controller.AddDisplayPeer(&m_watcher);
        ASSERT_EQ(TdmGatelogLoadPlugins::LoadPlugins(&controller, folderWith({faulty[i]})), 1);
        auto *plugin = qobject_cast<TVLMTimeIOPlugInV1Peer *>(controller.GetPlugInPeer(0));
        ASSERT_TRUE(plugin);
        // Cuts the hanging library off after half a second rather than waiting on it.
        plugin->SetCallDeadlineMs(500);
        // Created after loading, so only the lines produced by the faulty punch are examined.
        LogCapture log;
        touch(controller, QStringLiteral("C%1").arg(i));
        EXPECT_TRUE(m_stored);
        EXPECT_TRUE(plugin->Refused());
        // A single library is always copied as "10-<name>.so", and the log line must name that
        // file.
        EXPECT_TRUE(log.text().contains(QStringLiteral("10-%1.so").arg(faulty[i]))) << log.text().toStdString();
        TVLMTimeMan::Instance().HoldAt(zu::encodeDateTime(2025, 4, 14, 17, 30, 0));
        touch(controller, QStringLiteral("C%1").arg(i));
        EXPECT_TRUE(m_stored);
        // The library logs its check line before it faults. One line means it was asked on the
        // first punch and not again once dropped.
        EXPECT_EQ(pluginLog(faulty[i]).count(QStringLiteral("check ")), 1) << "asked again after its fault";
    }
}

TEST_P(PlugInTest, LibrariesAreToldWhoPunchedAndANotFoundCarriesNoPerson)
{
    const auto staff = employees(1);
    ASSERT_FALSE(HasFatalFailure());
    enrol(staff[0].empId, 1, QStringLiteral("N1"));
    makePeer();
    m_controller.SetProcessPeer(m_peer.get());
    ASSERT_EQ(TdmGatelogLoadPlugins::LoadPlugins(&m_controller, folderWith({"allow"})), 1);
    // Clearing after loading removes the initialize line, so only the two punches' calls remain.
    pluginLog("allow", true);
    touch(QStringLiteral("N1"));
    touch(QStringLiteral("NOBODY"));
    const QStringList lines = pluginLog("allow").split('\n', Qt::SkipEmptyParts);
    // Three lines: the known punch gives a check and a notification, and the unknown code gives
    // only a notification, with no permission check.
    ASSERT_EQ(lines.size(), 3) << pluginLog("allow").toStdString();
    // 2025-04-14 is a Monday.
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("check size=%1 emp=").arg(sizeof(TVLMTimePlugInV1PersonEntryInfo))));
    EXPECT_TRUE(lines[0].contains(QStringLiteral("inout=0 time=2025-04-14 08:00 dow=1"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("notify event=4 found=1"))) << lines[1].toStdString();
    // stored= is the stored entry's InOutType, 0 for the In punch.
    EXPECT_TRUE(lines[1].contains(QStringLiteral("stored=0"))) << lines[1].toStdString();
    // A person who is not found reaches the library with both the entry and person pointers null.
    EXPECT_EQ(lines[2], QStringLiteral("notify event=4 found=0 entry=null person=null"));

    // A folder that does not exist loads nothing and returns 0.
    EXPECT_EQ(TdmGatelogLoadPlugins::LoadPlugins(&m_controller, QDir(homeFolder()).filePath("absent")), 0);
}

INSTANTIATE_TEST_SUITE_P(SQLite, PlugInTest, ::testing::Values(Backend::SQLite), backendName);

class PlugInFileTest : public DoorpostTest {};

TEST_F(PlugInFileTest, OnlyTrustedFilesOfferingAnInterfaceAreLoadedAndNothingElseRuns)
{
    // Only the noexports library has load-time code, and that code creates this file. If the file
    // exists after a case, a library ran merely by being opened.
    const QString loadedMark = QDir(homeFolder()).filePath("constructor-ran");
    qputenv("KV_TEST_LOADED", loadedMark.toUtf8());
    const struct {
        const char *title;
        std::function<void(PlugInFolder &)> make;
        bool loads;
    } cases[] = {
        {"a plain plug-in", [](PlugInFolder &f) { f.add("allow", "allow.so"); }, true},
        {"a hidden file", [](PlugInFolder &f) { f.add("allow", ".allow.so"); }, false},
        {"a FIFO no one writes",
         [](PlugInFolder &f) {
             // Nobody writes to this FIFO, so a loader that opened it for reading would block. It
             // has to be refused by its file type.
             ASSERT_EQ(::mkfifo(QFile::encodeName(QDir(f.path()).filePath("allow.so")).constData(), 0600), 0);
         },
         false},
        {"a symbolic link", [](PlugInFolder &f) { QFile::link(testPlugin("allow"), QDir(f.path()).filePath("allow.so")); },
         false},
        {"a group-writable file",
         [](PlugInFolder &f) {
             // Group write permission alone makes an otherwise valid copy unacceptable.
             QFile(f.add("allow", "allow.so"))
                 .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::WriteGroup);
         },
         false},
        {"a file of another user",
         [](PlugInFolder &f) { ASSERT_EQ(::chown(QFile::encodeName(f.add("allow", "allow.so")).constData(), 65534, 65534), 0); },
         ::geteuid() == 65534},
        {"a world-writable folder",
         [](PlugInFolder &f) {
             f.add("allow", "allow.so");
             // The file itself is fine. Only the folder's world-writable mode should refuse it.
             ASSERT_EQ(::chmod(QFile::encodeName(f.path()).constData(), 0777), 0);
         },
         false},
        {"a library without plug-in functions", [](PlugInFolder &f) { f.add("noexports", "noexports.so"); }, false},
        {"no library at all",
         [](PlugInFolder &f) {
             QFile text(QDir(f.path()).filePath("notes.so"));
             ASSERT_TRUE(text.open(QIODevice::WriteOnly));
             text.write("not a library");
         },
         false},
    };
    int folders = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title);
        // A fresh, numbered folder per case, so files from one case never reach the next.
        PlugInFolder folder(QDir(homeFolder()).filePath(QStringLiteral("plugins%1").arg(++folders)));
        c.make(folder);
        TVLMTimeIOController controller;
        LogCapture log;
        EXPECT_EQ(TdmGatelogLoadPlugins::LoadPlugins(&controller, folder.path()), c.loads ? 1 : 0);
        if (!c.loads) {
            // Each refusal must leave a log line, not just a zero count.
            EXPECT_TRUE(log.text().contains("is not loaded")) << log.text().toStdString();
        }
        EXPECT_FALSE(QFile::exists(loadedMark)) << "the library's own code ran";
    }
    // Unset so that later tests in this process don't create the mark.
    qunsetenv("KV_TEST_LOADED");
}

TEST_F(PlugInFileTest, TheRelayLibraryBesideDBIniIsLoadedOnlyWhenTrusted)
{
    const QString copy = QDir(homeFolder()).filePath(QString::fromLatin1(RelayLibrary::kFileName));
    ASSERT_TRUE(QFile::copy(testLibrary("relaylib"), copy));
    // While the file is world-writable, the relay library must be refused.
    ASSERT_EQ(::chmod(QFile::encodeName(copy).constData(), 0666), 0);
    EXPECT_FALSE(RelayLibrary::Instance().LoadFrom(copy));
    ASSERT_EQ(::chmod(QFile::encodeName(copy).constData(), 0755), 0);
    // The same file on the same singleton is accepted once its mode is 0755.
    EXPECT_TRUE(RelayLibrary::Instance().LoadFrom(copy));
}

} // namespace
} // namespace kronivo::test
