#pragma once
// "Administrator Login": the administrator's password, checked against the
// account "admin" (any letter case). Tries are not counted.
#include "ui/older/olderforms.h"

class QLineEdit;
class QPushButton;

namespace kronivo {
class IVLMUserStore;
}

class TfrmAdminLogin : public older::TVLMBasicForm {
    Q_OBJECT
public:
    explicit TfrmAdminLogin(kronivo::IVLMUserStore &store, QWidget *parent = nullptr);

    QLineEdit *edtAdminPassword;
    QPushButton *Button1;
    QPushButton *Button2;

    // Whether the typed text is the administrator's password.
    bool CheckPassword(const QString &typed) const;
    // OK: opens the account list when the password matches.
    void Button1Click();
    void Button2Click();

    // What a matching password opens; the account list by default.
    std::function<void(TfrmAdminLogin &)> OnLoggedIn;

protected:
    void FormCreate() override;

private:
    kronivo::IVLMUserStore &m_store;
};
