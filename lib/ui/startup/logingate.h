#pragma once
// What the login dialog needs of a session: log a user in and say why not.
#include <QtCore/QString>

namespace kronivo {

class ILoginGate {
public:
    virtual ~ILoginGate() = default;
    // 0 when logged in; any other value is a reason for ResultText.
    virtual int Login(const QString &userName, const QString &password) = 0;
    virtual QString ResultText(int result) const = 0;
    // Whether an account of that name exists; the dialog offers a name only
    // when it does, so that nobody is sent to a "Bad username".
    virtual bool AccountExists(const QString &userName) = 0;
};

} // namespace kronivo
