/*
 * Turns Enter on the main screen into a code prompt, and a typed code into a key-code input for
 * the controller. The event filter only schedules AskForCode, and the prompt handed over by the
 * start-up does the asking. SubmitCode builds the input with the keyboard actions that ApplyConfig
 * copies from the configuration.
 */
#include "doorpost/punchroad/inputs/timeiokeycodeinputpeer.h"

#include "doorpost/configuration/gatelogconfig.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

TVLMTimeIOKeycodeInputPeer::TVLMTimeIOKeycodeInputPeer(QObject *owner)
    : TVLMTimeIOInputPeer(owner)
    , m_actions(zu::create<TVLMGatelogConfigInputActions>())
{}

TVLMTimeIOKeycodeInputPeer::~TVLMTimeIOKeycodeInputPeer()
{
    if (m_mainScreen)
        m_mainScreen->removeEventFilter(this);
}

void TVLMTimeIOKeycodeInputPeer::SetPrompt(std::unique_ptr<kronivo::KeyCodePrompt> prompt)
{
    m_prompt = std::move(prompt);
}

void TVLMTimeIOKeycodeInputPeer::SetMainScreen(QWidget *screen)
{
    // The old window's filter is removed before the new one is installed, so only one window feeds
    // this peer.
    if (m_mainScreen)
        m_mainScreen->removeEventFilter(this);
    m_mainScreen = screen;
    if (screen)
        screen->installEventFilter(this);
}

bool TVLMTimeIOKeycodeInputPeer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_mainScreen && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && m_mainScreen->isActiveWindow()) {
            // Opened after the key is delivered: the Enter key itself is not consumed.
            QTimer::singleShot(0, this, &TVLMTimeIOKeycodeInputPeer::AskForCode);
        }
    }
    // Every event still goes on to the base filter, so nothing is consumed here.
    return TVLMTimeIOInputPeer::eventFilter(watched, event);
}

void TVLMTimeIOKeycodeInputPeer::AskForCode()
{
    // The IsAsking check stops a second Enter from opening a nested modal question while one is
    // already open.
    if (!m_prompt || m_prompt->IsAsking())
        return;
    QString code;
    if (m_prompt->AskForCode(code))
        SubmitCode(code);
}

void TVLMTimeIOKeycodeInputPeer::SubmitCode(const QString &code)
{
    // A code that arrives while no controller is set is dropped.
    if (!Controller())
        return;
    TVLMTimeIOInput input;
    input.SetKeyCode(code);
    input.SetInputKind(TVLMTimeIOInput::ikKeyCode);
    input.SetDataFormat(TVLMTimeIOInput::dfText);
    input.SetActions(m_actions.get());
    Controller()->HandleInput(this, input);
}

void TVLMTimeIOKeycodeInputPeer::ApplyConfig()
{
    TVLMTimeIOInputPeer::ApplyConfig();
    if (!Config())
        return;
    m_actions->Assign(Config()->InputDevices()->KeyboardActions());
    SetDeviceName(Config()->InputDevices()->KeyboardDeviceName);
}

void TVLMTimeIOKeycodeInputPeer::CancelInput()
{
    TVLMTimeIOInputPeer::CancelInput();
    // The base cancel runs first; then any open question is closed and its typed text forgotten.
    if (m_prompt)
        m_prompt->Cancel();
}
