/*
 * The reception screen. It builds labels, pictures, a three-way in/out switch and buttons on an
 * 800 x 600 design canvas, and scales that canvas to whatever size the window has. One timer
 * updates the clock, another checks the main connection's state every 1000 ms, and a third returns
 * the screen to its idle state after a punch. ShowPerson, ShowPunch, ShowHistory and
 * ShowErrorState fill the person area, and StartResetTimer schedules its clearing. The settings
 * supply the background picture, the language and full-screen start. ShowConfig puts the
 * configuration dialog behind an administrator login.
 */
#include "doorpost/screen/frmtimelogclient.h"

#include "doorpost/configuration/configlogin.h"
#include "doorpost/configuration/gatelogconfig.h"
#include "doorpost/configuration/gatelogconfigdialog.h"
#include "doorpost/configuration/terminallanguage.h"
#include "doorpost/punchroad/connection/vlmadoconnection.h"
#include "doorpost/punchroad/controller/terminalconsole.h"
#include "doorpost/punchroad/identification/personinfo.h"
#include "doorpost/punchroad/process/timeman.h"
#include "doorpost/screen/screenboxes.h"
#include "doorpost/screen/vlmlabel.h"

#include "biometrics/images/imaginghelpers.h"
#include "dataset/connection/dbconns.h"
#include "framework/config/initconfig.h"
#include "ui/forms/imagefile.h"
#include "ui/language/fontmanager.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QToolButton>

namespace {

// The form's colour: dark blue.
const QColor kFormColour(0, 0, 0x40);
// Used for the sync counters' text and for the photo frame.
const QColor kSilver(0xC0, 0xC0, 0xC0);

// The design canvas, 800 x 600: where each control stands and how high its
// font is, in design pixels.
namespace place {
const QRect dayName(20, 8, 420, 32);
const QRect date(20, 40, 420, 30);
const QRect clock(0, 68, 460, 100);
const QRect configButton(676, 4, 84, 24);
const QRect fullScreenButton(764, 4, 30, 24);
const QRect logoCircle(600, 36, 48, 48);
const QRect kronivo(656, 34, 140, 32);
const QRect byVelmora(656, 64, 140, 22);
const QRect photo(20, 172, 150, 196);
const QRect greeting(186, 172, 404, 34);
const QRect firstName(186, 208, 404, 40);
const QRect lastName(186, 250, 404, 40);
const QRect inOut(186, 292, 150, 56);
const QRect logTime(340, 300, 250, 44);
const QRect special(186, 346, 404, 40);
// This overlaps the first- and last-name lines. ResetDisplay hides both groups, and ShowErrorState
// shows only the error labels.
const QRect errorMessage(186, 210, 404, 48);
const QRect errorDetails(186, 262, 404, 36);
const QRect historyCaption(20, 384, 300, 24);
const QRect history(20, 408, 570, 162);
const QRect fingerPanel(616, 172, 160, 176);
const QRect statusText(600, 352, 196, 218);
const QRect logCaption(8, 574, 20, 22);
const QRect syncLogCount(28, 574, 60, 22);
const QRect syncCaption(92, 574, 20, 22);
const QRect logCount(112, 574, 60, 22);
const QRect connected(320, 574, 160, 22);
const QRect bottomLogo(560, 574, 232, 22);
// The switch: three round buttons with their rings.
constexpr int switchTop = 100;
constexpr int switchLeft = 476;
// Button i has its left edge at 476 + i * 108, giving 476, 584 and 692. The last one ends at 752,
// inside the 800-wide canvas.
constexpr int switchStep = 108;
constexpr int switchSize = 60;
} // namespace place

} // namespace

