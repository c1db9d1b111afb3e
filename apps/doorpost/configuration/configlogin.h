#pragma once
// The way into the terminal's configuration: the settings reach as far as
// the database, so the operator first logs in with an account of the
// suite's user table that holds administrator rights. Checked against the
// main database at every opening; a terminal is shared by everybody.

#include "ui/startup/logingate.h"

#include <QtCore/QCoreApplication>

class QWidget;
class TVLMADOConnection;
class TVLMUser;

namespace kronivo {

class ILoginThrottleStore;
class IVLMUserStore;

// The administrator's account, the one the user administration program
// keeps ("admin"): the only account with administrator rights.
bool HasAdministratorRights(const TVLMUser &user);

class AdminLoginGate : public ILoginGate {
    Q_DECLARE_TR_FUNCTIONS(AdminLoginGate)
public:
    // A known account with the right password but without the rights.
    static constexpr int kNotAdministrator = 100;

    // With a throttle, failed tries make the next one at this desk wait,
    // as at every other login of the suite.
    explicit AdminLoginGate(IVLMUserStore &store, ILoginThrottleStore *throttle = nullptr)
        : m_store(store)
        , m_throttle(throttle)
    {}
    int Login(const QString &userName, const QString &password) override;
    QString ResultText(int result) const override;
    bool AccountExists(const QString &userName) override;

private:
    IVLMUserStore &m_store;
    ILoginThrottleStore *m_throttle = nullptr;
    qint64 m_retryAfterMs = 0;
};

// The login dialog over the main connection; true once an administrator
// logged in. Without a working connection nobody can be checked: that is
// said, and the answer is false.
bool AskAdministratorLogin(QWidget *parent, TVLMADOConnection *connection);

} // namespace kronivo
