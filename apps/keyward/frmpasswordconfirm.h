#pragma once
// "Password Change": a new password typed twice, and, for the
// administrator's own password, the old one first, checked as a login is
// (failed tries make the next one wait). An empty new password is refused:
// no account is left without one.
#include "ui/older/olderforms.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// Checks a typed old password. *refusal comes with the dialog's text for a
// wrong password; a check may put another reason there (a wait). Empty: no
// old password is asked.
using OldPasswordCheck = std::function<bool(const QString &typed, QString *refusal)>;

class TfrmPasswordConfirm : public older::TVLMBasicForm {
    Q_OBJECT
public:
    explicit TfrmPasswordConfirm(QWidget *parent = nullptr);

    void SetShowOldPassword(bool show);
    bool ShowOldPassword() const { return m_showOldPassword; }
    // How the old password is checked: as a login of the account, so that
    // guesses here wait as long as at the login (CheckAdministratorPassword).
    // Without a check no old password is accepted.
    void SetOldPasswordCheck(OldPasswordCheck check) { m_checkOldPassword = std::move(check); }
    QString NewPassword() const;

    QWidget *panOldPassword;
    QLineEdit *edtOldPassword;
    QLineEdit *edtNewPassword;
    QLineEdit *edtNewPasswordConfirm;
    QPushButton *btnOK;
    QPushButton *btnCancel;

    void actOKExecute();
    void actCancelExecute();

protected:
    void FormCreate() override;

private:
    bool m_showOldPassword = false;
    OldPasswordCheck m_checkOldPassword;
};
