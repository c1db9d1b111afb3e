#pragma once
// TfrmTimeLogClient: the terminal's only window, a full-screen reception
// display. A large clock with the day and date; for a few seconds after
// each touch the employee's name, photo, in or out, the punch time, the
// day's punches and messages such as "Access Granted"; the optional
// In / Out / Auto switch with its hot keys; the connection indicator, the
// synchronisation counters and the way into the configuration dialog.
//
// Everything is designed on one 800 x 600 canvas and scaled to fit the
// window, whatever its size (the whole screen when full screen), centred
// in it. The screen peer (TVLMTimeIOLargeDisplayPeer) drives it.

#include "doorpost/configuration/guardedterminal.h"
#include "doorpost/screen/designcanvas.h"
#include "doorpost/screen/inoutbuttonset.h"
#include "doorpost/screen/vlmdatetime.h"

#include "timeobject/attendance/timelogrecord.h"
#include "ui/forms/virtualkeys.h"
#include "ui/forms/vlmbasicform.h"
#include "zu/program/zutimer.h"

#include <functional>

class QAction;
class QLabel;
class QToolButton;
class TVLMADOConnection;
class TVLMGatelogConfig;
class TVLMLabel;
class TVLMPersonInfo;

namespace kronivo {
class ClockBox;
class PunchHistoryBox;
class RoundShape;
class TerminalConsole;
} // namespace kronivo

class TfrmTimeLogClient : public TVLMBasicForm {
    Q_OBJECT
public:
    static constexpr int kDesignWidth = 800;
    static constexpr int kDesignHeight = 600;
    // Result states the screen peer computes.
    enum ErrorState { esNone = 0, esUnrecognized = 3, esBadSample = 5 };

    explicit TfrmTimeLogClient(QWidget *parent = nullptr);
    ~TfrmTimeLogClient() override;

    TVLMGatelogConfig *Settings() const { return m_settings; }
    // A different tree is stored and applied.
    void SetSettings(TVLMGatelogConfig *settings);
    // Background, overlays, full-screen start and language from the tree.
    void ApplySettings();

    // The running terminal the menu, the indicator and the configuration
    // reach (the controller; null without one).
    kronivo::TerminalConsole *Terminal() const;
    void SetTerminal(kronivo::TerminalConsole *terminal);

    int ResetDelayMs() const { return m_resetDelayMs; }
    // 0 or less counts as 10 ms.
    void SetResetDelay(int ms);
    void SetNormalWidth(int width) { m_normal.setWidth(width); }
    void SetNormalHeight(int height) { m_normal.setHeight(height); }
    void SetNormalLeft(int left) { m_normal.moveLeft(left); }
    void SetNormalTop(int top) { m_normal.moveTop(top); }
    QRect NormalGeometry() const { return m_normal; }

    void ResetDisplay();
    // -1: ResetDelayMs.
    void StartResetTimer(int ms);
    bool ResetTimerRunning() const { return m_tmrResetState.IsRunning(); }
    void ShowPerson(TVLMPersonInfo &person, bool repaint);
    // `storedFlag` is what the punch came to (see TVLMTimeIOProcessResult::ShownStoredFlag).
    void ShowPunch(const TVLMTimeLogRecord &punch, int storedFlag);
    void ShowHistory(const TVLMTimeLogRecords &punches);
    void ShowFingerImage(const QImage &image);
    void ShowErrorState(int state);
    void ShowSpecialMessage(const QString &text, const QColor &colour);
    QString GetStatusText() const;
    void SetStatusText(const QString &text);

    void SetTopLogoVisible(bool visible);
    void SetBottomLogoVisible(bool visible);
    void SetSyncCountersVisible(bool visible);
    // "L:" shows the punches made here (not from the server), "S:" all of them.
    void SetSyncCounts(int total, int local);
    void SetConfigButtonVisible(bool visible);
    void SetInOutSwitchVisible(bool visible);
    bool IsInOutSwitchVisible() const { return m_inOutButtons.Shown(); }
    int GetInOutSwitch() const { return m_inOutButtons.SelectedIndex(); }
    void SelectInOutSwitch(int index);
    void SetHotKeySwitchToIn(kronivo::ShortCut key) { m_hotKeys[0] = key; }
    void SetHotKeySwitchToOut(kronivo::ShortCut key) { m_hotKeys[1] = key; }
    void SetHotKeySwitchToAuto(kronivo::ShortCut key) { m_hotKeys[2] = key; }
    void SetHotKeySwitchAround(kronivo::ShortCut key) { m_hotKeys[3] = key; }
    // An invalid colour: transparent.
    void SetConnectionText(const QString &text, const QColor &textColour, const QColor &background);
    // Reads the terminal's main connection and shows it (the 1 s indicator tick).
    void CheckConnection();

    bool IsFullScreen() const { return m_isFullScreen; }
    void SetFullScreen(bool on);
    bool IsEnglish() const { return m_isEnglish; }
    void SetEnglish(bool english);
    // Scales the canvas by numerator / denominator.
    void SetScale(int numerator, int denominator);
    const kronivo::DesignCanvas &Canvas() const { return m_canvas; }
    // The clock tick: repaints when the second changed.
    void UpdateClock();
    // The configuration dialog, after an administrator's login: OK saves
    // into Settings, writes it to the registry and applies it to the terminal.
    void ShowConfig();

