#pragma once
// KeyCodePrompt: how the key-code peer asks an employee for a code. The
// punch road says what it needs here and shows nothing itself; the screen
// answers with its code box, which the start-up hands to the peer.

#include <QtCore/QString>

namespace kronivo {

class KeyCodePrompt {
public:
    virtual ~KeyCodePrompt() = default;

    // Asks modally; true with the typed code when the employee ended with OK.
    virtual bool AskForCode(QString &code) = 0;
    // A question is open (a second Enter opens no second one).
    virtual bool IsAsking() const = 0;
    // Closes an open question without a code and forgets what was typed.
    virtual void Cancel() = 0;
};

} // namespace kronivo