TfrmTimeLogClient::TfrmTimeLogClient(QWidget *parent)
    : TVLMBasicForm(parent)
    , m_tmrClock(300, true)
    , m_tmrResetState(500, false)
    , m_tmrCheckConnection(1000, true)
{
    setWindowTitle(QStringLiteral("Kronivo Reception"));
    setWindowFlag(Qt::Window);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kFormColour);
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);
    buildControls();
    buildSwitch();
    buildActions();
    refont();
    resize(kDesignWidth, kDesignHeight);
    // Lays out at scale 1 for the design size before any resize arrives.
    m_canvas.Apply(size());
    rebuildBackground();

    // The default idle time, taken as seconds, becomes the reset delay in milliseconds until
    // something calls SetResetDelay.
    SetResetDelay(SettingsDefaults<TVLMGatelogConfigDisplay>().IdleTime * 1000);
    m_tmrClock.SetOnTimer([this] { UpdateClock(); });
    m_tmrResetState.SetOnTimer([this] { ResetDisplay(); });
    m_tmrCheckConnection.SetOnTimer([this] {
        m_tmrCheckConnection.SetEnabled(false);
        CheckConnection();
        m_tmrCheckConnection.SetEnabled(true);
    });
    // Shows the idle state and the time at once instead of waiting for the first timer tick.
    ResetDisplay();
    UpdateClock();
}

TfrmTimeLogClient::~TfrmTimeLogClient() = default;

kronivo::TerminalConsole *TfrmTimeLogClient::Terminal() const
{
    return m_terminal.Get();
}

void TfrmTimeLogClient::SetTerminal(kronivo::TerminalConsole *terminal)
{
    m_terminal.Set(terminal);
    // Updates the indicator at once for the new terminal's connection.
    CheckConnection();
}

TVLMADOConnection *TfrmTimeLogClient::mainConnection() const
{
    kronivo::TerminalConsole *terminal = Terminal();
    return terminal ? terminal->MainConnection() : nullptr;
}

TVLMLabel *TfrmTimeLogClient::addLabel(const QRect &bounds, int fontPixels, Qt::Alignment alignment, const QString &text)
{
    auto *label = new TVLMLabel(text, this);
    label->setAlignment(alignment);
    // Once registered with the canvas, the label gets its geometry and scaled font size from
    // Apply.
    m_canvas.Place(label, bounds, fontPixels);
    return label;
}

