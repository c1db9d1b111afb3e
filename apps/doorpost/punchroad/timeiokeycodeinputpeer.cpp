/*
 * Turns Enter on the main screen into a key-code punch. The event filter queues AskForCode, which
 * creates the code dialog once and runs it modally. An accepted code goes to SubmitCode, which
 * builds a text key-code input with the keyboard actions and hands it to the controller.
 * ApplyConfig refreshes those actions and the device name, and CancelInput closes an open dialog.
 */
#include "doorpost/punchroad/timeiokeycodeinputpeer.h"

#include "doorpost/configuration/gatelogconfig.h"
#include "doorpost/punchroad/timeiocontroller.h"
#include "doorpost/screen/frmgetkeycode.h"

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
    // The dialog has the main screen as its Qt parent, so it is deleted here explicitly. If it is
    // already gone, the QPointer yields null and the delete does nothing.
    delete m_codeDialog.data();
}

void TVLMTimeIOKeycodeInputPeer::SetMainScreen(QWidget *screen)
{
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
    return TVLMTimeIOInputPeer::eventFilter(watched, event);
}

void TVLMTimeIOKeycodeInputPeer::AskForCode()
{
    if (!m_codeDialog)
        m_codeDialog = new TfrmGetKeyCode(m_mainScreen);
    // A second Enter while exec() is still running is ignored.
    if (m_codeDialog->isVisible())
        return;
    // exec() runs a nested event loop, and the dialog could be destroyed during it. The QPointer
    // is therefore checked again before Code() is read.
    if (m_codeDialog->exec() == QDialog::Accepted && m_codeDialog)
        SubmitCode(m_codeDialog->Code());
}

void TVLMTimeIOKeycodeInputPeer::SubmitCode(const QString &code)
{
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
    if (m_codeDialog)
        m_codeDialog->Cancel();
}