    // For tests and the screen peer.
    TVLMLabel *InOutLabel() const { return m_lblInOut; }
    TVLMLabel *GreetingLabel() const { return m_lblGreeting; }
    TVLMLabel *FirstNameLabel() const { return m_lblFirstname; }
    TVLMLabel *SpecialMessageLabel() const { return m_lblSpecialMessage; }
    TVLMLabel *ErrorMessageLabel() const { return m_lblErrorMessage; }
    TVLMLabel *ConnectedLabel() const { return m_lblConnected; }
    TVLMLabel *LocalCountLabel() const { return m_lblSyncLogCount; } // after "L:"
    TVLMLabel *TotalCountLabel() const { return m_lblLogCount; }     // after "S:"
    TVLMLabel *LocalCountCaption() const { return m_lblLogCaption; }
    TVLMLabel *TotalCountCaption() const { return m_lblSyncCaption; }
    kronivo::PunchHistoryBox *HistoryBox() const { return m_history; }
    const TVLMTimeLogRecords &History() const { return m_historyRecords; }
    bool PersonShown() const;
    QAction *FullScreenAction() const { return m_actFullScreen; }
    QToolButton *ConfigButton() const { return m_btnConfig; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    TVLMLabel *addLabel(const QRect &bounds, int fontPixels, Qt::Alignment alignment, const QString &text = {});
    void buildControls();
    void buildSwitch();
    void buildActions();
    void rebuildBackground();
    void refont();
    void zoom();
    void fitToWindow();
    QIcon windowStateIcon(bool fullScreen) const;
    // The terminal's main connection; null without a terminal or connection.
    TVLMADOConnection *mainConnection() const;

    kronivo::DesignCanvas m_canvas{kDesignWidth, kDesignHeight};
    TVLMGatelogConfig *m_settings = nullptr; // not owned
    kronivo::GuardedTerminal<kronivo::TerminalConsole> m_terminal;
    int m_resetDelayMs = 0; // the settings' idle time until they are applied
    QRect m_normal{0, 0, kDesignWidth, kDesignHeight};
    QRect m_restoreGeometry;
    bool m_isFullScreen = false;
    bool m_startFullScreenPending = false;
    bool m_firstShown = false;
    bool m_zoomed = false;
    bool m_isEnglish = true;
    TVLMTimeLogRecords m_historyRecords;
    QImage m_backgroundPicture;
    QList<QImage> m_overlays;
    QImage m_activeMask;
    QImage m_fingerImage; // the captured finger shown, kept for a new scale
    TVLMDateTime m_lastClockTime;
    kronivo::ShortCut m_hotKeys[4] = {0, 0, 0, 0};
    TVLMInOutButtonGroup m_inOutButtons;

    QLabel *m_imgBackground = nullptr;
    kronivo::ClockBox *m_clock = nullptr;
    TVLMLabel *m_lblDayName = nullptr;
    TVLMLabel *m_lblDate = nullptr;
    TVLMLabel *m_lblGreeting = nullptr;
    TVLMLabel *m_lblFirstname = nullptr;
    TVLMLabel *m_lblLastName = nullptr;
    TVLMLabel *m_lblInOut = nullptr;
    TVLMLabel *m_lblLogTime = nullptr;
    TVLMLabel *m_lblHistory = nullptr;
    kronivo::PunchHistoryBox *m_history = nullptr;
    QLabel *m_imgUserPic = nullptr;
    QWidget *m_panFingerprint = nullptr;
    QLabel *m_imgFinger = nullptr;
    TVLMLabel *m_lblFeaturesProps = nullptr;
    TVLMLabel *m_lblErrorMessage = nullptr;
    TVLMLabel *m_lblErrorDetails = nullptr;
    TVLMLabel *m_lblSpecialMessage = nullptr;
    TVLMLabel *m_lblConnected = nullptr;
    TVLMLabel *m_lblLogCaption = nullptr;
    TVLMLabel *m_lblSyncLogCount = nullptr;
    TVLMLabel *m_lblSyncCaption = nullptr;
    TVLMLabel *m_lblLogCount = nullptr;
    TVLMLabel *m_lblKronivo = nullptr;
    TVLMLabel *m_lblByVelmora = nullptr;
    kronivo::RoundShape *m_shpKronivoO = nullptr;
    TVLMLabel *m_lblBottomLogo = nullptr;
    QToolButton *m_btnConfig = nullptr;
    QToolButton *m_btnFullScreen = nullptr;
    QList<QWidget *> m_personControls;

    QAction *m_actFullScreen = nullptr;
    QAction *m_actZoom = nullptr;
    QAction *m_actShowConfig = nullptr;
    QAction *m_actRestore = nullptr;
    QAction *m_actRefreshData = nullptr;
    QAction *m_actResetSensors = nullptr;
    QAction *m_actReconnect = nullptr;

    kronivo::Timer m_tmrClock;
    kronivo::Timer m_tmrResetState;
    kronivo::Timer m_tmrCheckConnection;
};
