#pragma once
// "Password Change": a new password typed twice, and, for the
// administrator's own password, the old one first. An empty new password is
// refused: no account is left without one.
#include "ui/older/olderforms.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TfrmPasswordConfirm : public older::TVLMBasicForm {
    Q_OBJECT
public:
    explicit TfrmPasswordConfirm(QWidget *parent = nullptr);

    void SetShowOldPassword(bool show);
    bool ShowOldPassword() const { return m_showOldPassword; }
    // The account's stored Password text, checked against the old password.
    void SetStoredPassword(const QString &stored) { m_storedPassword = stored; }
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
    QString m_storedPassword;
};
