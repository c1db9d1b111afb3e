// Plug-in libraries on the punch road of the demonstration company: the
// door permission they give or withdraw, in name order, and the punch
// stored whatever a library does (answers nonsense, throws, crashes).
#include "punchfixture.h"
#include "testlibraries.h"

#include "gatelogloadplugins.h"
#include "gatelogplugin.h"
#include "kronivoplugin.h"
#include "timeiocontroller.h"
#include "timeioinput.h"
#include "timeioresult.h"
#include "timeman.h"

#include "biometrics/timeactions.h"

namespace kronivo::test {
namespace {

QString testPlugin(const QString &name)
{
    return testLibrary(name);
}

QString pluginLog(const QString &name, bool clear = false)
{
    return libraryLog(name, "kvTestLog", "kvTestClearLog", clear);
}

class PlugInTest : public PunchRoadTest {
protected:
    void SetUp() override
    {
        PunchRoadTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        makePeer();
        m_controller.SetProcessPeer(m_peer.get());
        m_controller.AddDisplayPeer(&m_watcher);
        m_watcher.SetResultHook([this](TVLMTimeIODisplayPeer *, TVLMTimeIOProcessResult &result) {
            m_bits = result.HasTimeActions() ? result.TimeActions().AccessControlBits() : -1;
            m_stored = result.PunchStored();
        });
    }

    // A plugins folder holding the named test plug-ins as "<nn>-<name>.so", in that order.
    QString folderWith(const QStringList &names)
    {
        const QString folder = QDir(homeFolder()).filePath(QStringLiteral("plugins%1").arg(++m_folders));
        QDir().mkpath(folder);
        for (int i = 0; i < names.size(); ++i)
            QFile::link(testPlugin(names[i]), QDir(folder).filePath(QStringLiteral("%1-%2.so").arg(i + 10).arg(names[i])));
        return folder;
    }

    void touch(const QString &code) { touch(m_controller, code); }
    void touch(TVLMTimeIOController &controller, const QString &code)
    {
        TVLMTimeIOInput input;
        input.SetKeyCode(code);
        auto actions = zu::create<TVLMGatelogConfigInputActions>();
        actions->InOutTypeInt = 0;
        actions->TrigRelayNumber = 1;
        input.SetActions(actions.get());
        m_bits = -1;
        m_stored = false;
        controller.HandleInput(nullptr, input);
    }

    TVLMTimeIOController m_controller;
    TVLMTimeIODisplayPeer m_watcher;
    int m_bits = -1;
    bool m_stored = false;
    int m_folders = 0;
};

TEST_P(PlugInTest, ThePermissionComesFromTheLibrariesInNameOrderAndThePunchIsAlwaysStored)
{
    const struct {
        QStringList plugins;
        int doorBits; // the enrolled finger's
        int expected;
    } cases[] = {
        {{}, 1, 1},
        {{"allow"}, 0, 1},
        {{"deny"}, 1, 0},
        {{"noopinion"}, 1, 1},
        {{"nonsense"}, 0, 0},
        {{"throwing"}, 1, 1},
        {{"crashing"}, 1, 1},
        {{"deny", "allow"}, 0, 1},
        {{"allow", "deny"}, 1, 0},
        {{"notifyonly", "missingexport"}, 1, 1},
    };
    const auto staff = employees(int(std::size(cases)));
    ASSERT_FALSE(HasFatalFailure());
    for (size_t i = 0; i < std::size(cases); ++i)
        enrol(staff[i].empId, 1, QStringLiteral("P%1").arg(i), false, cases[i].doorBits);
    makePeer();
    m_controller.SetProcessPeer(m_peer.get());

    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto &c = cases[i];
        SCOPED_TRACE(c.plugins.join(',').toStdString());
        TVLMTimeIOController controller;
        controller.SetProcessPeer(m_peer.get());
        controller.AddDisplayPeer(&m_watcher);
        const int loaded = TdmGatelogLoadPlugins::LoadPlugins(&controller, folderWith(c.plugins));
        EXPECT_EQ(loaded, c.plugins.contains("missingexport") ? c.plugins.size() - 1 : c.plugins.size());
        const int before = count(QStringLiteral("SELECT COUNT(*) FROM HR_EMPTIMELOG WHERE EMPDeviceCode = ?"),
                                 {staff[i].deviceCode});
        touch(controller, QStringLiteral("P%1").arg(i));
        EXPECT_EQ(m_bits, c.expected);
        EXPECT_TRUE(m_stored);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM HR_EMPTIMELOG WHERE EMPDeviceCode = ?"), {staff[i].deviceCode}),
                  before + 1);
    }
}

TEST_P(PlugInTest, ACrashingLibraryIsRefusedAndTheTerminalGoesOn)
{
    const auto staff = employees(1);
    ASSERT_FALSE(HasFatalFailure());
    enrol(staff[0].empId, 1, QStringLiteral("C1"));
    makePeer();
    m_controller.SetProcessPeer(m_peer.get());
    ASSERT_EQ(TdmGatelogLoadPlugins::LoadPlugins(&m_controller, folderWith({"crashing"})), 1);
    auto *plugin = qobject_cast<TVLMTimeIOPlugInV1Peer *>(m_controller.GetPlugInPeer(0));
    ASSERT_TRUE(plugin);
    pluginLog("crashing", true);
    touch(QStringLiteral("C1"));
    EXPECT_TRUE(m_stored);
    EXPECT_TRUE(plugin->Refused());
    TVLMTimeMan::Instance().StartAt(zu::encodeDateTime(2025, 4, 14, 17, 30, 0));
    touch(QStringLiteral("C1"));
    EXPECT_TRUE(m_stored);
    EXPECT_EQ(pluginLog("crashing").count(QStringLiteral("check ")), 1) << "asked again after its crash";
}

TEST_P(PlugInTest, LibrariesAreToldWhoPunchedAndANotFoundCarriesNoPerson)
{
    const auto staff = employees(1);
    ASSERT_FALSE(HasFatalFailure());
    enrol(staff[0].empId, 1, QStringLiteral("N1"));
    makePeer();
    m_controller.SetProcessPeer(m_peer.get());
    ASSERT_EQ(TdmGatelogLoadPlugins::LoadPlugins(&m_controller, folderWith({"allow"})), 1);
    pluginLog("allow", true);
    touch(QStringLiteral("N1"));
    touch(QStringLiteral("NOBODY"));
    const QStringList lines = pluginLog("allow").split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << pluginLog("allow").toStdString();
    // 2025-04-14 is a Monday.
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("check size=%1 emp=").arg(sizeof(TVLMTimePlugInV1PersonEntryInfo))));
    EXPECT_TRUE(lines[0].contains(QStringLiteral("inout=0 time=2025-04-14 08:00 dow=1"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("notify event=4 found=1"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral("stored=0"))) << lines[1].toStdString();
    EXPECT_EQ(lines[2], QStringLiteral("notify event=4 found=0 entry=null person=null"));

    EXPECT_EQ(TdmGatelogLoadPlugins::LoadPlugins(&m_controller, QDir(homeFolder()).filePath("absent")), 0);
}

INSTANTIATE_TEST_SUITE_P(SQLite, PlugInTest, ::testing::Values(Backend::SQLite), backendName);

} // namespace
} // namespace kronivo::test
