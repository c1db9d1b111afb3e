#pragma once
// The login dialog: OK only after the session accepted the user; a refusal
// is shown and the dialog stays.
#include "ui/forms/vlmbasicform.h"
#include "ui/startup/logingate.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TfrmLogin : public TVLMBasicForm {
    Q_OBJECT
public:
    // Offered in the name box when such an account exists.
    static inline const QString kOfferedUserName = QStringLiteral("guest");

    TfrmLogin(kronivo::ILoginGate &gate, QWidget *parent = nullptr);
    void Translate() override;

    QLineEdit *edtUsername;
    QLineEdit *edtPassword;
    QPushButton *btnLogin;
    QPushButton *btnCancel;
    QLabel *lblResult;

    void actLoginExecute();
    void actCancelExecute() { reject(); }

private:
    void actLoginUpdate();

    kronivo::ILoginGate &m_gate;
    QLabel *m_lblName;
    QLabel *m_lblPassword;
};
