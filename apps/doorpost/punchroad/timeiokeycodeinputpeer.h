#pragma once
// TVLMTimeIOKeycodeInputPeer: lets an employee punch with a typed code.
// Enter on the main screen (while it is the active window) opens the code
// box; a code ended with OK becomes an input with the keyboard's actions.
// Any other input cancels a half-typed code.

#include "doorpost/punchroad/timeiopeers.h"

#include <QtCore/QPointer>

#include <memory>

class QWidget;
#include "doorpost/screen/frmgetkeycode.h"
class TVLMGatelogConfigInputActions;

class TVLMTimeIOKeycodeInputPeer : public TVLMTimeIOInputPeer {
    Q_OBJECT
public:
    explicit TVLMTimeIOKeycodeInputPeer(QObject *owner = nullptr);
    ~TVLMTimeIOKeycodeInputPeer() override;

    QWidget *MainScreen() const { return m_mainScreen; }
    // The window whose Enter key opens the code box (forgotten when it goes).
    void SetMainScreen(QWidget *screen);
    TfrmGetKeyCode *CodeDialog() const { return m_codeDialog; }
    TVLMGatelogConfigInputActions *Actions() const { return m_actions.get(); }

    // Opens the code box modally and submits what ends with OK.
    void AskForCode();
    // A key-code input with the keyboard's actions, handed to the controller.
    void SubmitCode(const QString &code);

    void ApplyConfig() override;
    void CancelInput() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_mainScreen;
    QPointer<TfrmGetKeyCode> m_codeDialog;
    std::unique_ptr<TVLMGatelogConfigInputActions> m_actions;
};
