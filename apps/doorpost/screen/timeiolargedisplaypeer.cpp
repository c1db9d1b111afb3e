/*
 * Drives the terminal's main window from the punch controller's notifications. ApplyConfig copies
 * the display and log settings onto the window and sets up the auto-switch timer and the
 * screen-saver inhibitor. OnInputStarted resets the window, shows the captured image and lets the
 * In / Out switch override the input's type. OnProgress and OnResult then fill in the person, the
 * punch and the messages, and start the window's reset timer. The window is held through a
 * QPointer, so every handler checks that it is still there before using it.
 */
#include "doorpost/screen/timeiolargedisplaypeer.h"

#include "doorpost/configuration/gatelogconfig.h"
#include "doorpost/punchroad/controller/terminalconsole.h"
#include "doorpost/punchroad/identification/personinfo.h"
#include "doorpost/punchroad/peers/timeioresult.h"
#include "doorpost/screen/frmtimelogclient.h"
#include "doorpost/screen/screensaverinhibitor.h"

#include "biometrics/images/imaginghelpers.h"
#include "biometrics/stores/timeactions.h"
#include "ui/forms/vlmbaseform.h"

#include <QtCore/QDebug>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>

#include <exception>

TVLMTimeIOLargeDisplayPeer::TVLMTimeIOLargeDisplayPeer(QObject *owner)
    : TVLMTimeIODisplayPeer(owner)
    , m_autoSwitchTimer(0, false)
    , m_screenSaver(std::make_unique<kronivo::ScreenSaverInhibitor>(QDBusConnection::sessionBus()))
{
    m_screen = kronivo::makeForm<TfrmTimeLogClient>();
    m_autoSwitchTo = SettingsDefaults<TVLMGatelogConfigLog>().AutoSwitchTo;
    m_autoSwitchTimer.SetOnTimer([this] {
        // Only the switch positions In, Out and Auto (0 to 2) are applied; any other configured
        // value leaves the switch alone.
        if (m_screen && m_autoSwitchTo >= 0 && m_autoSwitchTo <= 2)
            m_screen->SelectInOutSwitch(m_autoSwitchTo);
    });
}

TVLMTimeIOLargeDisplayPeer::~TVLMTimeIOLargeDisplayPeer()
{
    delete m_screen.data();
}

void TVLMTimeIOLargeDisplayPeer::SetScreenSaverBus(const QDBusConnection &bus)
{
    const bool active = m_screenSaver->Active();
    // The old inhibitor's destructor gives back any cookie it holds on the old bus. The new one
    // takes over the same wanted state on the new bus.
    m_screenSaver = std::make_unique<kronivo::ScreenSaverInhibitor>(bus);
    m_screenSaver->SetActive(active);
}

int TVLMTimeIOLargeDisplayPeer::ResultState(TVLMTimeIOProcessResult &result)
{
    if (!result.Found)
        return result.BadSample ? TfrmTimeLogClient::esBadSample : TfrmTimeLogClient::esUnrecognized;
    switch (result.Punch().GetInOutFlag()) {
    case TVLMTimeLogRecord::ioIn: return 1;
    case TVLMTimeLogRecord::ioOut: return 2;
    case TVLMTimeLogRecord::ioOther: return 4;
    default: return 0;
    }
}

int TVLMTimeIOLargeDisplayPeer::OverriddenInOutType(int deviceType, bool switchShown, int switchIndex)
{
    // Types up to ioOut are the device's own choice and stand. Above that, a shown switch at In or
    // Out decides, while Auto or any other position keeps the device's type.
    if (deviceType <= TVLMTimeLogRecord::ioOut || !switchShown)
        return deviceType;
    if (switchIndex == TVLMInOutButtonGroup::iIn)
        return TVLMTimeLogRecord::ioIn;
    if (switchIndex == TVLMInOutButtonGroup::iOut)
        return TVLMTimeLogRecord::ioOut;
    return deviceType;
}

