#pragma once
// "Administrator Login": the administrator's password, checked against the
// account "admin" (any letter case). With a throttle, failed tries make the
// next one wait longer, as at every other desk.
#include "ui/older/olderforms.h"

class QLineEdit;
class QPushButton;

#include <functional>

namespace kronivo {
class ILoginThrottleStore;
class IVLMUserStore;
} // namespace kronivo

class TfrmAdminLogin : public older::TVLMBasicForm {
    Q_OBJECT
public:
    explicit TfrmAdminLogin(kronivo::IVLMUserStore &store, QWidget *parent = nullptr);
    // Counts failed tries there (clock: milliseconds since 1970 UTC, the system's by default).
    void SetThrottle(kronivo::ILoginThrottleStore *throttle, std::function<qint64()> clock = nullptr)
    {
        m_throttle = throttle;
        m_clock = std::move(clock);
    }

    QLineEdit *edtAdminPassword;
    QPushButton *Button1;
    QPushButton *Button2;

    // Whether the typed text is the administrator's password; a refusal
    // says why in *refusal (a wrong password, or the wait after failed tries).
    bool CheckPassword(const QString &typed, QString *refusal = nullptr) const;
    // OK: opens the account list when the password matches.
    void Button1Click();
    void Button2Click();

    // What a matching password opens; the account list by default.
    std::function<void(TfrmAdminLogin &)> OnLoggedIn;

protected:
    void FormCreate() override;

private:
    kronivo::IVLMUserStore &m_store;
    kronivo::ILoginThrottleStore *m_throttle = nullptr;
    std::function<qint64()> m_clock;
};
