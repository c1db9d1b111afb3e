#pragma once
// TVLMTimeIOLargeDisplayPeer: the screen peer. It owns the terminal's
// window and turns the punch road's notifications into what the window
// shows: the captured finger when an input starts, the person as soon as
// they are identified and again with their photo, and at the end the punch,
// the day's punches, the door and cache messages or the error, until the
// idle time has passed. It also lets the In / Out switch decide for
// devices configured as automatic, returns the switch to its configured
// position after a quiet spell, and keeps the desktop's screen saver away
// while the display setting asks for it.

#include "doorpost/punchroad/peers/timeiopeers.h"
#include "doorpost/screen/frmtimelogclient.h"

#include "zu/program/zutimer.h"

#include <QtCore/QPointer>

#include <memory>

class QDBusConnection;
class TVLMTimeIOProcessResult;

namespace kronivo {
class ScreenSaverInhibitor;
}

class TVLMTimeIOLargeDisplayPeer : public TVLMTimeIODisplayPeer {
    Q_OBJECT
public:
    explicit TVLMTimeIOLargeDisplayPeer(QObject *owner = nullptr);
    // The window goes with the peer.
    ~TVLMTimeIOLargeDisplayPeer() override;

    TfrmTimeLogClient *Screen() const { return m_screen; }
    kronivo::Timer &AutoSwitchTimer() { return m_autoSwitchTimer; }
    int AutoSwitchTo() const { return m_autoSwitchTo; }
    kronivo::ScreenSaverInhibitor &ScreenSaver() const { return *m_screenSaver; }
    // The bus the screen saver is asked on (the session bus unless changed).
    void SetScreenSaverBus(const QDBusConnection &bus);

    // The result state: 1 in, 2 out, 4 no attendance, 0 automatic left
    // undecided, 3 not identified, 5 bad sample.
    static int ResultState(TVLMTimeIOProcessResult &result);
    // The in/out type the input goes on with, given the device's type and
    // the switch (shown or not, and its position).
    static int OverriddenInOutType(int deviceType, bool switchShown, int switchIndex);

    // Whether a touch with that relay number moves a relay: above 0 always,
    // 0 only on the serial board, which counts its relays from 0.
    bool DoorRelayConfigured(int relayNumber) const;

    void ApplyConfig() override;
    void OnInputStarted(TVLMTimeIOInput &input) override;
    void OnProgress(TimeIOProgress progress) override;
    void OnResult(TVLMTimeIOProcessResult &result) override;
    void ShowSyncCounts(int total, int local) override;

    bool GetVisible() const override;
    void SetVisible(bool visible) override;
    void SetMonitorIndex(int index) override;

private:
    void showResult(TVLMTimeIOProcessResult &result);

    QPointer<TfrmTimeLogClient> m_screen;
    kronivo::Timer m_autoSwitchTimer;
    int m_autoSwitchTo = 0; // the settings' default until they are applied
    std::unique_ptr<kronivo::ScreenSaverInhibitor> m_screenSaver;
};