void TVLMTimeIOLargeDisplayPeer::ApplyConfig()
{
    TVLMTimeIODisplayPeer::ApplyConfig();
    TVLMGatelogConfig *config = Config();
    if (!m_screen || !config)
        return;
    // The same settings object only needs to be read again; a different one is handed over first.
    if (m_screen->Settings() == config)
        m_screen->ApplySettings();
    else
        m_screen->SetSettings(config);
    // The peer's owner is the controller when the start-up made it: the
    // window reaches the terminal through what the controller answers.
    if (auto *terminal = dynamic_cast<kronivo::TerminalConsole *>(parent()))
        m_screen->SetTerminal(terminal);
    TVLMGatelogConfigDisplay *display = config->Display();
    // IdleTime is in seconds: 10 gives a reset delay of 10000 ms.
    m_screen->SetResetDelay(display->IdleTime * 1000);
    m_screen->SetNormalWidth(display->NormalWidth);
    m_screen->SetNormalHeight(display->NormalHeight);
    m_screen->SetNormalLeft(display->NormalLeft);
    m_screen->SetNormalTop(display->NormalTop);
    m_screen->SetConfigButtonVisible(!display->HideConfigButton);
    // LogoPositionID 1 puts the logo at the bottom and every other value shows it at the top, so
    // exactly one logo is visible.
    m_screen->SetBottomLogoVisible(display->LogoPositionID == 1);
    m_screen->SetTopLogoVisible(display->LogoPositionID != 1);
    m_screen->SetSyncCountersVisible(display->ShowSyncProgress);
    TVLMGatelogConfigLog *log = config->Log();
    m_screen->SetInOutSwitchVisible(log->ShowInOutSwitch);
    m_screen->SetHotKeySwitchToIn(log->HotKeySwitchToIn);
    m_screen->SetHotKeySwitchToOut(log->HotKeySwitchToOut);
    m_screen->SetHotKeySwitchToAuto(log->HotKeySwitchToAuto);
    m_screen->SetHotKeySwitchAround(log->HotKeySwitchAround);
    // Disabling before the new interval and enabling afterwards restarts the quiet spell from now.
    // For example, AutoSwitchIdle 30 gives 30000 ms.
    m_autoSwitchTimer.SetEnabled(false);
    m_autoSwitchTimer.SetInterval(log->AutoSwitchIdle * 1000);
    m_autoSwitchTimer.SetEnabled(log->AutoSwitchEnabled);
    m_autoSwitchTo = log->AutoSwitchTo;
    // A reader's touches are no input to the desktop: what the nudge of the
    // pointer did on touch, holding the screen saver off does for the whole run.
    m_screenSaver->SetActive(display->StopScreenSaverWhenActive);
}

void TVLMTimeIOLargeDisplayPeer::OnInputStarted(TVLMTimeIOInput &input)
{
    TVLMTimeIODisplayPeer::OnInputStarted(input);
    if (m_autoSwitchTimer.IsRunning()) {
        // The quiet spell counts from the last touch.
        m_autoSwitchTimer.SetEnabled(false);
        m_autoSwitchTimer.SetEnabled(true);
    }
    if (!m_screen)
        return;
    m_screen->ResetDisplay();
    if (input.DataFormat() == TVLMTimeIOInput::dfRawGrayImage) {
        m_screen->SetStatusText(QStringLiteral("Fingerprint Captured..."));
        const QByteArray &image = input.Image();
        // The product is taken in qsizetype so that a large width times height cannot overflow
        // int. A buffer shorter than, say, 256 × 360 = 92160 bytes shows no image.
        if (qsizetype(input.ImageWidth()) * input.ImageHeight() <= image.size())
            m_screen->ShowFingerImage(
                GrayToBitmap(reinterpret_cast<const std::uint8_t *>(image.constData()), input.ImageWidth(), input.ImageHeight()));
        // repaint draws at once, before this handler returns, instead of waiting for the event
        // loop.
        m_screen->repaint();
    }
    // The switch is read at input start, so the punch takes the position the switch had at the
    // moment of the touch.
    if (TVLMGatelogConfigInputActions *actions = input.Actions())
        actions->InOutTypeInt = quint8(
            OverriddenInOutType(actions->InOutTypeInt, m_screen->IsInOutSwitchVisible(), m_screen->GetInOutSwitch()));
}

