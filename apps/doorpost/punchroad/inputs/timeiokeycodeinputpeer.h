#pragma once
// TVLMTimeIOKeycodeInputPeer: lets an employee punch with a typed code.
// Enter on the main screen (while it is the active window) asks for a code
// through the prompt the start-up gave (the screen's code box); a code
// ended with OK becomes an input with the keyboard's actions. Any other
// input cancels a half-typed code.

#include "doorpost/punchroad/inputs/keycodeprompt.h"
#include "doorpost/punchroad/peers/timeiopeers.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <memory>

class TVLMGatelogConfigInputActions;

class TVLMTimeIOKeycodeInputPeer : public TVLMTimeIOInputPeer {
    Q_OBJECT
public:
    explicit TVLMTimeIOKeycodeInputPeer(QObject *owner = nullptr);
    ~TVLMTimeIOKeycodeInputPeer() override;

    QWidget *MainScreen() const { return m_mainScreen; }
    // The window whose Enter key opens the code box (forgotten when it goes).
    void SetMainScreen(QWidget *screen);
    // Where a code is asked for; without one, Enter asks nothing.
    kronivo::KeyCodePrompt *Prompt() const { return m_prompt.get(); }
    void SetPrompt(std::unique_ptr<kronivo::KeyCodePrompt> prompt);
    TVLMGatelogConfigInputActions *Actions() const { return m_actions.get(); }

    // Asks for a code modally and submits what ends with OK.
    void AskForCode();
    // A key-code input with the keyboard's actions, handed to the controller.
    void SubmitCode(const QString &code);

    void ApplyConfig() override;
    void CancelInput() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_mainScreen;
    std::unique_ptr<kronivo::KeyCodePrompt> m_prompt;
    std::unique_ptr<TVLMGatelogConfigInputActions> m_actions;
};
