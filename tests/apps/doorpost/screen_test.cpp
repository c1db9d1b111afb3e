// The terminal's screen: the in/out switch against the device's type, the
// day's punches, the idle reset, and every result state shown on the
// demonstration company (screenshots saved into the build tree).
#include "punchfixture.h"

#include "doorpost/punchroad/controller/terminalconsole.h"
#include "doorpost/punchroad/controller/timeiocontroller.h"
#include "doorpost/punchroad/identification/personinfo.h"
#include "doorpost/punchroad/peers/timeioinput.h"
#include "doorpost/punchroad/peers/timeioresult.h"
#include "doorpost/punchroad/process/timeman.h"
#include "doorpost/screen/frmtimelogclient.h"
#include "doorpost/screen/screenboxes.h"
#include "doorpost/screen/timeiolargedisplaypeer.h"
#include "doorpost/screen/vlmlabel.h"

#include "biometrics/stores/timeactions.h"
#include "ui/uiparameters.h"
#include "zu/values/zudatetime.h"

#include <QtGui/QAction>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QToolButton>

namespace kronivo::test {
namespace {

// Each row gives a device's in/out type, whether the switch is shown and the switch position, and
// the type the peer should use. Devices of type In or Out keep their type whatever the switch
// says. Auto and the unnamed type 2 take the switch position when the switch is shown, and keep
// their own type when it is hidden. Position 2 on an Auto device stays Auto.
TEST(ScreenSwitch, TheSwitchOverridesOnlyDevicesConfiguredAsAutomatic)
{
    // These are the device type codes the peer compares against. Type 2 has no name here and
    // appears as a raw number in the table.
    enum { In = 0, Out = 1, Auto = 3 };
    const struct {
        int device;
        bool shown;
        int position; // 0 In, 1 Out, 2 Auto
        int expected;
    } cases[] = {
        {Auto, true, 0, In},    {Auto, true, 1, Out}, {Auto, true, 2, Auto}, {Auto, false, 0, Auto},
        {Auto, false, 1, Auto}, {In, true, 1, In},    {In, true, 2, In},     {Out, true, 0, Out},
        {Out, false, 0, Out},   {2, true, 0, In},     {2, false, 1, 2},
    };
    // Each failure prints the row's inputs, so a wrong case can be found without counting rows.
    for (const auto &c : cases)
        EXPECT_EQ(TVLMTimeIOLargeDisplayPeer::OverriddenInOutType(c.device, c.shown, c.position), c.expected)
            << "device " << c.device << " shown " << c.shown << " position " << c.position;
}

class ScreenTest : public DoorpostTest {};

// History rows come from TVLMTimeLogRecords, read through HistoryBox. Reset timing uses
// ResetDelayMs, SetResetDelay and StartResetTimer, with waitUntil giving the timer's event loop
// time to run.
TEST_F(ScreenTest, HistoryShowsTheLastSixPunchesOldestFirstAndTheResultGoesAfterTheIdleTime)
{
    TVLMTimeIOLargeDisplayPeer peer;
    TfrmTimeLogClient &screen = *peer.Screen();
    TVLMTimeLogRecords punches;
    // Nine punches, one each hour from 08:00 to 16:00. Even i is stored as In and odd i as Out, so
    // 08:00 is In and 09:00 is Out.
    for (int i = 0; i < 9; ++i) {
        TVLMTimeLogRecord &punch = punches.AddNew();
        punch.SetWorkTime(zu::encodeDateTime(2025, 4, 14, 8 + i, 0, 0));
        punch.SetStoredFlag(kronivo::codeOf(i % 2 ? kronivo::PunchStored::Out : kronivo::PunchStored::In));
    }
    screen.ShowHistory(punches);
    const auto rows = screen.HistoryBox()->Rows();
    // Only the last six of the nine are shown, i = 3 to 8. That puts 11:00 (i = 3, odd, OUT) first
    // and 16:00 (i = 8, even, IN) last.
    ASSERT_EQ(rows.size(), 6);
    // Rows pair the stored flag's caption with the time written as day-month-year.
    EXPECT_EQ(rows.front(), qMakePair(QStringLiteral("OUT"), QStringLiteral("14-04-2025 11:00:00")));
    EXPECT_EQ(rows.back(), qMakePair(QStringLiteral("IN"), QStringLiteral("14-04-2025 16:00:00")));

    // Before its settings the screen waits the settings' idle time; with an
    // idle time of 0 the result disappears after 10 ms.
    EXPECT_EQ(TfrmTimeLogClient().ResetDelayMs(), SettingsDefaults<TVLMGatelogConfigDisplay>().IdleTime * 1000);
    // A found person with store status 0 is enough for OnResult to show the person panel.
    TVLMTimeIOProcessResult result;
    result.Found = true;
    result.StoreStatus = 0;
    peer.OnResult(result);
    EXPECT_TRUE(screen.PersonShown());
    // A delay of 0 is not used as is; the next line pins it to 10 ms, so the reset still goes
    // through the timer.
    screen.SetResetDelay(0);
    EXPECT_EQ(screen.ResetDelayMs(), 10);
    screen.StartResetTimer(-1);
    // Polls while events run until the timer has hidden the person, instead of sleeping a fixed
    // time.
    waitUntil([&] { return !screen.PersonShown(); });
    EXPECT_FALSE(screen.PersonShown());
    // The reset also empties the shown history and puts back the idle status text.
    EXPECT_EQ(screen.History().Count(), 0);
    EXPECT_EQ(screen.GetStatusText(), QStringLiteral("Waiting for fingerprint..."));
}

TEST_F(ScreenTest, TheCountersShowThePunchesMadeHereAfterLAndAllPunchesAfterS)
{
    TVLMTimeIOLargeDisplayPeer peer;
    TfrmTimeLogClient &screen = *peer.Screen();
    screen.SetSyncCountersVisible(true);
    // The counts are passed total first, then local. So 120 must land on the S label and 7 on the
    // L label, as the checks below expect.
    peer.ShowSyncCounts(120, 7); // as the counters report them: total, then made here
    EXPECT_EQ(screen.LocalCountCaption()->text(), QStringLiteral("L:"));
    EXPECT_EQ(screen.TotalCountCaption()->text(), QStringLiteral("S:"));
    EXPECT_EQ(screen.LocalCountLabel()->text(), QStringLiteral("7"));
    EXPECT_EQ(screen.TotalCountLabel()->text(), QStringLiteral("120"));
    // Each value stands right after its caption.
    const auto left = [](QWidget *w) { return w->geometry().left(); };
    // The left edges must run L caption, 7, S caption, 120. A label placed before its caption
    // fails here.
    EXPECT_LT(left(screen.LocalCountCaption()), left(screen.LocalCountLabel()));
    EXPECT_LT(left(screen.LocalCountLabel()), left(screen.TotalCountCaption()));
    EXPECT_LT(left(screen.TotalCountCaption()), left(screen.TotalCountLabel()));
}

// The share of a picture's pixels that are nearly white.
double brightShare(const QImage &picture)
{
    // Converting first means pixel() returns an RGB value whatever format the grab used.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    qint64 bright = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x)
            bright += qGray(rgb.pixel(x, y)) > 200 ? 1 : 0;
    }
    // The max with 1 avoids a division by zero on an empty image. For example, 5 bright pixels in
    // a 10x10 grab give 0.05.
    return double(bright) / double(std::max<qint64>(1, qint64(rgb.width()) * rgb.height()));
}

TEST_F(ScreenTest, TheConfigButtonStaysReadableUnderThePointer)
{
    TVLMTimeIOLargeDisplayPeer peer;
    TfrmTimeLogClient &screen = *peer.Screen();
    screen.show();
    QToolButton *button = screen.ConfigButton();
    // The resting share is taken before the hover flag is set, so both grabs cover the same button
    // rectangle.
    const double resting = brightShare(screen.grab(button->geometry()).toImage());
    // Setting the attribute by hand applies the hover style with no real pointer, which an
    // offscreen run does not have.
    button->setAttribute(Qt::WA_UnderMouse, true);
    button->update();
    const QImage hovered = screen.grab(button->geometry()).toImage();
    saveDoorpostScreenshot(screen, QStringLiteral("config_button_hovered"));
    // White letters on the dark screen: only the letters (and a frame) are bright.
    EXPECT_LT(resting, 0.4);
    // Above 0.4, most of the button is bright, meaning the hover background has gone light behind
    // the white text.
    EXPECT_LT(brightShare(hovered), 0.4) << "white text on a white hover panel";
    // Below 0.02, almost nothing is bright, meaning the caption has vanished into the hover panel.
    EXPECT_GT(brightShare(hovered), 0.02) << "the caption must still show";
}

// A running terminal as the window knows it, counting the repairs asked of it.
class CountingConsole : public QObject, public kronivo::TerminalConsole {
public:
    // Only reloads and resets are counted. The other overrides return empty values so the screen
    // has nothing else to act on.
    QString AttachedReaderName() const override { return {}; }
    std::optional<int> EnrolledSampleCount() const override { return std::nullopt; }
    void ReloadSamples() override { ++reloads; }
    void ResetInputs() override { ++resets; }
    // With no main connection, the Reconnect action can only report the screen as disconnected,
    // which the test checks.
    TVLMADOConnection *MainConnection() const override { return nullptr; }
    void ReapplyConfig(TVLMGatelogConfig *) override {}