void TfrmTimeLogClient::buildControls()
{
    m_imgBackground = new QLabel(this);
    m_imgBackground->setScaledContents(true);
    // Lowered beneath the later siblings. rebuildBackground lowers it again after each rebuild.
    m_imgBackground->lower();

    m_lblDayName = addLabel(place::dayName, 24, Qt::AlignLeft | Qt::AlignVCenter);
    m_lblDate = addLabel(place::date, 22, Qt::AlignLeft | Qt::AlignVCenter);
    m_clock = new kronivo::ClockBox(this);
    m_canvas.Place(m_clock, place::clock, 84);

    m_shpKronivoO = new kronivo::RoundShape(this);
    m_shpKronivoO->SetPen(QPen(QColor(0xFF, 0xA0, 0x20), 6));
    m_canvas.Place(m_shpKronivoO, place::logoCircle);
    m_lblKronivo = addLabel(place::kronivo, 28, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Kronivo"));
    m_lblByVelmora = addLabel(place::byVelmora, 15, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("by Velmora"));
    m_lblBottomLogo = addLabel(place::bottomLogo, 15, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Kronivo - by Velmora"));
    // Stays hidden until SetBottomLogoVisible(true).
    m_lblBottomLogo->hide();

    m_imgUserPic = new QLabel(this);
    m_imgUserPic->setAlignment(Qt::AlignCenter);
    m_canvas.Place(m_imgUserPic, place::photo);
    m_lblGreeting = addLabel(place::greeting, 26, Qt::AlignLeft | Qt::AlignVCenter);
    m_lblFirstname = addLabel(place::firstName, 32, Qt::AlignLeft | Qt::AlignVCenter);
    m_lblLastName = addLabel(place::lastName, 32, Qt::AlignLeft | Qt::AlignVCenter);
    m_lblInOut = addLabel(place::inOut, 50, Qt::AlignLeft | Qt::AlignVCenter);
    m_lblLogTime = addLabel(place::logTime, 34, Qt::AlignLeft | Qt::AlignVCenter);
    m_lblSpecialMessage = addLabel(place::special, 17, Qt::AlignLeft | Qt::AlignVCenter);
    m_lblSpecialMessage->setWordWrap(true);
    m_lblErrorMessage = addLabel(place::errorMessage, 32, Qt::AlignLeft | Qt::AlignVCenter);
    m_lblErrorMessage->SetFontColor(Qt::red);
    m_lblErrorDetails = addLabel(place::errorDetails, 24, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Please try again"));
    m_lblErrorDetails->SetFontColor(Qt::red);
    m_lblHistory = addLabel(place::historyCaption, 18, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Today's History"));
    m_history = new kronivo::PunchHistoryBox(this);
    m_canvas.Place(m_history, place::history, 19);

    m_panFingerprint = new QWidget(this);
    m_panFingerprint->setAutoFillBackground(true);
    QPalette panel = m_panFingerprint->palette();
    panel.setColor(QPalette::Window, Qt::white);
    m_panFingerprint->setPalette(panel);
    m_canvas.Place(m_panFingerprint, place::fingerPanel);
    // The finger picture is a child of the panel and is not placed on the canvas. ShowFingerImage
    // sizes it to the panel, 4 pixels in from each edge.
    m_imgFinger = new QLabel(m_panFingerprint);
    m_imgFinger->setAlignment(Qt::AlignCenter);
    m_lblFeaturesProps = addLabel(place::statusText, 12, Qt::AlignLeft | Qt::AlignTop);
    m_lblFeaturesProps->setWordWrap(true);

    m_lblConnected = addLabel(place::connected, 14, Qt::AlignCenter);
    m_lblLogCaption = addLabel(place::logCaption, 13, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("L:"));
    m_lblSyncLogCount = addLabel(place::syncLogCount, 13, Qt::AlignLeft | Qt::AlignVCenter);
    m_lblSyncCaption = addLabel(place::syncCaption, 13, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("S:"));
    m_lblLogCount = addLabel(place::logCount, 13, Qt::AlignLeft | Qt::AlignVCenter);
    for (TVLMLabel *grey : {m_lblLogCaption, m_lblSyncLogCount, m_lblSyncCaption, m_lblLogCount})
        grey->SetFontColor(kSilver);
    // The counters stay hidden until SetSyncCountersVisible(true).
    SetSyncCountersVisible(false);

    m_btnConfig = new QToolButton(this);
    m_btnConfig->setText(QStringLiteral("Config"));
    m_canvas.Place(m_btnConfig, place::configButton, 13);
    m_btnFullScreen = new QToolButton(this);
    m_canvas.Place(m_btnFullScreen, place::fullScreenButton);
    for (QToolButton *button : {m_btnConfig, m_btnFullScreen}) {
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        // The style's own hover panel is nearly white: under the pointer the
        // white caption would vanish. A faint light veil keeps it readable.
        button->setStyleSheet(QStringLiteral("QToolButton { color: white; background: transparent; border: 1px solid transparent;"
                                             " border-radius: 3px; }"
                                             "QToolButton:hover { background: rgba(255, 255, 255, 40); border-color: white; }"
                                             "QToolButton:pressed { background: rgba(255, 255, 255, 80); }"));
    }

    // These are the controls ResetDisplay hides and ShowPerson shows as one group.
    m_personControls = {m_lblFirstname, m_lblLastName, m_lblInOut,   m_lblLogTime,
                        m_lblHistory,   m_history,     m_imgUserPic, m_lblGreeting};
}

void TfrmTimeLogClient::buildSwitch()
{
    const struct {
        const char *caption;
        QColor colour;
    } sets[] = {{"In", QColor(0x00, 0x80, 0x00)}, {"Out", QColor(0xB0, 0x00, 0x00)}, {"Auto", QColor(0x00, 0x50, 0xC0)}};
    for (int i = 0; i < 3; ++i) {
        const int left = place::switchLeft + i * place::switchStep;
        auto *selection = new kronivo::RoundShape(this);
        selection->SetPen(QPen(Qt::white, 3));
        // The ring is 5 pixels larger than the round shape on each side. For i = 0 it is a 70 x 70
        // square at (471, 95).
        m_canvas.Place(selection, QRect(left - 5, place::switchTop - 5, place::switchSize + 10, place::switchSize + 10));
        auto *shape = new kronivo::RoundShape(this);
        shape->SetBrush(sets[i].colour);
        m_canvas.Place(shape, QRect(left, place::switchTop, place::switchSize, place::switchSize));
        auto *button = new QToolButton(this);
        button->setText(QString::fromLatin1(sets[i].caption));
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setStyleSheet(QStringLiteral("QToolButton { color: white; background: transparent; border: none; }"));
        // The transparent button covers the coloured circle exactly, so a click anywhere on the
        // circle selects it.
        m_canvas.Place(button, QRect(left, place::switchTop, place::switchSize, place::switchSize), 17);
        connect(button, &QToolButton::clicked, this, [this, i] { SelectInOutSwitch(i); });
        // The button set, with its shape and ring, is handed to the switch group.
        m_inOutButtons.Add(std::make_unique<TVLMInOutButtonSet>(button, shape, selection));
    }
    // The switch starts on In.
    m_inOutButtons.Select(TVLMInOutButtonGroup::iIn);
}

QIcon TfrmTimeLogClient::windowStateIcon(bool fullScreen) const
{
    // Our own drawing of the maximise and restore symbols.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(Qt::white, 1));
    if (fullScreen) {
        painter.drawRect(5, 1, 9, 8);
        // The back window is drawn first. The front window is then filled with the form colour so
        // the back outline is covered where they overlap, which gives the restore symbol. The
        // other branch draws one window with a title-bar line.
        painter.fillRect(1, 5, 10, 10, kFormColour);
        painter.drawRect(1, 5, 9, 8);
        painter.drawLine(1, 6, 10, 6);
        painter.drawLine(5, 2, 14, 2);
    } else {
        painter.drawRect(2, 2, 11, 11);
        painter.drawLine(2, 3, 13, 3);
    }
    return QIcon(pixmap);
}

void TfrmTimeLogClient::buildActions()
{
    auto makeAction = [this](const QString &text, kronivo::ShortCut shortCut) {
        auto *action = new QAction(text, this);
        // A zero shortcut leaves the action without a key. The window context, together with
        // addAction on the form, makes the keys work without any menu while this window is active.
        if (shortCut)
            action->setShortcut(kronivo::ShortCutToKeySequence(shortCut));
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        return action;
    };
    m_actFullScreen = makeAction(QString(), 32781);
    m_actFullScreen->setCheckable(true);
    connect(m_actFullScreen, &QAction::triggered, this, [this] { SetFullScreen(!m_isFullScreen); });
    m_actZoom = makeAction(QString(), 16507);
    connect(m_actZoom, &QAction::triggered, this, [this] { zoom(); });
    m_actShowConfig = makeAction(QStringLiteral("Config"), 121);
    connect(m_actShowConfig, &QAction::triggered, this, &TfrmTimeLogClient::ShowConfig);
    m_actRestore = makeAction(QString(), 0);
    // Restore goes through the full-screen action, so it toggles the same state.
    connect(m_actRestore, &QAction::triggered, m_actFullScreen, &QAction::trigger);
    m_actRefreshData = makeAction(QStringLiteral("Refresh Data"), 0);
    connect(m_actRefreshData, &QAction::triggered, this, [this] {
        if (kronivo::TerminalConsole *terminal = Terminal())
            terminal->ReloadSamples();
    });
    m_actResetSensors = makeAction(QStringLiteral("Reset Sensors"), 0);
    connect(m_actResetSensors, &QAction::triggered, this, [this] {
        if (kronivo::TerminalConsole *terminal = Terminal())
            terminal->ResetInputs();
    });
    m_actReconnect = makeAction(QStringLiteral("Reconnect"), 49234);
    connect(m_actReconnect, &QAction::triggered, this, [this] {
        if (TVLMADOConnection *connection = mainConnection())
            connection->Module().Reconnect(); // failures show on the indicator
    });
    // The buttons trigger the actions, so a click and a key take the same path.
    connect(m_btnConfig, &QToolButton::clicked, m_actShowConfig, &QAction::trigger);
    connect(m_btnFullScreen, &QToolButton::clicked, m_actFullScreen, &QAction::trigger);
    m_btnFullScreen->setIcon(windowStateIcon(false));
}

void TfrmTimeLogClient::SetSettings(TVLMGatelogConfig *settings)
{
    // The same settings object again re-reads nothing.
    if (settings == m_settings)
        return;
    m_settings = settings;
    ApplySettings();
}

void TfrmTimeLogClient::ApplySettings()
{
    // The old picture and overlays are cleared first, so removed or unreadable files do not
    // linger.
    m_backgroundPicture = QImage();
    m_overlays.clear();
    const QDir home(kronivo::dataFolder());
    if (m_settings) {
        const QString path = m_settings->Display()->BackgroundPath;
        if (!path.isEmpty() && QFileInfo::exists(path))
            m_backgroundPicture = kronivo::readPictureFile(path);
        // The full-screen start is only noted here; showEvent acts on it at the first show.
        m_startFullScreenPending = m_settings->Display()->StartAsFullscreen;
    }
    // The mask is optional and is added only when it could be read.
    if (QImage mask = kronivo::readPictureFile(home.filePath(QStringLiteral("Images/Mask1.png"))); !mask.isNull())
        m_overlays.append(mask);
    m_activeMask = kronivo::readPictureFile(home.filePath(QStringLiteral("Images/ActiveMask.png")));
    rebuildBackground();

    // The language comes last. SetEnglish refonts only when the language actually changes.
    if (m_settings)
        SetEnglish(ApplyTerminalLanguage(*m_settings->Lang()));
}

void TfrmTimeLogClient::SetEnglish(bool english)
{
    if (english == m_isEnglish)
        return;
    m_isEnglish = english;
    refont();
}

void TfrmTimeLogClient::refont()
{
    // One Thai-capable family serves both languages (the Windows faces are
    // not installed); English takes it bold, like the display face it stands for.
    QFont base = StandardFont();
    base.setBold(m_isEnglish);
    // Only the family and the boldness change here, so each widget keeps its pixel size. A widget
    // that sets the keep-font property is skipped.
    for (QWidget *child : findChildren<QWidget *>()) {
        if (child->property("kronivoKeepFont").toBool())
            continue;
        QFont font = child->font();
        font.setFamily(base.family());
        font.setBold(base.bold());
        child->setFont(font);
    }
    // Re-applies the scaled pixel sizes on top of the new fonts.
    m_canvas.Apply(size());
}

void TfrmTimeLogClient::SetResetDelay(int ms)
{
    // A zero or negative delay becomes 10 ms.
    m_resetDelayMs = ms > 0 ? ms : 10;
}

bool TfrmTimeLogClient::PersonShown() const
{
    // The first-name label stands for the whole person group, because ResetDisplay and ShowPerson
    // switch the group together.
    return !m_lblFirstname->isHidden();
}

void TfrmTimeLogClient::ResetDisplay()
{
    // Stops a pending reset, so a direct call is not followed by another one.
    m_tmrResetState.SetEnabled(false);
    m_lblErrorMessage->hide();
    m_lblErrorDetails->hide();
    for (QWidget *control : std::as_const(m_personControls))
        control->hide();
    // Clears the stored finger image too, so a later rescale does not draw it again.
    ShowFingerImage(QImage());
    // Restores white after a duplicate punch turned the text red.
    m_lblInOut->SetFontColor(Qt::white);
    for (TVLMLabel *label : {m_lblInOut, m_lblFirstname, m_lblLastName, m_lblLogTime})
        label->clear();
    SetStatusText(QStringLiteral("Waiting for fingerprint..."));
    m_imgUserPic->clear();
    m_historyRecords.Clear();
    m_history->SetRecords(&m_historyRecords);
    m_lblSpecialMessage->hide();
}

void TfrmTimeLogClient::StartResetTimer(int ms)
{
    m_tmrResetState.SetEnabled(false);
    // A negative value selects the configured delay; anything else is held at 1 ms or more. So -1
    // gives m_resetDelayMs and 0 gives 1 ms.
    m_tmrResetState.SetInterval(ms < 0 ? m_resetDelayMs : std::max(1, ms));
    m_tmrResetState.SetEnabled(true);
}

void TfrmTimeLogClient::ShowPerson(TVLMPersonInfo &person, bool repaintNow)
{
    m_lblFirstname->setText(m_isEnglish ? person.GetFirstNameEN() : person.GetFirstNameTH());
    m_lblLastName->setText(m_isEnglish ? person.GetLastNameEN() : person.GetLastNameTH());
    if (person.HasPhoto()) {
        // The box is taken from the label's current size, so the photo matches the current scale.
        const QSize box = m_imgUserPic->size();
        constexpr int frame = 3;
        QImage framed(box, QImage::Format_ARGB32_Premultiplied);
        framed.fill(Qt::transparent);
        // The photo fits inside the box less a 3-pixel frame on each side. A 192 x 250 box allows
        // at most 186 x 244.
        const QSize fitted = AspectFit(person.Photo().width(), person.Photo().height(), box.width() - 2 * frame,
                                       box.height() - 2 * frame, false);
        const QRect inner(QPoint((box.width() - fitted.width()) / 2, (box.height() - fitted.height()) / 2), fitted);
        QPainter painter(&framed);
        const QRect outer = inner.adjusted(-frame, -frame, frame, frame);
        // The frame is filled silver first. White strips along the top and left then stop one
        // frame width short of the far corners, which stay silver.
        painter.fillRect(outer, kSilver); // raised: light top-left, darker bottom-right
        painter.fillRect(QRect(outer.topLeft(), QSize(outer.width() - frame, frame)), Qt::white);
        painter.fillRect(QRect(outer.topLeft(), QSize(frame, outer.height() - frame)), Qt::white);
        painter.drawImage(inner, FitGraphic(fitted.width(), fitted.height(), person.Photo()));
        painter.end();
        m_imgUserPic->setPixmap(QPixmap::fromImage(framed));
    }
    for (QWidget *control : std::as_const(m_personControls))
        control->show();
    // repaint() paints immediately instead of waiting for the event loop.
    if (repaintNow)
        repaint();
}

void TfrmTimeLogClient::ShowPunch(const TVLMTimeLogRecord &punch, int storedFlag)
{
    // A duplicate shows DUP in red, and ResetDisplay turns it back to white.
    if (storedFlag == TVLMTimeLogRecord::stDuplicate) {
        m_lblInOut->setText(QStringLiteral("DUP"));
        m_lblInOut->SetFontColor(Qt::red);
    } else {
        m_lblInOut->setText(kronivo::InOutText(storedFlag));
    }
    // A greeting is written only when the stored flag agrees with the punch's in/out flag.
    // Otherwise the label keeps its earlier text.
    if (punch.GetInOutFlag() == TVLMTimeLogRecord::ioIn && storedFlag == TVLMTimeLogRecord::stIn)
        m_lblGreeting->setText(QStringLiteral("Welcome"));
    else if (punch.GetInOutFlag() == TVLMTimeLogRecord::ioOut && storedFlag == TVLMTimeLogRecord::stOut)
        m_lblGreeting->setText(QStringLiteral("Good Bye"));
    m_lblLogTime->setText(zu::toQDateTime(punch.GetWorkTime()).toString(QStringLiteral("HH:mm:ss")));
}

void TfrmTimeLogClient::ShowHistory(const TVLMTimeLogRecords &punches)
{
    m_historyRecords.Clear();
    // The records go into the form's own list, and the history box is then pointed at that list.
    for (int i = 0; i < punches.Count(); ++i)
        m_historyRecords.AddNew().Assign(punches.GetItem(i));
    m_history->SetRecords(&m_historyRecords);
    m_history->repaint();
}

void TfrmTimeLogClient::ShowFingerImage(const QImage &image)
{
    // The image is kept so SetScale can draw it again at the panel's new size.
    m_fingerImage = image;
    // Set on each call because the panel's size follows the scale.
    m_imgFinger->setGeometry(m_panFingerprint->rect().adjusted(4, 4, -4, -4));
    if (image.isNull()) {
        m_imgFinger->clear();
        return;
    }
    const QSize fitted = AspectFit(image.width(), image.height(), m_imgFinger->width(), m_imgFinger->height(), false);
    m_imgFinger->setPixmap(QPixmap::fromImage(FitGraphic(fitted.width(), fitted.height(), image)));
}

void TfrmTimeLogClient::ShowErrorState(int state)
{
    // Any other state returns without showing the error labels.
    if (state == esUnrecognized)
        m_lblErrorMessage->setText(QStringLiteral("Unrecognized Fingerprint"));
    else if (state == esBadSample)
        m_lblErrorMessage->setText(QStringLiteral("Bad Fingerprint Sample"));
    else
        return;
    m_lblErrorMessage->show();
    m_lblErrorDetails->show();
}

void TfrmTimeLogClient::ShowSpecialMessage(const QString &text, const QColor &colour)
{
    m_lblSpecialMessage->setText(text);
    m_lblSpecialMessage->SetFontColor(colour);
    m_lblSpecialMessage->show();
}

QString TfrmTimeLogClient::GetStatusText() const
{
    return m_lblFeaturesProps->text();
}

void TfrmTimeLogClient::SetStatusText(const QString &text)
{
    m_lblFeaturesProps->setText(text);
}

void TfrmTimeLogClient::SetTopLogoVisible(bool visible)
{
    for (QWidget *w :
         {static_cast<QWidget *>(m_lblKronivo), static_cast<QWidget *>(m_lblByVelmora), static_cast<QWidget *>(m_shpKronivoO)})
        w->setVisible(visible);
}

void TfrmTimeLogClient::SetBottomLogoVisible(bool visible)
{
    m_lblBottomLogo->setVisible(visible);
}

void TfrmTimeLogClient::SetSyncCountersVisible(bool visible)
{
    for (QWidget *w : {m_lblLogCaption, m_lblSyncLogCount, m_lblSyncCaption, m_lblLogCount})
        w->setVisible(visible);
}

void TfrmTimeLogClient::SetSyncCounts(int total, int local)
{
    // The local count appears after the L: caption and the total after the S: caption.
    m_lblSyncLogCount->setText(QString::number(local));
    m_lblLogCount->setText(QString::number(total));
}

void TfrmTimeLogClient::SetConfigButtonVisible(bool visible)
{
    m_btnConfig->setVisible(visible);
    m_btnFullScreen->setVisible(visible);
}

void TfrmTimeLogClient::SetInOutSwitchVisible(bool visible)
{
    m_inOutButtons.SetShown(visible);
}

void TfrmTimeLogClient::SelectInOutSwitch(int index)
{
    m_inOutButtons.Select(index);
}

void TfrmTimeLogClient::SetConnectionText(const QString &text, const QColor &textColour, const QColor &background)
{
    m_lblConnected->setText(text);
    m_lblConnected->SetFontColor(textColour);
    m_lblConnected->SetBackground(background);
}

void TfrmTimeLogClient::CheckConnection()
{
    TVLMADOConnection *connection = mainConnection();
    // No terminal, or no connection, counts as disconnected.
    const kronivo::ConnectionState state = connection ? connection->State() : kronivo::ConnectionState::Disconnected;
    const QString text = ConnectionStateText(state);
    switch (state) {
    // An invalid QColor is passed as the background for the connected state.
    case kronivo::ConnectionState::Connected: SetConnectionText(text, Qt::white, QColor()); break;
    case kronivo::ConnectionState::Connecting: SetConnectionText(text, Qt::black, Qt::yellow); break;
    default: SetConnectionText(text, Qt::white, Qt::red); break;
    }
}

void TfrmTimeLogClient::UpdateClock()
{
    const QDateTime now = zu::toQDateTime(TVLMTimeMan::Instance().Now());
    const TVLMDateTime current(now.time());
    // Compared to the second, so the labels change once per shown second even though the timer
    // fires every 300 ms.
    if (current.Same(m_lastClockTime, TVLMDateTime::pSecond))
        return;
    m_lastClockTime = current;
    m_clock->SetText(now.toString(QStringLiteral("HH:mm:ss")));
    const QLocale english(QLocale::English);
    // The day and date use the English locale whatever the language setting, for example
    // "Monday,".
    m_lblDayName->setText(english.toString(now.date(), QStringLiteral("dddd,")));
    m_lblDate->setText(english.toString(now.date(), QStringLiteral("dd MMMM yyyy")));
}

void TfrmTimeLogClient::SetFullScreen(bool on)
{
    if (on == m_isFullScreen)
        return;
    m_isFullScreen = on;
    if (on) {
        // The normal geometry is saved before going full screen, so leaving can restore it.
        m_restoreGeometry = geometry();
        showFullScreen();
        // Without a window manager nobody honours the full-screen state:
        // the window takes the whole screen itself.
        if (const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen())
            setGeometry(screen->geometry());
    } else {
        showNormal();
        if (m_restoreGeometry.isValid())
            setGeometry(m_restoreGeometry);
    }
    // Entering full screen marks the view as zoomed, and leaving clears the mark.
    m_zoomed = on;
    m_actZoom->setChecked(m_zoomed);
    m_actFullScreen->setChecked(on);
    m_actFullScreen->setText(on ? QStringLiteral("2") : QStringLiteral("1"));
    m_actRestore->setText(m_actFullScreen->text());
    m_btnFullScreen->setIcon(windowStateIcon(on));
}

void TfrmTimeLogClient::zoom()
{
    // The screen is scaled to what the window holds, full screen or not;
    // Ctrl+F12 fits it again after anything changed the scale.
    m_zoomed = !m_zoomed;
    m_actZoom->setChecked(m_zoomed);
    fitToWindow();
}

void TfrmTimeLogClient::fitToWindow()
{
    m_canvas.FitTo(size());
    // SetScale passes the new scale on to the history box, the icon size, the layout, the
    // background and the finger image.
    SetScale(m_canvas.Numerator(), m_canvas.Denominator());
}

void TfrmTimeLogClient::SetScale(int numerator, int denominator)
{
    m_canvas.SetScale(numerator, denominator);
    m_history->SetScale(m_canvas.Numerator(), m_canvas.Denominator());
    // The icon is 16 design pixels; at a scale of 3/2 it is 24 x 24.
    m_btnFullScreen->setIconSize(QSize(m_canvas.Scaled(16), m_canvas.Scaled(16)));
    m_canvas.Apply(size());
    rebuildBackground();
    ShowFingerImage(m_fingerImage); // drawn again at the panel's new size
}

void TfrmTimeLogClient::rebuildBackground()
{
    // The picture (or the plain colour) at the design size, the overlays on
    // it, then stretched over the whole window.
    QImage canvas(kDesignWidth, kDesignHeight, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(kFormColour);
    QPainter painter(&canvas);
    if (!m_backgroundPicture.isNull())
        painter.drawImage(canvas.rect(), FitGraphic(kDesignWidth, kDesignHeight, m_backgroundPicture));
    for (const QImage &overlay : std::as_const(m_overlays))
        painter.drawImage(canvas.rect(), FitGraphic(kDesignWidth, kDesignHeight, overlay));
    painter.end();
    m_imgBackground->setGeometry(rect());
    m_imgBackground->setPixmap(QPixmap::fromImage(canvas));
    // Kept at the bottom of the stacking order, under every control.
    m_imgBackground->lower();
}

void TfrmTimeLogClient::resizeEvent(QResizeEvent *event)
{
    TVLMBasicForm::resizeEvent(event);
    fitToWindow(); // whatever size it is given, nothing lies outside
}

void TfrmTimeLogClient::showEvent(QShowEvent *event)
{
    TVLMBasicForm::showEvent(event);
    // The rest runs only at the first show.
    if (m_firstShown)
        return;
    m_firstShown = true;
    // For a full-screen start the window takes the design size first. Otherwise it takes the saved
    // normal geometry.
    if (m_startFullScreenPending)
        resize(kDesignWidth, kDesignHeight);
    else
        setGeometry(m_normal);
    fitToWindow();
    if (m_startFullScreenPending) {
        m_startFullScreenPending = false;
        // Queued so full screen is entered after this show has finished.
        QMetaObject::invokeMethod(
            this, [this] { SetFullScreen(true); }, Qt::QueuedConnection);
    }
}

void TfrmTimeLogClient::keyPressEvent(QKeyEvent *event)
{
    const kronivo::ShortCut key = kronivo::ShortCutOfKeyEvent(*event);
    // A key event with no shortcut gives 0 and skips the hot-key checks.
    if (key != 0) {
        // Hot keys 0 to 2 select In, Out and Auto; hot key 3 steps to the next position.
        for (int i = 0; i < 3; ++i) {
            if (m_hotKeys[i] == key) {
                SelectInOutSwitch(i);
                return;
            }
        }
        if (m_hotKeys[3] == key) {
            m_inOutButtons.SelectNext();
            return;
        }
    }
    // Not the dialog's keys: Escape must not close the terminal, Enter
    // belongs to the key-code entry.
    event->ignore();
}

void TfrmTimeLogClient::ShowConfig()
{
    // Without settings there is nothing to edit.
    if (!m_settings)
        return;
    // A cancelled or failed login ends here.
    if (!kronivo::AskAdministratorLogin(this, mainConnection()))
        return;
    // A false result from the dialog leaves the terminal as it was.
    if (!RunGatelogConfigDialog(this, m_settings, Terminal(), SaveGatelogConfig))
        return;
    // The terminal takes up the edited settings.
    if (kronivo::TerminalConsole *terminal = Terminal())
        terminal->ReapplyConfig(m_settings);
}
