#pragma once
// KeyCodeBox: the screen's answer to the key-code peer's question, the code
// box (TfrmGetKeyCode) over the main screen, made when first asked.

#include "doorpost/punchroad/inputs/keycodeprompt.h"

#include <QtCore/QPointer>

class QWidget;
class TfrmGetKeyCode;

namespace kronivo {

class KeyCodeBox final : public KeyCodePrompt {
public:
    // The box opens over `screen` (may be null).
    explicit KeyCodeBox(QWidget *screen);
    ~KeyCodeBox() override;

    bool AskForCode(QString &code) override;
    bool IsAsking() const override;
    void Cancel() override;

    // The box once asked, else null.
    TfrmGetKeyCode *Dialog() const;

private:
    QPointer<QWidget> m_screen;
    QPointer<TfrmGetKeyCode> m_dialog;
};

} // namespace kronivo