    int reloads = 0;
    int resets = 0;
};

TEST_F(ScreenTest, TheMenuReachesTheTerminalItWasGivenUntilTheTerminalGoes)
{
    TVLMTimeIOLargeDisplayPeer peer;
    TfrmTimeLogClient &screen = *peer.Screen();
    // Fires every action whose text matches. An action that is missing is silently not triggered.
    const auto trigger = [&screen](const char *text) {
        for (QAction *action : screen.actions()) {
            if (action->text() == QLatin1String(text))
                action->trigger();
        }
    };
    // Held by a unique_ptr so the test can destroy the console while the screen still refers to
    // it.
    auto console = std::make_unique<CountingConsole>();
    screen.SetTerminal(console.get());
    for (const char *text : {"Refresh Data", "Reset Sensors", "Reconnect"})
        trigger(text);
    EXPECT_EQ(console->reloads, 1);
    EXPECT_EQ(console->resets, 1);
    // Reconnect found no connection on the console, so the label reads Disconnected rather than
    // staying unchanged.
    EXPECT_EQ(screen.ConnectedLabel()->text(), QStringLiteral("Disconnected")); // it has no connection

    // Destroying the console must clear the screen's pointer, as the next line checks; otherwise
    // the later triggers would reach freed memory.
    console.reset();
    EXPECT_EQ(screen.Terminal(), nullptr);
    for (const char *text : {"Refresh Data", "Reset Sensors", "Reconnect"})
        trigger(text); // nothing left to reach, and no crash
}

class ScreenRoadTest : public PunchRoadTest {
protected:
    void SetUp() override
    {
        PunchRoadTest::SetUp();
        // The base setup can skip, for example when a backend is not available, or fail.
        // Continuing would then configure a fixture that is not there.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_config->Display()->StartAsFullscreen = false;
        m_config->Lang()->LanguageID = kronivo::ui::kLangThai;
        m_config->Log()->ShowInOutSwitch = true;
        m_config->Display()->ShowSyncProgress = true;
        m_config->Display()->IdleTime = 600; // the result stays while the test looks at it
        const auto staff = employees(2);
        ASSERT_FALSE(HasFatalFailure());
        enrol(staff[0].empId, 1, QStringLiteral("A100"));
        // B200 is enrolled with the extra flag. The tests below expect this finger to store no
        // punch.
        enrol(staff[1].empId, 1, QStringLiteral("B200"), true);
        makePeer();
        // The process peer is attached and the screen peer added before the config is set, so both
        // are in place when it is applied.
        m_controller.SetProcessPeer(m_peer.get());
        m_screenPeer = new TVLMTimeIOLargeDisplayPeer(&m_controller);
        m_controller.AddDisplayPeer(m_screenPeer);
        m_controller.SetConfig(m_config.get());
        screen().show();
        screen().resize(800, 600);
        // The first argument is the actual height and the second the design height. Here 600/600
        // gives a scale of 1.
        screen().SetScale(600, 600);
        screen().CheckConnection(); // no connection here: "Disconnected" on red
    }