void TVLMTimeIOLargeDisplayPeer::OnProgress(TimeIOProgress progress)
{
    TVLMTimeIODisplayPeer::OnProgress(progress);
    if (!m_screen || !progress.Result)
        return;
    TVLMTimeIOProcessResult &result = *progress.Result;
    if (progress.Kind == TimeIOProgress::pkIdentified) {
        // An ElapsedMs of 1234 appends "1.234 sec" below the existing status text.
        m_screen->SetStatusText(m_screen->GetStatusText() + QStringLiteral("\n\nFound:\n")
                                + QString::number(result.ElapsedMs / 1000.0, 'f', 3) + QStringLiteral(" sec"));
        // The person is shown twice: first on identification with false, then again with true once
        // the details have loaded.
        m_screen->ShowPerson(result.Person(), false);
    } else if (progress.Kind == TimeIOProgress::pkDetailsLoaded) {
        m_screen->ShowPerson(result.Person(), true);
    }
}

void TVLMTimeIOLargeDisplayPeer::OnResult(TVLMTimeIOProcessResult &result)
{
    TVLMTimeIODisplayPeer::OnResult(result);
    if (!m_screen)
        return;
    // A throw while showing the result is logged and swallowed, so the window's reset timer below
    // still starts.
    try {
        showResult(result);
    } catch (const std::exception &error) {
        qWarning() << "The screen could not show a result:" << error.what();
    }
    m_screen->StartResetTimer(-1);
}

void TVLMTimeIOLargeDisplayPeer::showResult(TVLMTimeIOProcessResult &result)
{
    const int state = ResultState(result);
    m_screen->ShowErrorState(state);
    m_screen->SetStatusText(m_screen->GetStatusText() + QStringLiteral("\n\nRecorded :\n")
                            + QString::number(result.ElapsedMs / 1000.0, 'f', 3) + QStringLiteral(" sec\n\nScore: ")
                            + QString::number(result.MatchScore));
    if (result.Found) {
        m_screen->ShowPerson(result.Person(), false);
        m_screen->ShowPunch(result.Punch(), result.ShownStoredFlag());
        m_screen->ShowHistory(result.TodayPunches());
        if (DoorRelayConfigured(result.InputActions().TrigRelayNumber) && result.HasTimeActions()) {
            const int bits = result.TimeActions().AccessControlBits();
            // Only bits 0 and 1 give a message; any other value shows neither. Without a door
            // relay or time actions, no access message is shown at all.
            if (bits == 0)
                m_screen->ShowSpecialMessage(QStringLiteral("Access Denied"), Qt::red);
            else if (bits == 1)
                m_screen->ShowSpecialMessage(QStringLiteral("Access Granted"), Qt::green);
        }
        m_screen->repaint();
    }
    // A cached punch is reported before a failed store, so when both flags are set only the cache
    // message shows.
    if (result.Cached)
        m_screen->ShowSpecialMessage(QStringLiteral("Data writing failed: Data has been saved to local cache"), Qt::green);
    else if (result.StoreFailed)
        m_screen->ShowSpecialMessage(QStringLiteral("Data writing failed: The punch was not saved"), Qt::red);
}

bool TVLMTimeIOLargeDisplayPeer::DoorRelayConfigured(int relayNumber) const
{
    // The serial board counts its relays from 0: with it, relay 0 opens a door too.
    const bool serialBoard = Config() && Config()->General()->EnableRS232Relay;
    // Relay 2 always counts, relay 0 counts only with the serial board enabled, and negative
    // numbers never count.
    return relayNumber > 0 || (relayNumber == 0 && serialBoard);
}

void TVLMTimeIOLargeDisplayPeer::ShowSyncCounts(int total, int local)
{
    if (m_screen)
        m_screen->SetSyncCounts(total, local);
}

bool TVLMTimeIOLargeDisplayPeer::GetVisible() const
{
    return m_screen && m_screen->isVisible();
}

void TVLMTimeIOLargeDisplayPeer::SetVisible(bool visible)
{
    if (m_screen)
        m_screen->setVisible(visible);
}

void TVLMTimeIOLargeDisplayPeer::SetMonitorIndex(int index)
{
    TVLMTimeIODisplayPeer::SetMonitorIndex(index);
    const QList<QScreen *> screens = QGuiApplication::screens();
    // An index outside the list of screens leaves the window where it is; the base class still
    // receives the index.
    if (m_screen && index >= 0 && index < screens.size())
        m_screen->move(screens[index]->geometry().topLeft());
}