    TfrmTimeLogClient &screen() { return *m_screenPeer->Screen(); }

    // Simulates a finger touch with the given key code. The in/out type and relay come from the
    // input's own actions, as the reader would supply them. A relay of -1 is the default when none
    // is given.
    void touch(const QString &code, kronivo::PunchInOut inOutType, int relay = -1)
    {
        TVLMTimeIOInput input;
        input.SetKeyCode(code);
        auto actions = zu::create<TVLMGatelogConfigInputActions>();
        actions->InOutTypeInt = quint8(kronivo::codeOf(inOutType));
        actions->TrigRelayNumber = relay;
        input.SetActions(actions.get());
        // The input is handed in with no reader behind it (null).
        m_controller.HandleInput(nullptr, input);
    }

    TVLMTimeIOController m_controller;
    TVLMTimeIOLargeDisplayPeer *m_screenPeer = nullptr;
};

TEST_P(ScreenRoadTest, EveryResultStateOnTheDemonstrationCompany)
{
    // Relay 1 is passed so the granted path, which shows "Access Granted", is taken.
    touch(QStringLiteral("A100"), kronivo::PunchInOut::In, 1);
    EXPECT_EQ(screen().InOutLabel()->text(), QStringLiteral("IN"));
    EXPECT_EQ(screen().GreetingLabel()->text(), QStringLiteral("Welcome"));
    EXPECT_FALSE(screen().FirstNameLabel()->text().isEmpty());
    EXPECT_EQ(screen().SpecialMessageLabel()->text(), QStringLiteral("Access Granted"));
    saveDoorpostScreenshot(screen(), QStringLiteral("screen_in"));

    // Holds the clock at 17:05 so the Out punch lands later the same day.
    TVLMTimeMan::Instance().HoldAt(zu::encodeDateTime(2025, 4, 14, 17, 5, 0));
    touch(QStringLiteral("A100"), kronivo::PunchInOut::Out);
    EXPECT_EQ(screen().InOutLabel()->text(), QStringLiteral("OUT"));
    EXPECT_EQ(screen().GreetingLabel()->text(), QStringLiteral("Good Bye"));
    // The 08:00 In and the 17:05 Out make up the day's two punches.
    EXPECT_EQ(screen().History().Count(), 2);
    saveDoorpostScreenshot(screen(), QStringLiteral("screen_out"));

    // A finger not for attendance stores nothing: never "IN".
    touch(QStringLiteral("B200"), kronivo::PunchInOut::In);
    // "***" in the in/out label marks a result that stored nothing.
    EXPECT_EQ(screen().InOutLabel()->text(), QStringLiteral("***"));
    // The greeting may be cleared, or may still read "Good Bye" from the previous punch.
    EXPECT_TRUE(screen().GreetingLabel()->text().isEmpty() || screen().GreetingLabel()->text() == "Good Bye");
    saveDoorpostScreenshot(screen(), QStringLiteral("screen_no_attendance"));

    // A key code enrolled for nobody: no person panel, only the error text.
    touch(QStringLiteral("NOBODY"), kronivo::PunchInOut::In);
    EXPECT_FALSE(screen().PersonShown());
    EXPECT_EQ(screen().ErrorMessageLabel()->text(), QStringLiteral("Unrecognized Fingerprint"));
    saveDoorpostScreenshot(screen(), QStringLiteral("screen_unrecognized"));

    // A bad sample, with the captured image shown.
    TVLMTimeIOInput blank;
    // The captured image is 200x240 raw gray pixels of value 230, with a dark row every 6 lines
    // (40 rows in all). This gives the bad-sample screenshot a visible picture.
    blank.SetInputKind(TVLMTimeIOInput::ikFingerImage);
    blank.SetDataFormat(TVLMTimeIOInput::dfRawGrayImage);
    QByteArray pixels(200 * 240, char(230));
    for (int y = 0; y < 240; y += 6)
        pixels.replace(y * 200, 200, QByteArray(200, char(60)));
    blank.SetImage(pixels);
    blank.SetImageWidth(200);
    blank.SetImageHeight(240);
    // The input is announced first, so the screen already holds the captured image when the bad
    // result arrives.
    m_screenPeer->OnInputStarted(blank);
    TVLMTimeIOProcessResult bad;
    bad.BadSample = true;
    m_screenPeer->OnResult(bad);
    EXPECT_EQ(screen().ErrorMessageLabel()->text(), QStringLiteral("Bad Fingerprint Sample"));
    saveDoorpostScreenshot(screen(), QStringLiteral("screen_bad_sample"));
}

TEST_P(ScreenRoadTest, DuplicateCachedAndDeniedAreShownAndTheScreenScalesToTheMonitor)
{
    // Duplicate detection takes effect only after ApplyConfig passes the changed setting on.
    m_config->Log()->DupTimeEnabled = true;
    m_controller.ApplyConfig();
    touch(QStringLiteral("A100"), kronivo::PunchInOut::In, 1);
    // The second touch comes 20 seconds after the first at 08:00:00, inside the duplicate window,
    // so it is refused as DUP.
    TVLMTimeMan::Instance().HoldAt(zu::encodeDateTime(2025, 4, 14, 8, 0, 20));
    touch(QStringLiteral("A100"), kronivo::PunchInOut::In, 1);
    EXPECT_EQ(screen().InOutLabel()->text(), QStringLiteral("DUP"));
    // The refused punch is not stored; the day's punch that refused it shows.
    ASSERT_EQ(screen().History().Count(), 1);
    EXPECT_EQ(screen().HistoryBox()->Rows().front(), qMakePair(QStringLiteral("IN"), QStringLiteral("14-04-2025 08:00:00")));
    saveDoorpostScreenshot(screen(), QStringLiteral("screen_duplicate"));

    // The database away: the punch goes to the local cache and the screen says so.
    TVLMTimeIOProcessResult cached;
    // A cached result is built by hand: a long Thai surname, relay 2 and no access bits. This
    // shows the cached message in a crowded layout.
    cached.Found = true;
    cached.Cached = true;
    cached.Person().SetFirstNameTH(QStringLiteral("สมชาย"));
    cached.Person().SetLastNameTH(QStringLiteral("ใจดีมากมายหลายอย่าง"));
    cached.Punch().SetWorkTime(zu::encodeDateTime(2025, 4, 14, 8, 1, 0));
    cached.Punch().SetInOutFlag(kronivo::codeOf(kronivo::PunchInOut::In));
    cached.Punch().SetStoredFlag(kronivo::codeOf(kronivo::PunchStored::In));
    cached.InputActions().TrigRelayNumber = 2;
    cached.TimeActions().SetAccessControlBits(0);
    // Cleared first so nothing from the duplicate result stays on screen.
    screen().ResetDisplay();
    m_screenPeer->OnResult(cached);
    EXPECT_EQ(screen().InOutLabel()->text(), QStringLiteral("IN"));
    EXPECT_EQ(screen().SpecialMessageLabel()->text(), QStringLiteral("Data writing failed: Data has been saved to local cache"));
    saveDoorpostScreenshot(screen(), QStringLiteral("screen_cached"));

    // The same result is shown again, then its special message is replaced by a red denial for the
    // full-size screenshot.
    m_screenPeer->OnResult(cached);
    screen().ShowSpecialMessage(QStringLiteral("Access Denied"), Qt::red);
    screen().setFixedSize(1920, 1080);
    // Scales a 600 design height to 1080, a factor of 1.8.
    screen().SetScale(1080, 600);
    saveDoorpostScreenshot(screen(), QStringLiteral("screen_1920x1080"));
    const QRect clock = screen().Canvas().DesignBounds(screen().HistoryBox());
    // The box keeps its design height times 1080/600. For example, a design height of 100 becomes
    // 180.
    EXPECT_EQ(screen().HistoryBox()->geometry().height(), clock.height() * 1080 / 600);
}

// The controls the window shows that lie (partly) outside it.
QStringList outside(const TfrmTimeLogClient &screen)
{
    QStringList names;
    // Only the window's direct children are checked; widgets nested inside them are not.
    for (const QWidget *child : screen.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        // A child counts as outside if its rectangle is even partly off the window. Hidden
        // children are ignored.
        if (child->isVisibleTo(&screen) && !screen.rect().contains(child->geometry()))
            names << QStringLiteral("%1 %2 at %3,%4 %5x%6")
                         .arg(QString::fromLatin1(child->metaObject()->className()), child->objectName())
                         .arg(child->x())
                         .arg(child->y())
                         .arg(child->width())
                         .arg(child->height());
    }
    return names;
}

TEST_P(ScreenRoadTest, TheScreenFitsWhateverSizeItIsGiven)
{
    touch(QStringLiteral("A100"), kronivo::PunchInOut::In, 1);
    // Three punches at 08:00, 12:00 and 13:00 fill the history before the layout is measured.
    TVLMTimeMan::Instance().StartAt(zu::encodeDateTime(2025, 4, 14, 12, 0, 0));
    touch(QStringLiteral("A100"), kronivo::PunchInOut::Out);
    TVLMTimeMan::Instance().StartAt(zu::encodeDateTime(2025, 4, 14, 13, 0, 0));
    touch(QStringLiteral("A100"), kronivo::PunchInOut::In, 1);
    ASSERT_EQ(screen().History().Count(), 3);
    // A status text of several lines is used, as the tallest text the layout has to fit.
    screen().SetStatusText(QStringLiteral("Fingerprint Captured...\n\nFound:\n0.012 sec"));
    const QSize sizes[] = {{800, 600}, {640, 480}, {1024, 600}, {1280, 1024}, {1366, 768}};
    for (const QSize &size : sizes) {
        const QString name = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        SCOPED_TRACE(name.toStdString());
        screen().resize(size);
        // Lets the resize and its layout run before sizes and positions are read.
        QCoreApplication::processEvents();
        // If the window refused the size, the fit checks below would be measuring some other size.
        ASSERT_EQ(screen().size(), size);
        EXPECT_EQ(outside(screen()), QStringList());
        EXPECT_TRUE(screen().ConfigButton()->isVisibleTo(&screen()));
        saveDoorpostScreenshot(screen(), QStringLiteral("screen_fits_") + name);
    }

    // Full screen covers the screen whether a window manager honours the
    // state or not, and going back restores the window.
    screen().resize(800, 600);
    QCoreApplication::processEvents();
    // The action toggles full screen. The first trigger enters it.
    screen().FullScreenAction()->trigger();
    QCoreApplication::processEvents();
    // The window must cover the whole screen's geometry, not merely have the full-screen state
    // set.
    EXPECT_EQ(screen().geometry(), screen().screen()->geometry());
    EXPECT_EQ(outside(screen()), QStringList());
    saveDoorpostScreenshot(screen(), QStringLiteral("screen_fits_full_screen"));
    // The second trigger leaves full screen, and the window must return to exactly 800x600.
    screen().FullScreenAction()->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(screen().size(), QSize(800, 600));
    EXPECT_EQ(outside(screen()), QStringList());
}

// Only the SQLite backend is instantiated for these screen tests.
INSTANTIATE_TEST_SUITE_P(SQLite, ScreenRoadTest, ::testing::Values(Backend::SQLite), backendName);

} // namespace
} // namespace kronivo::test
